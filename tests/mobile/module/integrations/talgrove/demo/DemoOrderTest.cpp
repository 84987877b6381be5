// The edition's order service against the demo backend, over TLS on
// loopback: a guest's and a customer's orders go to "setOrderTGIntegration"
// with freshly renewed retailer tokens and land in the demo's orders folder
// with that token; a token the retailer never gave out, or another
// customer's, is answered with an `error` and stores nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/util/crypt/Obfuscator.h"
#include "demo/BackendProcess.h"
#include "mobile/model/Account.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/module/integrations/talgrove/TalgroveDoubles.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/module/integrations/talgrove/service/TGOrderServiceImpl.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "platform/framework/Injector.h"

namespace {

namespace fs = std::filesystem;
namespace remote = mobile::service::remote;
namespace tg = mobile::module::integrations::talgrove;
using common::util::crypt::Obfuscator;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::events::OrderServiceResponseEvent;
using platform::Value;

// Reports a connection unconditionally, so code that asks ConnectionStatus does not take the test
// for a device that is offline.
class Connected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

// What one order came back with. A refusal by the backend still counts as a result, one with an
// `error` field; fault is filled when the call itself failed.
struct Placed {
    std::optional<Value> result;
    std::string fault;
};

// Each test gets new services, accounts and a new bus, but the backend and its orders folder are
// shared by the suite. Tests therefore use their own e-mail addresses and compare ids and counts
// with earlier ones instead of expecting fixed numbers.
class DemoOrders : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        // The key is static state. It has to be in place before customerSession() encrypts a
        // password, and TearDown() takes it away again for the tests that follow.
        Obfuscator::setDefaultKey("MDEyMzQ1Njc4OWFiY2RlZg==");
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        edition->group = 4711;
        // The retailer's address is host and port without a scheme, while the backend's below is a
        // full URL. Both lead to the same process, so one authority file serves for both.
        edition->apiDomain = "127.0.0.1:" + std::to_string(backend_->port());
        http.setCaFile(backend_->authorityFile());
        remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_unique<remote::ConnectionImpl>(remote::ConnectionImpl::Dependencies{
            *bus, http, aliases, addresses, resolver, monitor, remote::RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
        // The bus and the connection status are mapped before the first get() creates the account
        // objects, so that they can be injected into them.
        injector.mapValue(bus);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<Connected>());
        injector.mapSingleton<mobile::model::Stock>();
        injector.mapSingleton<mobile::model::Account>();
        injector.mapSingleton<mobile::model::GuestAccount>();
        account = injector.get<mobile::model::Account>();
        guests = injector.get<mobile::model::GuestAccount>();
        // The account service writes the tokens it obtains into the account and guest objects
        // given here, which the order service and the tests read too. The factory makes a new API
        // client at each call, over the one HttpClient that knows the authority.
        accounts = std::make_shared<tg::TGAccountServiceImpl>(
            tg::TGAccountServiceImpl::Dependencies{*bus, *connection, props, *account, remote::FormAnalytics::none(),
                                                   "7093"},
            tg::TGAccountServiceImpl::Edition{*account, *guests, edition.get(),
                                              [this] { return std::make_unique<tg::remote::TalgroveAPI>(http); }});
        // With the account service passed in, the token is renewed before an order goes out. The
        // second test passes a null pointer instead to send a token unchanged.
        orders = std::make_unique<tg::TGOrderServiceImpl>(*bus, *connection, props,
                                                          tg::TGOrderServiceImpl::Edition{*account, *guests, accounts});
        heard.push_back(bus->subscribe(OrderServiceResponseEvent::SET_ORDER_RESPONSE, [this](platform::Event& e) {
            auto& r = static_cast<OrderServiceResponseEvent&>(e);
            // An empty Placed is set first, so the wait in place() ends on a fault as well as on a
            // result.
            placed = Placed{};
            if (r.fault()) placed->fault = r.error()->code();
            else placed->result = r.response->result();
        }));
    }
    // Users go before what they use: the order service refers to the account service and the
    // connection, and the account service to the connection.
    void TearDown() override {
        orders.reset();
        accounts.reset();
        connection.reset();
        Obfuscator::setDefaultKey(std::nullopt);
    }

    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore go
    // on after a timeout and fall back to an empty value.
    void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(test_support::turnUntil(loop, http, done)); }

    // What an account call answered: its result, or nothing on a fault.
    Value accountAnswer(const char* type, const std::function<void()>& call) {
        // Empty means no answer yet, a null Value means a fault. The subscription is made before
        // the call, so an answer given during the call is caught too.
        std::optional<Value> answer;
        auto once = bus->subscribe(type, [&](platform::Event& e) {
            auto& r = static_cast<AccountServiceResponseEvent&>(e);
            answer = r.fault() ? Value() : r.response->result();
        });
        call();
        waitFor([&] { return answer.has_value(); });
        return answer.value_or(Value());
    }
    // A guest with a retailer token and a backend session of its own, as
    // the guest set-up leaves it.
    void guestSession(const std::string& email) {
        // The retailer token is not set in this method: the account service has stored it in
        // guests by the time the answer arrives. Only the record and the session id are taken over
        // here.
        Value answer = accountAnswer(AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE, [&] {
            accounts->registerGuest(Value::object({{"EMAIL", email}, {"FIRST_NAME", "Guest"}}));
        });
        // A fault comes back as a null Value, which is no object, so the helper stops before it
        // reads a customer out of it.
        ASSERT_TRUE(answer.isObject()) << answer.toJsonText();
        const Value& customer = answer["customer"];
        guests->setGuest(std::make_shared<mobile::model::domain::Customer>(
            static_cast<int32_t>(customer["id"].toInt64()), email));
        guests->setSessionId(customer["session_id"].toString());
    }
    // A registered customer logged in, with the stored password.
    void customerSession(const std::string& email) {
        // Drops the session that an earlier call left behind, since one test registers two
        // customers in turn and the second must not start on the first one's session.
        account->setSessionId(std::nullopt);
        Value answer = accountAnswer(AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE, [&] {
            accounts->register_(Value::object({{"EMAIL", email}, {"PASS_WORD", "Order-pw1"}, {"FIRST_NAME", "Ora"},
                                               {"LAST_NAME", "Lee"}, {"ADDRESS", "1 Quay St"}, {"CITY", "Auckland"},
                                               {"STATE", "AKL"}, {"POST_CODE", "1010"}}));
        });
        ASSERT_TRUE(answer.isObject()) << answer.toJsonText();
        const Value& customer = answer["customer"];
        auto record = std::make_shared<mobile::model::domain::Customer>(
            static_cast<int32_t>(customer["id"].toInt64()), email);
        // Has to be the password registered above, encrypted with the key from SetUp(), or the
        // record would not match the retailer's.
        record->cryptedPassword = Obfuscator::encrypt("Order-pw1").value();
        account->setCustomer(record);
        account->setSessionId(customer["session_id"].toString());
    }
    Placed place(tg::TGOrderServiceImpl& service, int total) {
        // Without the reset, the wait would end at once on the previous order's answer. Both order
        // services answer on the same bus, so the one handler from SetUp() serves whichever is
        // passed in.
        placed.reset();
        service.setOrder(Value::object({{"total", total}, {"jobs", Value::array()}}));
        waitFor([&] { return placed.has_value(); });
        return placed.value_or(Placed{});
    }
    // Order 12 is read from orders/12.json. Exceptions are switched off, so a missing or broken
    // file gives a discarded value instead of throwing from the parser.
    static nlohmann::json stored(long long id) {
        std::ifstream in(backend_->stateFolder() / "orders" / (std::to_string(id) + ".json"));
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Counts finished records: 12.json counts, while 12.part.json does not, since its stem still
    // has a dot. The orders folder must exist, as the iterator throws otherwise.
    static std::size_t storedCount() {
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(backend_->stateFolder() / "orders"))
            n += entry.path().extension() == ".json" && entry.path().stem().string().find('.') == std::string::npos;
        return n;
    }

    // The loop comes before the client that refers to it, and the subscriptions come after the bus
    // and `placed`. Members are destroyed in reverse, so the handlers go before what they write
    // to.
    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::ClassAliasRegistry aliases;
    remote::test::DemoServer addresses;
    remote::test::FakeResolver resolver;
    remote::test::FakeMonitor monitor;
    remote::test::TestServiceProperties props;
    std::shared_ptr<talgrove_test::EditionProperties> edition = std::make_shared<talgrove_test::EditionProperties>();
    std::unique_ptr<remote::ConnectionImpl> connection;
    platform::Injector injector;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::GuestAccount> guests;
    std::shared_ptr<tg::TGAccountServiceImpl> accounts;
    std::unique_ptr<tg::TGOrderServiceImpl> orders;
    std::optional<Placed> placed;
    std::vector<platform::Subscription> heard;

