// No analytics report carries what a customer must keep to themselves: a
// registration, logins, a password reminder, an upload and an order run
// against the demo backend with the analytics composed as the application
// composes it, and everything that reached either analytics service is
// searched for the secrets of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/analytics/AnalyticsFacades.h"
#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/Account.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/module/analytics/MPFormAnalytics.h"
#include "mobile/module/analytics/controller/AnalyticsCommands.h"
#include "mobile/module/analytics/events/AnalyticsRequestEvent.h"
#include "mobile/module/analytics/events/MPUploadEvents.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/OrderServiceImpl.h"
#include "mobile/service/remote/vo/TransferClasses.h"

namespace remote = mobile::service::remote;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::events::OrderServiceResponseEvent;
using platform::Value;

namespace {

// Joins the demo backend fixture with the recording analytics facades, so one test can drive real
// service calls and then read what was reported.
class AnalyticsPrivacy : public stock_test::StockPipelineDemoFixture, public analytics_test::RecordingFacades {
protected:
    // The backend starts first because the services built below dereference its connection and are
    // given its bus. Both analytics facades are initialised before any service exists, so the
    // first request of a test already runs with them ready.
    void SetUp() override {
        StockPipelineDemoFixture::SetUp();
        start();
        mixpanel().init(false);
        facebook().init(false, true);
        account = std::make_shared<mobile::model::Account>(injector);
        // The injector and both services share this one Account, so what a test sets on it later
        // is seen by the services and by commands that resolve it.
        injector.mapValue(account);
        accounts = std::make_unique<remote::AccountServiceImpl>(remote::AccountServiceImpl::Dependencies{
            bus, *connection, props, *account, mobile::module::analytics::MPFormAnalytics::instance(), "7093"});
        orders = std::make_unique<remote::OrderServiceImpl>(bus, *connection, props, *account);
    }
    // Services go first, while the bus and connection they were built with are still up; the two
    // bases are then stopped in the reverse order of SetUp.
    void TearDown() override {
        accounts.reset();
        orders.reset();
        stop();
        StockPipelineDemoFixture::TearDown();
    }
    // Subscribes before sending, so a response that arrives during send() is not missed. The
    // pointer stays null if nothing was heard, which is why callers test it before calling
    // fault(). An event of another kind under this type would make the reference cast throw.
    std::shared_ptr<const remote::Response> answer(const std::string& type, const std::function<void()>& send) {
        std::shared_ptr<const remote::Response> heard;
        auto sub = bus.subscribe(type, [&heard](platform::Event& e) {
            heard = dynamic_cast<mobile::service::events::ServiceResponseEvent&>(e).response;
        });
        send();
        turnUntil([&heard] { return heard != nullptr; });
        return heard;
    }

    std::shared_ptr<mobile::model::Account> account;
    std::unique_ptr<remote::AccountServiceImpl> accounts;
    std::unique_ptr<remote::OrderServiceImpl> orders;
};

// Going through unsigned char keeps std::tolower defined for bytes above 127, which may be
// negative as plain char.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST_F(AnalyticsPrivacy, NoReportCarriesAPasswordSessionEmailOrUploadAddress) {
    const std::string email = "Privacy.Ada@demo.invalid";
    const std::string password = "Secret-pw-9431";
    using E = AccountServiceResponseEvent;

    auto registered = answer(E::ACCOUNT_REGISTRATION_RESPONSE, [&] {
        accounts->register_(remote::vo::outgoing(
            "RegistrationVO", Value::object({{"EMAIL", email}, {"PASS_WORD", password}, {"FIRST_NAME", "Ada"},
                                             {"LAST_NAME", "Lim"}})));
    });
    ASSERT_TRUE(registered && !registered->fault());
    // The same address registers a second time and must be refused, so the run also covers a
    // failed registration.
    auto duplicate = answer(E::ACCOUNT_REGISTRATION_RESPONSE, [&] {
        accounts->register_(remote::vo::outgoing("RegistrationVO", Value::object({{"EMAIL", email}, {"PASS_WORD", password}})));
    });
    ASSERT_TRUE(duplicate && duplicate->fault());
    // The wrong password contains the right one, so a leak of the refused entry would also be
    // caught by the search for the password.
    auto refused = answer(E::ACCOUNT_LOGIN_RESPONSE, [&] { accounts->login(email, password + "x", nullptr); });
    ASSERT_TRUE(refused && refused->fault());
    auto loggedIn = answer(E::ACCOUNT_LOGIN_RESPONSE, [&] { accounts->login(email, password, nullptr); });
    ASSERT_TRUE(loggedIn && !loggedIn->fault());
    const std::string session = loggedIn->result()["customer"]["session_id"].toString();
    const auto id = static_cast<int>(loggedIn->result()["customer"]["id"].toInt64());
    // An empty session would be found at position 0 of every report and fail the search for no
    // real reason.
    ASSERT_FALSE(session.empty());
    // The response is not checked here; the request matters only for the reports it may cause.
    answer(E::FORGOTTEN_PASSWORD_REQUEST_RESPONSE, [&] { accounts->requestForgottenPasswordEmail(email); });

    // The logged-in customer, as the account module keeps it, and the analytics identity.
    auto customer = std::make_shared<mobile::model::domain::Customer>(id, email, "Ada", "Lim");
    account->setCustomer(customer);
    account->setSessionId(session);
    account->externalAuthToken = "fb-token-5531";
    auto properties = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
    injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
    // Runs once the account holds the customer and the properties are mapped; the identify report
    // checked at the end carries this customer's id.
    commands.execute<mobile::module::analytics::controller::InitAnalyticsSharingCommand>();

    // An upload to a signed address, reported as the uploader reports it.
    const std::string uploadAddress = "https://127.0.0.1/uploads/90011/u-1?expires=1&signature=ab12cd";
    mobile::module::analytics::events::MPUploadStarted upload(1200, 800, 345678);
    upload.track();
    upload.trackCompletion();

    auto order = answer(OrderServiceResponseEvent::SET_ORDER_RESPONSE, [&] {
        orders->setOrder(remote::vo::outgoing("OrderVO", Value::object({{"order_total", 12.5}, {"kiosk_order_no", ""}})));
    });
    // A fault would do as well as a success here: the order only has to be answered before the
    // reports are read.
    ASSERT_TRUE(order);

    auto sent = everythingSent();
    // Without this and the next check, a run that reported nothing would pass the search for
    // secrets.
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("track", 0) == 0; }));
    // Both sides are compared in lower case, so a secret sent in another case is still found. The
    // signature is listed apart from the full address to catch a report that carries only part of
    // it.
    for (const std::string& secret :
         {lower(email), password, session, std::string("fb-token-5531"), uploadAddress, std::string("signature=ab12cd")})
        for (const auto& s : sent) EXPECT_EQ(lower(s).find(lower(secret)), std::string::npos) << s;
    // The whole report must match: for id 42 it has to be exactly "identify 42", with nothing
    // added.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "identify " + std::to_string(id)), sent.end())
        << "the backend id is the one identifier sent";
}

}  // namespace
