// The edition's composition against the demo backend started once per
// suite: its retailer API and backend (and, when asked, its web shop) at
// the demo's loopback address, the backend connection over TLS with the
// demo's authority. It builds on the edition's screens, or on a fixture
// of them (the cart flow's, for a check-out against the demo).
#pragma once

#include <memory>
#include <string>

#include "demo/BackendProcess.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/net/HttpClient.h"

namespace talgrove_test {

template <class Screens = EditionScreens>
class EditionAgainstDemoOn : public Screens {
protected:
    class Connected : public mobile::model::ConnectionStatus {
    public:
        bool hasConnection() const override { return true; }
    };

    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        Screens::SetUp();
        http().setCaFile(backend_->authorityFile());
    }
    void TearDown() override {
        Screens::TearDown();
        connection.reset();
        http().setCaFile("");
    }
    static platform::HttpClient& http() { return platform::HttpClient::shared(); }
    static std::string host() { return "127.0.0.1:" + std::to_string(backend_->port()); }
    static demo_tests::BackendProcess& backend() { return *backend_; }

    // The edition's build against the demo: the properties file names it as
    // the retailer's API and the backend (and its web shop with `withShop`),
    // the backend connection goes to it.
    void startAgainstDemo(const Device& device, bool withShop = false) {
        std::map<std::string, std::string> settings = {{"retailer_api_domain", host()}, {"server_domain", host()}};
        if (withShop) settings["retailer_web_domain"] = host();
        this->startEdition(device, settings);
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        namespace remote = mobile::service::remote;
        remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_shared<remote::ConnectionImpl>(remote::ConnectionImpl::Dependencies{
            *this->bus, http(), aliases, addresses, resolver, monitor, remote::RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
        platform::Injector& injector = *this->injector;
        injector.mapValue<remote::Connection>(connection);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<Connected>());
        injector.mapValue<remote::BackendProperties>(std::shared_ptr<remote::BackendProperties>(&props, [](auto*) {}));
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        mobile::model::Stock& stock = *this->stock;
        if (!stock.generalSettings()) stock.setGeneralSettings(std::make_shared<mobile::model::domain::GeneralSettings>());
    }
    bool waitFor(const std::function<bool()>& done) {
        return test_support::turnUntil(platform::FrameLoop::main(), http(), [&] {
            this->frames(1);
            return done();
        });
    }

    platform::ClassAliasRegistry aliases;
    mobile::service::remote::test::DemoServer addresses;
    mobile::service::remote::test::FakeResolver resolver;
    mobile::service::remote::test::FakeMonitor monitor;
    mobile::service::remote::test::TestServiceProperties props;
    std::shared_ptr<mobile::service::remote::ConnectionImpl> connection;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

using EditionAgainstDemo = EditionAgainstDemoOn<>;

}  // namespace talgrove_test
