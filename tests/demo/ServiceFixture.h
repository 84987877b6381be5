#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/DemoBackendFixture.h"
#include "mobile/service/remote/IAccount.h"
#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "mobile/service/remote/FormAnalytics.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "platform/core/EventDispatcher.h"

namespace demo_tests {

using mobile::service::remote::Response;

// The configuration of a build bound to the demo retailer.
struct DemoProperties : mobile::service::remote::BackendProperties {
    std::string serverDomain() const override { return "127.0.0.1"; }
    std::string userGroupId() const override { return std::to_string(kUserGroup); }
    std::string platformForServer() const override { return "MobileAndroid"; }
    std::string applicationVersion() const override { return "2.3.0"; }
    bool isDebugRuntime() const override { return false; }
    int languageId() const override { return 1; }
};

struct DemoAddresses : mobile::service::remote::Server {
    std::string origin;
    std::string remotingUrl() const override { return origin + "/quenlowPHP/latest/amfphp_19/gateway.php"; }
    std::string RESTfulUrl() const override { return origin + "/quenlowPHP/latest/web/app.php"; }
    std::string mediaUploadUrl() const override { return origin + "/quenlowPHP/latest/image_utils/save_image.php"; }
};

struct ResolvedSoftware : mobile::service::remote::SoftwareInfoResolver {
    bool isSoftwareResolved() const override { return true; }
    bool isSoftwareValid() const override { return true; }
    std::optional<common::data::SoftwareVersion> coreVersion() const override { return std::nullopt; }
    void load() override {}
    void checkVersion() override {}
};

struct AlwaysConnected : mobile::service::remote::ConnectionMonitor {
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return true; }
};

// The session as the services read it.
struct TestAccount : mobile::service::remote::IAccount {
    mobile::model::domain::CustomerPtr current;
    std::optional<std::string> session;
    mobile::model::domain::CustomerPtr customer() const override { return current; }
    mobile::model::domain::AlbumPtr mobileAlbum() const override { return nullptr; }
    const std::optional<std::string>& sessionId() const override { return session; }
    void setSessionId(std::optional<std::string> id) override { session = std::move(id); }
};

// Every form report, as "submitted:<form>" and "response:<form>:ok" or
// "response:<form>:<error code>:<description>".
struct RecordingAnalytics : mobile::service::remote::FormAnalytics {
    std::vector<std::string> log;
    void formSubmitted(const std::string& form) override { log.push_back("submitted:" + form); }
    void formResponse(const std::string& form, const mobile::service::remote::ResponseFaultPtr& fault) override {
        log.push_back("response:" + form + ":" +
                      (fault ? fault->error()->code() + ":" + fault->description() : std::string("ok")));
    }
};

// A real connection to the suite's demo backend, and what the bus heard.
class DemoServiceTest : public DemoBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records every ServiceResponseEvent of these types, in arrival order.
    void listen(std::initializer_list<const char*> types);
    // Turns the loop until `done` holds (bounded, so a hang fails).
    bool runUntil(const std::function<bool()>& done);
    // Waits for the next heard answer of `type` and returns it.
    std::shared_ptr<const Response> next(const std::string& type);
    std::size_t heardCount(const std::string& type) const;

    // Registers and logs in a new customer with `email`, making it the
    // account's; returns the customer's remote id.
    long long loggedInCustomer(const std::string& email, const std::string& password = "pw-Secret1");

    platform::EventDispatcher bus;
    DemoProperties properties;
    DemoAddresses addresses;
    ResolvedSoftware software;
    AlwaysConnected monitor;
    TestAccount account;
    RecordingAnalytics analytics;
    std::unique_ptr<mobile::service::remote::ConnectionImpl> connection;
    std::vector<std::pair<std::string, std::shared_ptr<const Response>>> heard;

private:
    std::vector<platform::Subscription> subscriptions_;
    std::map<std::string, std::size_t> taken_;
};

}  // namespace demo_tests
