// The edition's order service: each order renews the retailer token of
// whoever orders, then goes to "setOrderTGIntegration" with that session and
// token; a failed renewal answers one fault and calls nothing.
#include "mobile/module/integrations/talgrove/service/TGOrderServiceImpl.h"

#include <gtest/gtest.h>

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/Account.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/module/integrations/talgrove/TalgroveDoubles.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ResponseError.h"
#include "platform/framework/Injector.h"

namespace {

using namespace talgrove_test;
using common::util::crypt::Obfuscator;
using mobile::module::integrations::talgrove::TGAccountServiceImpl;
using mobile::module::integrations::talgrove::TGOrderServiceImpl;
using mobile::service::events::OrderServiceResponseEvent;
using platform::Value;
using Lines = std::vector<std::string>;

// Always reports a connection, so the tests do not depend on the network of the machine they run
// on.
class Connected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

// Also records how each call is sent: its time-out and whether it may merge.
class SendingConnection : public RecordingConnection {
public:
    // One pair per call, time-out first, then whether it may be merged. The tests clear calls but
    // not this list, so they look at its last entry.
    std::vector<std::pair<int, bool>> sent;
    mobile::service::remote::RequestTokenPtr callAMFMethod(const std::string& service, const std::string& method,
                                                           Value arguments,
                                                           mobile::service::remote::ResponseHandler onResult,
                                                           mobile::service::remote::ResponseHandler onError,
                                                           int timeout, const void* announcer, bool shareable,
                                                           mobile::service::remote::ResultPreparationPtr prepare) override {
        // Noted before the call is passed on; the recording base class then keeps the call's text
        // and its handlers, through which a test answers it.
        sent.emplace_back(timeout, shareable);
        return RecordingConnection::callAMFMethod(service, method, std::move(arguments), std::move(onResult),
                                                  std::move(onError), timeout, announcer, shareable, std::move(prepare));
    }
};

const std::string TOKEN_BODY_PREFIX = R"({"tokenId":")";
// tokenBody("renewed-1") gives {"tokenId":"renewed-1"}. The token is not escaped, so it may hold
// no quotes or backslashes.
std::string tokenBody(const std::string& token) { return TOKEN_BODY_PREFIX + token + "\"}"; }

// An order passes through several doubles: setOrder asks the account service for a new token, the
// scripted API holds that call until api->answer, the order then reaches the recording connection,
// and connection.succeed brings the result back over the bus as a line in answers. No step runs by
// itself, so a test can look between any two.
class TGOrderServiceTest : public ::testing::Test {
protected:
    TGOrderServiceTest() {
        // Must be set before the password is enciphered below. The key belongs to the whole
        // process, which is why the destructor clears it again.
        Obfuscator::setDefaultKey("c2VjcmV0a2V5MTIz");
        injector.mapValue(bus);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<Connected>());
        injector.mapSingleton<mobile::model::Stock>();
        injector.mapSingleton<mobile::model::Account>();
        injector.mapSingleton<mobile::model::GuestAccount>();
        account = injector.get<mobile::model::Account>();
        guests = injector.get<mobile::model::GuestAccount>();
        account->setCustomer(std::make_shared<mobile::model::domain::Customer>(42, "ann@example.com"));
        // Stored enciphered, as the renewal has to read it back: the retailer call for the
        // customer is expected to carry "pw-1".
        account->customer()->cryptedPassword = Obfuscator::encrypt("pw-1").value();
        guests->setGuest(std::make_shared<mobile::model::domain::Customer>(77, "guest@example.com"));
        // The guest has a session from the start and the customer gets one only in logIn, so an
        // order is the guest's unless the test logs in.
        guests->setSessionId("guest-session");
        guests->setExternalAuthToken("guest-old");
        accounts = std::make_shared<TGAccountServiceImpl>(
            TGAccountServiceImpl::Dependencies{*bus, connection, backend, *account,
                                               mobile::service::remote::FormAnalytics::none(), "7093"},
            TGAccountServiceImpl::Edition{*account, *guests, properties.get(), [this] {
                                              // Runs when the account service first needs the
                                              // retailer. Ownership passes to that service, and
                                              // the fixture keeps only a plain pointer for
                                              // scripting answers, so api stays null until then.
                                              auto made = std::make_unique<ScriptedAPI>(http);
                                              api = made.get();
                                              return made;
                                          }});
        service = makeService(accounts);
        // Turns each response event into one line, so a test can compare content and number of
        // answers at once: "ok " and the result's JSON, or the error and the fault's description,
        // such as "fault UNKNOWN_ERROR [Error refreshing token]".
        heard = bus->subscribe(OrderServiceResponseEvent::SET_ORDER_RESPONSE, [this](platform::Event& e) {
            auto& r = static_cast<OrderServiceResponseEvent&>(e);
            if (!r.fault()) {
                answers.push_back("ok " + r.response->result().toJsonText());
                return;
            }
            // The unknown error is written by name and any other by its code, so an unexpected
            // kind of error shows in the failure message.
            const bool unknown = r.error() == mobile::service::remote::ResponseError::UNKNOWN_ERROR();
            answers.push_back("fault " + (unknown ? std::string("UNKNOWN_ERROR") : r.error()->code()) + " [" +
                              r.fault()->description() + "]");
        });
    }
    ~TGOrderServiceTest() override { Obfuscator::setDefaultKey(std::nullopt); }

    // Takes any account service, null included, so a test can also build an order service without
    // the edition's token renewal.
    std::unique_ptr<TGOrderServiceImpl> makeService(std::shared_ptr<mobile::service::remote::AccountService> with) {
        return std::make_unique<TGOrderServiceImpl>(*bus, connection, backend,
                                                    TGOrderServiceImpl::Edition{*account, *guests, std::move(with)});
    }
    // Makes the customer the one who orders. Nothing logs out again, so in the tables below the
    // guest's rows have to come before the customer's.
    void logIn() {
        account->setSessionId("customer-session");
        account->externalAuthToken = "customer-old";
    }
    // The total only serves to tell one order from another in the recorded calls.
    static Value order(int n) { return Value::object({{"order_total", n}}); }
    // The line expected from the connection. The session is passed with its quotes, while the
    // token gets them here: for the guest's order 1 with "renewed-1" it reads
    // setOrderTGIntegration ["guest-session",{"order_total":1},"renewed-1","MobileIOS","2.1"].
    static std::string sent(const std::string& session, int n, const std::string& token) {
        return "setOrderTGIntegration [" + session + ",{\"order_total\":" + std::to_string(n) + "},\"" + token +
               "\",\"MobileIOS\",\"2.1\"]";
    }

    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<EditionProperties> properties = std::make_shared<EditionProperties>();
    mobile::service::remote::test::TestBackendProperties backend;
    SendingConnection connection;
    platform::Injector injector;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::GuestAccount> guests;
    std::shared_ptr<TGAccountServiceImpl> accounts;
    std::unique_ptr<TGOrderServiceImpl> service;
    // Not owned, and valid only as long as the account service keeps the client it was given.
    ScriptedAPI* api = nullptr;
    Lines answers;
    // Declared last and so destroyed first: the listener is gone before the answers it writes to
    // and before the bus.
    platform::Subscription heard;
};

