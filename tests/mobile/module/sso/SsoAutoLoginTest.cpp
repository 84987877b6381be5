/*
 * Checks how a remembered Facebook customer gets back in: the stored token is revived first, and
 * only a successful revival leads to an automatic login or a restored session. The fake Facebook
 * service holds each revival open until the test finishes it, and the recording sign-on service
 * notes the call that follows instead of sending it. Automatic logins start with an event on the
 * bus, while the session restorer is called directly. Failures come back as events, which the
 * fixture keeps for the tests to read.
 */
#include <gtest/gtest.h>

#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/sso/DoSSOMappingCommand.h"
#include "mobile/service/events/SingleSignOnEvent.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/module/sso/SsoSessionRevival.h"

namespace mobile::module::sso {

using service::remote::SocialService;
using service::remote::SingleSignOnService;
using service::remote::FACEBOOK_SERVICE;
using service::events::SingleSignOnEvent;
namespace {

using account_test::SessionTest;
using service::events::AccountServiceResponseEvent;

// A Facebook service whose revival the test completes.
class PendingFacebook : public SocialService {
public:
    // Empty before a revival starts and again once it is finished, so testing it tells whether one
    // is waiting.
    std::function<void(bool)> pending;
    int revivals = 0;
    std::string sourceId() const override { return "facebook"; }
    std::string accessToken() const override { return "stored-token"; }
    void revive(std::function<void(bool)> done) override {
        ++revivals;
        pending = std::move(done);
    }
    // Takes the callback out before calling it, so a new revival started from inside it can store
    // its own. Needs a waiting revival: calling an empty function throws.
    void finish(bool success) { std::exchange(pending, {})(success); }
};

// The single sign-on service's logins as lines; the candidates as the real one.
class RecordedSingleSignOn : public SingleSignOnService {
public:
    explicit RecordedSingleSignOn(std::shared_ptr<model::Account> account) : account_(std::move(account)) {}
    std::vector<std::string> calls;
    using SingleSignOnService::isAutoLoginPossible;
    // Has to follow the real service's rule: linked, with a token, and no guest. Overriding this
    // form alone would hide the one without an argument, which the using line above keeps visible.
    bool isAutoLoginPossible(const model::domain::CustomerPtr& c) const override {
        return c && c->facebookLinked && !c->facebookAccessToken.empty() && !c->isGuest;
    }
    void restoreSession(const std::shared_ptr<SocialService>& s) override { calls.push_back("restore " + s->sourceId()); }
    void autoLogin(const std::shared_ptr<SocialService>& s) override { calls.push_back("autoLogin " + s->sourceId()); }
    void doSSO(const std::shared_ptr<SocialService>& s, std::function<void()>, const std::string&, int) override {
        calls.push_back("doSSO " + s->sourceId());
    }

protected:
    // Asks the account on each call, so a customer set later in a test is seen.
    model::domain::CustomerPtr currentCustomer() const override { return account_->customer(); }

private:
    std::shared_ptr<model::Account> account_;
};

class SsoAutoLoginTest : public SessionTest {
protected:
    SsoAutoLoginTest() {
        // The Facebook service is in place before the command runs. The recorder is mapped after
        // it, so no mapping the command makes for that type can replace the recorder.
        injector.mapValue<SocialService>(facebook, FACEBOOK_SERVICE);
        commands.execute<DoSSOMappingCommand, platform::Event>();
        injector.mapValue<SingleSignOnService>(sso);
        for (const char* type : {SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED,
                                 AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                events.push_back(e.type());
                last = e.shared_from_this();
            }));
    }
    // The remembered Facebook customer, stored and current.
    model::domain::CustomerPtr facebookCustomer() {
        // The returned object is also the account's current customer, so a test can see changes
        // made to it in memory and compare them with the stored record.
        auto customer = storeCustomer(31, "sam@example.com", 100);
        customer->facebookLinked = true;
        customer->facebookAccessToken = "stored-token";
        store->saveDomainObject(customer);
        settle();
        account->setCustomer(customer);
        return customer;
    }

