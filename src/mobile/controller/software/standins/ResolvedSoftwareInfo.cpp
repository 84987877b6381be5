/*
 * Answers the question for the software facts at once: load() marks them resolved and tells the
 * bus, without waiting for anything.
 */
#include "mobile/controller/software/standins/ResolvedSoftwareInfo.h"

#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::software::standins {

ResolvedSoftwareInfo::ResolvedSoftwareInfo(platform::Injector& injector)
    : bus_(injector.get<platform::EventDispatcher>()) {}

void ResolvedSoftwareInfo::load() {
    // Set before the dispatch, so a listener that asks isSoftwareResolved() gets true.
    resolved = true;
    bus_->dispatchEvent(std::make_shared<service::events::SoftwareInfoResolutionEvent>(
        service::events::SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED));
}

}  // namespace mobile::controller::software::standins
