#pragma once

#include <string>

#include "mobile/module/analytics/events/MPTrackableEvent.h"

namespace mobile::module::analytics::events {

// "APP_LAUNCH" with "launchType": a start, the first start after a software
// reset, or a return to the foreground.
class MPAppLaunch : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "APP_LAUNCH";
    static constexpr const char* LAUNCH_TYPE_START = "start";
    static constexpr const char* LAUNCH_TYPE_RESET = "reset";
    static constexpr const char* LAUNCH_TYPE_RESUME = "resume";
    explicit MPAppLaunch(const std::string& launchType);
};

// "SCREEN_VIEWED" with "screenName", one of the names below.
class MPScreenViewed : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "SCREEN_VIEWED";
    static constexpr const char* MY_ACCOUNT = "my account";
    static constexpr const char* APP_SETTINGS = "settings";
    static constexpr const char* LANGUAGE = "language";
    static constexpr const char* CONTACT_US = "contact us";
    static constexpr const char* IMAGE_UPLOADS = "image uploads";
    static constexpr const char* CHANGE_MODE = "change printing mode";
    static constexpr const char* TRANSFER_PICTURES = "transfer pictures";
    static constexpr const char* CHANGE_BYOD_STORE = "change BYOD store";
    explicit MPScreenViewed(const std::string& screenName);
};

}  // namespace mobile::module::analytics::events
