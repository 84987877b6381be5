#pragma once

#include <functional>
#include <string>

#include "mobile/model/domain/GeneralSettings.h"

namespace platform {
class Injector;
}

namespace mobile::model {
class Stock;
}

namespace mobile::controller::device {

// The retailer's device allow-list. With the restriction "DEVICE" the
// device model, with "MANUFACTURER" the manufacturer (lower-cased; none
// reported counts as "unknown") must equal a listed name exactly after
// lower-casing. Any other restriction takes no value and the last result
// stands, so a device found invalid stays invalid in this context. The check
// applies only on Android outside the transfer-only mode; elsewhere the
// device stays valid. A singleton of the context.
class DeviceValidator {
public:
    static constexpr const char* TAG = "DeviceValidator";
    using Fact = std::function<std::string()>;

    // This device, from the native device information.
    explicit DeviceValidator(platform::Injector& injector);
    DeviceValidator(bool isSupported, Fact model, Fact manufacturer);

    bool isValid() const { return valid_; }
    bool isSupported() const { return supported_; }
    void refresh(const model::domain::GeneralSettings& settings);
    // Against the retailer's settings the stock holds; before they are
    // loaded, against none (no restriction).
    void refresh(const model::Stock& stock);

private:
    std::string valueFor(const std::string& restriction) const;

    bool supported_;
    Fact model_, manufacturer_;
    bool valid_ = true;
};

}  // namespace mobile::controller::device
