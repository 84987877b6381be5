// The edition against the demo backend's emulation of the retailer's
// customer API, over TLS on loopback: the client alone (statuses, lock-out,
// reminder mail, guest tokens, a flaky retailer), then the account module's
// commands as the edition's screens send them, with the edition's service:
// register, log out, wrong passwords until the lock-out, log in, and no
// password or token in the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/util/logging/Log.h"
#include "demo/BackendProcess.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/CustomerSessionCommands.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/integrations/talgrove/TalgroveDoubles.h"
#include "mobile/module/integrations/talgrove/account/services/TGAccountServiceImpl.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "support/TurnUntil.h"

namespace {

using namespace account_test;
using common::util::logging::Log;
using mobile::module::account::AccountActionEvent;
using mobile::module::account::AccountFormEvent;
using mobile::service::local::LocalPersistenceEvent;
using talgrove_test::TalgroveAPI;
using Response = mobile::service::events::AccountServiceResponseEvent;
namespace remote = mobile::service::remote;
namespace tg = mobile::module::integrations::talgrove;

// The status stays -1 when no answer came, which no HTTP status can be mistaken for.
struct Heard {
    std::string body;
    int status = -1;
};

// The client alone against a backend of its own.
class DemoRetailerAPI : public ::testing::Test {
protected:
    // May be called again within a test. The new backend is running before the old one is
    // released, so the authority and the endpoint with its port have to be set anew each time.
    void start(std::vector<std::string> args = {}) {
        backend = std::make_unique<demo_tests::BackendProcess>(std::move(args));
        http.setCaFile(backend->authorityFile());
        api.setEndpoint("https://127.0.0.1:" + std::to_string(backend->port()));
    }
    // Turns a call with a callback into one that returns its answer. After a timeout the test goes
    // on with status -1 and an empty body, so the caller's own expectations fail as well.
    Heard call(const std::function<void(TalgroveAPI::Callback)>& operation) {
        std::optional<Heard> heard;
        operation([&heard](const std::string& body, int status) { heard = Heard{body, status}; });
        EXPECT_TRUE(test_support::turnUntil(loop, http, [&] { return heard.has_value(); }));
        return heard.value_or(Heard{});
    }
    // Two calls with the defaults are the same registration, which is how the known logon id is
    // tested. Other values are passed to reach a different refusal.
    Heard registerAnn(const std::string& logonId = "ann@demo.invalid", const std::string& postcode = "1010") {
        return call([&](TalgroveAPI::Callback cb) {
            api.register_("Mrs.", logonId, "abc123", "Ann", "Lee", std::nullopt, "1 Quay St", "Auckland", "AKL",
                          postcode, std::move(cb));
        });
    }
    Heard auth(const std::string& password) {
        return call([&](TalgroveAPI::Callback cb) { api.auth("ann@demo.invalid", password, std::move(cb)); });
    }
    // Gives an empty string for a body that is not JSON, is no object or has no tokenId, so
    // callers need only check for emptiness.
    static std::string token(const Heard& h) {
        auto json = nlohmann::json::parse(h.body, nullptr, false);
        return json.is_object() && json.contains("tokenId") ? json["tokenId"].get<std::string>() : "";
    }

    platform::FrameLoop loop;
    platform::HttpClient http{loop};
    // Has no endpoint until start() sets it, so start() comes before any call.
    TalgroveAPI api{http};
    std::unique_ptr<demo_tests::BackendProcess> backend;
};

// The steps build on each other: Ann has to be registered before she can log in, and the right
// password is tried once before the wrong ones, because after the lock-out it is refused too.
TEST_F(DemoRetailerAPI, RegistersLogsInLocksOutRemindsAndIssuesGuestTokens) {
    start();
    auto registered = registerAnn();
    EXPECT_EQ(registered.status, 201);
    EXPECT_FALSE(token(registered).empty());
    EXPECT_EQ(registerAnn().status, 409) << "a known logon id";
    // A postcode of 11 characters, with a new logon id so that the answer is not the 409 for a
    // known one. The body has to name the field at fault.
    auto refused = registerAnn("other@demo.invalid", "12345678901");
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused.body.find("postCode"), std::string::npos);

