// The customer at start-up, the temporary album, auto-login and session
// validation, over a real local database.
#include "mobile/module/account/CustomerSessionCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/service/remote/ResponseError.h"
#include "platform/orm/SqliteDatabase.h"

namespace {

using namespace account_test;
using mobile::controller::startup::events::StartupEvent;
using mobile::module::account::AccountActionAsyncEvent;
using mobile::module::account::AccountActionEvent;
using Response = mobile::service::events::AccountServiceResponseEvent;
using Strings = std::vector<std::string>;

class CustomerAtStartup : public SessionTest {
protected:
    // Only maps the module; each test stores its own records first and then starts, since the
    // start-up reads what is in the database.
    void SetUp() override { mapModule(); }
    void start() { send<StartupEvent>(StartupEvent::STARTUP_COMPLETE); }
};

TEST_F(CustomerAtStartup, WithNoStoredCustomerANewEmptyOneIsStoredWithItsTemporaryAlbum) {
    start();
    ASSERT_TRUE(account->customer());
    EXPECT_GT(account->customer()->id, 0);
    EXPECT_EQ(account->customer()->getRemoteId(), 0);
    EXPECT_EQ(account->customer()->loggedInAt->time(), 0) << "any stored record with a real date wins next time";
    EXPECT_EQ(events, (Strings{"emptyCustomerCreationRequired", "customerCreated", "localAlbumsRetrieved"}));
    ASSERT_TRUE(account->tempAlbum());
    EXPECT_EQ(account->tempAlbum()->name, "local_tmp");
    EXPECT_EQ(account->tempAlbum()->customerId, account->customer()->id);
    EXPECT_EQ(stored<domain::Album>().size(), 1u);
    start();
    EXPECT_EQ(stored<domain::Customer>().size(), 1u) << "the set-up runs once per context";
}

// One remembered customer with the credentials it still has, and the e-mail address of the record
// that should become current. Either a password or a linked Facebook token is enough.
struct StartCase {
    const char* name;
    bool registeredHasPassword;
    bool registeredHasFacebook;
    const char* expectedEmail;
};

// Two records compete in each case: an empty customer dated 1000 and a registered one dated 5000.
// The later date makes the registered one win while it has credentials. In the third case it has
// neither password nor token, so the older "empty@" record becomes current.
TEST_F(CustomerAtStartup, TheRememberedCustomerIsCurrentOnlyWhileItCanBeLoggedInAgain) {
    const std::vector<StartCase> cases = {
        {"password", true, false, "ada@example.com"},
        {"linked Facebook token", false, true, "ada@example.com"},
        {"logged out (credentials emptied)", false, false, "empty@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs exactly its own two records, so the customers of the case before are
        // removed and the work is settled before the event list is emptied.
        store->exterminate(domain::Customer::table());
        settle();
        events.clear();
        auto empty = storeCustomer(0, "empty@", 1000);
        auto ada = storeCustomer(7, "ada@example.com", 5000, c.registeredHasPassword ? "secret" : "");
        if (c.registeredHasFacebook) {
            ada->facebookLinked = true;
            ada->facebookAccessToken = "fb-token";
            store->saveDomainObject(ada);
            settle();
        }
        // The command is executed directly, because the mapped start-up set-up runs once per
        // context and this loop needs it three times.
        commands.execute<mobile::module::account::SetupCustomerCommand, StartupEvent>();
        settle();
        ASSERT_TRUE(account->customer());
        EXPECT_EQ(account->customer()->emailAddress, c.expectedEmail);
        EXPECT_FALSE(account->sessionId()) << "remembered, not logged in";
        EXPECT_EQ(events.back(), "localAlbumsRetrieved");
        EXPECT_NE(std::find(events.begin(), events.end(), "loadPreferencesRequest"), events.end());
    }
}

// The key file lost (a new key is made at the start): the remembered
// customer's stored password can no longer be read. It is forgotten, in the
// database too, with one line saying why; the customer logs in again, and no
// later start tries it.
TEST_F(CustomerAtStartup, AStoredPasswordUnderALostKeyIsForgottenOnceWithALineSayingWhy) {
    // The records mirror the case above: the registered one is newer and would win if its password
    // could still be read. With the key gone, the older empty customer takes its place.
    storeCustomer(0, "empty@", 1000);
    storeCustomer(7, "ada@example.com", 5000, "secret");
    std::filesystem::remove(tmp / "credentials.key");
    const bool wasRecording = common::util::logging::Log::isRecordingHistory();
    // Start 1 meets the unreadable password, logs one line and empties it. Start 2 finds nothing
    // left to decrypt, so it logs no such line; a second line would mean that only the copy in
    // memory had been emptied.
    for (const int start : {1, 2}) {
        SCOPED_TRACE("start " + std::to_string(start));
        domain::StoredCredential::setKeyFile(tmp / "credentials.key");  // read anew at each start
        common::util::logging::Log::setRecordingHistory(true);
        // Emptied at each start, so that the count below covers this start alone.
        common::util::logging::Log::clearHistory();
        commands.execute<mobile::module::account::SetupCustomerCommand, StartupEvent>();
        settle();
        int why = 0;
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find("stored password can no longer be read") != std::string::npos) ++why;
        EXPECT_EQ(why, start == 1 ? 1 : 0);
        ASSERT_TRUE(account->customer());
        EXPECT_EQ(account->customer()->emailAddress, "empty@") << "not kept for a login with what cannot be read";
        EXPECT_FALSE(account->isAutoLoginPossible());
        // A separate connection reads the raw column, so the check rests on what the file holds
        // and not on the objects the store hands out.
        platform::orm::SqliteDatabase db;
        ASSERT_TRUE(db.open(tmp / "brisola_database_cache.db", nullptr));
        std::vector<platform::orm::Row> rows;
        ASSERT_TRUE(db.run("SELECT cryptedPassword FROM Customer WHERE emailAddress = 'ada@example.com'", {}, &rows,
                           nullptr));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["cryptedPassword"].toString(), "") << "forgotten in the database";
    }
    // The recording switch belongs to the whole process, so the value found at the beginning is
    // put back for the tests that follow.
    common::util::logging::Log::setRecordingHistory(wasRecording);
}

