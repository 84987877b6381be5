#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// A fresh, empty folder under the system's temporary folder, removed with its
// content when the object goes.
class ScopedTempFolder {
public:
    explicit ScopedTempFolder(std::string_view prefix = "brisola-test");
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

    // Writes a file below the folder (creating parents); returns its path.
    std::filesystem::path write(const std::filesystem::path& rel, std::string_view content) const;
    // The content of a file below the folder, or "" when it cannot be read.
    std::string read(const std::filesystem::path& rel) const;

private:
    std::filesystem::path path_;
};

}  // namespace test_support