private:
    // Private, so the tests, which are derived classes, reach the backend's folder through
    // stored() and storedCount().
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(DemoOrders, AGuestsAndACustomersOrdersAreStoredWithTheirRenewedTokens) {
    guestSession("order-guest@demo.invalid");
    // A copy, because placing the order replaces the token in guests.
    const std::string registeredToken = guests->externalAuthToken();
    Placed guestOrder = place(*orders, 3);
    ASSERT_TRUE(guestOrder.result) << guestOrder.fault;
    // A refused order also arrives as a result, so a result alone does not show that the order was
    // accepted.
    ASSERT_FALSE(guestOrder.result->has("error")) << guestOrder.result->toJsonText();
    const long long guestId = (*guestOrder.result)["order_id"].toInt64();
    ASSERT_GT(guestId, 0);
    EXPECT_NE(guests->externalAuthToken(), registeredToken) << "renewed for the order";
    nlohmann::json record = stored(guestId);
    EXPECT_EQ(record["method"], "setOrderTGIntegration");
    // Compared with the token held after the order, which is the renewed one and not
    // registeredToken.
    EXPECT_EQ(record["retailerToken"], guests->externalAuthToken());
    EXPECT_EQ(record["session"], *guests->sessionId());
    EXPECT_EQ(record["customer"], guests->guest()->getRemoteId());
    EXPECT_EQ(record["order"]["total"], 3);

    // The guest stays set while the customer logs in, so the second order also shows that a
    // customer's token, session and id are used ahead of the guest's.
    customerSession("order-customer@demo.invalid");
    const std::string loginToken = account->externalAuthToken;
    Placed customerOrder = place(*orders, 4);
    ASSERT_TRUE(customerOrder.result) << customerOrder.fault;
    const long long customerId = (*customerOrder.result)["order_id"].toInt64();
    // Ids rise within one backend, so a greater id proves a second record and not the guest's read
    // again.
    ASSERT_GT(customerId, guestId);
    EXPECT_NE(account->externalAuthToken, loginToken);
    record = stored(customerId);
    EXPECT_EQ(record["retailerToken"], account->externalAuthToken);
    EXPECT_EQ(record["session"], *account->sessionId());
    EXPECT_EQ(record["customer"], account->customer()->getRemoteId());
}

