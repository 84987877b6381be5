/*
 * Finds the folders the program works in, one for each Folders::Kind. get() prefers a folder given
 * to set(), and otherwise works out a default once and keeps it; folders of the kinds the program
 * writes to are made when asked for. All of this lives in one process-wide State whose mutex
 * guards both tables, and its destruction at exit removes the temporary folder.
 */
#include "platform/io/Folders.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Diagnostics.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kAppName = "brisola_mobile";
// Must match the number of Folders::Kind values, since index() casts a kind straight to a position
// in the tables and in kOptions.
constexpr size_t kKinds = 5;

size_t index(Folders::Kind k) { return static_cast<size_t>(k); }

// The private temporary folder made for this process, removed at exit by the
// process that made it (not by forked children).
struct MadeTempFolder {
    fs::path path;
    pid_t owner = 0;
    ~MadeTempFolder() {
        // A forked child inherits a copy of this object; comparing the pid keeps its exit from
        // deleting the folder the parent still uses.
        if (path.empty() || owner != getpid()) return;
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct State {
    std::mutex mutex;
    std::array<std::optional<fs::path>, kKinds> set;
    std::array<std::optional<fs::path>, kKinds> defaults;
    MadeTempFolder temp;
};

State& state() {
    static State s;
    return s;
}

std::optional<fs::path> absoluteEnv(const char* name) {
    const char* v = getenv(name);
    if (!v || !*v) return std::nullopt;
    fs::path p(v);
    if (!p.is_absolute()) return std::nullopt;  // relative XDG values are ignored
    return p;
}

fs::path home() {
    // An empty HOME counts as unset; the user database comes next, then the current folder.
    if (const char* h = getenv("HOME"); h && *h) return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path();
    return exe.parent_path();
}

fs::path findApplicationFolder() {
    const fs::path exeDir = executableFolder();
    // For a program in /opt/x/bin these are /opt/x/bin/app, /opt/x/app, /opt/app and
    // /opt/x/share/brisola_mobile. The first that holds a config folder wins.
    const fs::path candidates[] = {exeDir / "app", exeDir / ".." / "app", exeDir / ".." / ".." / "app",
                                   exeDir / ".." / "share" / kAppName};
    std::error_code ec;
    for (const auto& c : candidates)
        if (fs::is_directory(c / "config", ec)) return fs::weakly_canonical(c, ec);
    // Runs from a build tree: the app folder of the source tree this file was
    // compiled from (src/platform/io/ -> ../../../app), when that tree is
    // still there.
    fs::path root = fs::path(__FILE__).parent_path() / ".." / ".." / "..";
    // __FILE__ may be a relative path, depending on how the compiler was called; it would then be
    // resolved against the wrong folder, so this step is passed over.
    if (root.is_absolute() && fs::exists(root / "CMakeLists.txt", ec) && fs::is_directory(root / "src", ec))
        return fs::weakly_canonical(root / "app", ec);
    return exeDir / "app";
}

fs::path makeTempFolder(State& s) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string templ = (base / (std::string(kAppName) + "-XXXXXX")).string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        error("Folders", std::string("Cannot make a temporary folder under ") + base.string() + ": " +
                             std::strerror(errno));
        return base / kAppName;
    }
    // Recording the path and the pid is what makes ~MadeTempFolder remove the folder; while the
    // path is empty it does nothing.
    s.temp.path = buf.data();
    s.temp.owner = getpid();
    return s.temp.path;
}

// Runs with the state's mutex held, so it must not call Folders::get() for another kind: the mutex
// is not recursive and the call would deadlock.
fs::path computeDefault(Folders::Kind kind, State& s) {
    switch (kind) {
        case Folders::Kind::Application:
            return findApplicationFolder();
        case Folders::Kind::Storage:
            return absoluteEnv("XDG_DATA_HOME").value_or(home() / ".local" / "share") / kAppName;
        case Folders::Kind::Documents:
            return absoluteEnv("XDG_DOCUMENTS_DIR").value_or(home() / "Documents");
        case Folders::Kind::Cache:
            return absoluteEnv("XDG_CACHE_HOME").value_or(home() / ".cache") / kAppName;
        case Folders::Kind::Temporary:
            return makeTempFolder(s);
    }
    return {};
}

// The application and documents folders are only named, not made.
bool createdOnDemand(Folders::Kind kind) {
    return kind == Folders::Kind::Storage || kind == Folders::Kind::Cache || kind == Folders::Kind::Temporary;
}

// A private folder (the storage's) is made readable by the user alone from
// the start; the folders above it as any.
void ensureExists(const fs::path& p, bool privateFolder) {
    std::error_code ec;
    // A folder that exists keeps the mode it has, the private one included.
    if (fs::is_directory(p, ec)) return;
    if (privateFolder) {
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
        // EEXIST counts as success because another thread or process may have made the folder
        // since the check. The result of mkdir replaces whatever error the steps before left in
        // ec.
        if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST)
            ec = std::error_code(errno, std::generic_category());
        else
            ec.clear();
    } else {
        fs::create_directories(p, ec);
    }
    if (ec) error("Folders", "Cannot create the folder " + p.string() + ": " + ec.message());
}

// Fixes a relative path to the current folder of this moment, so a later change of folder does not
// move it. ".." is resolved in the text alone, without following links.
fs::path makeAbsolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// In the order of the Folders::Kind values, as optionName() looks them up by index().
const std::array<const char*, kKinds> kOptions = {"--app-dir", "--storage-dir", "--documents-dir", "--cache-dir",
                                                  "--temp-dir"};

}  // namespace

fs::path Folders::get(Kind kind) {
    State& s = state();
    fs::path p;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto i = index(kind);
        if (s.set[i]) {
            p = *s.set[i];
        } else {
            // Worked out under the lock, so that threads asking at the same time share one result
            // and only one temporary folder is made.
            if (!s.defaults[i]) s.defaults[i] = makeAbsolute(computeDefault(kind, s));
            p = *s.defaults[i];
        }
    }
    // Done outside the lock and on each call, so a folder deleted while the program runs is made
    // again. A storage folder given to set() is made private as well.
    if (createdOnDemand(kind)) ensureExists(p, kind == Kind::Storage);
    return p;
}

void Folders::set(Kind kind, const fs::path& folder) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.set[index(kind)] = makeAbsolute(folder);
}

void Folders::reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& v : s.set) v.reset();
    // Forgetting the temporary default would make the next get() create a second folder and
    // overwrite s.temp, and the first would then stay behind at exit.
    for (size_t i = 0; i < kKinds; ++i)
        if (i != index(Kind::Temporary)) s.defaults[i].reset();  // this run's temporary folder stays
}

bool Folders::isSet(Kind kind) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // True only for a folder given to set(), not for a default already worked out.
    return s.set[index(kind)].has_value();
}

const char* Folders::optionName(Kind kind) { return kOptions[index(kind)]; }

// Not one of the kinds: read from the environment on each call, untouched by set() and reset(),
// and not created.
fs::path Folders::userPictures() { return absoluteEnv("XDG_PICTURES_DIR").value_or(home() / "Pictures"); }

}  // namespace platform
