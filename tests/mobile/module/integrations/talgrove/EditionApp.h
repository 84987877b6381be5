#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "common/util/io/FileUtil.h"
#include "support/ScopedTempFolder.h"

namespace talgrove_test {

// The application folder of a build bound to the Talgrove retailer: the
// repository's app/ (linked, entry by entry), with its properties file
// rewritten so that `retailer_name` is "talgrove" and the given settings
// hold. The application folder points at it from use() on; the test's own
// guard of the folder restores the earlier one.
class EditionApp {
public:
    explicit EditionApp(std::map<std::string, std::string> settings = {}) {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(BRISOLA_SOURCE_DIR) / "app";
        for (const auto& entry : fs::directory_iterator(source))
            // To the absolute place: the source folder is named relative to the build folder.
            if (entry.path().filename() != "config") fs::create_directory_symlink(fs::absolute(entry.path()), folder_.path() / entry.path().filename());
        fs::create_directories(folder_.path() / "config");
        settings.emplace("retailer_name", "talgrove");
        std::ifstream in(source / "config" / "brisola_mobile.properties");
        std::ostringstream out;
        for (std::string line; std::getline(in, line);) {
            auto eq = line.find('=');
            if (line.empty() || line[0] == '#' || eq == std::string::npos || settings.count(line.substr(0, eq))) continue;
            out << line << "\n";
        }
        for (const auto& [key, value] : settings) out << key << "=" << value << "\n";
        std::ofstream(folder_.path() / "config" / "brisola_mobile.properties") << out.str();
    }
    const std::filesystem::path& path() const { return folder_.path(); }
    void use() const { common::util::io::FileUtil::setApplicationDirectory(folder_.path()); }

private:
    test_support::ScopedTempFolder folder_{"talgrove-app"};
};

}  // namespace talgrove_test
