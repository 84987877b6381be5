#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common::util::app {

// Reads the application descriptor, "application.xml" in the application
// folder (read once, then kept).
class AppUtil {
public:
    AppUtil() = delete;

    static constexpr const char* DESCRIPTOR_URL = "app:/application.xml";

    // The text of the element reached by the slash-separated path below the
    // root element, every step in the descriptor's own XML namespace; "" when
    // there is no such element (or no readable descriptor).
    static std::string getDescriptorSection(std::string_view path);
    static std::string getAppName() { return getDescriptorSection("name"); }
    static std::string getAppVersion() { return getDescriptorSection("versionNumber"); }
    static std::string getAppVersionLabel() { return getDescriptorSection("versionLabel"); }

    // Uses this descriptor text instead of the file; none reads the file again.
    static void setDescriptor(std::optional<std::string> xml);
};

}  // namespace common::util::app
