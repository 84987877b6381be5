/*
 * Builds the launch and screen events, each carrying one property whose text is passed on without
 * being checked.
 */
#include "mobile/module/analytics/events/MPAppEvents.h"

namespace mobile::module::analytics::events {

using platform::Value;

MPAppLaunch::MPAppLaunch(const std::string& launchType)
    : MPTrackableEvent(NAME, Value::object({{"launchType", launchType}})) {}

MPScreenViewed::MPScreenViewed(const std::string& screenName)
    : MPTrackableEvent(NAME, Value::object({{"screenName", screenName}})) {}

}  // namespace mobile::module::analytics::events
