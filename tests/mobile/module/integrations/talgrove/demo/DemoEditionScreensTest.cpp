// The edition's screens against the demo backend's emulation of the
// retailer: a new customer registers through the login flow's
// registration form in the composition of a Talgrove build, whose account
// service reaches the retailer and the backend over TLS on loopback.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/module/integrations/talgrove/demo/EditionAgainstDemo.h"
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

class DemoEditionScreens : public EditionAgainstDemo {};

TEST_F(DemoEditionScreens, ANewCustomerRegistersThroughTheFormAtTheRetailerAndIsLoggedIn) {
    // Recording starts before the app does, so the search at the end also covers lines logged
    // during start-up. The history is static, shared by tests in one process, hence the clearing.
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
    // The title is picked through the drop-down's selection; the text fields below are filled by
    // typing into their inputs.
    screen->field<mobile::ui::input::SelectField>("title")->dropDownMenu->setSelection(
        ::ui::view::AdapterItem(platform::Value("Ms.")));
    // The first of each pair is the name the form knows the field by, the second the text typed
    // into it.
    const std::pair<const char*, const char*> values[] = {
        {"firstName", "Rita"}, {"lastName", "Reg"},   {"emailAddress", "rita@demo.invalid"}, {"password", "Rita-pw7"},
        {"address", "3 Quay St"}, {"city", "Auckland"}, {"state", "AKL"},                    {"postcode", "1010"}};
    for (const auto& [name, value] : values) type(screen->field<TextInputField>(name)->textInput, value);
    // A box that the form does not have is passed over, so this loop does not prove that all three
    // are there.
    for (const char* tick : {"marketingOptIn", "tocConfirmation", "privacyConfirmation"})
        if (auto box = screen->field<mobile::ui::input::CheckBoxField>(tick)) box->checkToggle->setSelected(true);
    // The flow is held from before the submission, so the result read further down is that of the
    // same flow, even if it has ended by then.
    auto flow = loginFlow();
    ASSERT_TRUE(flow);
    hear({"accountRegistrationResponse", "localCustomerSessionCreated", "guestConversionResponse", "localGuestConverted",
          "localAlbumsRetrieved", "localGuestImageConverted", "loginComplete", "customerCreated"});
    // Used only in the failure message below: the fault's code and description, or the result as
    // JSON. It is declared before the subscription whose handler writes to it, and so is destroyed
    // after it.
    std::string answer;
    auto sub = bus->subscribe("accountRegistrationResponse", [&](platform::Event& e) {
        auto& r = static_cast<mobile::service::events::AccountServiceResponseEvent&>(e);
        answer = r.fault() ? r.fault()->error()->code() + " " + r.fault()->description() : r.response->result().toJsonText();
    });
    // The same label as on the login screen, but the registration form is on top now, so this
    // press submits it.
    pressOnScreen("Create an account");
    // The empty check has to come first, since back() on an empty list is undefined.
    ASSERT_TRUE(waitFor([&] { return !alerts->said.empty() && alerts->said.back() == "show accountRegistered"; }))
        << testing::PrintToString(alerts->said) << testing::PrintToString(heard) << answer;
    // The alert is answered before the flow's result is read, as the customer would close it
    // before going on.
    answerAlert("OK");
    EXPECT_EQ(flow->result(), std::optional<std::string>("resultRegistration"));
    ASSERT_TRUE(account->customer());
    EXPECT_EQ(account->customer()->emailAddress, "rita@demo.invalid");
    EXPECT_GT(account->customer()->getRemoteId(), 0);
    EXPECT_TRUE(account->isLoggedIn());
    EXPECT_FALSE(account->externalAuthToken.empty());
    // Searching for an empty token would match every line at position 0, so this loop means
    // something only with the non-empty token expected above.
    for (const auto& line : Log::lines()) {
        EXPECT_EQ(line.message.find("Rita-pw7"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(account->externalAuthToken), std::string::npos) << line.message;
    }
    Log::setRecordingHistory(false);
}

}  // namespace
