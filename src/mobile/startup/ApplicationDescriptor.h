#pragma once

#include <string>

namespace mobile::startup {

// The application's own facts, known before any properties are read: its
// version (set once by main from the build).
class ApplicationDescriptor {
public:
    static const std::string& version() { return versionText(); }
    static void setVersion(std::string version) { versionText() = std::move(version); }

private:
    static std::string& versionText() {
        static std::string text = "0.0.0";
        return text;
    }
};

}  // namespace mobile::startup
