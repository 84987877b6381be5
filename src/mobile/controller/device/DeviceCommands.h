#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::device {

// The start-up's device check after the stock images. Where the allow-list
// applies it refreshes the check; a device outside the list asks for the
// device lock ("lockInvalidDevice") and waits once for
// "invalidDeviceUnlocked" to check again; an allowed one has every later
// update of the general settings check it again. Then "deviceValidated".
class ValidateDeviceCommand : public platform::Command {
public:
    static constexpr const char* TAG = "ValidateDeviceCommand";
    void execute() override;
};

// Runs the check against the current general settings.
class RefreshDeviceValidationCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::device
