/*
 * Wires the social module together and runs its requests. The mapping command fills the injector
 * and ties events to commands; the set-up command later initialises each service and registers it
 * as an album source and as an account. The remaining commands sign out of one source or of all,
 * and check before an order goes on that the sources of the cart's photos still accept their
 * tokens. Those that wait for an answer detain themselves, bind their callbacks to life_ and
 * release themselves before telling the caller.
 */
#include "mobile/module/social/SocialCommands.h"

#include <filesystem>
#include <memory>

#include "common/util/logging/Log.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/model/events/SocialEvent.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/social/DateAlbumSocialServices.h"
#include "mobile/module/social/FacebookServiceImpl.h"
#include "mobile/module/social/LoginWebView.h"
#include "mobile/module/social/ShareImage.h"
#include "mobile/module/social/SocialAccounts.h"
#include "mobile/module/social/SocialHosts.h"
#include "mobile/module/social/SocialService.h"
#include "mobile/module/social/SocialWebViewProvider.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::social {

using common::util::logging::Log;
using model::events::SocialAsyncEvent;
using model::transient::sources::SourceIDs;
using ui::dialogues::CommunicationProxy;
using ui::dialogues::PromptOption;
using ui::dialogues::PromptOptionPtr;

namespace {

constexpr const char* kSocialCommandsTag = "SocialModule";

// This order is also the order in which the services are logged out and the cart's sources are
// checked.
const std::vector<std::string>& socialSources() {
    static const std::vector<std::string> ids{SourceIDs::FACEBOOK, SourceIDs::INSTAGRAM, SourceIDs::DROPBOX};
    return ids;
}

void deleteDownloadedImages(platform::Injector& injector, const std::string& sourceId) {
    auto assets = injector.tryGet<util::AssetResolver>();
    if (!assets) return;
    std::error_code error;
    // The error_code form reports a failure instead of throwing, so a file that cannot be deleted
    // does not stop the sign-out. A directory that does not exist is no error.
    std::filesystem::remove_all(assets->getDirForStoringAlbumSource(sourceId), error);
    if (error) Log::w("could not delete the " + sourceId + " photos: " + error.message(), kSocialCommandsTag);
}

const PromptOptionPtr& loginOption() {
    // One shared instance, because ask() recognises the answer by comparing pointers; a second
    // option made from the same key would not match.
    static const PromptOptionPtr option = PromptOption::make("login");
    return option;
}

}  // namespace

// --- mapping and set-up --------------------------------------------------------------

void DoSocialMappingCommand::execute() {
    auto& in = injector();
    // The hasMapping() checks let hosts and services mapped earlier stand. The mappings from the
    // web view provider onwards have no such check.
    if (!in.hasMapping<SocialHosts>())
        in.mapValue(std::make_shared<SocialHosts>(SocialHosts::fromApplicationConfig()));
    if (!in.hasMapping<SocialService>(SourceIDs::FACEBOOK)) {
        in.mapSingleton<FacebookServiceImpl>();
        // The three aliases lead to the one FacebookServiceImpl singleton, so the album source,
        // sharing and single sign-on work on the same sign-in.
        in.mapAlias<SocialService, FacebookServiceImpl>({}, SourceIDs::FACEBOOK);
        in.mapAlias<SocialSharingService, FacebookServiceImpl>();
        in.mapAlias<service::remote::SocialService, FacebookServiceImpl>({}, service::remote::FACEBOOK_SERVICE);
    }
    if (!in.hasMapping<SocialService>(SourceIDs::INSTAGRAM))
        in.mapSingletonOf<SocialService, InstagramServiceImpl>(SourceIDs::INSTAGRAM);
    if (!in.hasMapping<SocialService>(SourceIDs::DROPBOX))
        in.mapSingletonOf<SocialService, DropboxServiceImpl>(SourceIDs::DROPBOX);
    in.mapSingletonOf<SocialWebViewProvider, SocialWebViewProviderImpl>();
    in.mapSingleton<SocialAccounts>();
    // Mapped as a class and not as a singleton, because a controller serves only one dialogue.
    in.mapClass<ShareImageViewController>();
    in.mapAlias<service::remote::SocialAccounts, SocialAccounts>();
    auto& commands = commandMap();
    commands.mapEvent<SocialDeauthAllRequestCommand, SocialAsyncEvent>(SocialAsyncEvent::DEAUTHENTICATE_ALL);
    commands.mapEvent<SocialDeauthSocialRequestCommand, SocialAsyncEvent>(SocialAsyncEvent::DEAUTHENTICATE_SOCIAL);
    commands.mapEvent<CheckCartAuthCommand, SocialAsyncEvent>(SocialAsyncEvent::CHECK_CART_AUTH);
    commands.mapEvent<ShareAlbumImageCommand, model::events::SocialEvent>(model::events::SocialEvent::SHARE_ALBUM_IMAGE);
    commands.mapEvent<SocialSetupCommand, controller::startup::events::StartupEvent>(
        controller::startup::events::StartupEvent::FINALISE_STARTUP_REQUESTED, true);
}