TEST_F(DemoOrders, AnUnknownOrAnotherCustomersTokenIsAnsweredWithAnErrorAndNotStored) {
    // The owner is registered first and the borrower then takes over the account. The owner's
    // token is thus one the retailer gave out, but to somebody other than the customer now logged
    // in.
    customerSession("token-owner@demo.invalid");
    const std::string ownersToken = account->externalAuthToken;
    customerSession("token-borrower@demo.invalid");
    // The service sends the tokens as they are without the edition's account service.
    tg::TGOrderServiceImpl asIs(*bus, *connection, props, tg::TGOrderServiceImpl::Edition{*account, *guests, nullptr});
    struct Case {
        const char* what;
        std::string token;
        std::string error;
    };
    const Case cases[] = {
        {"another customer's", ownersToken, "The retailer's token is another customer's"},
        {"one the retailer never gave out", "tg-made-up", "The retailer's token is not known"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, since orders of other tests may already be in the shared
        // folder.
        const std::size_t before = storedCount();
        // Only the token changes; customer and session remain the borrower's, so the refusal can
        // be put down to the token alone.
        account->externalAuthToken = c.token;
        Placed refused = place(asIs, 5);
        // The refusal is expected as a normal response carrying `error`. A fault here would mean
        // that the call itself went wrong.
        ASSERT_TRUE(refused.result) << refused.fault;
        EXPECT_EQ((*refused.result)["error"], Value(c.error)) << refused.result->toJsonText();
        EXPECT_EQ(storedCount(), before);
    }
}

}  // namespace
