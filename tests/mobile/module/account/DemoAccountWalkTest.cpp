// A customer's account against the demo backend, driven through the account
// module's commands as the screens send them: registration, logout, a login
// that finds the cart again, a password change and the auto-login of the next
// start; nothing secret in the log history or in the customer table.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "demo/BackendProcess.h"
#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/CustomerSessionCommands.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/orm/SqliteDatabase.h"
#include "support/TurnUntil.h"

namespace {

using namespace account_test;
using common::util::logging::Log;
using mobile::module::account::AccountActionEvent;
using mobile::module::account::AccountFormEvent;
using mobile::service::local::LocalPersistenceEvent;
using Response = mobile::service::events::AccountServiceResponseEvent;
namespace remote = mobile::service::remote;

// The social services' logout, answered at once; the cart's read-back counted.
struct SocialsOut : platform::Command {
    // Reports success within the same dispatch, so the logout in the walk does not depend on a
    // real social service.
    void execute() override { eventAs<mobile::model::events::SocialAsyncEvent>().complete(true); }
};
struct CartReadBack : platform::Command {
    // Static, because the step is registered by type and the test has no hold on the command
    // object; SetUp therefore has to reset it for each test.
    static inline int runs = 0;
    void execute() override {
        ++runs;
        // Announces that the cart was read, in place of the real restore.
        dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED);
    }
};
// The service requires an analytics receiver; this one ignores every report.
struct NoAnalytics : remote::FormAnalytics {
    void formSubmitted(const std::string&) override {}
    void formResponse(const std::string&, const remote::ResponseFaultPtr&) override {}
};

class DemoAccountWalk : public SessionTest {
protected:
    // One backend process serves the whole suite, so accounts made by one test are still known to
    // the next.
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        http.setCaFile(backend_->authorityFile());
        remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_unique<remote::ConnectionImpl>(remote::ConnectionImpl::Dependencies{
            *bus, http, aliases, addresses, resolver, monitor, remote::RestCredential{"mobile_app", "R5342@mojv8Q"},
            [] { return false; }});
        injector.mapValue<remote::AccountService>(std::make_shared<remote::AccountServiceImpl>(
            remote::AccountServiceImpl::Dependencies{*bus, *connection, props, *account, analytics, "7093"}));
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        commands.mapEvent<SocialsOut, mobile::model::events::SocialAsyncEvent>("deauthenticateAll");
        mobile::controller::startup::registerStep<CartReadBack, LocalPersistenceEvent>(
            injector, mobile::controller::startup::LOAD_CART_ITEM_STEP);
        mapModule();
        // The subscription is kept in `heard`, so that it goes on counting after SetUp has
        // returned.
        heard.push_back(bus->subscribe("loginComplete", [this](platform::Event&) { ++logins; }));
        CartReadBack::runs = 0;
        startUp();
    }
    // The connection is built from the bus, the HTTP client and other members, so it is released
    // while they still exist.
    void TearDown() override { connection.reset(); }

    // Turns the loop, the store and the backend's answers until `done`.
    void waitFor(const std::function<bool()>& done) {
        ASSERT_TRUE(test_support::turnUntil(platform::FrameLoop::main(), http, done));
        settle();
    }
    // Runs the customer set-up directly and not through the start-up event, so that the walk can
    // call it again to play a restart within one context.
    void startUp() {
        commands.execute<mobile::module::account::SetupCustomerCommand,
                         mobile::controller::startup::events::StartupEvent>();
        settle();
    }
    void submit(const char* type, std::map<std::string, std::string> values) {
        send<AccountFormEvent>(type, std::make_shared<FieldValues>(std::move(values)));
    }
    // The number of logins is taken on entry and one more is awaited. Call this right after
    // sending the request, before anything turns the loop: a login that completed earlier would
    // already be in the count, and the wait would run out.
    void loggedInAs(const std::string& email) {
        int before = logins;
        waitFor([&] { return logins > before; });
        ASSERT_TRUE(account->customer());
        EXPECT_EQ(account->customer()->emailAddress, email);
        // A remote id above 0 shows that the server knows the customer; a record that exists only
        // locally has 0.
        EXPECT_GT(account->customer()->getRemoteId(), 0);
        EXPECT_TRUE(account->sessionId());
    }

    platform::HttpClient http{platform::FrameLoop::main()};
    platform::ClassAliasRegistry aliases;
    remote::test::DemoServer addresses;
    remote::test::FakeResolver resolver;
    remote::test::FakeMonitor monitor;
    remote::test::TestServiceProperties props;
    NoAnalytics analytics;
    std::unique_ptr<remote::ConnectionImpl> connection;
    int logins = 0;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

