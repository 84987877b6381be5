#include "mobile/service/remote/SessionRestorer.h"

#include <gtest/gtest.h>

#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/remote/BackendTestFixture.h"

namespace mobile::service::remote::test {
namespace {

using events::SessionEvent;
using platform::Value;

struct FakeAccounts : SessionAccounts {
    bool guest = false;
    std::string guestId = "g-old", accountId = "old";
    std::optional<std::string> password = std::string("pw");
    bool facebook = false;
    std::vector<std::string> log;
    std::function<void()> onRestore;

    bool customerIsGuest() const override { return guest; }
    std::string guestSessionId() const override { return guestId; }
    void setGuestSessionId(const std::string& id) override { guestId = id; }
    std::string guestEmail() const override { return "x@guest"; }
    std::string accountSessionId() const override { return accountId; }
    void setAccountSessionId(const std::string& id) override { accountId = id; }
    std::string customerEmail() const override { return "c@example.com"; }
    std::optional<std::string> storedPassword() const override { return password; }
    void restoreGuestSession(const std::string& email) override { log.push_back("restoreGuest:" + email); }
    void restoreSession(const std::string& email, const std::string&) override {
        log.push_back("restore:" + email);
        if (onRestore) onRestore();
    }
    bool reviveFacebookAndRestore() override {
        log.push_back("facebook");
        return facebook;
    }
    void setAutoLoginError(ResponseErrorPtr e) override { log.push_back("autoLoginError:" + e->code()); }
    void unloadOnlineAlbumSource() override { log.push_back("unloadOnline"); }
    void scheduleGuestSetup() override { log.push_back("guestSetup"); }
    void presentLoginFlow() override { log.push_back("loginFlow"); }
};

struct FakeCaller : MethodCaller {
    FakeCaller(std::string name, Value params, std::vector<std::string>& log, bool relogin = true)
        : name(std::move(name)), params(std::move(params)), log(log), relogin(relogin) {}
    std::string name;
    Value params;
    std::vector<std::string>& log;
    bool relogin;
    Value parameters() const override { return params; }
    bool reloginOnFail() const override { return relogin; }
    void callMethod() override { log.push_back(name + ":run:" + params.toJsonText()); }
    void callFailMethod() override { log.push_back(name + ":fail"); }
};

class SessionRestorerTest : public ::testing::Test {
protected:
    platform::EventDispatcher bus;
    FakeAccounts accounts;
    SessionRestorer restorer{bus, accounts};
    std::vector<std::string> calls;