    auto good = auth("abc123");
    EXPECT_EQ(good.status, 200);
    EXPECT_FALSE(token(good).empty());
    // Logging in issues a token of its own and does not hand back the one from the registration.
    EXPECT_NE(token(good), token(registered));
    // Each refused login is sent twice (the client's retry): the second call's
    // first attempt is the third wrong password.
    EXPECT_EQ(auth("wrong").status, 401);
    auto locked = auth("wrong");
    EXPECT_EQ(locked.status, 401);
    EXPECT_NE(locked.body.find("_ERR_LOGIN_NOT_ALLOWED_NOW"), std::string::npos) << locked.body;
    EXPECT_NE(auth("abc123").body.find("_ERR_LOGIN_NOT_ALLOWED_NOW"), std::string::npos)
        << "not even the right password during the lock-out";

    // Asked for while the lock-out is still on, so this also shows that a locked customer can get
    // a reminder.
    auto reset = call([&](TalgroveAPI::Callback cb) { api.passwordReset("ann@demo.invalid", std::move(cb)); });
    EXPECT_EQ(reset.status, 202);
    bool mailed = false;
    // rfind with position 0 can match only at the start, so this tests for a prefix: a name with
    // "reminder-" further in does not count.
    for (const auto& entry : std::filesystem::directory_iterator(backend->stateFolder() / "mail"))
        mailed = mailed || entry.path().filename().string().rfind("reminder-", 0) == 0;
    EXPECT_TRUE(mailed) << "a reminder mail file";
    EXPECT_EQ(call([&](TalgroveAPI::Callback cb) { api.passwordReset("nobody@demo.invalid", std::move(cb)); }).status,
              202)
        << "nobody learns who is a customer";

    auto guest = call([&](TalgroveAPI::Callback cb) { api.authGuest(std::move(cb)); });
    EXPECT_EQ(guest.status, 200);
    EXPECT_FALSE(token(guest).empty());
}

TEST_F(DemoRetailerAPI, AFlakyRetailerIsRidOutByTheRetry) {
    // Each mode gets a backend of its own, so Ann can be registered with 201 in the second round
    // too, instead of meeting the 409 for a known logon id.
    for (const char* flaky : {"503", "drop"}) {
        SCOPED_TRACE(flaky);
        start({"--retailer-api-flaky", flaky});
        // The statuses are those of a steady retailer. A 409 here would mean that the first
        // attempt had registered Ann before it failed and the retry had run into her.
        EXPECT_EQ(registerAnn().status, 201);
        EXPECT_EQ(auth("abc123").status, 200);
        EXPECT_EQ(call([&](TalgroveAPI::Callback cb) { api.authGuest(std::move(cb)); }).status, 200);
    }
}

// The account module over the edition's service, as in the edition's build.
struct SocialsOut : platform::Command {
    // Reports success at once with no social network behind it, so a logout gets its answer for
    // "deauthenticateAll".
    void execute() override { eventAs<mobile::model::events::SocialAsyncEvent>().complete(true); }
};
struct RetailerCartReadBack : platform::Command {
    // Announces the cart items as retrieved without reading any, so the start-up step it is
    // registered for can finish.
    void execute() override { dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED); }
};

