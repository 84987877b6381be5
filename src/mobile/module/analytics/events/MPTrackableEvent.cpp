#include "mobile/module/analytics/events/MPTrackableEvent.h"

#include "mobile/ane/analytics/Mixpanel.h"
#include "platform/display/Capabilities.h"

namespace mobile::module::analytics::events {

using ane::analytics::Mixpanel;

MPTrackableEvent::MPTrackableEvent(std::string eventName, platform::Value props)
    : eventName_(std::move(eventName)), props_(std::move(props)) {}

void MPTrackableEvent::track() {
    if (!Mixpanel::isSupported() && platform::Capabilities::isDebugger()) return;
    // Before the native extension is configured there is no facade to hold it.
    if (auto* mixpanel = Mixpanel::API()) mixpanel->track(eventName_, props_);
}

}  // namespace mobile::module::analytics::events
