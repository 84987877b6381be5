// The customer's services in the composed context: every binding resolves,
// once per context, and the session restorer is wired to the connection.
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"

#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/ServiceBindings.h"
#include "mobile/service/remote/PromotionService.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/OrderService.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "mobile/service/remote/SessionRestorer.h"
#include "mobile/controller/startup/RecordedNavigation.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/service/stock/translator/CartItemTranslator.h"

namespace mobile_test {
namespace {

namespace remote = mobile::service::remote;
using mobile::model::domain::Customer;
using mobile::service::events::SessionEvent;

// Every customer binding, looked up twice: one object per context.
template <class... T>
void expectOneEach(platform::Injector& in, std::vector<std::weak_ptr<void>>& made) {
    (
        [&] {
            // Each type runs its own lambda, so the strong reference in first is gone before the
            // next type is looked up. The list made keeps weak references only, so the caller can
            // tell later whether anything else still holds the object.
            auto first = in.get<T>();
            EXPECT_NE(first, nullptr) << typeid(T).name();
            EXPECT_EQ(first, in.get<T>()) << typeid(T).name();
            made.push_back(first);
        }(),
        ...);
}

// The services are resolved in a started context, then the software reset is requested, and each
// weak reference must have expired. A service that a leftover closure or a reference cycle still
// holds shows up by its index in made, which follows the order of the template arguments.
TEST_F(StartupFixture, EveryCustomerAndRetailerServiceResolvesOncePerContextAndGoesWithIt) {
    build();
    invoke();
    std::vector<std::weak_ptr<void>> made;
    expectOneEach<remote::AccountService, remote::OrderService, remote::PaymentService,
                  remote::PromotionService, remote::SessionRestorer,
                  remote::PushNotificationsService, mobile::model::GuestAccount, mobile::model::ConnectionStatus,
                  remote::GenericService, remote::StyleDownloader>(
        app->context()->injector(), made);
    dispatch<mobile::controller::software::events::ResetSoftwareEvent>(
        mobile::controller::software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    settle();
    // Extra turns after settle() allow for objects that are let go only in a later frame. Without
    // them a late release would look like a leak.
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i].expired()) << "binding " << i;
}

TEST_F(StartupFixture, TheGuestAccountHearsTheMonitorsConnectionChanges) {
    build();
    auto& in = app->context()->injector();
    // The status is resolved and subscribed to before the monitor dispatches, since a listener
    // added later would miss the event.
    auto status = in.get<mobile::model::ConnectionStatus>();
    int heard = 0;
    auto listening = status->subscribe(mobile::model::ConnectionStatus::CONNECTION_STATUS_CHANGED,
                                       [&](platform::Event&) { ++heard; });
    in.get<remote::ConnectionMonitorImpl>()->dispatch<mobile::service::events::ConnectionEvent>(
        mobile::service::events::ConnectionEvent::CONNECTION_STATUS_CHANGED, false);
    // Exactly one: none would mean that the monitor's event isn't passed on, two that it is passed
    // on twice.
    EXPECT_EQ(heard, 1);
    // Compared with the monitor's own answer and not with a fixed value, so the test holds whether
    // or not the machine is online.
    EXPECT_EQ(status->hasConnection(), in.get<remote::ConnectionMonitorImpl>()->hasConnection());
}

// One row of the rule's table. The guest field has three states: no value leaves the account
// empty, false puts a registered customer in it, true a guest.
struct RuleCase {
    const char* mode;
    std::optional<bool> guest;  // none: nobody in the account
    bool allowed;
};

// Changes of mode are stored, so the test keeps its own storage.
TEST_F(OwnStorageFixture, SessionsAreRestoredInTheStandardModeAndForKioskCustomersOnly) {
    build();
    invoke();
    auto& in = app->context()->injector();
    // The rule is fetched once and called after each change below, so it must read the mode and
    // the account when it is called. A rule that kept the values from its creation would fail on
    // some rows.
    auto rule = mobile::controller::startup::sessionRestorationRule(in);
    auto properties = in.get<mobile::service::local::ApplicationProperties>();
    auto account = in.get<mobile::model::Account>();
    const RuleCase cases[] = {
        {"mode_standard", std::nullopt, true},   {"mode_standard", true, true},
        {"mode_byod_kiosk", false, true},        {"mode_byod_kiosk", true, false},
        {"mode_byod_kiosk", std::nullopt, false},
    };
    for (const auto& c : cases) {
        properties->changeMode(c.mode, false);
        std::shared_ptr<Customer> customer;
        // This asks whether the optional holds a value, not whether that value is true. For the
        // row {"mode_byod_kiosk", false, true} the customer is created with isGuest false, and the
        // rule must allow the restoration.
        if (c.guest) {
            customer = std::make_shared<Customer>(7, "someone@demo.invalid");
            customer->isGuest = *c.guest;
        }
        // Set for the empty case too, where customer is null. Otherwise the last row would still
        // see the guest of the row before it; both expect false, so the mistake would go
        // unnoticed.
        account->setCustomer(customer);
        EXPECT_EQ(rule(), c.allowed) << c.mode << " guest=" << (c.guest ? (*c.guest ? "yes" : "no") : "nobody");
    }
}

// The project and order XML of the program's own translator follow the
// context: in the in-store mode photos are named as the kiosk holds them
// (else no kiosk order can be built), and the signed-in customer's social
// tokens go with social photos.
TEST_F(OwnStorageFixture, TheTranslatorWritesWithTheModeAndTheCustomerOfTheContext) {
    build();
    invoke();
    auto& in = app->context()->injector();
    // The context hands out the interface, while settings() is reached through the concrete
    // translator, hence the cast. A null result has to end the test here because the loop
    // dereferences it.
    auto translator =
        std::dynamic_pointer_cast<mobile::service::stock::translator::CartItemTranslator>(
            in.get<mobile::model::transient::ObjectTranslator>());
    ASSERT_TRUE(translator) << "the cart items' translator is the project XML writer";
    auto properties = in.get<mobile::service::local::ApplicationProperties>();
    auto account = in.get<mobile::model::Account>();
    for (const char* mode : {"mode_byod_kiosk", "mode_standard"}) {
        SCOPED_TRACE(mode);
        properties->changeMode(mode, false);
        // A new object per mode, and the check below compares pointers. A translator that
        // remembered the customer of the first round would fail in the second, though both have
        // the id 7.
        auto customer = std::make_shared<Customer>(7, std::string(mode) + "@demo.invalid");
        account->setCustomer(customer);
        // Read after both changes and from the same translator in each round, so the settings must
        // follow the context and not the moment the translator was made.
        const auto settings = translator->settings();
        EXPECT_EQ(settings.kioskMode, std::string(mode) == "mode_byod_kiosk");
        EXPECT_EQ(settings.customer, customer);
        EXPECT_EQ(settings.android, properties->platform() == util::system::Platform::ANDROID);
    }
}

// A backend call waiting for the restorer.
class WaitingCall : public remote::MethodCaller {
public:
    // The session id is the only parameter. The tests pass the same "expired" id that they put in
    // the account, so the call stands for one made in the session that timed out.
    explicit WaitingCall(std::string session) : parameters_(platform::Value::array({std::move(session)})) {}
    platform::Value parameters() const override { return parameters_; }
    // Marks the call as one that wants a new login when its session fails, which is the case these
    // tests are about.
    bool reloginOnFail() const override { return true; }
    // The two counters tell the outcomes apart: a rerun after a login, or the failure path when
    // the restorer gives up. A waiting call has both at zero.
    void callMethod() override { ++reruns; }
    void callFailMethod() override { ++givenUp; }
    int reruns = 0;
    int givenUp = 0;

private:
    platform::Value parameters_;
};

TEST_F(StartupFixture, WithoutALoginFlowACallThatNeedsALoginIsGivenUp) {
    build();
    invoke();
    auto& in = app->context()->injector();
    // A registered customer with neither a stored password nor Facebook: only a login could help.
    auto account = in.get<mobile::model::Account>();
    account->setCustomer(std::make_shared<Customer>(7, "someone@demo.invalid"));
    account->setSessionId("expired");
    auto call = std::make_shared<WaitingCall>("expired");
    dispatch<SessionEvent>(SessionEvent::SESSION_TIMED_OUT, call);
    // Checked without settle(), so the call must be given up while the event is being dispatched.
    EXPECT_EQ(call->givenUp, 1);
    EXPECT_EQ(call->reruns, 0);
    EXPECT_EQ(in.get<remote::SessionRestorer>()->pendingCount(), 0u);
    // The expired id must not stay in the account, where later calls could pick it up again.
    EXPECT_FALSE(account->sessionId());
}

// A call that needs a login, with navigation composed as the recorded one.
class RestorerWithNavigation : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        build();
        invoke();
        auto& in = app->context()->injector();
        nav = std::make_shared<RecordedNavigation>();
        // Mapped before the timeout is dispatched below, because the login is asked for in answer
        // to that event. Without it the call would be given up as in the test above.
        in.mapValue<mobile::controller::startup::StartupNavigation>(nav);
        account = in.get<mobile::model::Account>();
        account->setCustomer(std::make_shared<Customer>(7, "someone@demo.invalid"));
        account->setSessionId("expired");
        call = std::make_shared<WaitingCall>("expired");
        // The timeout is part of the set-up, so each test starts with the login presented and one
        // call waiting.
        dispatch<SessionEvent>(SessionEvent::SESSION_TIMED_OUT, call);
    }
    size_t pending() { return app->context()->injector().get<remote::SessionRestorer>()->pendingCount(); }
    std::shared_ptr<RecordedNavigation> nav;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<WaitingCall> call;
};

