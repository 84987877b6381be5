#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The folders the application lives in, the way the runtime hands them out:
//
// - application: the installed assets (config/, locale/, style/, fonts/);
//   the application only reads it;
// - storage: the application's private data (database, dynamic properties,
//   key-value stores, cache information);
// - documents: the user's documents folder;
// - cache: files that may be thrown away;
// - temporary: scratch files of this run.
//
// On Linux the defaults follow the XDG base folders: storage is
// $XDG_DATA_HOME/brisola_mobile (~/.local/share/brisola_mobile), cache is
// $XDG_CACHE_HOME/brisola_mobile (~/.cache/brisola_mobile), documents is
// $XDG_DOCUMENTS_DIR or ~/Documents, and temporary is a private folder made
// for this process under $TMPDIR (removed at exit). The application folder
// is found beside the executable ("app", "../app", "../../app" or
// "../share/brisola_mobile", the first that holds a config folder); runs
// from a build tree fall back to the app folder of the source tree.
//
// Every folder can be set, by the command-line options or by set();
// relative paths are taken from the current folder. Storage, cache and
// temporary folders are created when first asked for (the storage folder
// readable by the user alone, 0700); application and documents folders are
// not.
class Folders {
public:
    enum class Kind { Application, Storage, Documents, Cache, Temporary };

    static std::filesystem::path application() { return get(Kind::Application); }
    static std::filesystem::path storage() { return get(Kind::Storage); }
    static std::filesystem::path documents() { return get(Kind::Documents); }
    static std::filesystem::path cache() { return get(Kind::Cache); }
    static std::filesystem::path temporary() { return get(Kind::Temporary); }

    static std::filesystem::path get(Kind kind);
    static void set(Kind kind, const std::filesystem::path& folder);
    // Forgets every setting: the next get() computes the default again.
    static void reset();
    // Whether a folder was set explicitly (option or set()).
    static bool isSet(Kind kind);

    // The option that sets a folder: "--app-dir", "--storage-dir",
    // "--documents-dir", "--cache-dir", "--temp-dir".
    static const char* optionName(Kind kind);

    // The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures (it
    // may not exist; it is never made).
    static std::filesystem::path userPictures();
};

}  // namespace platform
