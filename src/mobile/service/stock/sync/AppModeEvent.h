#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::stock::sync {

// The app-mode settings update, as the synchroniser asks for it and hears its
// end, until the app-mode module brings its own event class.
class AppModeEvent : public platform::Event {
public:
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_REQUESTED = "appModeSettingsUpdateRequested";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_COMPLETE = "appModeSettingsUpdateComplete";
    static constexpr const char* APP_MODE_SETTINGS_UPDATE_FAILED = "appModeSettingsUpdateFailed";

    explicit AppModeEvent(std::string type) : Event(std::move(type)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<AppModeEvent>(*this); }
};

}  // namespace mobile::service::stock::sync
