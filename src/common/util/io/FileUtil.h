#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace common::util::io {

// The application's file access. No operation throws: failures come back as
// false, none, the default text, or a callback with false / the default text.
//
// A file is named by a std::filesystem::path; an empty path means "no file".
// URLs are "file:" URLs or "app:" URLs, the latter naming files of the
// application's installation folder, which is only ever read: writes and
// deletions there fail.
//
// With a completion callback an operation is asynchronous: the work runs on a
// later turn of the main frame loop and the callback is called there. A
// failure known at once (no file, a folder, a missing file to read) calls the
// callback before the function returns.
//
// Writes replace their target atomically (a temporary file in the same folder,
// then a rename): a failed write leaves the old content untouched and no
// partly written file behind.
class FileUtil {
public:
    using ReadCallback = std::function<void(std::optional<std::string>)>;
    using BytesCallback = std::function<void(std::optional<std::vector<uint8_t>>)>;
    using DoneCallback = std::function<void(bool)>;

    FileUtil() = delete;

    // The installation folder behind "app:" URLs (platform::Folders'
    // application folder; setting it sets that).
    static void setApplicationDirectory(std::filesystem::path dir);
    static std::filesystem::path applicationDirectory();
    static bool isInApplicationDirectory(const std::filesystem::path& path);

    // An "app..." URL becomes the file URL of the same file; anything else comes
    // back unchanged.
    static std::string resolveUrl(std::string_view url);
    static bool fileAtUrlExists(std::string_view url);
    static bool fileAtNativePathExists(const std::filesystem::path& nativePath);
    // None for an empty URL or one that cannot be resolved (other schemes, an
    // "app:" URL leading out of the installation folder).
    static std::optional<std::filesystem::path> urlToNativePath(std::string_view url);
    // The "file://" URL of an absolute path; none for an empty or relative path.
    static std::optional<std::string> nativePathToUrl(const std::filesystem::path& nativePath);

    // The content as UTF-8 text (a leading byte-order mark dropped), or
    // `defaultValue` on any failure. With a callback: returns none at once and
    // calls back with the content or `defaultValue`.
    static std::optional<std::string> readUTFBytes(const std::filesystem::path& file,
                                                   std::optional<std::string> defaultValue = std::string(),
                                                   ReadCallback onComplete = {});
    static std::optional<std::vector<uint8_t>> readBytes(const std::filesystem::path& file,
                                                         BytesCallback onComplete = {});

    // Writes the text (none writes an empty file), creating missing folders.
    // `deleteFileOnError` is kept for callers: a failed write never leaves a
    // partial file either way. With a callback: true when the write was taken
    // on, and the callback tells the outcome.
    static bool writeUTFBytes(const std::filesystem::path& file, std::optional<std::string_view> value,
                              bool deleteFileOnError = true, DoneCallback onComplete = {});
    static bool writeBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                           bool deleteFileOnError = true, DoneCallback onComplete = {});

    // Deletes a file or a whole folder. A missing file counts as deleted
    // (true); a file of the installation folder is never touched (false).
    static bool deleteFile(const std::filesystem::path& file, bool async = false, DoneCallback onComplete = {});

    // The last name of a path or URL (before "?" or "#"), with or without its
    // extension; the extension of that name, "" without a ".".
    static std::string fileNameFromPath(std::string_view path, bool includeExtension = true);
    static std::string extensionFromPath(std::string_view path);

    // Asynchronous operations started and not yet completed.
    static size_t pendingOperations();
};

}  // namespace common::util::io
