/*
 * Asks the file system for a path's status once and turns it into a short reason, empty when the
 * path is of the wanted kind.
 */
#include "platform/io/PathCheck.h"

#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string whyNot(const fs::path& path, bool folder) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    // A missing path also sets an error code, so it is let through to the plainer text below.
    if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
    if (!fs::exists(st)) return folder ? "no such folder" : "no such file";
    if (folder && !fs::is_directory(st)) return "not a folder";
    if (!folder && !fs::is_regular_file(st)) return "not a file";
    return "";
}
}  // namespace

std::string whyNotAFolder(const fs::path& path) { return whyNot(path, true); }
std::string whyNotAFile(const fs::path& path) { return whyNot(path, false); }

}  // namespace platform