void SocialSetupCommand::execute() {
    struct Row {
        const char* id;
        const char* name;
        const char* label;
        const char* icon;
    };
    static const Row rows[] = {
        {SourceIDs::FACEBOOK, "Facebook", "facebookAccountSettings", "facebookIcon"},
        {SourceIDs::INSTAGRAM, "Instagram", "instagramAccountSettings", "instagramIcon"},
        {SourceIDs::DROPBOX, "Dropbox", "dropboxAccountSettings", "dropboxIcon"},
    };
    auto& in = injector();
    auto web = in.tryGet<SocialWebViewProvider>();
    auto manager = in.tryGet<albumSource::SourceManager>();
    auto accounts = in.tryGet<SocialAccounts>();
    for (const auto& row : rows) {
        auto service = in.tryGet<SocialService>(row.id);
        // A source without a mapped service gets neither an album source nor an account.
        if (!service) continue;
        // Comes before the registrations, so that registerAccount() copies the state the service
        // has after init(). Without a provider the service is given a null web view.
        service->init(web ? web->webView() : nullptr);
        // An album source already known under this id is kept as it is.
        if (manager && !manager->getAlbumSource(row.id))
            manager->addAlbumSource(std::make_shared<albumSource::AlbumSource>(
                                        row.id, row.name, false, false, true,
                                        model::transient::sources::AlbumSourceIcon{row.icon, true}),
                                    service);
        if (accounts) accounts->registerAccount(service, row.label, row.icon);
    }
}

// --- deauthentication ----------------------------------------------------------------

void SocialDeauthSocialRequestCommand::execute() {
    auto& event = eventAs<SocialAsyncEvent>();
    // The photos go first, even when no service is mapped for the id; that case then counts as a
    // completed sign-out.
    deleteDownloadedImages(injector(), event.socialId);
    auto service = injector().tryGet<SocialService>(event.socialId);
    if (!service) {
        event.complete(true);
        return;
    }
    detain();
    auto done = event.onComplete();
    // The caller hears the answer even when the command is gone meanwhile.
    service->logout([this, alive = life_.tracker(), done](bool success) {
        if (!alive.expired()) release();
        if (done) done(success);
    });
}

void SocialDeauthAllRequestCommand::execute() {
    detain();
    auto monitor = injector().tryGet<service::remote::ConnectionMonitor>();
    if (monitor)
        monitor->checkConnection(life_.bound([this](bool connected) { run(connected); }));
    else
        run(true);
}

