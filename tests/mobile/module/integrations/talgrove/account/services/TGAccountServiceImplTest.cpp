// The edition's account service: what each retailer answer becomes.
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/model/Account.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/module/integrations/talgrove/TalgroveDoubles.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/ResponseError.h"
#include "platform/framework/Injector.h"

namespace {

using namespace talgrove_test;
using mobile::module::integrations::talgrove::TGAccountServiceImpl;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::remote::ResponseError;
using platform::Value;
using Lines = std::vector<std::string>;

// Reports a connection at all times, so the tests do not depend on the machine's network.
class ConnectedStatus : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

// Builds the service around real account models and the doubles of both remote ends. A login takes
// two steps: api->answer() gives the retailer's answer and, if that yields a token, the service
// calls the backend, which connection.succeed() answers. What the service announces on the bus is
// kept in events as lines of text, so one comparison covers type, error and data.
class TGAccountServiceTest : public ::testing::Test {
protected:
    TGAccountServiceTest() {
        injector.mapValue(bus);
        // Mapped under the interface, while the fixture keeps the concrete type so that a test can
        // change its fields.
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<ConnectedStatus>());
        injector.mapSingleton<mobile::model::Stock>();
        injector.mapSingleton<mobile::model::Account>();
        injector.mapSingleton<mobile::model::GuestAccount>();
        // Both models are singletons of the injector; the same objects go to the service below, so
        // a test sees what the service stores and can set the state it reads.
        account = injector.get<mobile::model::Account>();
        guests = injector.get<mobile::model::GuestAccount>();
        // The login tests read and clear the customer's loginId, so there has to be a customer.
        account->setCustomer(std::make_shared<mobile::model::domain::Customer>());
        service = std::make_unique<TGAccountServiceImpl>(
            TGAccountServiceImpl::Dependencies{*bus, connection, backend, *account,
                                               mobile::service::remote::FormAnalytics::none(), "7093"},
            TGAccountServiceImpl::Edition{*account, *guests, properties.get(), [this] {
                                              // The service owns the client it is given; the
                                              // fixture keeps only a plain pointer, to read the
                                              // calls and answer them.
                                              auto made = std::make_unique<ScriptedAPI>(http);
                                              api = made.get();
                                              return made;
                                          }});
        // An answer of a type that is not listed here never reaches events, so a test of a new
        // answer type has to add it.
        for (const char* type :
             {AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE, AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE,
              AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE,
              AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE,
              AccountServiceResponseEvent::GUEST_CONVERSION_RESPONSE,
              AccountServiceResponseEvent::FORGOTTEN_PASSWORD_REQUEST_RESPONSE})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                auto& r = static_cast<AccountServiceResponseEvent&>(e);
                if (!r.fault()) {
                    // A success reads as type, ok and result, for example
                    // "forgottenPasswordRequestResponse ok {}".
                    events.push_back(r.type() + " ok " + r.response->result().toJsonText());
                    return;
                }
                std::string line = r.type() + " " + r.error()->code() + " " + r.error()->locale();
                // Description and data are added only when present. A 409 with the text "logon id
                // taken" ends in that text in square brackets, while a 401 with an empty body ends
                // at the locale.
                if (!r.fault()->description().empty()) line += " [" + r.fault()->description() + "]";
                if (!r.fault()->data().isUndefined()) line += " " + r.fault()->data().toJsonText();
                events.push_back(line);
            }));
    }

    // Sets a guest already known to the backend; the id shows up as the fourth argument of the
    // backend login.
    void guestWithId(int remoteId) {
        guests->setGuest(std::make_shared<mobile::model::domain::Customer>(remoteId, "guest@example.com"));
    }

    // The order of these members matters: http is built on loop, and service is declared after the
    // bus, connection and models it refers to, so it is destroyed before them.
    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<EditionProperties> properties = std::make_shared<EditionProperties>();
    mobile::service::remote::test::TestBackendProperties backend;
    RecordingConnection connection;
    platform::Injector injector;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::GuestAccount> guests;
    std::unique_ptr<TGAccountServiceImpl> service;
    // Null until the service first asks for a client, which also lets a test prove that none was
    // needed.
    ScriptedAPI* api = nullptr;
    Lines events;
    std::vector<platform::Subscription> heard;
};

