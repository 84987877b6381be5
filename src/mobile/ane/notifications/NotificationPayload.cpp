#include "mobile/ane/notifications/NotificationPayload.h"

#include <cmath>

#include "platform/core/CheckedNumber.h"

namespace mobile::ane::notifications {

Notification Notification::fromValue(const platform::Value& o) {
    Notification n;
    auto title = o.get("title");
    if (!title.isNullish()) n.title = title.toString();
    auto body = o.get("body");
    if (!body.isNullish()) n.body = body.toString();
    n.hasSound = o.get("sound").toBoolean();
    auto badge = o.get("badge");
    if (badge.isNumber() || badge.isText()) {
        if (auto d = platform::checkedInteger<int>(badge.toNumber())) n.badge = *d;
    }
    return n;
}

NotificationPayload NotificationPayload::fromValue(const platform::Value& o) {
    NotificationPayload p;
    auto n = o.get("notification");
    if (n.isObject()) p.notification = Notification::fromValue(n);
    if (o.has("data")) p.data = o.get("data");
    return p;
}

}  // namespace mobile::ane::notifications