    std::shared_ptr<PendingFacebook> facebook = std::make_shared<PendingFacebook>();
    // Can use "account" here because the base fixture is built before this class's members.
    std::shared_ptr<RecordedSingleSignOn> sso = std::make_shared<RecordedSingleSignOn>(account);
    platform::EventPtr last;
};

TEST_F(SsoAutoLoginTest, ARevivedTokenLogsInAutomatically) {
    facebookCustomer();
    send<SingleSignOnEvent>(SingleSignOnEvent::ATTEMPT_SSO_AUTO_LOGIN);
    ASSERT_TRUE(facebook->pending);
    // Set as soon as the attempt starts, while the revival is still open, which is what keeps a
    // second attempt out.
    EXPECT_TRUE(account->isAutoLoggingIn);
    facebook->finish(true);
    EXPECT_EQ(sso->calls, std::vector<std::string>{"autoLogin facebook"});
    EXPECT_TRUE(account->isAutoLoggingIn);  // until the answer arrives
}

TEST_F(SsoAutoLoginTest, ATokenThatNoLongerRevivesIsEmptiedAndStoredAndTheFailureAnnounced) {
    auto customer = facebookCustomer();
    send<SingleSignOnEvent>(SingleSignOnEvent::ATTEMPT_SSO_AUTO_LOGIN);
    facebook->finish(false);
    settle();
    EXPECT_TRUE(sso->calls.empty());
    EXPECT_FALSE(account->isAutoLoggingIn);
    EXPECT_EQ(events.back(), SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED);
    EXPECT_TRUE(customer->facebookAccessToken.empty());
    // Read after settle(), so that the save is through. A single record shows that the customer
    // was updated and not stored a second time.
    auto records = stored<model::domain::Customer>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->facebookAccessToken.empty());
    // No longer a candidate: a restart would not restore this customer.
    EXPECT_FALSE(sso->isAutoLoginPossible(records[0]));
}

TEST_F(SsoAutoLoginTest, NothingHappensWhileAnotherAutoLoginRuns) {
    facebookCustomer();
    account->isAutoLoggingIn = true;
    send<SingleSignOnEvent>(SingleSignOnEvent::ATTEMPT_SSO_AUTO_LOGIN);
    EXPECT_EQ(facebook->revivals, 0);
    // The list may well be empty here, and back() needs at least one entry, so emptiness is tested
    // first.
    EXPECT_TRUE(events.empty() || events.back() != SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED);
}

TEST_F(SsoAutoLoginTest, TheSessionRestorerRevivesACandidateAndAnswersAFailedRevivalAsAFault) {
    SsoSessionRevival revival(injector);
    account->setCustomer(storeCustomer(32, "pw@example.com", 100, "secret"));
    // False means that no revival was started and no answer will follow.
    EXPECT_FALSE(revival.reviveAndRestore()) << "a password customer is no single sign-on candidate";
    EXPECT_EQ(facebook->revivals, 0);

    facebookCustomer();
    ASSERT_TRUE(revival.reviveAndRestore());
    facebook->finish(true);
    EXPECT_EQ(sso->calls, std::vector<std::string>{"restore facebook"});

    // The first revival is finished, so the same customer can be revived again, this time to fail.
    ASSERT_TRUE(revival.reviveAndRestore());
    facebook->finish(false);
    // The cast gives null for an event of another class, such as the failure of an automatic
    // login, so this also checks which kind of event arrived last.
    auto answer = std::dynamic_pointer_cast<AccountServiceResponseEvent>(last);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type(), AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE);
    EXPECT_TRUE(answer->isErrorResponse());
}

TEST_F(SsoAutoLoginTest, AGuestWhoLogsInBySingleSignOnIsNotConvertedAgain) {
    mapModule();
    auto guest = storeCustomer(55, "guest-55@example.com", 100, "", true);
    guests->setGuest(guest);
    account->setCustomer(guest);
    // What the single sign-on left on the record before the answer: the
    // token, the link and no password.
    guest->facebookAccessToken = "stored-token";
    guest->facebookLinked = true;
    // The answer carries the guest's own id 55 with a new e-mail address, as when the backend has
    // turned the guest into a full account.
    answer(AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE, loginAnswer(55, "sam@example.com"));
    until([&] { return std::count(events.begin(), events.end(), "loginComplete") == 1; });
    // Searching backwards from position 0 finds the word only at the very start, so npos means
    // that the call is no guest conversion. The calls are read after "loginComplete", when the
    // login has run its course.
    for (const auto& call : service->calls) EXPECT_EQ(call.rfind("convertGuest", 0), std::string::npos) << call;
    ASSERT_TRUE(account->customer());
    EXPECT_TRUE(account->customer()->isSocialUser());
    EXPECT_EQ(account->customer()->facebookAccessToken, "stored-token");
}

}  // namespace
}  // namespace mobile::module::sso