// The steps build on one another: the login must find the record made by the registration, the
// password change needs the open session, and the restart must use the changed password. Every
// secret that comes up on the way is collected and searched for at the end.
TEST_F(DemoAccountWalk, RegisterLogOutLogInChangeThePasswordAndAutoLoginAfterARestartLeaveNoSecretBehind) {
    // Recording starts at the most detailed level before the first form is sent, so the lines of
    // the whole walk are searched.
    Log::setRecordingHistory(true);
    Log::setMinimumLevel(Log::VERBOSE);
    Log::clearHistory();
    const std::string email = "walk@demo.invalid";
    // Each password is listed in clear and in its encrypted form, since neither may appear. The
    // session ids join the list as the server hands them out, three in all, which makes seven
    // secrets.
    std::vector<std::string> secrets = {"First-pw1", "Second-pw2", *common::util::crypt::Obfuscator::encrypt("First-pw1"),
                                        *common::util::crypt::Obfuscator::encrypt("Second-pw2")};

    submit(AccountFormEvent::REGISTRATION_FORM_SUBMISSION, {{AccountFormEvent::FIELD_EMAIL, email},
                                                            {AccountFormEvent::FIELD_PASS_WORD, "First-pw1"},
                                                            {AccountFormEvent::FIELD_FIRST_NAME, "Wanda"},
                                                            {AccountFormEvent::FIELD_LAST_NAME, "Walker"},
                                                            {AccountFormEvent::FIELD_ACCEPT_MARKETING, "1"}});
    loggedInAs(email);
    const auto registered = account->customer();
    secrets.push_back(*account->sessionId());
    // The cart item hangs on the local id of the record, not on the remote id, so it is found
    // again only if the later login returns to the same record.
    store->createRecord(std::make_shared<domain::SavedCartItem>(static_cast<int32_t>(registered->id), 2, "project-7"));
    settle();

    send<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    ASSERT_TRUE(account->customer());
    // After the logout there is still a current customer, but one without a remote id, and the
    // registered record stays in the database.
    EXPECT_EQ(account->customer()->getRemoteId(), 0);
    EXPECT_FALSE(account->sessionId());

    // Taken before the login, so that the reads already done by earlier steps do not satisfy the
    // check below.
    const int cartReads = CartReadBack::runs;
    submit(AccountFormEvent::LOGIN_FORM_SUBMISSION,
           {{AccountFormEvent::FIELD_EMAIL, email}, {AccountFormEvent::FIELD_PASS_WORD, "First-pw1"}});
    loggedInAs(email);
    secrets.push_back(*account->sessionId());
    EXPECT_EQ(account->customer()->id, registered->id) << "the registered record comes back";
    EXPECT_GT(CartReadBack::runs, cartReads) << "the cart is read again after the login";
    auto cart = stored<domain::SavedCartItem>();
    ASSERT_EQ(cart.size(), 1u);
    EXPECT_EQ(cart[0]->customerId, static_cast<int32_t>(registered->id));

    // The handler writes to this local flag, and the subscription beside it must live until the
    // wait is over, so both stay in the scope of the test.
    bool changed = false;
    auto heardChange = bus->subscribe(Response::PASSWORD_UPDATE_RESPONSE, [&](platform::Event&) { changed = true; });
    submit(AccountFormEvent::RESET_PASSWORD_FORM_SUBMISSION,
           {{"password", "First-pw1"}, {"newPassword", "Second-pw2"}, {"newPasswordConfirm", "Second-pw2"}});
    waitFor([&] { return changed; });
    // The local record has to follow the change on the server; with the old password left in it,
    // the auto-login after the restart would be refused.
    EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(account->customer()->cryptedPassword),
              std::optional<std::string>("Second-pw2"));

    // The next start: the stored customer with its stored password, logged in again.
    account->setCustomer(nullptr);
    account->setSessionId(std::nullopt);
    // This object can hold a remembered password too. It is cleared with the customer and the
    // session, so the restart has only the database to go by.
    injector.get<mobile::module::account::TransientAccountData>()->clear();
    startUp();
    ASSERT_TRUE(account->customer());
    EXPECT_EQ(account->customer()->id, registered->id);
    send<AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
    loggedInAs(email);
    secrets.push_back(*account->sessionId());

    // Guards the loop below, which would pass without checking a thing if no line had been
    // recorded.
    EXPECT_FALSE(Log::lines().empty()) << "the history was recorded";
    for (const auto& line : Log::lines())
        for (const auto& secret : secrets) EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    Log::setMinimumLevel(std::nullopt);

    platform::orm::SqliteDatabase db;
    ASSERT_TRUE(db.open(tmp / "brisola_database_cache.db", nullptr));
    std::vector<platform::orm::Row> rows;
    ASSERT_TRUE(db.run("SELECT cryptedPassword FROM Customer", {}, &rows, nullptr));
    // The rows are searched without regard to the customer they belong to, so the empty records
    // are covered as well.
    for (auto& row : rows) {
        const std::string column = row["cryptedPassword"].toString();
        for (const auto& secret : secrets) EXPECT_EQ(column.find(secret), std::string::npos) << column;
    }
}

}  // namespace