TEST_F(RestorerWithNavigation, TheRestorerPresentsTheLoginAndTheCallWaits) {
    EXPECT_EQ(nav->made, (std::vector<std::string>{"present LoginProcess"}));
    // The counters only ever go up, so a sum of zero means that neither outcome has happened.
    EXPECT_EQ(call->givenUp + call->reruns, 0);
    EXPECT_EQ(pending(), 1u);
}

TEST_F(RestorerWithNavigation, AFinishedLoginRunsTheWaitingCallAgain) {
    // The new id is in the account before the login reports its end, as the order of a real login
    // would have it, so the rerun finds a valid session.
    account->setSessionId("fresh");
    nav->finished();
    settle();
    EXPECT_EQ(call->reruns, 1);
    EXPECT_EQ(call->givenUp, 0);
    EXPECT_EQ(pending(), 0u);
}

TEST_F(RestorerWithNavigation, ACancelledLoginGivesTheWaitingCallUp) {
    nav->cancelled();
    settle();
    EXPECT_EQ(call->reruns, 0);
    EXPECT_EQ(call->givenUp, 1);
    // The call must also leave the queue, or a later login could still run a call whose failure
    // was already reported.
    EXPECT_EQ(pending(), 0u);
}

}  // namespace
}  // namespace mobile_test
