// The session models first: their headers name the foundation library's
// `util` from inside `mobile`, which another `mobile::util` seen before hides.
#include "mobile/controller/startup/AccountSessionAccounts.h"

#include <gtest/gtest.h>

#include "demo/ServiceFixture.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/SessionRestorer.h"
#include "platform/framework/Injector.h"

using namespace platform;
using namespace demo_tests;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::remote::AccountServiceImpl;
using mobile::controller::startup::AccountSessionAccounts;
using mobile::service::remote::SessionRestorer;

namespace {

// Reports a connection at all times, so the models under test never see themselves offline.
struct Online : mobile::model::ConnectionStatus {
    bool hasConnection() const override { return true; }
};

// The session models, the account service and the restorer against the demo.
class SessionRestoreTest : public DemoServiceTest {
protected:
    // Builds from the bottom up: the injector's mappings come before the models that are
    // constructed from it, and each later object takes references to earlier ones. The restorer
    // comes last, and its initialise call must precede the first service call of a test.
    void SetUp() override {
        DemoServiceTest::SetUp();
        injector.mapValue(std::make_shared<EventDispatcher>());
        // Converted to the interface pointer first, so the injector is handed a ConnectionStatus
        // and not an Online.
        injector.mapValue(std::shared_ptr<mobile::model::ConnectionStatus>(std::make_shared<Online>()));
        injector.mapSingleton<mobile::model::Stock>();
        model = std::make_unique<mobile::model::Account>(injector);
        guest = std::make_unique<mobile::model::GuestAccount>(injector);
        // The guest's calls carry the guest's session.
        service = std::make_unique<AccountServiceImpl>(
            AccountServiceImpl::Dependencies{bus, *connection, properties, *guest, analytics, "7093"});
        // Refers to both models and the service, so all three have to outlive it.
        accounts = std::make_unique<AccountSessionAccounts>(*model, *guest, *service,
                                                            AccountSessionAccounts::Neighbours{});
        restorer = std::make_unique<SessionRestorer>(bus, *accounts);
        restorer->initialise();
    }
    // Releases in the reverse order of SetUp, so no object is left holding a reference to a
    // destroyed one; the base class drops the connection last because the service refers to it.
    void TearDown() override {
        restorer.reset();
        accounts.reset();
        service.reset();
        guest.reset();
        model.reset();
        DemoServiceTest::TearDown();
    }

    // Declared before the models, so it is also destroyed after them.
    Injector injector;
    std::unique_ptr<mobile::model::Account> model;
    std::unique_ptr<mobile::model::GuestAccount> guest;
    std::unique_ptr<AccountServiceImpl> service;
    std::unique_ptr<AccountSessionAccounts> accounts;
    std::unique_ptr<SessionRestorer> restorer;
};

}  // namespace

TEST_F(SessionRestoreTest, AGuestCallThatMeetsAnExpiredSessionRunsAgainAfterASilentGuestLogin) {
    // Registers the guest with "7093", the same text the service was given in SetUp, so that the
    // silent login can succeed.
    call("addCustomerRecord",
         {kUserGroup, 1, Value::object({{"EMAIL", "guest-r@demo.invalid"}, {"PASS_WORD", "7093"}})});
    guest->setGuest(std::make_shared<mobile::model::domain::Customer>(0, "guest-r@demo.invalid"));
    // A session id this test made up, which the backend answers as expired.
    guest->setSessionId("expired-guest-session");
    listen({AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE, AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE});

    // Both calls go out before the loop turns, so both carry the old session and both have to be
    // run again after the login.
    service->loadAddresses();
    service->createAlbum("Kept");
    auto addresses = next(AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE);
    ASSERT_FALSE(addresses->fault()) << addresses->fault()->description();
    EXPECT_EQ(addresses->result().size(), 0u);
    ASSERT_TRUE(guest->sessionId());
    EXPECT_NE(*guest->sessionId(), "expired-guest-session");
    // The first argument of the repeated call is the new session, which shows that the stored
    // arguments were updated and not just sent again.
    EXPECT_EQ(addresses->requestArguments()[0], Value(*guest->sessionId()));
    EXPECT_FALSE(next(AccountServiceResponseEvent::CREATE_ALBUM_RESPONSE)->fault());
    // Neither of the two calls may be left waiting once its answer has been heard.
    EXPECT_EQ(restorer->pendingCount(), 0u);
}

TEST_F(SessionRestoreTest, AGuestWhoseLoginFailsGivesTheCallUpAndSchedulesANewGuest) {
    // Nobody registered this address, so the silent login is refused and the call can't be
    // repeated.
    guest->setGuest(std::make_shared<mobile::model::domain::Customer>(0, "never-registered@demo.invalid"));
    guest->setSessionId("expired-guest-session");
    listen({AccountServiceResponseEvent::GET_ORDERS_RESPONSE});
    service->loadOrders();
    auto orders = next(AccountServiceResponseEvent::GET_ORDERS_RESPONSE);
    ASSERT_TRUE(orders->fault());
    // The caller hears the session timeout that stopped its own call, not the failure of the login
    // behind it.
    EXPECT_EQ(orders->fault()->error(), mobile::service::remote::ResponseError::SESSION_TIMEOUT());
    // The dead session is dropped and a new guest is scheduled, so later calls don't go on using
    // it.
    EXPECT_FALSE(guest->sessionId());
    EXPECT_TRUE(guest->isSetupScheduled());
}
