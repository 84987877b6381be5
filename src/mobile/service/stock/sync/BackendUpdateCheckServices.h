#pragma once

#include <memory>

#include "mobile/service/stock/sync/UpdateCheckServices.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::service::remote {
class UpdateService;
class SoftwareInfoResolver;
class ConnectionMonitorImpl;
}

namespace mobile::service::stock::sync {

// The update monitor's calls on the real backend core: the stock-data
// service's loadUpdate, the software resolver's load and version check, the
// connectivity monitor's state and the application's version text. The
// injector constructor throws std::logic_error "The update checks need the
// real connection monitor" when the bound ConnectionMonitor is not
// ConnectionMonitorImpl, since only that one knows the connection state.
//
//   injector.mapSingletonOf<UpdateCheckServices, BackendUpdateCheckServices>();
class BackendUpdateCheckServices : public UpdateCheckServices {
public:
    BackendUpdateCheckServices(std::shared_ptr<remote::UpdateService> updates,
                               std::shared_ptr<remote::SoftwareInfoResolver> software,
                               std::shared_ptr<remote::ConnectionMonitorImpl> monitor,
                               std::shared_ptr<local::ApplicationProperties> properties);
    explicit BackendUpdateCheckServices(platform::Injector& injector);

    bool isSoftwareResolved() const override;
    bool isSoftwareValid() const override;
    void loadSoftwareInfo() override;
    void checkVersion() override;
    bool hasConnection() const override;
    std::string softwareVersion() const override;
    void loadUpdate(const std::string& softwareVersion) override;

private:
    std::shared_ptr<remote::UpdateService> updates_;
    std::shared_ptr<remote::SoftwareInfoResolver> software_;
    std::shared_ptr<remote::ConnectionMonitorImpl> monitor_;
    std::shared_ptr<local::ApplicationProperties> properties_;
};

}  // namespace mobile::service::stock::sync