// The stored guest becomes the account's customer in both modes. Only in the kiosk mode must the
// guest account hold the very same object, which the pointer comparison checks.
TEST_F(CustomerAtStartup, InTheKioskModeAStoredGuestIsAlsoTheGuestAccountsGuest) {
    for (const char* mode : {"mode_byod_kiosk", "mode_standard"}) {
        SCOPED_TRACE(mode);
        properties->modeName = mode;
        // Drops the guest set in the kiosk round; otherwise it could still be there in the
        // standard round.
        guests->clear();
        storeCustomer(55, "g@guest", 2000, "", true);
        commands.execute<mobile::module::account::UseEmptyCustomerCommand, AccountActionEvent>();
        settle();
        ASSERT_TRUE(account->customer());
        EXPECT_TRUE(account->customer()->isGuest);
        EXPECT_EQ(guests->guest() == account->customer(), std::string(mode) == "mode_byod_kiosk");
    }
}

// The mode is set after the module was mapped in SetUp, so it has to take effect when the start-up
// event arrives, not when the commands are mapped.
TEST_F(CustomerAtStartup, TheBrisolaAirTransferModeHasNoCustomer) {
    properties->brisolaAir = true;
    start();
    EXPECT_FALSE(account->customer());
    EXPECT_TRUE(events.empty());
}

// An album with remote id 0 is a temporary one. Here `first` and `last` are temporary and `online`
// has the remote id 900. The start keeps `last`, moves the photo of `first` to it and deletes
// `first`, so the ids left are those of `online` and `last`. The photo must change its album and
// not be lost with the old one.
TEST_F(CustomerAtStartup, OfTwoTemporaryAlbumsTheLastReadIsKeptAndGetsThePhotosOfTheOther) {
    auto ada = storeCustomer(7, "ada@example.com", 5000, "secret");
    // The declarators are initialised from left to right, so `last` is also the last one stored,
    // which the expected result relies on.
    auto first = storeAlbum(*ada, 0), online = storeAlbum(*ada, 900), last = storeAlbum(*ada, 0);
    auto photo = std::make_shared<domain::AlbumImage>();
    photo->albumId = static_cast<int32_t>(first->id);
    store->createRecord(photo);
    settle();
    start();
    ASSERT_TRUE(account->tempAlbum());
    EXPECT_EQ(account->tempAlbum()->id, last->id);
    std::vector<std::int64_t> albums;
    for (const auto& a : stored<domain::Album>()) albums.push_back(a->id);
    EXPECT_EQ(albums, (std::vector<std::int64_t>{online->id, last->id}));
    EXPECT_EQ(stored<domain::AlbumImage>().front()->albumId, last->id);
    // Joining the two albums must not announce the albums a second time.
    EXPECT_EQ(std::count(events.begin(), events.end(), "localAlbumsRetrieved"), 1);
}

// The online album does not serve as the temporary one: a second album with remote id 0 is stored
// beside it, which makes two.
TEST_F(CustomerAtStartup, ACustomerWithOnlyOnlineAlbumsGetsANewTemporaryAlbum) {
    auto ada = storeCustomer(7, "ada@example.com", 5000, "secret");
    storeAlbum(*ada, 900);
    start();
    ASSERT_TRUE(account->tempAlbum());
    EXPECT_EQ(account->tempAlbum()->getRemoteId(), 0);
    EXPECT_EQ(stored<domain::Album>().size(), 2u);
}