// The backend call that follows token T-1 when no guest goes along: the null in fourth place is
// where a guest's remote id would stand.
const std::string BACKEND_LOGIN =
    R"(getCustomerByExternalTokenMobile ["T-1","12","MOBILE",null,12,"4,5","MobileIOS","2.1"])";

TEST_F(TGAccountServiceTest, ALoginAnswersByStatus) {
    struct Case {
        int status;
        std::string body;
        std::string event;  // "" when the backend is asked instead
    };
    // A token with 200 or 201 leads on to the backend, but 202 does not. A 401 means wrong
    // credentials when its body is empty or JSON: the first entry of an errors list becomes the
    // fault's data, otherwise the whole object does. A body that cannot be parsed gives the
    // unknown error even with 401 or 200, and so does status 0.
    const Case cases[] = {
        {200, R"({"tokenId":"T-1"})", ""},
        {201, R"({"tokenId":"T-1"})", ""},
        {202, R"({"tokenId":"T-1"})", "accountLoginResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
        {401, "", "accountLoginResponse INVALID_USER serverErrorIncorrectUsernameOrPassword"},
        {401, R"({"errors":[{"errorKey":"_ERR_LOGIN_NOT_ALLOWED_NOW","errorParameters":["30"]},{"errorKey":"x"}]})",
         R"(accountLoginResponse INVALID_USER serverErrorIncorrectUsernameOrPassword {"errorKey":"_ERR_LOGIN_NOT_ALLOWED_NOW","errorParameters":["30"]})"},
        {401, R"({"message":"no"})",
         R"(accountLoginResponse INVALID_USER serverErrorIncorrectUsernameOrPassword {"message":"no"})"},
        {401, "not json", "accountLoginResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
        {200, "not json", "accountLoginResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
        {503, R"({"tokenId":"T-1"})", "accountLoginResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
        {0, "", "accountLoginResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        // All cases share one service, so what the previous case left is cleared first. The API's
        // calls are not cleared, which is why only the last one is compared.
        events.clear();
        connection.calls.clear();
        // A known old token and an empty loginId show afterwards whether the answer changed them.
        account->externalAuthToken = "old";
        account->customer()->loginId.clear();
        service->login("ann-logon", "pw", Value());
        ASSERT_EQ(api->calls.back(), "auth ann-logon pw @https://api.talgrove.example");
        api->answer(c.body, c.status);
        if (c.event.empty()) {
            EXPECT_EQ(connection.lines(), Lines{BACKEND_LOGIN});
            // The backend has not answered yet, so nothing is announced, although token and logon
            // id are already stored.
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(account->externalAuthToken, "T-1");
            EXPECT_EQ(account->customer()->loginId, "ann-logon");
        } else {
            EXPECT_EQ(events, Lines{c.event});
            EXPECT_TRUE(connection.calls.empty());
            EXPECT_EQ(account->externalAuthToken, "old") << "a refused login keeps the token";
        }
    }
}

TEST_F(TGAccountServiceTest, TheBackendAnswerIsTheLoginsAnswerAndAnAutomaticLoginHasItsOwnType) {
    service->autoLogin("ann", "pw", Value());
    api->answer(R"({"tokenId":"T-1"})", 200);
    // The backend's result must arrive unchanged, under the type chosen by autoLogin() two steps
    // earlier.
    connection.succeed(Value::object({{"session_id", "S-9"}}));
    EXPECT_EQ(events, Lines{R"(accountAutoLoginResponse ok {"session_id":"S-9"})"});
}

TEST_F(TGAccountServiceTest, TheGuestsRemoteIdGoesWithALoginOnlyWhileNobodyIsLoggedIn) {
    guestWithId(77);
    service->login("ann", "pw", Value());
    api->answer(R"({"tokenId":"T-1"})", 200);
    // From here on somebody counts as logged in. Guest 77 is still set, yet the second line must
    // carry null in its place.
    account->setSessionId("S-1");
    service->login("ann", "pw", Value());
    api->answer(R"({"tokenId":"T-1"})", 200);
    EXPECT_EQ(connection.lines(),
              (Lines{R"(getCustomerByExternalTokenMobile ["T-1","12","MOBILE",77,12,"4,5","MobileIOS","2.1"])",
                     BACKEND_LOGIN}));
}

TEST_F(TGAccountServiceTest, ARegistrationAnswersByStatus) {
    struct Case {
        int status;
        std::string body;
        std::string event;
    };
    // Here 201 leads on to the backend and 202 does not. A 409 has a fixed text key, with the
    // retailer's words as description. A 400 joins the errors with commas and uses them as both
    // text and description; without errors the text is empty, so the expected line ends in a
    // blank. A 400 that is not JSON gives the unknown error.
    const Case cases[] = {
        {201, R"({"tokenId":"T-1"})", ""},
        {409, R"({"errors":["logon id taken"]})",
         "accountRegistrationResponse DUPLICATE_USER serverErrorEmailRegistered [logon id taken]"},
        {400, R"({"errors":["Bad post code","Bad state"]})",
         "accountRegistrationResponse 400 Bad post code,Bad state [Bad post code,Bad state]"},
        {400, "{}", "accountRegistrationResponse 400 "},
        {400, "<html>", "accountRegistrationResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
        {202, R"({"tokenId":"T-1"})", "accountRegistrationResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
        {500, "", "accountRegistrationResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"},
    };
    // A guest and a session together are the state in which a login leaves the guest out; a
    // registration must still pass 77.
    guestWithId(77);
    account->setSessionId("S-1");
    // The record has no phone, so the sixth field of the recorded line shows the marker for a
    // missing value. EMAIL is handed on as the user name.
    Value record = Value::object({{"TITLE", "Mrs."}, {"EMAIL", "ann@example.com"}, {"PASS_WORD", "abc123"},
                                  {"FIRST_NAME", "Ann"}, {"LAST_NAME", "Lee"}, {"ADDRESS", "1 Quay St"},
                                  {"CITY", "Auckland"}, {"STATE", "AKL"}, {"POST_CODE", "1010"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        events.clear();
        connection.calls.clear();
        service->register_(record);
        EXPECT_EQ(api->calls.back(),
                  "register Mrs. ann@example.com abc123 Ann Lee <none> 1 Quay St Auckland AKL 1010 "
                  "@https://api.talgrove.example");
        api->answer(c.body, c.status);
        if (c.event.empty()) {
            EXPECT_EQ(connection.lines(),
                      Lines{R"(getCustomerByExternalTokenMobile ["T-1","12","MOBILE",77,12,"4,5","MobileIOS","2.1"])"})
                << "a registration passes the guest even while logged in";
        } else {
            EXPECT_EQ(events, Lines{c.event});
            EXPECT_TRUE(connection.calls.empty());
        }
    }
}

TEST_F(TGAccountServiceTest, APasswordResetSucceedsOnlyWith202) {
    // Only 202 counts as success here; 200, which is enough for a login, is a failure. The address
    // contains a blank and must reach the API as typed.
    for (int status : {202, 200, 404, 0}) {
        events.clear();
        service->requestForgottenPasswordEmail("a b@c.de");
        EXPECT_EQ(api->calls.back(), "passwordReset a b@c.de @https://api.talgrove.example");
        api->answer("", status);
        EXPECT_EQ(events, Lines{status == 202 ? "forgottenPasswordRequestResponse ok {}"
                                              : "forgottenPasswordRequestResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"})
            << status;
    }
    EXPECT_TRUE(connection.calls.empty());
}

TEST_F(TGAccountServiceTest, AGuestRegistrationTakesAGuestTokenFirst) {
    Value guest = Value::object({{"EMAIL", "g@example.com"}});
    service->registerGuest(guest);
    EXPECT_EQ(api->calls.back(), "authGuest @https://api.talgrove.example");
    // A guest token is accepted with 202, a status that a login refuses.
    api->answer(R"({"tokenId":"G-1"})", 202);
    EXPECT_EQ(guests->externalAuthToken(), "G-1");
    // The service completes the guest's record before sending it: the password is the string the
    // fixture passed in Dependencies, and the marketing consent is set to 0.
    EXPECT_EQ(connection.lines(),
              Lines{R"(addCustomerRecord [12,-1,{"EMAIL":"g@example.com","PASS_WORD":"7093","ACCEPT_MARKETING":0},)"
                    R"("MobileIOS","2.1"])"});
    connection.calls.clear();
    service->registerGuest(guest);
    // When no token can be had, the registration stops before the backend, and G-1 from the first
    // round has to survive.
    api->answer("", 503);
    EXPECT_EQ(events, Lines{"guestRegistrationResponse AMFPHP_RUNTIME_ERROR serverErrorUnknownError"});
    EXPECT_TRUE(connection.calls.empty());
    EXPECT_EQ(guests->externalAuthToken(), "G-1");
}

TEST_F(TGAccountServiceTest, AGuestConversionIsAnsweredAtOnceWithoutARequest) {
    service->convertGuestToCustomer("ann@example.com", "pw", "g@example.com", 77);
    // The answer is there as soon as the call returns, with null as its result.
    EXPECT_EQ(events, Lines{"guestConversionResponse ok null"});
    EXPECT_EQ(api, nullptr) << "no client was needed";
    EXPECT_TRUE(connection.calls.empty());
}

TEST_F(TGAccountServiceTest, ARefreshStoresTheTokenOnTheAccountInUseAndAnswersItsOwnCallback) {
    std::vector<std::string> answers;
    auto callback = [&answers](const char* who) {
        // Tags each answer with its caller's name; a callback without an error text means success
        // and is written as ok.
        return [&answers, who](std::optional<std::string> error) { answers.push_back(std::string(who) + ":" + error.value_or("ok")); };
    };
    account->setSessionId("S-1");
    service->refreshToken("ann", "pw", callback("first"));
    // Both requests are open at once, so each answer must find its own callback. With a session
    // set, the account in use is the customer's, even for the guest refresh.
    service->refreshGuestToken(callback("second"));
    EXPECT_EQ(api->calls, (Lines{"auth ann pw @https://api.talgrove.example", "authGuest @https://api.talgrove.example"}));
    // Answers go to the oldest call first: 202 belongs to "first" and stores C-2, while 401
    // belongs to "second" and must leave both stored tokens alone.
    api->answer(R"({"tokenId":"C-2"})", 202);
    api->answer("", 401);
    EXPECT_EQ(answers, (Lines{"first:ok", "second:Error refreshing token"}));
    EXPECT_EQ(account->externalAuthToken, "C-2");
    EXPECT_EQ(guests->externalAuthToken(), "");
    // Without a session the guest is the account in use, so G-3 goes to the guest and the customer
    // keeps C-2.
    account->setSessionId(std::nullopt);
    service->refreshGuestToken(callback("third"));
    api->answer(R"({"tokenId":"G-3"})", 200);
    EXPECT_EQ(guests->externalAuthToken(), "G-3");
    EXPECT_EQ(account->externalAuthToken, "C-2");
    EXPECT_EQ(answers.back(), "third:ok");
}

TEST_F(TGAccountServiceTest, WithoutAnAPIDomainTheClientHasNoAddress) {
    properties->apiDomain.reset();
    service->login("ann", "pw", Value());
    // Without a domain the address is entirely empty, not a scheme without a host.
    EXPECT_EQ(api->calls.back(), "auth ann pw @");
    properties->apiDomain = "other.example";
    // The same service sends this login while the first is still unanswered, and must already use
    // the new host.
    service->login("ann", "pw", Value());
    EXPECT_EQ(api->calls.back(), "auth ann pw @https://other.example") << "read again for every request";
}

}  // namespace
