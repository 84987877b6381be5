#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace mobile::ane::notifications {

// The visible part of a push notification (its "notification" object).
struct Notification {
    std::optional<std::string> title;
    std::optional<std::string> body;
    bool hasSound = false;
    int badge = 0;

    // From the decoded "notification" object; keys missing or of another kind
    // give the defaults.
    static Notification fromValue(const platform::Value& object);
};

}  // namespace mobile::ane::notifications
