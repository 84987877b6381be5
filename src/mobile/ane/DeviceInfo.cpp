#include "mobile/ane/DeviceInfo.h"

#include <cmath>

#include "mobile/ane/CorvaneExtension.h"
#include "platform/core/ValueDates.h"
#include "platform/native/NetworkInterfaces.h"

namespace mobile::ane {

namespace {
std::string hubText(const char* function) {
    auto v = CorvaneExtension::call(mobile_native, function);
    if (v.isNullish()) return "";
    return v.toString();
}
}  // namespace

double DeviceInfo::screenScale() {
    if (!CorvaneExtension::isRunningOnPhone()) return 1;
    auto v = CorvaneExtension::call(mobile_native, "DeviceInfo.scale");
    if (!v.isNumber()) return 1;
    double d = v.asDouble();
    return std::isfinite(d) ? d : 1;
}

std::string DeviceInfo::manufacturer() {
    if (!CorvaneExtension::isRunningOnPhone()) return "Desktop";
    return hubText("DeviceInfo.manufacturer");
}

std::string DeviceInfo::model() {
    if (!CorvaneExtension::isRunningOnPhone()) return "PC";
    return hubText("DeviceInfo.model");
}

std::string DeviceInfo::androidId() {
    if (CorvaneExtension::isRunningOnPhone()) return hubText("DeviceInfo.androidId");
    auto interfaces = platform::NetworkInterfaces::list();
    for (auto& i : interfaces) {
        if (i.addresses.empty()) continue;
        std::string id;
        for (char c : i.addresses.front())
            if (c != '.') id += c;
        return id;
    }
    return "123";
}

std::string DateFormatter::format(double msSinceEpoch, bool includeTime) {
    auto v = CorvaneExtension::call(mobile_native, "DateFormatter.format", msSinceEpoch, includeTime);
    if (v.isText()) return v.asText();
    return fallbackFormat(msSinceEpoch, includeTime);
}

std::string DateFormatter::fallbackFormat(double msSinceEpoch, bool includeTime) {
    return platform::valuedates::shortLocalDate(msSinceEpoch, includeTime);
}

}  // namespace mobile::ane
