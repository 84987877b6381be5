#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::stock::sync {

// Requests and outcomes of mode changes and of run-time updates of the
// retailer's mode settings: "appModeChangeRequested" (switch to `mode`, by
// the user or forced), "appModeSettingsUpdateRequested" (fetch the settings
// again and check the mode; the synchroniser asks and counts the update as
// done on "appModeSettingsUpdateComplete" or "appModeSettingsUpdateFailed"),
// "appModeSettingsInvalidated" (the settings allow no mode at all) and
// "appModeBrisolaAirChanged" (the transfer-only state changed with the
// fetched settings). The synchroniser and the start-up's mode check dispatch
// it below the app-mode module, so it is declared here.
class AppModeEvent : public platform::Event {
public:
    static constexpr const char* APP_MODE_CHANGE_REQUESTED = "appModeChangeRequested";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_REQUESTED = "appModeSettingsUpdateRequested";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_COMPLETE = "appModeSettingsUpdateComplete";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_FAILED = "appModeSettingsUpdateFailed";
    static constexpr const char* APP_MODE_SETTINGS_INVALIDATED = "appModeSettingsInvalidated";
    static constexpr const char* APP_MODE_BRISOLA_AIR_CHANGED = "appModeBrisolaAirChanged";

    explicit AppModeEvent(std::string type, std::string mode = {}, bool isUserInitiated = false)
        : Event(std::move(type)), mode(std::move(mode)), isUserInitiated(isUserInitiated) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AppModeEvent>(*this); }

    // The mode wanted; empty for the types that name none.
    std::string mode;
    // The user asked for the change (mode screen, store choice), not the system.
    bool isUserInitiated;
};

}  // namespace mobile::service::stock::sync
