/*
 * Logs the customer out in asynchronous stages: memory is cleared, the social services are
 * deauthenticated, image folders are deleted one after another, and finish() then strips the
 * record and asks for an empty customer. LogoutCommand stays detained through these stages, and
 * its callbacks run only while it lives. The wait panel it opens is closed by PostLogoutCommand,
 * which finish() maps to the cart's read-back.
 */
#include "mobile/module/account/LogoutCommands.h"

#include "common/util/io/FileUtil.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionSupport.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using model::events::SocialAsyncEvent;

void LogoutCommand::execute() {
    if (auto alerts = injector().tryGet<ui::dialogues::CommunicationProxy>()) alerts->wait("loggingYouOut");
    // Released only in finish(), after the social services and the folder deletions have answered.
    detain();
    if (auto cart = injector().tryGet<model::ShoppingCart>()) cart->clear();
    injector().get<model::GuestAccount>()->clear();
    injector().get<TransientAccountData>()->clear();
    clearUploadQueues(injector());
    // The next customer on the device sees none of these albums nor this selection.
    auto sources = injector().get<model::transient::SourceManager>();
    sources->unloadSource(model::transient::SourceManager::ONLINE);
    sources->clearSelection();
    auto done = platform::whileAlive(lifetime_.tracker(), std::function<void(bool)>([this](bool) {
        // Without an asset resolver the list stays empty and the logout goes directly to finish().
        if (auto assets = injector().tryGet<util::AssetResolver>()) folders_ = assets->getUserDirectories();
        deleteNextFolder();
    }));
    dispatch<SocialAsyncEvent>(SocialAsyncEvent::DEAUTHENTICATE_ALL, std::move(done));
}

// Works through the list from its end, one deletion at a time: with A, B and C it deletes C, then
// B, then A, and the call that finds the list empty finishes the logout.
void LogoutCommand::deleteNextFolder() {
    if (folders_.empty()) {
        finish();
        return;
    }
    auto folder = folders_.back();
    folders_.pop_back();
    // Each deletion is followed by the next whatever its outcome.
    common::util::io::FileUtil::deleteFile(
        folder, true,
        platform::whileAlive(lifetime_.tracker(), std::function<void(bool)>([this](bool) { deleteNextFolder(); })));
}

// The credentials are removed before the account is cleared, because the customer is reached
// through the account.
void LogoutCommand::finish() {
    release();
    auto account = injector().get<model::Account>();
    // No credential that would allow an auto-login stays with the record,
    // whatever state the social services were in.
    if (auto customer = account->customer()) {
        // Determined before the fields are emptied; a record that held no credentials isn't
        // written again.
        const bool hadCredentials = !customer->cryptedPassword.empty() || !customer->facebookAccessToken.empty() ||
                                    !customer->dropboxAccessToken.empty() || !customer->instagramAccessToken.empty();
        customer->cryptedPassword.clear();
        for (const char* social : {"facebook", "dropbox", "instagram"}) customer->setSocialAccessToken(social, "");
        if (hadCredentials) injector().get<service::local::LocalPersistence>()->saveDomainObject(customer);
    }
    account->clear();
    using service::local::LocalPersistenceEvent;
    // A second logout before the cart came back waits for the same read-back.
    if (!commandMap().hasEventCommand<PostLogoutCommand, LocalPersistenceEvent>(
            LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED))
        commandMap().mapEvent<PostLogoutCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED,
                                                                        true);
    // Analytics may be unavailable, in which case API() gives null and the reset is skipped.
    if (auto* mixpanel = ane::analytics::Mixpanel::API()) mixpanel->resetIdentity();
    createEmptyCustomer();
}

// Last step of the logout, overridable so that a subclass can have the next customer created in
// another way.
void LogoutCommand::createEmptyCustomer() {
    dispatch<AccountActionEvent>(AccountActionEvent::EMPTY_CUSTOMER_CREATION_REQUIRED);
}

void PostLogoutCommand::execute() {
    if (auto alerts = injector().tryGet<ui::dialogues::CommunicationProxy>()) alerts->clearWait();
    if (auto nav = injector().tryGet<navigation::NavManager>()) nav->setCurrentProcess("HomeProcess", false, true);
}

void ClearUserPromotionCommand::execute() {
    // Changes the customer in memory only; with no current customer there is nothing to reset.
    if (auto customer = injector().get<model::Account>()->customer()) customer->resetPromotions();
}

}  // namespace mobile::module::account
