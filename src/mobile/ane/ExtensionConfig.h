#pragma once

#include <map>
#include <optional>
#include <string>

namespace mobile::ane {

// The switches and token of the native analytics and notifications, from
// "config/native_extension.properties" of the application folder.
struct ExtensionConfig {
    static constexpr const char* FILE_PATH = "config/native_extension.properties";

    bool mixpanelSupported = false;
    std::optional<std::string> mixpanelToken;
    bool facebookSupported = false;
    bool notificationsSupported = false;

    // From properties already read; a flag is true only for the exact text "true".
    static ExtensionConfig fromProperties(const std::map<std::string, std::string>& properties);
    // From the text of a properties file ("key=value" or "key: value" lines,
    // "#" and "!" comments).
    static ExtensionConfig fromPropertiesText(const std::string& text);
    // From a file; a missing or unreadable file counts as an empty one.
    static ExtensionConfig load(const std::string& path);
};

}  // namespace mobile::ane
