/*
 * Checks the guest setup timer and the account's rules for login status, preferences, addresses
 * and required fields, using a virtual clock and a real event bus. The Session fixture maps the
 * bus, a fake connection and a Stock singleton into an injector, from which each test builds its
 * own Account or GuestAccount. Events of the subscribed types land in one list as type@time, and
 * take() hands that list over and empties it, so a check covers just what came since the previous
 * take().
 */
#include "mobile/model/Account.h"

#include <gtest/gtest.h>

#include "mobile/model/GuestAccount.h"
#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Clock.h"

namespace {

using mobile::model::Account;
using mobile::model::ConnectionStatus;
using mobile::model::GuestAccount;
using mobile::model::Stock;
using mobile::model::events::AccountEvent;
using mobile::model::events::GuestEvent;
namespace domain = mobile::model::domain;
using Lines = std::vector<std::string>;

struct FakeConnection : ConnectionStatus {
    bool online = true;
    bool hasConnection() const override { return online; }
    // Dispatches even if the value stays the same, so a test can announce a change while still
    // offline and see that the listener asks hasConnection() instead of acting on the event alone.
    void change(bool now) {
        // Set before the dispatch, because a listener that calls hasConnection() while handling
        // the event must see the new state.
        online = now;
        dispatch(CONNECTION_STATUS_CHANGED);
    }
};

// Counts the rows written.
struct CountingStore : platform::orm::RecordStore {
    int updates = 0;
    void updateRecord(const std::shared_ptr<platform::orm::Record>&) override { ++updates; }
};

struct Session : ::testing::Test {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    platform::Injector injector;
    Lines events;
    // Declared last and so destroyed first, before the events list and the bus that the handlers
    // depend on.
    std::vector<platform::Subscription> subs;

    Session() {
        injector.mapValue(bus);
        // Passed as the base pointer so that it is mapped as ConnectionStatus and not as
        // FakeConnection.
        injector.mapValue(std::shared_ptr<ConnectionStatus>(connection));
        injector.mapSingleton<Stock>();
        for (const char* type : {AccountEvent::LOGIN_STATUS_UPDATED, AccountEvent::ACCOUNT_ADDRESSES_POPULATED,
                                 AccountEvent::ORDERS_POPULATED, AccountEvent::ACCOUNT_ADDRESS_ADDED,
                                 GuestEvent::GUEST_SESSION_REQUIRED, GuestEvent::GUEST_ADDRESS_UPDATED}) {
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) {
                events.push_back(e.type() + "@" + std::to_string(static_cast<long>(platform::Clock::current().now())));
            }));
        }
    }
    Lines take() { return std::exchange(events, {}); }
    static domain::CustomerPtr customer(int32_t id, std::string password = "") {
        auto c = std::make_shared<domain::Customer>();
        c->id = id;
        c->cryptedPassword = std::move(password);
        return c;
    }
};

// The second schedule at 10000 does not restart the wait: 10000 + 19999 = 29999 is still silent,
// and one more millisecond brings the event at 30000. The further minute shows that it does not
// repeat.
TEST_F(Session, GuestSetupWithAConnectionComesOnce30SecondsAfterTheFirstSchedule) {
    GuestAccount guest(injector);
    guest.scheduleSetup();
    platform::FrameLoop::main().advance(10000);
    guest.scheduleSetup();
    platform::FrameLoop::main().advance(19999);
    EXPECT_TRUE(take().empty());
    platform::FrameLoop::main().advance(1);
    platform::FrameLoop::main().advance(60000);
    EXPECT_EQ(take(), (Lines{"guestSessionRequired@30000"}));
    EXPECT_FALSE(guest.isSetupScheduled());
}

// The 30 seconds run out offline, which leaves the setup due. A change event that finds no
// connection keeps it waiting, the first that finds one releases it at once, and the next has
// nothing left to release. The stamp is 40000 because connection changes do not move the clock.
TEST_F(Session, GuestSetupWithoutAConnectionWaitsForOneThatFindsIt) {
    connection->online = false;
    GuestAccount guest(injector);
    guest.scheduleSetup();
    platform::FrameLoop::main().advance(40000);
    connection->change(false);
    EXPECT_TRUE(take().empty());
    connection->change(true);
    connection->change(true);
    EXPECT_EQ(take(), (Lines{"guestSessionRequired@40000"}));
}

TEST_F(Session, LoggingInCancelsTheWaitingSetupAndNothingReschedulesIt) {
    GuestAccount guest(injector);
    guest.scheduleSetup();
    guest.setIsLoggingIn(true);
    // Going back to false does not restore the cancelled setup, so the minute that follows brings
    // no guestSessionRequired.
    guest.setIsLoggingIn(false);
    platform::FrameLoop::main().advance(60000);
    connection->online = false;
    guest.scheduleSetup();
    // Comes between a new schedule and the reconnection, which then releases nothing. The one
    // event expected is the guestAddressUpdated of clear() itself.
    guest.clear();
    connection->change(true);
    EXPECT_EQ(take(), (Lines{"guestAddressUpdated@60000"}));
}

