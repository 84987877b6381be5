#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::stock::sync {

// The app mode's events: the settings update, as the synchroniser asks for
// it and hears its end; the start-up's mode check finding that the settings
// allow no mode ("appModeSettingsInvalidated") or that another mode is to be
// taken ("appModeChangeRequested" with the mode). The app-mode module acts on
// them. Dispatched below the start-up, so declared here.
class AppModeEvent : public platform::Event {
public:
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_REQUESTED = "appModeSettingsUpdateRequested";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_COMPLETE = "appModeSettingsUpdateComplete";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_FAILED = "appModeSettingsUpdateFailed";
    static constexpr const char* APP_MODE_SETTINGS_INVALIDATED = "appModeSettingsInvalidated";
    static constexpr const char* APP_MODE_CHANGE_REQUESTED = "appModeChangeRequested";

    explicit AppModeEvent(std::string type, std::string mode = {}, bool isUserInitiated = false)
        : Event(std::move(type)), mode(std::move(mode)), isUserInitiated(isUserInitiated) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AppModeEvent>(*this); }

    std::string mode;
    bool isUserInitiated;
};

}  // namespace mobile::service::stock::sync
