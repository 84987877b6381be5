// The application's backend settings against the demo backend over real
// TLS: the server and authority named in config/brisola_mobile.properties
// reach the connectivity probe; without the authority the probe fails,
// since certificates are always verified.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "demo/DemoBackendFixture.h"
#include "mobile/controller/startup/BindingSupport.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/remote/ApplicationBackendProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/NetworkState.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/util/net/IUrlLoader.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace demo_tests {
namespace {

using namespace mobile::service;

class BackendTrust : public DemoBackendTest {
protected:
    void TearDown() override { platform::Folders::reset(); }

    // The probe's verdict with an application folder whose settings name
    // the demo backend and, when asked, its authority.
    bool probeWith(bool namingTheAuthority) {
        test_support::ScopedTempFolder app{"brisola-trust-app"};
        std::filesystem::create_directories(app.path() / "config");
        std::ofstream(app.path() / "config/brisola_mobile.properties")
            << "retailer_choice_method=retailer_driven\nuser_group_id=4711\n"
            << "server_domain=127.0.0.1:" << backend().port() << "\n"
            << "certificate_authority_file=" << (namingTheAuthority ? backend().authorityFile().string() : "")
            << "\n";
        platform::Folders::set(platform::Folders::Kind::Application, app.path());

        auto properties = std::make_shared<local::ApplicationPropertiesImpl>();
        properties->load();
        platform::HttpClient http(platform::FrameLoop::main());
        mobile::controller::startup::applyBackendTrust(http);
        remote::ApplicationBackendProperties backendProperties(properties);
        remote::ConnectionMonitorImpl monitor(std::make_shared<remote::AlwaysOnline>(),
                                              std::make_shared<mobile::util::net::HttpUrlLoader>(http));
        remote::ServerImpl server(backendProperties, monitor);
        EXPECT_EQ(server.connectionMonitorUrl(),
                  "https://127.0.0.1:" + std::to_string(backend().port()) + "/quenlowPHP/check.php");

        std::optional<bool> verdict;
        monitor.start(server.connectionMonitorUrl());
        monitor.checkConnection([&](bool connected) { verdict = connected; });
        for (int i = 0; i < 20000 && !verdict; ++i) {
            http.waitAndPoll(5);
            platform::FrameLoop::main().turn(false);
        }
        EXPECT_TRUE(verdict.has_value()) << "the probe never answered";
        return verdict.value_or(false);
    }
};

TEST_F(BackendTrust, TheConfiguredAuthorityLetsTheProbeThrough) { EXPECT_TRUE(probeWith(true)); }

TEST_F(BackendTrust, WithoutTheAuthorityTheDemoCertificateIsRefused) { EXPECT_FALSE(probeWith(false)); }

}  // namespace
}  // namespace demo_tests
