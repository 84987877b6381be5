#pragma once

#include "platform/framework/Command.h"

namespace mobile::controller::device {

// "lockInvalidDevice", every time: the device lock prompt under the
// notification lock at high priority (a second request while it shows is
// ignored by the lock). Title "deviceValidationTitle"; before a verification
// "deviceValidationRequired" with "exit" and "verify", after one that could
// not load the settings "deviceVerificationError" with "exit" and
// "genericRetry", after one that confirmed the device invalid
// "deviceInvalidMessage" with "exit" only. "exit" asks again and asks for
// shutdown; the other answers ask for the general settings
// ("getGeneralSettingsRequested") and check the device once they are in
// ("stockGeneralSettingsUpdated") or failed ("getGeneralSettingsFailure").
// An admitted device frees the lock and announces "invalidDeviceUnlocked".
class LockInvalidDeviceCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::device
