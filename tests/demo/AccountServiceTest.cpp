/*
 * Runs AccountServiceImpl against the demo backend and checks the events it raises. Calls return
 * before their answer exists: a test names the event types with listen, makes the call, and waits
 * with next for the response of that type. The response carries either a result or a fault, which
 * codeOf reduces to one word. The account object supplies the current customer and session, and
 * the analytics log shows which calls were reported and in what order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "demo/ServiceFixture.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/AccountServiceImpl.h"

using namespace platform;
using namespace demo_tests;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::remote::AccountServiceImpl;
using mobile::service::remote::ResponseError;

namespace {

// Handed to the service as a dependency; the service uses it for guest accounts in place of a
// password given by the caller.
constexpr const char* kGuestPassword = "7093";

class AccountServiceTest : public DemoServiceTest {
protected:
    // The base fixture has to run first, because it provides the bus, the connection and the other
    // objects the service is built from.
    void SetUp() override {
        DemoServiceTest::SetUp();
        service = std::make_unique<AccountServiceImpl>(
            AccountServiceImpl::Dependencies{bus, *connection, properties, account, analytics, kGuestPassword});
    }
    // The order is the reverse of SetUp: the service goes first, while the bus and connection it
    // was given still exist.
    void TearDown() override {
        service.reset();
        DemoServiceTest::TearDown();
    }

    // Wraps the fields as an outgoing "RegistrationVO", the form in which the service is given a
    // registration.
    static Value registration(const std::string& email, const std::string& password) {
        return mobile::service::remote::vo::outgoing(
            "RegistrationVO", Value::object({{"EMAIL", email}, {"PASS_WORD", password}, {"FIRST_NAME", "Ada"},
                                             {"LAST_NAME", "Lim"}, {"ACCEPT_MARKETING", 1}}));
    }
    // Reduces a response to a word that can be compared: the code of its fault's error, or "ok"
    // when there is no fault.
    static std::string codeOf(const std::shared_ptr<const Response>& r) {
        return r && r->fault() ? r->fault()->error()->code() : "ok";
    }
    // Reads the file anew on each call, so it shows what the backend has written by then. An
    // address without an account gives a JSON null, and the address is compared exactly, including
    // its case.
    nlohmann::json storedAccount(const std::string& email) {
        std::ifstream in(backend().stateFolder() / "accounts.json");
        nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
        for (const auto& a : all["accounts"]) {
            if (a["email"] == email) return a;
        }
        return nullptr;
    }

    std::unique_ptr<AccountServiceImpl> service;
};

using E = AccountServiceResponseEvent;

}  // namespace

TEST_F(AccountServiceTest, RegistrationAndLoginAnswerWithTheCustomerAndReportTheirForms) {
    listen({E::ACCOUNT_REGISTRATION_RESPONSE, E::ACCOUNT_LOGIN_RESPONSE, E::ACCOUNT_AUTO_LOGIN_RESPONSE});
    service->register_(registration("reg@demo.invalid", "First-pw1"));
    auto registered = next(E::ACCOUNT_REGISTRATION_RESPONSE);
    ASSERT_EQ(codeOf(registered), "ok");
    EXPECT_EQ(registered->result()["customer"]["firstName"], Value("Ada"));
    EXPECT_EQ(registered->result()["albums"][0]["name"], Value("Mobile"));

    // The address was registered in lower case; the service and backend together must accept it in
    // another case.
    service->login("REG@demo.invalid", "First-pw1", nullptr);
    auto loggedIn = next(E::ACCOUNT_LOGIN_RESPONSE);
    ASSERT_EQ(codeOf(loggedIn), "ok");
    EXPECT_TRUE(loggedIn->result()["customer"]["session_id"].isText());
    // The same wrong password is tried through both kinds of login. Each must fail with its own
    // event type, so a listener can tell a silent attempt from one the user made.
    service->autoLogin("reg@demo.invalid", "wrong", nullptr);
    EXPECT_EQ(codeOf(next(E::ACCOUNT_AUTO_LOGIN_RESPONSE)), "INVALID_USER");
    service->login("reg@demo.invalid", "wrong", nullptr);
    auto refused = next(E::ACCOUNT_LOGIN_RESPONSE);
    EXPECT_EQ(codeOf(refused), "INVALID_USER");
    EXPECT_TRUE(refused->result().isNullish());

    // The automatic login reports nothing; the last login's failure is reported.
    EXPECT_EQ(analytics.log, (std::vector<std::string>{"submitted:registration", "response:registration:ok",
                                                       "submitted:login", "response:login:ok", "submitted:login",
                                                       "response:login:INVALID_USER:INVALID_USER"}));
}

TEST_F(AccountServiceTest, LoginAndAutoLoginPendingTogetherEachAnswerTheirOwnEvent) {
    loggedInCustomer("both@demo.invalid");
    listen({E::ACCOUNT_LOGIN_RESPONSE, E::ACCOUNT_AUTO_LOGIN_RESPONSE});
    // The automatic login sits between two equal logins, and all three are started before any
    // answer is awaited. The automatic one has the same arguments as the others but must not be
    // merged with them, or its event would not arrive.
    service->login("both@demo.invalid", "pw-Secret1", nullptr);
    service->autoLogin("both@demo.invalid", "pw-Secret1", nullptr);
    service->login("both@demo.invalid", "pw-Secret1", nullptr);
    EXPECT_EQ(codeOf(next(E::ACCOUNT_LOGIN_RESPONSE)), "ok");
    EXPECT_EQ(codeOf(next(E::ACCOUNT_AUTO_LOGIN_RESPONSE)), "ok");
    // The two equal logins shared one request and one event.
    service->validateSession();
    listen({E::ACCOUNT_SESSION_VALIDATION_RESPONSE});
    next(E::ACCOUNT_SESSION_VALIDATION_RESPONSE);
    EXPECT_EQ(heardCount(E::ACCOUNT_LOGIN_RESPONSE), 1u);
}

// The conversion comes after the customer's login or registration (the
// login chain converts the guest once the customer's session exists): the
// guest joins that customer, named by e-mail address and password.
TEST_F(AccountServiceTest, AGuestIsRegisteredWithTheGuestPasswordAndJoinsTheCustomerWhoLoggedIn) {
    listen({E::GUEST_REGISTRATION_RESPONSE, E::GUEST_LOGIN_RESPONSE, E::GUEST_CONVERSION_RESPONSE,
            E::ACCOUNT_LOGIN_RESPONSE, E::ACCOUNT_REGISTRATION_RESPONSE, E::GUEST_SESSION_RESTORATION_RESPONSE});
    // The password in this record is a decoy: the service must replace it with the guest password,
    // as the guest login below shows.
    Value guest = registration("guest-17@demo.invalid", "caller-chosen");
    service->registerGuest(guest);
    auto registered = next(E::GUEST_REGISTRATION_RESPONSE);
    ASSERT_EQ(codeOf(registered), "ok");
    // The registration asked for marketing with ACCEPT_MARKETING 1, yet a guest is stored as not
    // subscribed.
    EXPECT_EQ(storedAccount("guest-17@demo.invalid")["subscriptionStatus"], 0);
    const auto guestId = static_cast<int>(registered->result()["customer"]["id"].toInt64());

    // The guest password, not the caller's, opens the guest account.
    service->loginGuest("guest-17@demo.invalid");
    EXPECT_EQ(codeOf(next(E::GUEST_LOGIN_RESPONSE)), "ok");
    service->restoreGuestSession("guest-17@demo.invalid");
    EXPECT_EQ(codeOf(next(E::GUEST_SESSION_RESTORATION_RESPONSE)), "ok");

    service->register_(registration("real@demo.invalid", "Real-pw1"));
    auto customer = next(E::ACCOUNT_REGISTRATION_RESPONSE);
    ASSERT_EQ(codeOf(customer), "ok");
    const auto customerId = customer->result()["customer"]["id"].toInt64();

    // Three attempts each spoil one thing, first the guest's id, then the customer's password,
    // then the customer's address, and all get the same fault. The fourth succeeds with the same
    // guest, so the refused attempts must not have used it up.
    service->convertGuestToCustomer("real@demo.invalid", "Real-pw1", "guest-17@demo.invalid", guestId + 1);
    EXPECT_EQ(codeOf(next(E::GUEST_CONVERSION_RESPONSE)), "INVALID_USER");
    service->convertGuestToCustomer("real@demo.invalid", "not-the-pw", "guest-17@demo.invalid", guestId);
    EXPECT_EQ(codeOf(next(E::GUEST_CONVERSION_RESPONSE)), "INVALID_USER");
    service->convertGuestToCustomer("nobody@demo.invalid", "Real-pw1", "guest-17@demo.invalid", guestId);
    EXPECT_EQ(codeOf(next(E::GUEST_CONVERSION_RESPONSE)), "INVALID_USER");
    service->convertGuestToCustomer("real@demo.invalid", "Real-pw1", "guest-17@demo.invalid", guestId);
    EXPECT_EQ(codeOf(next(E::GUEST_CONVERSION_RESPONSE)), "ok");

    service->login("real@demo.invalid", "Real-pw1", nullptr);
    auto loggedIn = next(E::ACCOUNT_LOGIN_RESPONSE);
    ASSERT_EQ(codeOf(loggedIn), "ok");
    // The customer keeps the id given at registration; the guest is merged into that account and
    // not the other way round.
    EXPECT_EQ(loggedIn->result()["customer"]["id"].toInt64(), customerId);
    service->loginGuest("guest-17@demo.invalid");
    EXPECT_EQ(codeOf(next(E::GUEST_LOGIN_RESPONSE)), "INVALID_USER") << "the converted guest is closed";
    // The guest registration, guest logins, session restoration and conversions leave no trace
    // here; the customer's own registration and login are the ones reported.
    EXPECT_EQ(analytics.log, (std::vector<std::string>{"submitted:registration", "response:registration:ok",
                                                       "submitted:login", "response:login:ok"}));
}

TEST_F(AccountServiceTest, ThePasswordChangesOnlyWithTheOldOneAndTheDetailsUpdate) {
    loggedInCustomer("pw@demo.invalid", "Old-pw1");
    listen({E::PASSWORD_UPDATE_RESPONSE, E::ACCOUNT_LOGIN_RESPONSE, E::CUSTOMER_DETAILS_UPDATE_RESPONSE,
            E::ACCOUNT_SESSION_VALIDATION_RESPONSE});
    // The new password comes first and the old one second. Swapping them would make the valid
    // change below fail as INVALID_USER.
    service->updatePassword("New-pw2", "not-the-old");
    EXPECT_EQ(codeOf(next(E::PASSWORD_UPDATE_RESPONSE)), "INVALID_USER");
    service->updatePassword("New-pw2", "Old-pw1");
    EXPECT_EQ(codeOf(next(E::PASSWORD_UPDATE_RESPONSE)), "ok");
    // Logging in with both passwords proves that the change took effect in the backend: the old
    // one must stop working and the new one must start.
    service->login("pw@demo.invalid", "Old-pw1", nullptr);
    EXPECT_EQ(codeOf(next(E::ACCOUNT_LOGIN_RESPONSE)), "INVALID_USER");
    service->login("pw@demo.invalid", "New-pw2", nullptr);
    EXPECT_EQ(codeOf(next(E::ACCOUNT_LOGIN_RESPONSE)), "ok");

    // The update names the customer by CUSTOMER_ID and carries just the field to change. The
    // result is read from the stored account, not from the answer.
    service->updateCustomer(Value::object({{"CUSTOMER_ID", account.current->getRemoteId()}, {"FIRST_NAME", "Ivy"}}));
    EXPECT_EQ(codeOf(next(E::CUSTOMER_DETAILS_UPDATE_RESPONSE)), "ok");
    EXPECT_EQ(storedAccount("pw@demo.invalid")["firstName"], "Ivy");
    EXPECT_EQ(backend().log().find("New-pw2"), std::string::npos);

    service->validateSession();
    // A valid session answers with its customer's id, so the test compares the number and not
    // merely the absence of a fault.
    EXPECT_EQ(next(E::ACCOUNT_SESSION_VALIDATION_RESPONSE)->result().toInt64(), account.current->getRemoteId());
    EXPECT_EQ(analytics.log,
              (std::vector<std::string>{"submitted:change password",
                                        "response:change password:INVALID_USER:INVALID_USER",
                                        "submitted:change password", "response:change password:ok", "submitted:login",
                                        "response:login:INVALID_USER:INVALID_USER", "submitted:login",
                                        "response:login:ok", "submitted:update details",
                                        "response:update details:ok"}));
}

TEST_F(AccountServiceTest, ThePasswordReminderCountsAsSentOnlyForAKnownAddress) {
    loggedInCustomer("forgot@demo.invalid");
    listen({E::FORGOTTEN_PASSWORD_REQUEST_RESPONSE});
    service->requestForgottenPasswordEmail("forgot@demo.invalid");
    EXPECT_EQ(codeOf(next(E::FORGOTTEN_PASSWORD_REQUEST_RESPONSE)), "ok");
    service->requestForgottenPasswordEmail("nobody@demo.invalid");
    auto refused = next(E::FORGOTTEN_PASSWORD_REQUEST_RESPONSE);
    // An unknown address arrives as an error of its own, so the application can tell it from other
    // failures. The result is then null, and the request arguments are still available to say
    // which address was asked for.
    EXPECT_EQ(refused->fault()->error(), ResponseError::EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER());
    EXPECT_TRUE(refused->result().isNull());
    EXPECT_EQ(refused->requestArguments()[0], Value("nobody@demo.invalid"));
    // The entry ends with a colon because this fault has an empty description after its code.
    EXPECT_EQ(analytics.log.back(), "response:reset password:EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER:");
    // The demo backend leaves the reminder as a file named after the customer's id, which makes
    // the sent mail visible to the test.
    EXPECT_TRUE(std::filesystem::exists(backend().stateFolder() / "mail" /
                                        ("reminder-" + std::to_string(account.current->getRemoteId()) + ".json")));
}

TEST_F(AccountServiceTest, TheAddressBookKeepsNewAndChangedEntries) {
    loggedInCustomer("addr@demo.invalid");
    listen({E::CREATE_ADDRESS_RESPONSE, E::ADDRESS_UPDATE_RESPONSE, E::GET_ADDRESSES_RESPONSE});
    service->createAddress(Value::object({{"FIRST_NAME", "Ida"}, {"ADDRESS", "1 Quay St"}, {"POST_CODE", "2000"}}));
    auto created = next(E::CREATE_ADDRESS_RESPONSE);
    ASSERT_EQ(codeOf(created), "ok");
    const long long id = created->result().toInt64();
    // The change gives the id and one field. POST_CODE is not sent, and the listing below must
    // still show "2000", so an update merges into the entry instead of replacing it.
    service->updateAddress(Value::object({{"ADDRESS_BOOK_ID", id}, {"ADDRESS", "2 Quay St"}}));
    EXPECT_EQ(codeOf(next(E::ADDRESS_UPDATE_RESPONSE)), "ok");
    // With a single entry in the book, id + 1 belongs to no address of this customer.
    service->updateAddress(Value::object({{"ADDRESS_BOOK_ID", id + 1}, {"ADDRESS", "3 Quay St"}}));
    // A code the application does not know arrives as the unknown error with
    // the backend's code as its description.
    EXPECT_EQ(next(E::ADDRESS_UPDATE_RESPONSE)->fault()->description(), "UNKNOWN_ADDRESS");
    service->loadAddresses();
    auto list = next(E::GET_ADDRESSES_RESPONSE);
    // The count of 1 shows that the update changed the entry in place and that the refused update
    // did not create one.
    ASSERT_EQ(list->result().size(), 1u);
    EXPECT_EQ(list->result()[0]["ADDRESS_BOOK_ID"].toInt64(), id);
    EXPECT_EQ(list->result()[0]["ADDRESS"], Value("2 Quay St"));
    EXPECT_EQ(list->result()[0]["POST_CODE"], Value("2000"));
}

TEST_F(AccountServiceTest, ACallWithASessionTheBackendDoesNotKnowAnswersSessionTimeout) {
    account.session = "expired-session";
    listen({E::GET_ADDRESSES_RESPONSE, E::GET_ORDERS_RESPONSE, E::ACCOUNT_SESSION_VALIDATION_RESPONSE});
    service->loadAddresses();
    EXPECT_EQ(next(E::GET_ADDRESSES_RESPONSE)->fault()->error(), ResponseError::SESSION_TIMEOUT());
    // Having no session at all must end in the same error as having one the backend has forgotten.
    account.session.reset();
    service->loadOrders();
    EXPECT_EQ(next(E::GET_ORDERS_RESPONSE)->fault()->error(), ResponseError::SESSION_TIMEOUT());
    service->validateSession();
    // Validation is the exception: it reports a missing session as the result -1 and not as a
    // fault.
    EXPECT_EQ(next(E::ACCOUNT_SESSION_VALIDATION_RESPONSE)->result(), Value(-1));
}

TEST_F(AccountServiceTest, AlbumsAreCreatedAndListedAndEqualListingsShareOneAnswer) {
    const long long customer = loggedInCustomer("album@demo.invalid");
    listen({E::CREATE_ALBUM_RESPONSE, E::GET_ALBUMS_RESPONSE, E::REFRESH_ALBUMS_RESPONSE});
    service->createAlbum("Holiday");
    auto created = next(E::CREATE_ALBUM_RESPONSE);
    ASSERT_EQ(codeOf(created), "ok");
    service->loadAlbums();
    // Two equal listings are pending together and share one event, counted below. The refresh asks
    // for the albums as well but has its own event type, so it must be answered separately.
    service->loadAlbums();
    service->refreshAlbums();
    auto albums = next(E::GET_ALBUMS_RESPONSE);
    ASSERT_EQ(codeOf(albums), "ok");
    ASSERT_EQ(albums->result().size(), 2u);
    // The Mobile album comes first, and its id is the customer's id times 10: customer 12 would
    // have album 120. The album created above follows it.
    EXPECT_EQ(albums->result()[0]["albumId"].toInt64(), customer * 10);
    EXPECT_TRUE(albums->result()[0]["mobileDefault"].toBoolean());
    EXPECT_EQ(albums->result()[1]["albumId"], created->result());
    EXPECT_EQ(albums->result()[1]["name"], Value("Holiday"));
    EXPECT_GT(albums->result()[0]["imageCount"].toInt64(), 0) << "the Mobile album holds the demo photos";
    EXPECT_TRUE(albums->result()[0]["coverImage"].isObject());
    EXPECT_EQ(albums->result()[1]["imageCount"].toInt64(), 0) << "a new album starts empty";
    // An album without photos leaves the field out altogether, so callers must test for it before
    // reading a cover.
    EXPECT_FALSE(albums->result()[1].has("coverImage"));
    EXPECT_EQ(albums->requestEndpoint().find("/" + std::to_string(customer) + "/album") != std::string::npos, true);
    EXPECT_EQ(codeOf(next(E::REFRESH_ALBUMS_RESPONSE)), "ok");
    EXPECT_EQ(heardCount(E::GET_ALBUMS_RESPONSE), 1u);
    // Creating an album is reported to analytics; loading and refreshing the list are not.
    EXPECT_EQ(analytics.log, (std::vector<std::string>{"submitted:add album", "response:add album:ok"}));
}

TEST_F(AccountServiceTest, WithoutACustomerTheAlbumsOfCustomerZeroAreAsked) {
    listen({E::GET_ALBUMS_RESPONSE});
    service->loadAlbums();
    auto answer = next(E::GET_ALBUMS_RESPONSE);
    ASSERT_TRUE(answer->fault());
    EXPECT_EQ(answer->fault()->description(), "No such customer") << answer->fault()->error()->code();
    // With nobody logged in the service still sends the request, using 0 as the customer's id in
    // the endpoint, and leaves the refusal to the backend.
    EXPECT_NE(answer->requestEndpoint().find("/0/album"), std::string::npos) << answer->requestEndpoint();
}

TEST_F(AccountServiceTest, AKnownEventCodeAddsItsOwnSharedAlbumsOnce) {
    loggedInCustomer("event@demo.invalid");
    listen({E::ADD_EVENT_RESPONSE});
    // A first event is added so that the next answer could include its albums; the size check on
    // WEDDING-7 then shows that it does not.
    service->addEvent("FAIR-2026");
    ASSERT_EQ(codeOf(next(E::ADD_EVENT_RESPONSE)), "ok");
    service->addEvent("WEDDING-7");
    auto added = next(E::ADD_EVENT_RESPONSE);
    ASSERT_EQ(codeOf(added), "ok");
    ASSERT_EQ(added->result().size(), 2u) << "only this code's albums";
    EXPECT_EQ(added->result()[0]["name"], Value("Wedding ceremony"));
    EXPECT_EQ(added->result()[0]["shared"], Value(true));
    service->addEvent("WEDDING-7");
    EXPECT_EQ(next(E::ADD_EVENT_RESPONSE)->fault()->error(), ResponseError::EVENT_ALREADY_EXISTS());
    // Codes close to a known one, full of characters special to quoting and markup, or simply
    // unknown must all fail. The fault must differ from the one for a repeated code, which would
    // tell the user the event is already there.
    for (const char* other : {"WEDDING 7", "\"<&%/", "NOPE"}) {
        service->addEvent(other);
        auto refused = next(E::ADD_EVENT_RESPONSE);
        ASSERT_TRUE(refused->fault()) << other;
        EXPECT_NE(refused->fault()->error(), ResponseError::EVENT_ALREADY_EXISTS()) << other;
    }
}

TEST_F(AccountServiceTest, TheTokenConversionAnswersItsCallbacksAndNothingElse) {
    listen({E::ACCOUNT_LOGIN_RESPONSE, E::ACCOUNT_AUTO_LOGIN_RESPONSE});
    std::vector<std::string> answers;
    // The callbacks capture the local list by reference, so the test waits for both answers before
    // leaving this scope.
    auto onComplete = [&](const Response& r) { answers.push_back("ok:" + r.result().toString()); };
    auto onFailure = [&](const Response& r) { answers.push_back("fault:" + r.fault()->description()); };
    service->convertFacebookToken("short", onComplete, onFailure);
    service->convertFacebookToken("", onComplete, onFailure);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));
    // The two conversions may finish in either order. Sorting puts "fault:" before "ok:" and makes
    // the comparison independent of it.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"fault:INVALID_TOKEN", "ok:long-lived-short"}));
    // Neither login event may be heard and nothing may be logged: the callbacks are the one way
    // these answers are delivered.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(analytics.log.empty());
}