// The base brings the bus, the injector, the commands and the account objects; this class puts the
// edition's real service and connection under them. The backend is shared by the suite, so the
// tests use different logon ids.
class DemoRetailerWalk : public SessionTest {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        edition->group = 4711;
        edition->apiDomain = "127.0.0.1:" + std::to_string(backend_->port());
        http.setCaFile(backend_->authorityFile());
        remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_unique<remote::ConnectionImpl>(remote::ConnectionImpl::Dependencies{
            *bus, http, aliases, addresses, resolver, monitor, remote::RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
        service = std::make_shared<tg::TGAccountServiceImpl>(
            tg::TGAccountServiceImpl::Dependencies{*bus, *connection, props, *account, remote::FormAnalytics::none(),
                                                   "7093"},
            tg::TGAccountServiceImpl::Edition{*account, *guests, edition.get(),
                                              [this] { return std::make_unique<TalgroveAPI>(http); }});
        // The service, the translator and the two commands above are mapped before mapModule() and
        // the set-up command, which run against these mappings.
        injector.mapValue<remote::AccountService>(service);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        commands.mapEvent<SocialsOut, mobile::model::events::SocialAsyncEvent>("deauthenticateAll");
        mobile::controller::startup::registerStep<RetailerCartReadBack, LocalPersistenceEvent>(
            injector, mobile::controller::startup::LOAD_CART_ITEM_STEP);
        mapModule();
        // Counts every completed login, and a registration ends in one too: the walk expects 1
        // after its first registration, not after its first login form.
        heard.push_back(bus->subscribe("loginComplete", [this](platform::Event&) { ++logins; }));
        // Keeps the fault's data as JSON, because that is where the retailer's own error code can
        // be found. Successful logins add nothing here.
        heard.push_back(bus->subscribe(Response::ACCOUNT_LOGIN_RESPONSE, [this](platform::Event& e) {
            auto& r = static_cast<Response&>(e);
            if (r.fault()) refusals.push_back(r.fault()->data().toJsonText());
        }));
        // Comes last, when everything it may ask for is mapped, and is settled so that each test
        // begins with the customer set up.
        commands.execute<mobile::module::account::SetupCustomerCommand,
                         mobile::controller::startup::events::StartupEvent>();
        settle();
    }
    void TearDown() override { connection.reset(); }

    // Turns the main loop, the one the client below is built on. The settling afterwards lets the
    // commands that follow an answer finish before the test looks at the account.
    void waitFor(const std::function<bool()>& done) {
        ASSERT_TRUE(test_support::turnUntil(platform::FrameLoop::main(), http, done));
        settle();
    }
    // Sends the event that a form would send, with the values behind the same field interface, so
    // the module's commands run without a screen.
    void submit(const char* type, std::map<std::string, std::string> values) {
        send<AccountFormEvent>(type, std::make_shared<FieldValues>(std::move(values)));
    }
    void logIn(const std::string& password) {
        submit(AccountFormEvent::LOGIN_FORM_SUBMISSION,
               {{AccountFormEvent::FIELD_EMAIL, "walk@demo.invalid"}, {AccountFormEvent::FIELD_PASS_WORD, password}});
    }

    platform::HttpClient http{platform::FrameLoop::main()};
    platform::ClassAliasRegistry aliases;
    remote::test::DemoServer addresses;
    remote::test::FakeResolver resolver;
    remote::test::FakeMonitor monitor;
    remote::test::TestServiceProperties props;
    std::shared_ptr<talgrove_test::EditionProperties> edition = std::make_shared<talgrove_test::EditionProperties>();
    std::unique_ptr<remote::ConnectionImpl> connection;
    std::shared_ptr<tg::TGAccountServiceImpl> service;
    int logins = 0;
    std::vector<std::string> refusals;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(DemoRetailerWalk, RegisterLogOutLockOutAndLogInWithNoSecretInTheLog) {
    Log::setRecordingHistory(true);
    // The lowest level lets detailed lines into the history as well, so the search for secrets
    // covers more than the default would.
    Log::setMinimumLevel(Log::VERBOSE);
    Log::clearHistory();
    submit(AccountFormEvent::REGISTRATION_FORM_SUBMISSION,
           {{AccountFormEvent::FIELD_EMAIL, "walk@demo.invalid"}, {AccountFormEvent::FIELD_PASS_WORD, "Walk-pw1"},
            {AccountFormEvent::FIELD_TITLE, "Ms."}, {AccountFormEvent::FIELD_FIRST_NAME, "Wanda"},
            {AccountFormEvent::FIELD_LAST_NAME, "Walker"}, {"address", "1 Quay St"}, {"city", "Auckland"},
            {"state", "AKL"}, {"postcode", "1010"}});
    // Reached without a login form: the registration logs the new customer in.
    waitFor([&] { return logins == 1; });
    ASSERT_TRUE(account->customer());
    EXPECT_EQ(account->customer()->emailAddress, "walk@demo.invalid");
    EXPECT_GT(account->customer()->getRemoteId(), 0);
    ASSERT_TRUE(account->sessionId());
    // Token and session id are copied now, because the logout and the later logins replace them in
    // the account. The dereference relies on the ASSERT just above.
    std::vector<std::string> secrets = {"Walk-pw1", account->externalAuthToken, *account->sessionId()};
    EXPECT_FALSE(account->externalAuthToken.empty());

    send<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    // Checked without waiting: the session has to be gone as soon as the logout event has been
    // handled.
    EXPECT_FALSE(account->sessionId());
    // Two submissions are enough for the lock-out after three wrong passwords, as the client sends
    // a refused login twice: the first makes attempts 1 and 2, the second starts with attempt 3.
    // Each submission still yields one fault, hence the counts 1 and 2.
    logIn("wrong-1");
    waitFor([&] { return refusals.size() == 1; });
    logIn("wrong-2");
    waitFor([&] { return refusals.size() == 2; });
    EXPECT_NE(refusals.back().find("_ERR_LOGIN_NOT_ALLOWED_NOW"), std::string::npos) << refusals.back();

    // A new backend session needs the lock-out to pass; the walk logs in as
    // the next start would, once the retailer lets it (30 s of real time is
    // too long for a test): through a second logon id.
    submit(AccountFormEvent::REGISTRATION_FORM_SUBMISSION,
           {{AccountFormEvent::FIELD_EMAIL, "walk2@demo.invalid"}, {AccountFormEvent::FIELD_PASS_WORD, "Walk-pw2"},
            {AccountFormEvent::FIELD_FIRST_NAME, "Wes"}, {AccountFormEvent::FIELD_LAST_NAME, "Walker"},
            {"address", "2 Quay St"}, {"city", "Auckland"}, {"state", "AKL"}, {"postcode", "1010"}});
    // The lock-out belongs to the logon id, so another customer can register and log in while the
    // first is still locked.
    waitFor([&] { return logins == 2; });
    // Logging out first makes the third login a true one through the login form, with the password
    // checked by the retailer.
    send<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    submit(AccountFormEvent::LOGIN_FORM_SUBMISSION,
           {{AccountFormEvent::FIELD_EMAIL, "walk2@demo.invalid"}, {AccountFormEvent::FIELD_PASS_WORD, "Walk-pw2"}});
    waitFor([&] { return logins == 3; });
    EXPECT_EQ(account->customer()->emailAddress, "walk2@demo.invalid");
    secrets.push_back("Walk-pw2");
    // The token of the last login, taken after the wait so that it is the one now in use.
    secrets.push_back(account->externalAuthToken);

    // By now there are five secrets: two passwords, two tokens and a session id. Each line is
    // searched for all of them.
    for (const auto& line : Log::lines())
        for (const auto& secret : secrets)
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    // Both settings are static and would otherwise carry over into the tests that follow.
    Log::setRecordingHistory(false);
    Log::setMinimumLevel(std::nullopt);
}

TEST_F(DemoRetailerWalk, AGuestGetsARetailerTokenAndABackendRecord) {
    // The subscription is made after the call, which relies on the answer arriving only when
    // waitFor() turns the loop.
    service->registerGuest(platform::Value::object({{"EMAIL", "guest-1@demo.invalid"}, {"FIRST_NAME", "Guest"}}));
    std::optional<bool> ok;
    heard.push_back(bus->subscribe(Response::GUEST_REGISTRATION_RESPONSE,
                                   [&](platform::Event& e) { ok = !static_cast<Response&>(e).fault(); }));
    // Waits for an answer of either kind; whether it was a fault is checked afterwards, so a
    // refusal fails at once instead of running into the timeout.
    waitFor([&] { return ok.has_value(); });
    EXPECT_TRUE(*ok);
    EXPECT_FALSE(guests->externalAuthToken().empty());
}

}  // namespace