    void SetUp() override { restorer.initialise(); }
    std::shared_ptr<FakeCaller> timeOut(std::string name, Value params, bool relogin = true) {
        auto caller = std::make_shared<FakeCaller>(std::move(name), std::move(params), calls, relogin);
        bus.dispatch<SessionEvent>(SessionEvent::SESSION_TIMED_OUT, caller);
        return caller;
    }
    void answer(const char* type, Value result, ResponseFaultPtr fault = nullptr) {
        auto response = std::make_shared<const Response>("login", nullptr, Value::array(), result, fault);
        bus.dispatch<events::ServiceResponseEvent>(type, response);
    }
    static Value customerWith(const char* sessionId) {
        return Value::object({{"customer", Value::object({{"session_id", sessionId}})}});
    }
};

TEST_F(SessionRestorerTest, OneLoginReRunsEveryCallThatCarriedTheExpiredIdLastArrivedFirst) {
    timeOut("a", Value::array({"old", 1}));
    timeOut("b", Value::array({2, "old"}));
    timeOut("c", Value::array({"other"}));
    timeOut("d", Value::array({"old"}));
    EXPECT_EQ(accounts.log, (std::vector<std::string>{"restore:c@example.com"}));
    answer(SessionRestorer::ACCOUNT_RESTORATION_RESPONSE, customerWith("new"));
    EXPECT_EQ(calls, (std::vector<std::string>{R"(d:run:["new"])", "c:fail", R"(b:run:[2,"new"])",
                                               R"(a:run:["new",1])"}));
    EXPECT_EQ(accounts.accountId, "new");
    EXPECT_EQ(restorer.pendingCount(), 0u);
}

TEST_F(SessionRestorerTest, AFailedGuestRestorationGivesEverythingUpAndSchedulesASetUp) {
    accounts.guest = true;
    timeOut("a", Value::array({"g-old"}));
    answer(SessionRestorer::GUEST_RESTORATION_RESPONSE, nullptr,
           std::make_shared<const ResponseFault>(ResponseError::INVALID_USER()));
    EXPECT_EQ(accounts.log, (std::vector<std::string>{"restoreGuest:x@guest", "guestSetup"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:fail"}));
    EXPECT_EQ(accounts.guestId, "");
}

TEST_F(SessionRestorerTest, WithoutPasswordOrFacebookTheLoginFlowOpensAndItsLoginReRunsTheCalls) {
    accounts.password.reset();
    timeOut("a", Value::array({"old"}));
    EXPECT_EQ(accounts.log, (std::vector<std::string>{"facebook", "unloadOnline", "loginFlow"}));
    EXPECT_TRUE(calls.empty());
    accounts.accountId = "fresh";
    restorer.processFinished();
    EXPECT_EQ(calls, (std::vector<std::string>{R"(a:run:["fresh"])"}));
}

TEST_F(SessionRestorerTest, AnUploadIsGivenUpNotKeptWhenTheRegisteredLoginFails) {
    timeOut("a", Value::array({"old"}));
    timeOut("upload", Value::array({"old"}), false);
    answer(SessionRestorer::ACCOUNT_RESTORATION_RESPONSE, nullptr,
           std::make_shared<const ResponseFault>(ResponseError::INVALID_USER()));
    EXPECT_EQ(calls, (std::vector<std::string>{"upload:fail"}));
    EXPECT_EQ(restorer.pendingCount(), 1u);
}

TEST_F(SessionRestorerTest, AFailedRegisteredLoginKeepsTheErrorAndCancellingGivesUp) {
    timeOut("a", Value::array({"old"}));
    answer(SessionRestorer::ACCOUNT_RESTORATION_RESPONSE, nullptr,
           std::make_shared<const ResponseFault>(ResponseError::INVALID_USER()));
    EXPECT_EQ(accounts.log, (std::vector<std::string>{"restore:c@example.com", "autoLoginError:INVALID_USER",
                                                      "unloadOnline", "loginFlow"}));
    EXPECT_TRUE(calls.empty());
    restorer.processCancelled();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:fail"}));
}

// Two calls left with the expired id; the second's time-out arrives only
// after the first one's restoration ended.
TEST_F(SessionRestorerTest, ALateTimeOutOfACallWithTheReplacedIdRunsAgainWithTheNewSessionWithoutAnotherLogin) {
    for (bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "registered");
        accounts = FakeAccounts{};
        accounts.guest = guest;
        const std::string expired = guest ? "g-old" : "old";
        const char* type = guest ? SessionRestorer::GUEST_RESTORATION_RESPONSE
                                 : SessionRestorer::ACCOUNT_RESTORATION_RESPONSE;
        restorer.initialise();
        calls.clear();
        timeOut("first", Value::array({expired}));
        answer(type, customerWith("new"));
        timeOut("late", Value::array({1, expired}));
        EXPECT_EQ(calls, (std::vector<std::string>{R"(first:run:["new"])", R"(late:run:[1,"new"])"}));
        EXPECT_EQ(accounts.log.size(), 1u);  // the one login
        EXPECT_EQ(restorer.pendingCount(), 0u);

        // The session that replaced it may expire in its turn: that is a new restoration.
        timeOut("again", Value::array({"new"}));
        EXPECT_EQ(accounts.log.size(), 2u);
        answer(type, customerWith("newer"));
        EXPECT_EQ(calls.back(), R"(again:run:["newer"])");
    }
}

// Four withheld calls hold every place; the restoring login still runs.
class RestoreThroughTheConnection : public BackendTest {};

TEST_F(RestoreThroughTheConnection, FourWithheldCallsDoNotBlockTheLogin) {
    server.on("/gateway.php", [](const test_support::RecordedRequest& r) {
        auto message = amfRequestOf(r).messages.at(0);
        test_support::ScriptedResponse out;
        if (message.target == "S.login")
            out.body = amfAnswer(Value::object({{"customer", Value::object({{"session_id", "new"}})}}));
        else if (message.body[0] == Value("old"))
            out.body = amfAnswer(Value::object({{"faultCode", "SESSION_TIMEOUT"}}), true);
        else
            out.body = amfAnswer(Value("ok " + message.body[1].toString()));
        return out;
    });
    FakeAccounts accounts;
    SessionRestorer restorer(bus, accounts);
    restorer.initialise();
    Answers a;
    for (int i = 0; i < 4; ++i)
        connection->callAMFMethod("S", "m", Value::array({"old", i}), a.onResult(), a.onError());
    // All four withheld: every place is taken while the restorer logs in.
    ASSERT_TRUE(runUntil([&] { return restorer.pendingCount() == 4; }));
    EXPECT_EQ(connection->queue().runningTasks().size(), 4u);
    connection->callAMFMethodNow("S", "login", Value::array({"c@example.com"}), [&](const Response& r) {
        bus.dispatch<events::ServiceResponseEvent>(SessionRestorer::ACCOUNT_RESTORATION_RESPONSE,
                                                   std::make_shared<const Response>(r));
    }, nullptr);
    ASSERT_TRUE(runUntil([&] { return a.log.size() == 4; }));
    std::sort(a.log.begin(), a.log.end());
    EXPECT_EQ(a.log, (std::vector<std::string>{R"(ok:"ok 0")", R"(ok:"ok 1")", R"(ok:"ok 2")", R"(ok:"ok 3")"}));
    EXPECT_EQ(accounts.log, (std::vector<std::string>{"restore:c@example.com"}));
}

}  // namespace
}  // namespace mobile::service::remote::test
