#pragma once

#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::device {

// The device lock: "lockInvalidDevice" asks for it, "invalidDeviceUnlocked"
// announces that a fresh allow-list admitted the device after all.
class HardwareEvent : public platform::Event {
public:
    static constexpr const char* LOCK_INVALID_DEVICE = "lockInvalidDevice";
    static constexpr const char* INVALID_DEVICE_UNLOCKED = "invalidDeviceUnlocked";
    explicit HardwareEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<HardwareEvent>(*this); }
};

}  // namespace mobile::controller::device
