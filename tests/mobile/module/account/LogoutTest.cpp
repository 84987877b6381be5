// The logout, and what the next start finds after it.
#include "mobile/module/account/LogoutCommands.h"

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/albumSource/SourceManager.h"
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
        // The photo sources' registry, as the program maps it, with the customer's online albums.
        sources = std::make_shared<mobile::module::albumSource::SourceManager>(injector);
        injector.mapValue(sources);
        injector.mapValue<mobile::model::transient::SourceManager>(sources);
        online = std::make_shared<mobile::model::transient::sources::AlbumSource>(
            mobile::model::transient::SourceManager::ONLINE, "onlineAlbums", true, false, false,
            mobile::model::transient::sources::AlbumSourceIcon{});
        sources->addAlbumSource(online);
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
    std::shared_ptr<mobile::module::albumSource::SourceManager> sources;
    std::shared_ptr<mobile::model::transient::sources::AlbumSource> online;
};

// The next customer on the device is shown neither the online albums nor
// the album chosen before.
TEST_F(Logout, UnloadsTheOnlineAlbumsAndLeavesNothingSelected) {
    auto album = std::make_shared<domain::Album>(41);
    online->setAlbumsListSource({album}, true);
    ASSERT_EQ(online->state(), mobile::model::transient::sources::AlbumSource::STATE_LOADED);
    sources->setSelectedSource(online);
    sources->setSelectedAlbum(album);
    send<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    EXPECT_EQ(online->albumCount(), 0);
    EXPECT_EQ(online->state(), mobile::model::transient::sources::AlbumSource::STATE_AVAILABLE);
    EXPECT_EQ(sources->selectedSource(), nullptr);
    EXPECT_EQ(sources->selectedAlbum(), nullptr);
}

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
