#include "mobile/ane/ExtensionConfig.h"

#include <fstream>
#include <sstream>

namespace mobile::ane {

namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

ExtensionConfig ExtensionConfig::fromProperties(const std::map<std::string, std::string>& p) {
    ExtensionConfig c;
    auto flag = [&](const char* key) {
        auto it = p.find(key);
        return it != p.end() && it->second == "true";
    };
    c.mixpanelSupported = flag("mixpanel_supported");
    c.facebookSupported = flag("facebook_supported");
    c.notificationsSupported = flag("notifications_supported");
    auto t = p.find("mixpanel_token");
    if (t != p.end()) c.mixpanelToken = t->second;
    return c;
}

ExtensionConfig ExtensionConfig::fromPropertiesText(const std::string& text) {
    std::map<std::string, std::string> props;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string l = trim(line);
        if (l.empty() || l[0] == '#' || l[0] == '!') continue;
        size_t sep = l.find_first_of("=:");
        if (sep == std::string::npos) {
            props[l] = "";
            continue;
        }
        props[trim(l.substr(0, sep))] = trim(l.substr(sep + 1));
    }
    return fromProperties(props);
}

ExtensionConfig ExtensionConfig::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ExtensionConfig{};
    std::stringstream ss;
    ss << in.rdbuf();
    return fromPropertiesText(ss.str());
}

}  // namespace mobile::ane