void SocialDeauthAllRequestCommand::run(bool connected) {
    std::vector<std::shared_ptr<SocialService>> active;
    for (const auto& id : socialSources()) {
        auto service = injector().tryGet<SocialService>(id);
        if (service && service->isActive()) active.push_back(service);
        // Photos are deleted for inactive sources too; only the logout is limited to active ones.
        deleteDownloadedImages(injector(), id);
    }
    if (!connected) {
        // Offline the logouts are started without a callback and not waited for, so the caller may
        // hear the end before they have finished.
        for (const auto& service : active) service->logout();
        end();
        return;
    }
    // One count for this loop, so that logouts answering at once cannot end it early.
    waiting_ = static_cast<int>(active.size()) + 1;
    // The logout's result is not looked at: a failed one counts as answered too, so it cannot hold
    // up the end.
    auto answered = life_.bound([this](bool) {
        if (--waiting_ == 0) end();
    });
    for (const auto& service : active) service->logout(answered);
    // Gives back the extra count. With two active services waiting_ starts at 3: if both have
    // answered inside the loop it is 1 here and this call ends the command; if neither has, it
    // falls to 2 and the second answer ends it. With no active service it goes from 1 to 0 at
    // once.
    answered(true);
}

void SocialDeauthAllRequestCommand::end() {
    if (ended_) return;
    ended_ = true;
    // Copied before release(), after which the command and its event may be gone.
    auto done = eventAs<SocialAsyncEvent>().onComplete();
    release();
    if (done) done(true);
}

// --- the cart's token check ----------------------------------------------------------------

void CheckCartAuthCommand::execute() {
    auto cart = injector().tryGet<model::ShoppingCart>();
    // Only sources with photos in the cart are checked; without a cart there are none and the
    // answer is true.
    for (const auto& id : socialSources())
        if (cart && !cart->getItemsUsingSource(id).empty()) sources_.push_back(id);
    if (sources_.empty()) {
        eventAs<SocialAsyncEvent>().complete(true);
        return;
    }
    detain();
    auto proxy = injector().tryGet<CommunicationProxy>();
    if (proxy) proxy->wait("checkingImages");
    auto monitor = injector().tryGet<service::remote::ConnectionMonitor>();
    auto go = life_.bound([this, proxy](bool connected) {
        if (connected) {
            checkFrom(0);
            return;
        }
        // Tokens cannot be checked offline, so the answer is false rather than a guess.
        if (proxy) proxy->show("socialConnectionRequiredMsg", std::string("socialConnectionRequiredTitle"));
        end(false);
    });
    if (monitor)
        monitor->checkConnection(go);
    else
        go(true);
}

// Walks through sources_ one at a time: the outcome for one index starts the next, so there is
// never more than one question or login under way. With two sources the indexes run 0, 1, 2, and 2
// ends the check.
void CheckCartAuthCommand::checkFrom(size_t index) {
    if (ended_) return;
    if (index >= sources_.size()) {
        // Once the user has chosen to remove photos the answer is false, even when the other
        // sources have passed.
        end(!removed_);
        return;
    }
    const std::string& id = sources_[index];
    auto service = injector().tryGet<SocialService>(id);
    // A login would not help where the source cannot be connected, so the question then offers
    // CANCEL in its place.
    if (!service || !service->allowSourceConnectivity()) {
        ask(index, false);
        return;
    }
    auto account = injector().tryGet<model::Account>();
    auto customer = account ? account->customer() : nullptr;
    // Noted before any logout, because relogin() compares the user of the new sign-in with this
    // one. It is empty when there is no customer.
    notedUserId_ = customer ? customer->getSocialUserId(id) : std::string();
    service->validateToken(life_.bound([this, index](bool valid) {
        if (valid)
            checkFrom(index + 1);
        else
            ask(index, true);
    }));
}

