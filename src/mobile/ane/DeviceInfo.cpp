#include "mobile/ane/DeviceInfo.h"

#include <cmath>
#include <ctime>

#include "mobile/ane/CorvaneExtension.h"
#include "platform/core/CheckedNumber.h"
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
    auto seconds = platform::checkedInteger<std::time_t>(std::floor(msSinceEpoch / 1000.0));
    std::tm tm {};
    if (!seconds || !localtime_r(&*seconds, &tm)) return "";
    std::string s = std::to_string(tm.tm_mday) + "/" + std::to_string(tm.tm_mon + 1) + "/" +
                    std::to_string(tm.tm_year + 1900);
    if (!includeTime) return s;
    int hour = tm.tm_hour;
    // Noon and the hour after it are PM, midnight and the hour after it AM.
    bool pm = hour >= 12;
    int shown = hour % 12 == 0 ? 12 : hour % 12;
    std::string minutes = (tm.tm_min < 10 ? "0" : "") + std::to_string(tm.tm_min);
    return s + " " + std::to_string(shown) + ":" + minutes + (pm ? " PM" : " AM");
}

}  // namespace mobile::ane