TEST_F(TGOrderServiceTest, AGuestsAndACustomersOrderGoWithTheirOwnSessionAndRenewedToken) {
    struct Case {
        const char* who;
        bool loggedIn;
        std::string renewal;   // the retailer call
        std::string expected;  // the backend call
    };
    const Case cases[] = {
        {"a guest", false, "authGuest @https://api.talgrove.example",
         sent("\"guest-session\"", 1, "renewed-1")},
        {"a customer", true, "auth ann@example.com pw-1 @https://api.talgrove.example",
         sent("\"customer-session\"", 1, "renewed-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        if (c.loggedIn) logIn();
        connection.calls.clear();
        answers.clear();
        service->setOrder(order(1));
        ASSERT_TRUE(api);
        // The last call, because the same scripted client serves both rows and keeps the guest's
        // call from the first.
        EXPECT_EQ(api->calls.back(), c.renewal);
        EXPECT_TRUE(connection.calls.empty()) << "nothing is sent before the renewal answers";
        // The answer is handled within this call, so the order can be checked directly afterwards
        // without turning the loop.
        api->answer(tokenBody("renewed-1"), 200);
        EXPECT_EQ(connection.lines(), Lines{c.expected});
        ASSERT_FALSE(connection.sent.empty());
        EXPECT_EQ(connection.sent.back(), std::make_pair(200000, false)) << "the long time-out, never merged";
        // The new token is stored with whoever ordered, the customer's in the account and the
        // guest's in the guest account.
        EXPECT_EQ(c.loggedIn ? account->externalAuthToken : guests->externalAuthToken(), "renewed-1");
        // The backend has been called but has not answered, so the service may not have reported
        // anything yet.
        EXPECT_TRUE(answers.empty());
        connection.succeed(Value::object({{"order_id", 5001}, {"session_id", "s"}}));
        EXPECT_EQ(answers, Lines{R"(ok {"order_id":5001,"session_id":"s"})"}) << "the backend's result unchanged";
    }
}

// A success status is not enough for a renewal: a 200 without a token and a 202 that is not JSON
// must end just like a refusal, a busy retailer or no answer at all.
TEST_F(TGOrderServiceTest, AFailedRenewalAnswersOneFaultAndCallsNoBackend) {
    struct Case {
        const char* what;
        bool loggedIn;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"a guest, refused", false, R"({"errors":["no"]})", 401},
        {"a guest, the retailer busy", false, "", 503},
        {"a guest, no answer", false, "", 0},
        {"a guest, no token in the answer", false, "{}", 200},
        {"a customer, refused", true, R"({"errors":["no"]})", 401},
        {"a customer, not JSON", true, "<html>", 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.loggedIn) logIn();
        answers.clear();
        service->setOrder(order(2));
        api->answer(c.body, c.status);
        EXPECT_EQ(answers, Lines{"fault UNKNOWN_ERROR [Error refreshing token]"});
        // The recorded calls are not cleared between rows, so this covers the rows before as well.
        EXPECT_TRUE(connection.calls.empty());
    }
    // By now the guest's token has been through four failed renewals. The customer's is set afresh
    // by each logIn, so the check after it speaks for the last row.
    EXPECT_EQ(guests->externalAuthToken(), "guest-old") << "a refused renewal keeps the token";
    EXPECT_EQ(account->externalAuthToken, "customer-old");
}

TEST_F(TGOrderServiceTest, AStoredPasswordThatCannotBeReadBackIsNotTriedAtTheRetailer) {
    logIn();
    // Text that was never enciphered, so reading the password back fails.
    account->customer()->cryptedPassword = "not-enciphered";
    service->setOrder(order(3));
    // The fault is there as soon as setOrder returns, with no retailer answer needed.
    EXPECT_EQ(answers, Lines{"fault UNKNOWN_ERROR [Error refreshing token]"});
    // Either is fine: the client was never made, or it was made and not called.
    EXPECT_TRUE(!api || api->calls.empty()) << "a wrong password would count towards the lock-out";
    EXPECT_TRUE(connection.calls.empty());
}

TEST_F(TGOrderServiceTest, TwoOrdersWhileARenewalIsOutAreEachSentOnce) {
    service->setOrder(order(1));
    service->setOrder(order(2));
    // Both calls are out at once. Each api->answer below goes to the one that has waited longest,
    // so "renewed-1" belongs to order 1 and "renewed-2" to order 2.
    ASSERT_EQ(api->waiting.size(), 2u) << "each order renews its own token";
    api->answer(tokenBody("renewed-1"), 200);
    api->answer(tokenBody("renewed-2"), 200);
    EXPECT_EQ(connection.lines(), (Lines{sent("\"guest-session\"", 1, "renewed-1"),
                                         sent("\"guest-session\"", 2, "renewed-2")}));

    // A failed renewal fails only its own order.
    connection.calls.clear();
    service->setOrder(order(3));
    service->setOrder(order(4));
    // Goes to order 3, the older of the two; order 4 then gets its token and is sent.
    api->answer("", 503);
    api->answer(tokenBody("renewed-4"), 200);
    // One line only: the orders that were sent got no backend answer in this test, so they have
    // reported nothing.
    EXPECT_EQ(answers, Lines{"fault UNKNOWN_ERROR [Error refreshing token]"});
    EXPECT_EQ(connection.lines(), Lines{sent("\"guest-session\"", 4, "renewed-4")});
}

TEST_F(TGOrderServiceTest, WithAnotherAccountServiceTheOrderGoesAtOnceWithTheTokenItHas) {
    auto standard = std::make_shared<mobile::service::remote::AccountServiceImpl>(
        mobile::service::remote::AccountServiceImpl::Dependencies{*bus, connection, backend, *account,
                                                                  mobile::service::remote::FormAnalytics::none(),
                                                                  "7093"});
    // The standard service is no edition service and the second entry is null; in both cases there
    // is nothing to renew with, and the order carries the guest's present token, "guest-old".
    for (auto with : {std::shared_ptr<mobile::service::remote::AccountService>(standard),
                      std::shared_ptr<mobile::service::remote::AccountService>()}) {
        connection.calls.clear();
        // The service lives only until the end of this statement, so the order has to be sent
        // within setOrder itself.
        makeService(with)->setOrder(order(5));
        EXPECT_EQ(connection.lines(), Lines{sent("\"guest-session\"", 5, "guest-old")});
    }
    // The factory that would set this pointer has not run.
    EXPECT_FALSE(api) << "no retailer call";
}

TEST_F(TGOrderServiceTest, ARenewalAnsweringAfterTheServiceHasGoneSendsNothing) {
    service->setOrder(order(6));
    // The account service is still held by the fixture and keeps the waiting call, so the answer
    // below does arrive, but for an order service that no longer exists. The renewal's completion
    // must notice that and not touch it.
    service.reset();
    api->answer(tokenBody("renewed-6"), 200);
    EXPECT_TRUE(connection.calls.empty());
    // No fault is reported either; the order simply ends with its service.
    EXPECT_TRUE(answers.empty());
}

}  // namespace
