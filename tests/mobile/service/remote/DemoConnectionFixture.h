#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "demo/BackendProcess.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ServicePropertiesFixture.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "support/TurnUntil.h"

namespace mobile::service::remote::test {

// The demo retailer's gateway and REST entry under the "latest" version.
struct DemoServer : Server {
    std::string base;  // "https://127.0.0.1:PORT/quenlowPHP/latest"
    std::string remotingUrl() const override { return base + "/amfphp_19/gateway.php"; }
    std::string RESTfulUrl() const override { return base + "/web/app.php"; }
    std::string mediaUploadUrl() const override { return base + "/image_utils/save_image.php"; }
};

// A real connection to one demo backend per suite (user group 4711), with
// the transfer-class aliases registered and fake gates.
class DemoConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    platform::EventDispatcher bus;
    platform::ClassAliasRegistry aliases;
    DemoServer addresses;
    FakeResolver resolver;
    FakeMonitor monitor;
    TestServiceProperties props;
    std::unique_ptr<ConnectionImpl> connection;

    void SetUp() override {
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        http.setCaFile(backend_->authorityFile());
        vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_unique<ConnectionImpl>(ConnectionImpl::Dependencies{
            bus, http, aliases, addresses, resolver, monitor, RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
    }
    void TearDown() override { connection.reset(); }

    // Turns the loop until `done`; the bound only turns a hang into a failure.
    bool runUntil(const std::function<bool()>& done) { return test_support::turnUntil(loop, http, done); }

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

}  // namespace mobile::service::remote::test
