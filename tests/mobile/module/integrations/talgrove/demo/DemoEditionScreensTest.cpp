// The edition's screens against the demo backend's emulation of the
// retailer: a new customer registers through the login flow's
// registration form in the composition of a Talgrove build, whose account
// service reaches the retailer and the backend over TLS on loopback.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "demo/BackendProcess.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/module/integrations/talgrove/account/view/TGRegistrationController.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "platform/net/HttpClient.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
namespace remote = mobile::service::remote;
using common::util::logging::Log;
using mobile::ui::input::TextInputField;

class Connected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

class DemoEditionScreens : public EditionScreens {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        EditionScreens::SetUp();
        http().setCaFile(backend_->authorityFile());
    }
    void TearDown() override {
        EditionScreens::TearDown();
        connection.reset();
        http().setCaFile("");
    }
    static platform::HttpClient& http() { return platform::HttpClient::shared(); }

    // The edition's build against the demo backend: the properties file names
    // it as the retailer's API, the backend connection goes to it.
    void startAgainstDemo(const Device& device) {
        const std::string host = "127.0.0.1:" + std::to_string(backend_->port());
        startEdition(device, {{"retailer_api_domain", host}, {"server_domain", host}});
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_shared<remote::ConnectionImpl>(remote::ConnectionImpl::Dependencies{
            *bus, http(), aliases, addresses, resolver, monitor, remote::RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
        injector->mapValue<remote::Connection>(connection);
        injector->mapValue<mobile::model::ConnectionStatus>(std::make_shared<Connected>());
        injector->mapValue<remote::BackendProperties>(std::shared_ptr<remote::BackendProperties>(&props, [](auto*) {}));
        injector->mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
    }
    bool waitFor(const std::function<bool()>& done) {
        return test_support::turnUntil(platform::FrameLoop::main(), http(), [&] {
            frames(1);
            return done();
        });
    }

    platform::ClassAliasRegistry aliases;
    remote::test::DemoServer addresses;
    remote::test::FakeResolver resolver;
    remote::test::FakeMonitor monitor;
    remote::test::TestServiceProperties props;
    std::shared_ptr<remote::ConnectionImpl> connection;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(DemoEditionScreens, ANewCustomerRegistersThroughTheFormAtTheRetailerAndIsLoggedIn) {
    Log::setRecordingHistory(true);
    Log::clearHistory();
    startAgainstDemo(PHONE);
    // As a first start leaves it: an anonymous customer, stored.
    auto anonymous = std::make_shared<mobile::model::domain::Customer>();
    store->createRecord(anonymous);
    local_test::settleStore(store.get());
    account->setCustomer(anonymous);
    openHome();
    manager->presentProcess("LoginProcess");
    settle();
    pressOnScreen("Create an account");
    auto screen = topAs<tg::TGRegistrationController>();
    ASSERT_TRUE(screen);
    screen->field<mobile::ui::input::SelectField>("title")->dropDownMenu->setSelection(
        ::ui::view::AdapterItem(platform::Value("Ms.")));
    const std::pair<const char*, const char*> values[] = {
        {"firstName", "Rita"}, {"lastName", "Reg"},   {"emailAddress", "rita@demo.invalid"}, {"password", "Rita-pw7"},
        {"address", "3 Quay St"}, {"city", "Auckland"}, {"state", "AKL"},                    {"postcode", "1010"}};
    for (const auto& [name, value] : values) type(screen->field<TextInputField>(name)->textInput, value);
    for (const char* tick : {"marketingOptIn", "tocConfirmation", "privacyConfirmation"})
        if (auto box = screen->field<mobile::ui::input::CheckBoxField>(tick)) box->checkToggle->setSelected(true);
    auto flow = loginFlow();
    ASSERT_TRUE(flow);
    hear({"accountRegistrationResponse", "localCustomerSessionCreated", "guestConversionResponse", "localGuestConverted",
          "localAlbumsRetrieved", "localGuestImageConverted", "loginComplete", "customerCreated"});
    std::string answer;
    auto sub = bus->subscribe("accountRegistrationResponse", [&](platform::Event& e) {
        auto& r = static_cast<mobile::service::events::AccountServiceResponseEvent&>(e);
        answer = r.fault() ? r.fault()->error()->code() + " " + r.fault()->description() : r.response->result().toJsonText();
    });
    pressOnScreen("Create an account");
    ASSERT_TRUE(waitFor([&] { return !alerts->said.empty() && alerts->said.back() == "show accountRegistered"; }))
        << testing::PrintToString(alerts->said) << testing::PrintToString(heard) << answer;
    answerAlert("OK");
    EXPECT_EQ(flow->result(), std::optional<std::string>("resultRegistration"));
    ASSERT_TRUE(account->customer());
    EXPECT_EQ(account->customer()->emailAddress, "rita@demo.invalid");
    EXPECT_GT(account->customer()->getRemoteId(), 0);
    EXPECT_TRUE(account->isLoggedIn());
    EXPECT_FALSE(account->externalAuthToken.empty());
    for (const auto& line : Log::lines()) {
        EXPECT_EQ(line.message.find("Rita-pw7"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(account->externalAuthToken), std::string::npos) << line.message;
    }
    Log::setRecordingHistory(false);
}

}  // namespace
