#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads a whole file as bytes. Nothing (and a reason in `error`) when it is
// missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Replaces a file's content atomically: the bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file is then
// renamed over the target. A reader sees the old content or the new, never a
// part; a failed write leaves the old content and no temporary file. Missing
// parent folders are created. False (and a reason in `error`) on failure.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

}  // namespace platform
