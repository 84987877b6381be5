#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Why a path a user named is not the folder (or file) asked for: "" when it
// is, else a short reason ("no such folder", "not a file", or the system's
// text for a path that is too long, loops through links or lies under a
// folder that cannot be searched). Never throws.
std::string whyNotAFolder(const std::filesystem::path& path);
std::string whyNotAFile(const std::filesystem::path& path);

}  // namespace platform
