/*
 * Helpers shared by the flows: the alert service is looked up once at construction and may be
 * null, and analytics events are wrapped and tracked at once.
 */
#include "mobile/controller/navDef/Flow.h"

#include "mobile/module/analytics/events/MPAppEvents.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::controller::navDef {

Flow::Flow(platform::Injector& injector)
    : NavProcess(injector), commProxy(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()) {}

// With no screen on the stack the answer is false.
bool Flow::topIs(const char* controllerClass) const {
    return topController() && topController()->isKindOf(controllerClass);
}

void Flow::screenViewed(const std::string& screenName) { module::analytics::events::MPScreenViewed(screenName).track(); }

void Flow::track(const AnalyticsEvent& event) {
    module::analytics::events::MPTrackableEvent(event.name, event.properties).track();
}

}  // namespace mobile::controller::navDef