void CheckCartAuthCommand::ask(size_t index, bool offerLogin) {
    const std::string& id = sources_[index];
    auto proxy = injector().tryGet<CommunicationProxy>();
    auto cart = injector().tryGet<model::ShoppingCart>();
    auto manager = injector().tryGet<albumSource::SourceManager>();
    if (!proxy || !cart) {
        end(false);
        return;
    }
    const auto items = cart->getItemsUsingSource(id);
    // Without a known album source the plain id takes its place in the text.
    auto source = manager ? manager->getAlbumSource(id) : nullptr;
    ::ui::localization::LocaleParam sourceParam =
        source ? ::ui::localization::LocaleParam(source) : ::ui::localization::LocaleParam(id);
    // Three photos give "tokenRequiredSocialImagesMsg" with the parameters 3 and the source; a
    // single one gives "tokenRequiredSocialImageMsg" with the source alone. The count has to come
    // first in the list.
    const bool many = items.size() > 1;
    const std::string stem = many ? "tokenRequiredSocialImages" : "tokenRequiredSocialImage";
    ::ui::localization::LocaleParams params;
    if (many) params.push_back(::ui::localization::LocaleParam(static_cast<int>(items.size())));
    params.push_back(sourceParam);
    std::vector<PromptOptionPtr> options{PromptOption::REMOVE, offerLogin ? loginOption() : PromptOption::CANCEL};
    proxy->ask(
        stem + "Msg", stem + "Title",
        life_.bound([this, index, offerLogin](const PromptOptionPtr& option) {
            if (ended_) return;
            if (option == PromptOption::REMOVE) {
                // The cart is asked again, since its items may have changed while the question was
                // open.
                auto cart = injector().tryGet<model::ShoppingCart>();
                if (cart)
                    for (const auto& item : cart->getItemsUsingSource(sources_[index]))
                        dispatch<model::events::CartRequestEvent>(
                            model::events::CartRequestEvent::CART_ITEM_REMOVAL_REQUEST, item);
                removed_ = true;
                if (auto proxy = injector().tryGet<CommunicationProxy>()) proxy->wait("checkingImages");
                checkFrom(index + 1);
                return;
            }
            if (offerLogin && option == loginOption()) {
                relogin(index);
                return;
            }
            // Any other answer, CANCEL included, ends the whole check, and the sources after this
            // one are not looked at.
            end(false);
        }),
        options, params, params);
}

void CheckCartAuthCommand::relogin(size_t index) {
    const std::string id = sources_[index];
    auto service = injector().tryGet<SocialService>(id);
    auto manager = injector().tryGet<albumSource::SourceManager>();
    if (!service || !manager) {
        end(false);
        return;
    }
    // The refused token is forgotten first, so that the login below is a real one.
    // The service holds the completion while it is under way, and the manager
    // the service: the completion holds the manager weakly.
    service->logout(life_.bound([this, index, id, held = std::weak_ptr(manager)](bool) {
        // The logout's own result is not used; only a manager that has gone stops the login from
        // being tried.
        auto live = held.lock();
        if (!live) {
            end(false);
            return;
        }
        live->requestAuth(id, life_.bound([this, index, id](bool success) {
            if (ended_) return;
            auto account = injector().tryGet<model::Account>();
            auto customer = account ? account->customer() : nullptr;
            const std::string now = customer ? customer->getSocialUserId(id) : std::string();
            // The login must bring back the same user: with "17" noted, signing in as "17" goes on
            // to the next source and signing in as "42" ends with false. With nothing noted, any
            // successful login passes.
            if (success && (notedUserId_.empty() || now == notedUserId_))
                checkFrom(index + 1);
            else
                end(false);
        }));
    }));
}

void CheckCartAuthCommand::end(bool result) {
    // Several paths lead here, and only the first one reports, so the completion runs at most
    // once.
    if (ended_) return;
    ended_ = true;
    if (auto proxy = injector().tryGet<CommunicationProxy>()) proxy->clearWait();
    // The completion is copied out and called last: release() may end the command, and nothing
    // after it touches a member.
    auto done = eventAs<SocialAsyncEvent>().onComplete();
    if (isDetained()) release();
    if (done) done(result);
}

}  // namespace mobile::module::social
