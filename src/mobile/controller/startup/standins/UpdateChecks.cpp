/*
 * Answers update checks by forwarding them to services taken from the injector at construction. No
 * result is kept here, so an answer reflects the service's state at the moment of the call. The
 * version check is the exception: it asks no service and reports through an event on the bus
 * instead of a return value.
 */
#include "mobile/controller/startup/standins/UpdateChecks.h"

#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/remote/UpdateService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::startup::standins {

using service::events::SoftwareInfoResolutionEvent;

UpdateChecks::UpdateChecks(platform::Injector& injector)
    : bus_(injector.get<platform::EventDispatcher>()),
      software_(injector.get<service::remote::SoftwareInfoResolver>()),
      updates_(injector.get<service::remote::UpdateService>()),
      monitor_(injector.get<service::remote::ConnectionMonitorImpl>()),
      properties_(injector.get<service::local::ApplicationProperties>()) {}

bool UpdateChecks::isSoftwareResolved() const { return software_->isSoftwareResolved(); }
bool UpdateChecks::isSoftwareValid() const { return software_->isSoftwareValid(); }
void UpdateChecks::loadSoftwareInfo() { software_->load(); }
// The event is dispatched within this call and not after a network answer, so whoever waits for it
// has to be subscribed before calling.
void UpdateChecks::checkVersion() {
    bus_->dispatch<SoftwareInfoResolutionEvent>(SoftwareInfoResolutionEvent::SOFTWARE_VERSION_CHECKED, "success");
}
bool UpdateChecks::hasConnection() const { return monitor_->hasConnection(); }
std::string UpdateChecks::softwareVersion() const { return properties_->softwareVersion().toString(); }
void UpdateChecks::loadUpdate(const std::string& softwareVersion) { updates_->loadUpdate(softwareVersion); }

}  // namespace mobile::controller::startup::standins
