/*
 * Runs the single sign-on service against the demo backend and checks the arguments it sends, the
 * answer events it raises and what it changes on the current customer. One fake object is both the
 * Facebook service and the accounts that authenticate it, and its token decides which person the
 * backend sees. Answers come back as events on the bus, where the fixture collects them in order
 * of arrival. A login test sets the token, starts the login and then waits with nextAnswer(),
 * which runs the loop until one more answer is in.
 */
#include "mobile/module/sso/SingleSignOnServiceImpl.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mobile/model/Stock.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "platform/framework/Injector.h"

namespace mobile::module::sso {

using service::remote::SocialService;
using service::remote::SocialAccounts;
using service::remote::SingleSignOnService;
namespace {

using service::events::AccountServiceResponseEvent;
using platform::Value;

// Wraps an object that someone else owns for the injector, which takes shared pointers.
template <class T>
std::shared_ptr<T> unowned(T& object) {
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // deletes nothing. The object therefore has to outlive every use of the pointer, which holds
    // for the members of the base fixture used here.
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// The Facebook service after a sign-in at the demo's social site, and social
// accounts that authenticate it or not, counting the requests.
class SignedInFacebook : public SocialService, public SocialAccounts {
public:
    // Read when a login starts, so a test changes it before the call to sign in as somebody else.
    std::string token = "demo-facebook-sam";
    bool authenticates = true;
    // Counts requestAuth() only. A revival leaves it alone, so 0 means that no interactive
    // authentication was asked for.
    int requests = 0;
    std::string sourceId() const override { return "facebook"; }
    std::string accessToken() const override { return token; }
    void revive(std::function<void(bool)> done) override { done(true); }
    // Answers before it returns, so a test can check the outcome of the authentication right after
    // doSSO() without running the loop.
    void requestAuth(SocialService&, std::function<void(bool)> done) override {
        ++requests;
        done(authenticates);
    }
};

// The single sign-on service against the demo backend (user group 4711,
// language 1, platform "MobileIOS", version "2.1").
class SingleSignOnServiceTest : public service::remote::test::DemoConnectionTest {
protected:
    // The mappings come first, because the account and the service are both built from the
    // injector. The customer is set before the service exists, so the first login already finds a
    // current record.
    void SetUp() override {
        DemoConnectionTest::SetUp();
        injector.mapValue(unowned(bus));
        injector.mapValue<service::remote::Connection>(unowned(*connection));
        injector.mapValue<service::remote::BackendProperties>(unowned(props));
        // The same object that tests pass to doSSO() as the service, so its token, its result and
        // its counter belong together.
        injector.mapValue<SocialAccounts>(facebook);
        injector.mapSingleton<model::Stock>();
        injector.mapSingleton<model::Account>();
        account = injector.get<model::Account>();
        current = std::make_shared<model::domain::Customer>(0, "");
        // A marker: a successful interactive login empties it, a failed one has to leave it
        // standing.
        current->cryptedPassword = "obfuscated";
        account->setCustomer(current);
        sso = std::make_unique<SingleSignOnServiceImpl>(injector);
        for (const char* type : {AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE,
                                 AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE,
                                 AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE,
                                 AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE})
            heard.push_back(bus.subscribe(type, [this](platform::Event& e) {
                // Keeps the event alive after its dispatch. The unchecked cast relies on the four
                // types subscribed to here being sent as AccountServiceResponseEvent; a type of
                // another class must not join the list.
                answers.push_back(std::static_pointer_cast<AccountServiceResponseEvent>(e.shared_from_this()));
            }));
    }
    void TearDown() override {
        // The service goes before the base fixture takes down the connection, which the injector
        // holds without owning it.
        sso.reset();
        DemoConnectionTest::TearDown();
    }
    // Waits for an answer that comes after this call, whatever its type; answers already collected
    // do not count. When the wait ends without one, the expectation fails and null is returned, so
    // callers check the result first.
    std::shared_ptr<AccountServiceResponseEvent> nextAnswer() {
        std::size_t before = answers.size();
        EXPECT_TRUE(runUntil([&] { return answers.size() > before; }));
        return answers.size() > before ? answers.back() : nullptr;
    }
    // A guest registered on the demo backend: its id and e-mail address.
    std::pair<int, std::string> demoGuest(const std::string& email) {
        // A separate account service on the same bus, so its registration answer lands in the same
        // list and nextAnswer() finds it. It lives until that answer is in. A failed registration
        // gives the id -1, which the caller rejects.
        service::remote::AccountServiceImpl accounts({bus, *connection, props, *account,
                                                      service::remote::FormAnalytics::none(), "guest-pw"});
        accounts.registerGuest(Value::object({{"EMAIL", email}, {"FIRST_NAME", "G"}, {"LAST_NAME", "guest"}}));
        auto answer = nextAnswer();
        if (!answer || answer->isErrorResponse()) return {-1, ""};
        return {static_cast<int>(answer->response->result()["customer"]["id"].toInt64()), email};
    }
    // The arguments as JSON text, so that one comparison covers their order, their number and
    // their types, such as 4711 as a number and "2.1" as a text.
    static std::string arguments(const AccountServiceResponseEvent& answer) {
        return answer.response->requestArguments().toJsonText();
    }

    platform::Injector injector;
    std::shared_ptr<SignedInFacebook> facebook = std::make_shared<SignedInFacebook>();
    std::shared_ptr<model::Account> account;
    model::domain::CustomerPtr current;
    std::unique_ptr<SingleSignOnService> sso;
    std::vector<std::shared_ptr<AccountServiceResponseEvent>> answers;
    std::vector<platform::Subscription> heard;
};

TEST_F(SingleSignOnServiceTest, AnInteractiveLoginSendsTheEightArgumentsAndLinksTheCurrentCustomer) {
    bool started = false;
    sso->doSSO(facebook, [&] { started = true; });
    auto answer = nextAnswer();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(started);
    EXPECT_EQ(answer->type(), AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE);
    // In order: the source id in capitals, the user group, the token, the language, the guest's id
    // and e-mail address, the platform and the version. Without a guest the two guest places hold
    // -1 and an empty text.
    EXPECT_EQ(arguments(*answer), R"(["FACEBOOK",4711,"demo-facebook-sam",1,-1,"","MobileIOS","2.1"])");
    ASSERT_FALSE(answer->isErrorResponse());
    const Value& customer = answer->response->result()["customer"];
    EXPECT_EQ(customer["email"], Value("sam.fields@demo.invalid"));
    EXPECT_FALSE(customer["session_id"].toString().empty());
    EXPECT_TRUE(answer->response->result()["albums"].isArray());
    // "current" is the very object the account holds, so the login's changes to the record can be
    // read here directly.
    EXPECT_TRUE(current->facebookLinked);
    EXPECT_TRUE(current->cryptedPassword.empty());
}

// The Facebook service signs in with the long-lived token the account
// service exchanged the site's token for, as every Facebook login does.
TEST_F(SingleSignOnServiceTest, TheLongLivedTokenTheBackendExchangedSignsInAsThePersonItWasMadeFor) {
    service::remote::AccountServiceImpl accounts({bus, *connection, props, *account,
                                                  service::remote::FormAnalytics::none(), "guest-pw"});
    std::string longLived;
    // Set by both callbacks, so that a refusal ends the wait too. The check for an empty token
    // then reports it.
    bool answered = false;
    accounts.convertFacebookToken(
        "demo-facebook-sam",
        [&](const service::remote::Response& r) {
            longLived = r.result().toString();
            answered = true;
        },
        [&](const service::remote::Response&) { answered = true; });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    ASSERT_FALSE(longLived.empty());
    ASSERT_NE(longLived, "demo-facebook-sam") << "the backend exchanged nothing";
    facebook->token = longLived;
    sso->doSSO(facebook);
    auto answer = nextAnswer();
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->isErrorResponse()) << answer->response->fault()->description();
    EXPECT_EQ(answer->response->result()["customer"]["email"], Value("sam.fields@demo.invalid"));
    EXPECT_TRUE(current->facebookLinked);
}

TEST_F(SingleSignOnServiceTest, AGuestWithAServerIdIsHandedOverToTheBackend) {
    // The registration's own answer is used up in here, so the nextAnswer() below waits for the
    // login's.
    auto [guestId, guestEmail] = demoGuest("guest-robin@demo.invalid");
    ASSERT_GT(guestId, 0);
    // Robin shares no e-mail address: the guest's account becomes Robin's.
    facebook->token = "demo-facebook-robin";
    sso->doSSO(facebook, {}, guestEmail, guestId);
    auto answer = nextAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(arguments(*answer), "[\"FACEBOOK\",4711,\"demo-facebook-robin\",1," + std::to_string(guestId) +
                                      ",\"guest-robin@demo.invalid\",\"MobileIOS\",\"2.1\"]");
    ASSERT_FALSE(answer->isErrorResponse());
    // The same id as before: the guest's account was taken over and no second one was made.
    EXPECT_EQ(answer->response->result()["customer"]["id"].toInt64(), guestId);
}

TEST_F(SingleSignOnServiceTest, AProfileWithoutAnEmailAndNoAccountAnswersWhatTheServerStillNeeds) {
    facebook->token = "demo-facebook-alex";
    sso->doSSO(facebook);
    auto answer = nextAnswer();
    ASSERT_TRUE(answer && answer->isErrorResponse());
    EXPECT_EQ(answer->response->fault()->error(), service::remote::ResponseError::SSO_MISSING_USER_CREATION_DATA());
    // The fault's data is a text that itself holds JSON, so it is parsed again to reach the first
    // name the profile did supply.
    auto known = nlohmann::json::parse(answer->response->fault()->data().toString(), nullptr, false);
    EXPECT_EQ(known.value("firstName", ""), "Alex") << answer->response->fault()->data().toJsonText();
    // A failed login leaves the current record as it was.
    EXPECT_FALSE(current->facebookLinked);
    EXPECT_EQ(current->cryptedPassword, "obfuscated");
}

TEST_F(SingleSignOnServiceTest, TheAutomaticAndRestoringLoginsNeverHandOverAGuest) {
    using Call = void (SingleSignOnService::*)(const std::shared_ptr<SocialService>&);
    // Pointers to the interface's virtual methods, so that the call through "sso" reaches the real
    // service and both logins pass the same checks. Each is paired with the one answer type it may
    // raise.
    const std::pair<Call, const char*> cases[] = {
        {&SingleSignOnService::autoLogin, AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE},
        {&SingleSignOnService::restoreSession, AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE}};
    for (const auto& [call, type] : cases) {
        (sso.get()->*call)(facebook);
        auto answer = nextAnswer();
        ASSERT_TRUE(answer) << type;
        EXPECT_EQ(answer->type(), type);
        EXPECT_EQ(arguments(*answer), R"(["FACEBOOK",4711,"demo-facebook-sam",1,-1,"","MobileIOS","2.1"])");
        EXPECT_FALSE(answer->isErrorResponse()) << type;
    }
    // Neither login goes through requestAuth(); they use the token the service already has.
    EXPECT_EQ(facebook->requests, 0);
    // Only the interactive login marks the record.
    EXPECT_FALSE(current->facebookLinked);
}

TEST_F(SingleSignOnServiceTest, AFailedAuthenticationEndsSilently) {
    facebook->authenticates = false;
    bool started = false;
    sso->doSSO(facebook, [&] { started = true; });
    EXPECT_EQ(facebook->requests, 1);
    EXPECT_FALSE(started);
    // A token the site does not know is refused, so the loop has something
    // to wait for; nothing of the failed authentication arrives before it.
    facebook->token = "unknown";
    sso->autoLogin(facebook);
    auto answer = nextAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type(), AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE);
    EXPECT_EQ(answer->response->fault()->error(), service::remote::ResponseError::INVALID_USER());
    // The single answer is the refused automatic login, so the failed authentication before it
    // raised none.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SingleSignOnServiceTest, OnlyALinkedCustomerWithATokenWhoIsNoGuestIsAnAutoLoginCandidate) {
    struct Case {
        const char* name;
        bool linked;
        const char* token;
        bool guest;
        bool candidate;
    };
    // Each row after the first differs from it in one field, so a failure points to the condition
    // that broke.
    const Case cases[] = {{"linked with token", true, "t", false, true},
                          {"not linked", false, "t", false, false},
                          {"no token", true, "", false, false},
                          {"guest, whatever its token", true, "t", true, false}};
    for (const Case& c : cases) {
        auto customer = std::make_shared<model::domain::Customer>(7, "a@b.c");
        customer->facebookLinked = c.linked;
        customer->facebookAccessToken = c.token;
        customer->isGuest = c.guest;
        EXPECT_EQ(sso->isAutoLoginPossible(customer), c.candidate) << c.name;
    }
    EXPECT_FALSE(sso->isAutoLoginPossible(nullptr));
    // The form without an argument judges the account's current customer, which becomes a
    // candidate through these two fields.
    current->facebookLinked = true;
    current->facebookAccessToken = "t";
    EXPECT_TRUE(sso->isAutoLoginPossible());
    EXPECT_FALSE(sso->isGuestSessionPossible());
}

}  // namespace
}  // namespace mobile::module::sso
