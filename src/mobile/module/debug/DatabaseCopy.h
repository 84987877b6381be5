#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mobile::module::debug {

// The debug overlay's copy of the local database: a consistent snapshot
// through SQLite's online backup (what the write-ahead log holds included,
// an open transaction's changes not), never a byte copy of the live file.
// In the copy, and only there, every customer password still in the
// obfuscator's form that the build's key reads is emptied, so no secret
// lands in the documents folder. The copy is written beside the target and
// then replaces it (a file of that name included); a failed copy leaves no
// file behind.
struct DatabaseCopy {
    // Nothing on success, else why it failed.
    static std::optional<std::string> copy(const std::filesystem::path& database, const std::filesystem::path& target);
};

}  // namespace mobile::module::debug
