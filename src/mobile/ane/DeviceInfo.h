#pragma once

#include <string>

namespace mobile::ane {

// Facts about the device, asked of the native side at every read. On a
// desktop: scale 1, "Desktop", "PC", and an id made from the first network
// address.
class DeviceInfo {
public:
    static double screenScale();
    static std::string manufacturer();
    static std::string model();
    static std::string androidId();
};

// Turns a date into the text the user sees: the device's own format where the
// native side has one, else d/m/yyyy with an optional "h:mm AM/PM".
class DateFormatter {
public:
    // `msSinceEpoch`: the date as milliseconds since the Unix epoch.
    static std::string format(double msSinceEpoch, bool includeTime);
    // The fixed format, from the date's local-time fields.
    static std::string fallbackFormat(double msSinceEpoch, bool includeTime);
};

}  // namespace mobile::ane
