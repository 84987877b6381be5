/*
 * Hands the single start call to the hub and keeps no state.
 */
#include "mobile/ane/analytics/Crashlytics.h"

#include "mobile/ane/CorvaneExtension.h"

namespace mobile::ane::analytics {

void Crashlytics::init() { CorvaneExtension::call(mobile_native, "Crashlytics.init"); }

}  // namespace mobile::ane::analytics