// Starts from a remembered customer with a stored password and no session, the state in which an
// auto-login is possible. `ada` is the same object the account holds, so a test that changes it
// changes the current customer.
class AutoLogin : public SessionTest {
protected:
    void SetUp() override {
        mapModule();
        ada = storeCustomer(7, "ada@example.com", 5000, "secret");
        account->setCustomer(ada);
    }
    void request() { send<AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST); }
    std::shared_ptr<domain::Customer> ada;
};

// The record holds the password in encrypted form, and it is decrypted for the service call. The
// first request is still unanswered when the second comes, so the second one sends nothing.
TEST_F(AutoLogin, SendsTheClearPasswordOnlyToTheServerAndOnlyOnceAtATime) {
    request();
    request();
    EXPECT_EQ(service->calls, (Strings{"autoLogin ada@example.com secret"}));
    EXPECT_TRUE(account->isAutoLoggingIn);
}

TEST_F(AutoLogin, DoesNothingWhenLoggedInForAGuestOrWithoutPassword) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"logged in", [&] { account->setSessionId("S"); }},
        {"guest", [&] { ada->isGuest = true; }},
        {"no password", [&] { ada->cryptedPassword.clear(); }},
        {"no customer", [&] { account->setCustomer(nullptr); }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        // Each case begins again from a customer that could be logged in, and `arrange` then
        // breaks one condition. Without this reset a case could pass because of the condition
        // broken by the one before it.
        ada->isGuest = false;
        ada->cryptedPassword = *common::util::crypt::Obfuscator::encrypt("secret");
        account->setCustomer(ada);
        account->setSessionId(std::nullopt);
        arrange();
        request();
        EXPECT_TRUE(service->calls.empty());
    }
}

// The refusal has to end the running login as well as keep the error, or the second request would
// be ignored as a duplicate. The success then clears the kept error.
TEST_F(AutoLogin, ARefusalIsKeptAndASuccessOpensTheSessionAndEndsTheLogin) {
    request();
    answer(Response::ACCOUNT_AUTO_LOGIN_RESPONSE, Value(), mobile::service::remote::ResponseError::INVALID_USER());
    EXPECT_FALSE(account->isAutoLoggingIn);
    ASSERT_TRUE(account->autoLoginError);
    EXPECT_EQ(account->autoLoginError->code(), mobile::service::remote::ResponseError::INVALID_USER()->code());
    request();
    ada->loginId = "ada-login";
    answer(Response::ACCOUNT_AUTO_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    EXPECT_EQ(account->sessionId(), std::optional<std::string>("S-1"));
    EXPECT_FALSE(account->autoLoginError);
    EXPECT_EQ(ada->emailAddress, "ada-login") << "a login id on the record stays the e-mail address";
    EXPECT_TRUE(ada->marketingOptIn);
    EXPECT_EQ(events, (Strings{"localCustomerSessionCreated", "localGuestConverted", "localAlbumsRetrieved",
                               "localGuestImageConverted", "loginComplete"}));
}

// The current customer has the remote id 7. The answer 7 confirms the session; the answer 8
// belongs to someone else, so the caller hears false and the session id is removed.
TEST_F(AutoLogin, ASessionOfAnotherCustomerCountsAsLoggedOut) {
    for (int answeredId : {7, 8}) {
        SCOPED_TRACE(answeredId);
        account->setSessionId("S");
        // Optional, so that a callback that never ran differs from one that reported false.
        std::optional<bool> stillIn;
        send<AccountActionAsyncEvent>(AccountActionAsyncEvent::SESSION_VALIDATE, [&](bool in) { stillIn = in; });
        answer(Response::ACCOUNT_SESSION_VALIDATION_RESPONSE, Value(answeredId));
        EXPECT_EQ(stillIn, std::optional<bool>(answeredId == 7));
        EXPECT_EQ(account->sessionId().has_value(), answeredId == 7);
    }
    // The round with 8 left no session, so this request needs no server answer: the callback runs
    // during the send.
    std::optional<bool> stillIn;
    send<AccountActionAsyncEvent>(AccountActionAsyncEvent::SESSION_VALIDATE, [&](bool in) { stillIn = in; });
    EXPECT_EQ(stillIn, std::optional<bool>(false)) << "not logged in: answered at once";
}

TEST_F(AutoLogin, TheDatabaseFileHoldsNoPasswordInTheObfuscatorsForm) {
    settle();
    platform::orm::SqliteDatabase db;
    ASSERT_TRUE(db.open(tmp / "brisola_database_cache.db", nullptr));
    std::vector<platform::orm::Row> rows;
    ASSERT_TRUE(db.run("SELECT cryptedPassword FROM Customer", {}, &rows, nullptr));
    ASSERT_EQ(rows.size(), 1u);
    const std::string column = rows[0]["cryptedPassword"].toString();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // column begins with the prefix of the stored form. The check below makes sure that the
    // encrypted text kept in memory is not simply appended to it.
    EXPECT_EQ(column.rfind(domain::StoredCredential::PREFIX, 0), 0u) << column;
    EXPECT_EQ(column.find(ada->cryptedPassword), std::string::npos);
}

}  // namespace
