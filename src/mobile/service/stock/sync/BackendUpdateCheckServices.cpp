#include "mobile/service/stock/sync/BackendUpdateCheckServices.h"

#include <stdexcept>

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/SoftwareInfoResolverImpl.h"
#include "mobile/service/remote/UpdateService.h"
#include "platform/framework/Injector.h"

namespace mobile::service::stock::sync {

namespace {

template <class Impl, class Interface>
std::shared_ptr<Impl> real(const std::shared_ptr<Interface>& bound) {
    auto impl = std::dynamic_pointer_cast<Impl>(bound);
    if (!impl) throw std::logic_error("The update checks need the real software resolver and connection monitor");
    return impl;
}

}  // namespace

BackendUpdateCheckServices::BackendUpdateCheckServices(std::shared_ptr<remote::UpdateService> updates,
                                                       std::shared_ptr<remote::SoftwareInfoResolverImpl> software,
                                                       std::shared_ptr<remote::ConnectionMonitorImpl> monitor,
                                                       std::shared_ptr<local::ApplicationProperties> properties)
    : updates_(std::move(updates)),
      software_(std::move(software)),
      monitor_(std::move(monitor)),
      properties_(std::move(properties)) {}

BackendUpdateCheckServices::BackendUpdateCheckServices(platform::Injector& injector)
    : BackendUpdateCheckServices(
          injector.get<remote::UpdateService>(),
          real<remote::SoftwareInfoResolverImpl>(injector.get<remote::SoftwareInfoResolver>()),
          real<remote::ConnectionMonitorImpl>(injector.get<remote::ConnectionMonitor>()),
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
