#include "mobile/controller/device/DeviceValidator.h"

#include <algorithm>
#include <cctype>

#include "common/util/logging/Log.h"
#include "mobile/ane/DeviceInfo.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/model/Stock.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::controller::device {

using common::util::logging::Log;

namespace {
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
}  // namespace

DeviceValidator::DeviceValidator(platform::Injector& injector)
    : DeviceValidator(::util::system::Platform::current() == ::util::system::Platform::ANDROID &&
                          !injector.get<startup::facts::StartupFacts>()->isBrisolaAir,
                      &ane::DeviceInfo::model, &ane::DeviceInfo::manufacturer) {}

DeviceValidator::DeviceValidator(bool isSupported, Fact model, Fact manufacturer)
    : supported_(isSupported), model_(std::move(model)), manufacturer_(std::move(manufacturer)) {}

std::string DeviceValidator::valueFor(const std::string& restriction) const {
    std::string value;
    if (restriction == "DEVICE")
        value = model_();
    else if (restriction == "MANUFACTURER")
        value = manufacturer_();
    else
        return {};
    return value.empty() ? "unknown" : lower(value);
}

void DeviceValidator::refresh(const model::domain::GeneralSettings& settings) {
    if (!supported_) return;
    Log::d("Platform supports validation", TAG);
    std::string value = valueFor(settings.deviceRestriction);
    Log::d("Restriction: " + settings.deviceRestriction + " Device: " + value, TAG);
    if (value.empty()) return;
    const auto& devices = settings.getValidDevices();
    valid_ = std::any_of(devices.rbegin(), devices.rend(),
                         [&](const auto& device) { return device && lower(device->name) == value; });
}

void DeviceValidator::refresh(const model::Stock& stock) {
    if (const auto& settings = stock.generalSettings())
        refresh(*settings);
    else
        refresh(model::domain::GeneralSettings{});
}

}  // namespace mobile::controller::device