// Going from no session to "s1" and from "s2" to none are the two flips. Replacing "s1" with "s2"
// and clearing an already empty id leave the status as it was, so four calls give two events.
TEST_F(Session, LoginStatusIsAnnouncedOnlyWhenItFlips) {
    Account account(injector);
    account.setSessionId("s1");
    account.setSessionId("s2");
    account.setSessionId(std::nullopt);
    account.setSessionId(std::nullopt);
    EXPECT_EQ(take(), (Lines{"loginStatusUpdated@0", "loginStatusUpdated@0"}));
}

TEST_F(Session, PreferencesAreMadeWithTheirDefaultsAndDroppedForAnotherCustomer) {
    Account account(injector);
    account.setCustomer(customer(7));
    const auto paused = account.getCustomerPreference("orderUploadManuallyPaused");
    EXPECT_EQ(paused->preferenceValue, "false");
    EXPECT_EQ(paused->customerId, 7);
    // Compares pointers: the second request must return the same record, not an equal new one.
    EXPECT_EQ(account.getCustomerPreference("orderUploadManuallyPaused"), paused);
    EXPECT_EQ(account.getCustomerPreference("somethingElse")->preferenceValue, "");
    account.setCustomer(nullptr);
    account.setCustomer(customer(7));
    EXPECT_EQ(account.getCustomerPreference("orderUploadManuallyPaused"), paused);  // null in between keeps them
    // A different id drops the cached records, so the same name now gives a new object.
    account.setCustomer(customer(8));
    EXPECT_NE(account.getCustomerPreference("orderUploadManuallyPaused"), paused);
}

TEST_F(Session, ClearEmptiesAndStoresAnAutoLoginPasswordOnly) {
    auto store = std::make_shared<CountingStore>();
    Account account(injector);
    auto withPassword = customer(3, "secret");
    withPassword->attachTo(store);
    account.setCustomer(withPassword);
    account.setSessionId("s");
    // Discards the event caused by setSessionId, leaving only those of clear() for the check
    // below.
    take();
    account.clear();
    EXPECT_EQ(withPassword->cryptedPassword, "");
    EXPECT_EQ(store->updates, 1);
    EXPECT_EQ(take(), (Lines{"accountAddressesPopulated@0", "loginStatusUpdated@0"}));
    // No password and no session id this time, so clear() neither writes the record, leaving the
    // count at 1, nor announces a login change.
    auto without = customer(4);
    without->attachTo(store);
    account.setCustomer(without);
    account.clear();
    EXPECT_EQ(store->updates, 1);
    EXPECT_EQ(take(), (Lines{"accountAddressesPopulated@0"}));
    EXPECT_EQ(account.customer(), nullptr);
}

TEST_F(Session, RequiredFieldsFollowTheRegistrationFormsMandatoryTextFields) {
    Account account(injector);
    auto settings = std::make_shared<domain::GeneralSettings>();
    settings->registrationDataCapture =
        R"([{"field_name":"ACCEPT_MARKETING","is_mandatory":1},{"field_name":"PHONE","is_mandatory":0}])";
    injector.get<Stock>()->setGeneralSettings(settings);
    auto c = customer(1);
    account.setCustomer(c);
    EXPECT_FALSE(account.isCustomerRequiredFieldsEmpty());  // the integer field is never looked at
    // Works on a copy, so the settings object handed over earlier keeps its own registration text.
    settings = std::make_shared<domain::GeneralSettings>(*settings);
    settings->registrationDataCapture = R"([{"field_name":"PHONE","is_mandatory":"1"}])";
    injector.get<Stock>()->setGeneralSettings(settings);
    EXPECT_TRUE(account.isCustomerRequiredFieldsEmpty());
    c->phoneNumber = "0400";
    EXPECT_FALSE(account.isCustomerRequiredFieldsEmpty());
    // The phone number is emptied again together with the guest flag, which shows that a guest is
    // exempt from the mandatory PHONE field.
    c->phoneNumber = "";
    c->isGuest = true;
    EXPECT_FALSE(account.isCustomerRequiredFieldsEmpty());
}

TEST_F(Session, OtherBillingAddressesStopBeingBilling) {
    Account account(injector);
    auto a = std::make_shared<mobile::model::transient::Address>(1);
    auto b = std::make_shared<mobile::model::transient::Address>(2);
    a->isBilling = false;
    b->isBilling = true;
    account.addAddress(a);
    account.addAddress(b);
    // Address 1 does not become billing here: the call takes the flag away from the others and
    // leaves the named one as it is. That is why address 2 keeps its flag when it is named below.
    account.updateBillingAddress(1);
    EXPECT_FALSE(a->isBilling);
    EXPECT_FALSE(b->isBilling);
    b->isBilling = true;
    account.updateBillingAddress(2);
    EXPECT_TRUE(b->isBilling);
    EXPECT_EQ(account.getAddressById(2), b);
    EXPECT_EQ(take(), (Lines{"accountAddressAdded@0", "accountAddressAdded@0"}));
}

}  // namespace
