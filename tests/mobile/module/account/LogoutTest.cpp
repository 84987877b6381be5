// The logout, and what the next start finds after it.
#include "mobile/module/account/LogoutCommands.h"

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/CustomerSessionCommands.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/local/LocalPersistenceEvent.h"

namespace {

using namespace account_test;
using mobile::module::account::AccountActionEvent;
using mobile::service::local::LocalPersistenceEvent;
using Strings = std::vector<std::string>;

// The social services' logout and the cart's read-back as their subsystems
// answer them: at once.
struct SocialLogout : platform::Command {
    static inline int asked = 0;
    void execute() override {
        ++asked;
        eventAs<mobile::model::events::SocialAsyncEvent>().complete(true);
    }
};
struct LogoutCartReadBack : platform::Command {
    void execute() override { dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED); }
};

class Logout : public SessionTest {
protected:
    void SetUp() override {
        commands.mapEvent<SocialLogout, mobile::model::events::SocialAsyncEvent>("deauthenticateAll");
        mobile::controller::startup::registerStep<LogoutCartReadBack, LocalPersistenceEvent>(
            injector, mobile::controller::startup::LOAD_CART_ITEM_STEP);
        mapModule();
        SocialLogout::asked = 0;
        ada = storeCustomer(7, "ada@example.com", 5000, "secret");
        ada->facebookLinked = true;
        ada->facebookAccessToken = "fb-token";
        ada->dropboxAccessToken = "db-token";
        store->saveDomainObject(ada);
        settle();
        account->setCustomer(ada);
        account->setSessionId("S-1");
        injector.get<mobile::module::account::TransientAccountData>()->rememberPassword("secret");
    }
    std::shared_ptr<domain::Customer> ada;
};

TEST_F(Logout, LeavesNoCredentialAnEmptyCurrentCustomerAndTheLoggedOutRecordStored) {
    send<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    EXPECT_EQ(SocialLogout::asked, 1);
    ASSERT_TRUE(account->customer());
    EXPECT_NE(account->customer()->id, ada->id);
    EXPECT_EQ(account->customer()->getRemoteId(), 0);
    EXPECT_FALSE(account->sessionId());
    EXPECT_TRUE(injector.get<mobile::module::account::TransientAccountData>()->rememberedCryptedPassword().empty());
    auto records = stored<domain::Customer>();
    ASSERT_EQ(records.size(), 2u) << "the logged-out customer's record stays";
    EXPECT_EQ(records[0]->emailAddress, "ada@example.com");
    EXPECT_TRUE(records[0]->cryptedPassword.empty());
    EXPECT_TRUE(records[0]->facebookAccessToken.empty());
    EXPECT_TRUE(records[0]->dropboxAccessToken.empty());
    EXPECT_EQ(events, (Strings{"emptyCustomerCreationRequired", "customerCreated", "localAlbumsRetrieved"}));
}

TEST_F(Logout, AfterALogoutTheNextStartDoesNotRestoreTheCustomer) {
    send<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    auto empty = account->customer();
    account->setCustomer(nullptr);
    events.clear();
    commands.execute<mobile::module::account::SetupCustomerCommand,
                     mobile::controller::startup::events::StartupEvent>();
    settle();
    ASSERT_TRUE(account->customer());
    EXPECT_EQ(account->customer()->id, empty->id) << "the stored empty customer, not the logged-out one";
    EXPECT_EQ(events.front(), "emptyCustomerCreationRequired");
}

}  // namespace
