/*
 * Answers the update monitor's questions and passes its commands on to four shared backend
 * objects. Software state, loading and the version check go to the resolver, the connection state
 * to the connectivity monitor, the version text to the application properties and the stock-data
 * call to the update service. Each method is a single forward that keeps no result here, so the
 * order of calls is left to the caller.
 */
#include "mobile/service/stock/sync/BackendUpdateCheckServices.h"

#include <stdexcept>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "mobile/service/remote/UpdateService.h"
#include "platform/framework/Injector.h"

namespace mobile::service::stock::sync {

namespace {

// A null binding fails the cast just as another implementation does, so both end in the exception.
std::shared_ptr<remote::ConnectionMonitorImpl> realMonitor(const std::shared_ptr<remote::ConnectionMonitor>& bound) {
    auto impl = std::dynamic_pointer_cast<remote::ConnectionMonitorImpl>(bound);
    if (!impl) throw std::logic_error("The update checks need the real connection monitor");
    return impl;
}

}  // namespace

// All four pointers must be non-null, since the methods dereference them without a test.
BackendUpdateCheckServices::BackendUpdateCheckServices(std::shared_ptr<remote::UpdateService> updates,
                                                       std::shared_ptr<remote::SoftwareInfoResolver> software,
                                                       std::shared_ptr<remote::ConnectionMonitorImpl> monitor,
                                                       std::shared_ptr<local::ApplicationProperties> properties)
    : updates_(std::move(updates)),
      software_(std::move(software)),
      monitor_(std::move(monitor)),
      properties_(std::move(properties)) {}

// realMonitor() runs while the arguments are evaluated, so a wrong binding throws before any
// member is set.
BackendUpdateCheckServices::BackendUpdateCheckServices(platform::Injector& injector)
    : BackendUpdateCheckServices(
          injector.get<remote::UpdateService>(),
          injector.get<remote::SoftwareInfoResolver>(), realMonitor(injector.get<remote::ConnectionMonitor>()),
          injector.get<local::ApplicationProperties>()) {}

bool BackendUpdateCheckServices::isSoftwareResolved() const { return software_->isSoftwareResolved(); }
bool BackendUpdateCheckServices::isSoftwareValid() const { return software_->isSoftwareValid(); }
void BackendUpdateCheckServices::loadSoftwareInfo() { software_->load(); }
void BackendUpdateCheckServices::checkVersion() { software_->checkVersion(); }
bool BackendUpdateCheckServices::hasConnection() const { return monitor_->hasConnection(); }
std::string BackendUpdateCheckServices::softwareVersion() const { return properties_->softwareVersion().toString(); }
void BackendUpdateCheckServices::loadUpdate(const std::string& softwareVersion) {
    updates_->loadUpdate(softwareVersion);
}

}  // namespace mobile::service::stock::sync
