#pragma once

// Software validation and upgrade: the decisions on the resolver's facts,
// the retry of a failed resolution, the upgrade demand under the
// notification lock and the opening of the upgrade address.

#include "platform/framework/Command.h"

namespace mobile::controller::software {

// "softwareValidationRequested" (and once "softwareInfoResolved" while it
// waits): an unresolved software is resolved first; an invalid one gives
// "softwareUpdateRequired" and nothing else; a valid one
// "softwareUpdateAvailable" when there is a newer version, then
// "softwareVersionForGenericValidated" while a retailer is needed, else
// "softwareVersionValidated".
class ValidateSoftwareCommand : public platform::Command {
public:
    static constexpr const char* TAG = "ValidateSoftwareCommand";
    void execute() override;
};

// "softwareInfoResolutionError" while a validation waits: the backend could
// not be reached. A data-build run ends with its error line; otherwise an
// alert offers the retry, and every dismissal retries.
class RetrySoftwareResolutionCommand : public platform::Command {
public:
    static constexpr const char* BUILD_ERROR = "- Could not resolve PHP version info, can't build.";
    void execute() override;
};

// "softwareUpdateRequired", once: the upgrade prompt at high priority; the
// lock is never released. "quit" asks for shutdown, "upgrade" for the
// upgrade; when the application is still running afterwards (iOS, or an
// address that could not be opened) the prompt shows again.
class DemandSoftwareUpgradeCommand : public platform::Command {
public:
    static constexpr const char* BUILD_ERROR = "- Version is not setup correctly, core version could not be found";
    void execute() override;
};

// "softwareUpdateAvailable", once: an available upgrade is offered by the
// settings screen, not announced.
class AnnounceSoftwareUpgradeCommand : public platform::Command {
public:
    void execute() override {}
};

// "softwareUpdateRequested": opens the upgrade address (backslashes
// removed; https or a store's own scheme only) outside the application and
// asks for shutdown. A missing or refused address is logged as an error.
class UpgradeSoftwareCommand : public platform::Command {
public:
    static constexpr const char* TAG = "UpgradeSoftwareCommand";
    void execute() override;
    // The address as it will be opened, or empty when it must not be.
    static std::string openableAddress(std::string address);
};

}  // namespace mobile::controller::software
