#include "mobile/service/stock/sync/BackendUpdateCheckServices.h"

#include <gtest/gtest.h>

#include "mobile/controller/stock/RecordingUpdateService.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/SoftwareInfoResolver.h"
#include "platform/framework/Injector.h"

namespace {

struct StandInResolver : mobile::service::remote::SoftwareInfoResolver {
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    void load() override {}
    void checkVersion() override {}
};

struct StandInMonitor : mobile::service::remote::ConnectionMonitor {
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return true; }
};

// Only the real monitor knows the connection state, so a stand-in monitor is
// refused when the binding is made; any resolver serves.
TEST(BackendUpdateCheckServices, AStandInMonitorIsRefused) {
    platform::Injector injector;
    injector.mapValue<mobile::service::remote::UpdateService>(std::make_shared<stock_test::RecordingUpdateService>());
    injector.mapValue<mobile::service::remote::SoftwareInfoResolver>(std::make_shared<StandInResolver>());
    injector.mapValue<mobile::service::remote::ConnectionMonitor>(std::make_shared<StandInMonitor>());
    injector.mapValue<mobile::service::local::ApplicationProperties>(
        std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
    try {
        mobile::service::stock::sync::BackendUpdateCheckServices services(injector);
        FAIL() << "stand-in monitor accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The update checks need the real connection monitor");
    }
}

}  // namespace
