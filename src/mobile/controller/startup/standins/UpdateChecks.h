#pragma once

#include <memory>
#include <string>

#include "mobile/service/stock/sync/UpdateCheckServices.h"

namespace platform {
class EventDispatcher;
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::service::remote {
class ConnectionMonitorImpl;
class SoftwareInfoResolver;
class UpdateService;
}

namespace mobile::controller::startup::standins {

// The update monitor's checks while the software resolver is the stand-in
// of controller/software/standins; BackendUpdateCheckServices, which needs
// the real SoftwareInfoResolverImpl, replaces this once subsystem 8's
// resolver is composed. Data checks go to the stock-data service; the
// version check finds the running version served, as the stand-in resolver
// does, and answers "softwareVersionChecked" with "success" at once.
class UpdateChecks : public service::stock::sync::UpdateCheckServices {
public:
    explicit UpdateChecks(platform::Injector& injector);

    bool isSoftwareResolved() const override;
    bool isSoftwareValid() const override;
    void loadSoftwareInfo() override;
    void checkVersion() override;
    bool hasConnection() const override;
    std::string softwareVersion() const override;
    void loadUpdate(const std::string& softwareVersion) override;

private:
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::shared_ptr<service::remote::SoftwareInfoResolver> software_;
    std::shared_ptr<service::remote::UpdateService> updates_;
    std::shared_ptr<service::remote::ConnectionMonitorImpl> monitor_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
};

}  // namespace mobile::controller::startup::standins
