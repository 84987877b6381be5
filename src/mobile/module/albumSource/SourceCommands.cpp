/*
 * Commands that load, authorise and refresh album sources and cancel a social login, each working
 * on the source named by its event. Work that must wait detains the command, and its callbacks
 * check a life tracker so that late results are dropped once the command has ended. Each of the
 * three longer commands funnels its outcomes into one closing method, complete() or finish(),
 * which expires the tracker, answers the event and releases the command. The source's state is
 * shared with the rest of the program and decides whether a request starts any work.
 */
#include "mobile/module/albumSource/SourceCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/ane/com/nimbra/ClearCookies.h"
#include "mobile/controller/data/media/DeviceAlbumEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/social/SocialAsyncEvent.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/social/SocialService.h"
#include "mobile/module/social/SocialWebViewProvider.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::albumSource {

using common::util::logging::Log;
using controller::data::media::DeviceAlbumEvent;
using model::transient::sources::SourceIDs;
using ui::dialogues::CommunicationProxy;
using ui::dialogues::PromptOption;
using ui::dialogues::PromptOptionPtr;
using AlbumList = std::shared_ptr<std::vector<model::domain::AlbumPtr>>;

namespace {
constexpr const char* REVIVE_TAG = "SourceReviveRequestCommand";
constexpr const char* REFRESH_TAG = "SourceAlbumsRefreshCommand";
}  // namespace

// --- shared -----------------------------------------------------------------

SourceEvent& SourceCommand::sourceEvent() const { return eventAs<SourceEvent>(); }

std::shared_ptr<SourceManager> SourceCommand::manager() const { return injector().get<SourceManager>(); }

AlbumSourcePtr SourceCommand::source() const { return manager()->getAlbumSource(sourceEvent().sourceId); }

// Social services are looked up by source id, so a null result covers both an id that is not
// social and a service that is not registered.
std::shared_ptr<social::SocialService> SourceCommand::socialService(const std::string& sourceId) const {
    if (!SourceIDs::isSocialID(sourceId)) return nullptr;
    return injector().tryGet<social::SocialService>(sourceId);
}

// The completion callback is optional; an event sent without one is simply not answered.
void SourceCommand::answer(bool success) const {
    if (const auto& done = sourceEvent().onComplete()) done(success);
}

// --- revive -----------------------------------------------------------------

void SourceReviveRequestCommand::execute() {
    auto src = source();
    if (!src) {
        answer(false);
        return;
    }
    Log::d("execute(source=" + src->id() + ", state=" + src->state() + ")", REVIVE_TAG);
    if (src->state() == AlbumSource::STATE_LOADING) return;
    if (src->state() == AlbumSource::STATE_LOADED) {
        answer(true);
        return;
    }
    detain();
    // The wrapper ties the callback to this command's life: complete() expires it, so a second or
    // late result does nothing.
    auto done = platform::whileAlive(life_.tracker(), std::function<void(bool)>([this](bool ok) { complete(ok); }));
    const std::string id = src->id();
    if (SourceIDs::isDeviceID(id)) {
        // Set before the dispatch, since the handler may answer at once and complete() only turns
        // a source that is loading into one in error.
        src->setState(AlbumSource::STATE_LOADING);
        dispatch<DeviceAlbumEvent>(id == SourceIDs::DEVICE_ALL ? DeviceAlbumEvent::ALL_PHOTOS_REQUIRED
                                                               : DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED,
                                   done);
    } else if (id == SourceIDs::ONLINE) {
        auto account = injector().tryGet<model::Account>();
        // A possible automatic login is enough here, whereas the authorise command insists on a
        // customer who is already signed in.
        if (account && (account->isLoggedIn() || account->isAutoLoginPossible())) {
            src->setState(AlbumSource::STATE_LOADING);
            dispatch<model::events::AccountActionAsyncEvent>(model::events::AccountActionAsyncEvent::LOAD_ONLINE_ALBUMS,
                                                             done);
        } else {
            complete(false);
        }
    } else if (SourceIDs::isSocialID(id)) {
        reviveSocial(src);
    } else {
        complete(false);
    }
}

void SourceReviveRequestCommand::reviveSocial(const AlbumSourcePtr& src) {
    auto account = injector().tryGet<model::Account>();
    auto customer = account ? account->customer() : nullptr;
    auto service = socialService(src->id());
    // Reviving needs a customer, a service and a stored token. Failing here leaves the state as it
    // was, because loading has not been set yet: an available source stays available and can still
    // go through authorisation.
    if (!customer || !service || customer->getSocialAccessToken(src->id()).empty()) {
        complete(false);
        return;
    }
    src->setState(AlbumSource::STATE_LOADING);
    auto tracker = life_.tracker();
    // The service holds the completion while it is under way: the completion
    // holds the service weakly (the injector owns it).
    service->revive([this, tracker, src, stored = std::weak_ptr(service), customer](bool revived) {
        if (tracker.expired()) return;
        auto live = stored.lock();
        if (!revived) {
            // A token that could not be revived is emptied, so the next attempt stops at the check
            // above instead of asking the service again. A customer that has been persisted is
            // updated with the change as well.
            customer->setSocialAccessToken(src->id(), "");
            if (customer->hasBeenPersisted()) customer->update();
            complete(false);
            return;
        }
        if (!live) {
            complete(false);
            return;
        }
        live->loadAlbums([this, tracker, src](AlbumList albums) {
            if (tracker.expired()) return;
            // The albums are put in place before complete() marks the source loaded. A null list
            // means the load failed, while an empty one still counts as success.
            if (albums) src->setAlbumsListSource(*albums, true);
            complete(albums != nullptr);
        });
    });
}

void SourceReviveRequestCommand::complete(bool success) {
    auto src = source();
    release();
    life_.expire();
    if (src) {
        // Only a load in progress becomes an error; a source refused before loading keeps its
        // state. The next line likewise skips a source that is already loaded, so its state is not
        // set twice.
        if (!success && src->state() == AlbumSource::STATE_LOADING) src->setState(AlbumSource::STATE_LOADING_ERROR);
        if (success && src->state() != AlbumSource::STATE_LOADED) src->setState(AlbumSource::STATE_LOADED);
    }
    answer(success);
}

// --- authorise --------------------------------------------------------------

void SourceAuthRequestCommand::execute() {
    source_ = source();
    if (!source_) {
        answer(false);
        return;
    }
    const std::string state = source_->state();
    auto account = injector().tryGet<model::Account>();
    // The account's albums need a signed-in customer whatever the source's
    // state (a failed load before signing in leaves it in error).
    const bool signIn = source_->id() == SourceIDs::ONLINE && state != AlbumSource::STATE_LOADED &&
                        state != AlbumSource::STATE_LOADING && !(account && account->isLoggedIn());
    // Without a sign-in, only a non-device source that is unavailable or available needs
    // authorising; anything else is answered with success at once. For example, the online source
    // in error goes to the login flow when nobody is signed in, but returns true here when the
    // customer is.
    if (!signIn &&
        (source_->isDevice() || (state != AlbumSource::STATE_UNAVAILABLE && state != AlbumSource::STATE_AVAILABLE))) {
        answer(true);
        return;
    }
    detain();
    if (signIn) {
        // The delegate pointer handed over below shares no ownership: it is built on an empty
        // shared pointer, so it neither keeps the command alive nor deletes it. Detaining the
        // command is what keeps it valid while the flow runs.
        auto nav = injector().tryGet<navigation::NavManager>();
        if (!nav) {
            finish(false);
            return;
        }
        // The flow holds its delegate; the command stays detained meanwhile.
        nav->presentProcess("LoginProcess",
                            std::shared_ptr<navigation::INavProcessDelegate>(
                                std::shared_ptr<void>(), static_cast<navigation::INavProcessDelegate*>(this)));
        return;
    }
    // The wait panel stays up through the connection check and the social login; loggedIn() or
    // finish() takes it down.
    if (auto proxy = injector().tryGet<CommunicationProxy>()) proxy->wait("pleaseWait", std::string());
    auto monitor = injector().tryGet<service::remote::ConnectionMonitor>();
    auto tracker = life_.tracker();
    // With no monitor registered the connection is taken to be there, and the login itself has to
    // show otherwise.
    if (!monitor) {
        connected(true);
        return;
    }
    monitor->checkConnection([this, tracker](bool ok) {
        if (!tracker.expired()) connected(ok);
    });
}

void SourceAuthRequestCommand::processFinished(navigation::NavProcess&) {
    // finish() expires the life, so a further report from the flow after the result is ignored.
    if (life_.alive()) finish(true);
}

void SourceAuthRequestCommand::processCancelled(navigation::NavProcess&) {
    if (life_.alive()) finish(false);
}

void SourceAuthRequestCommand::connected(bool isConnected) {
    auto proxy = injector().tryGet<CommunicationProxy>();
    if (!isConnected) {
        // Unavailable is one of the two states that execute() lets through, so the user can try
        // again later. The command ends only when the message reports back, or at once if there is
        // nothing to show it with.
        source_->setState(AlbumSource::STATE_UNAVAILABLE);
        auto tracker = life_.tracker();
        if (!proxy) {
            finish(false);
            return;
        }
        proxy->show("webAuthConnectionFailed", std::nullopt, std::nullopt, [this, tracker] {
            if (!tracker.expired()) finish(false);
        });
        return;
    }
    // Reached when the customer is already signed in, so a working connection is all that was left
    // to establish.
    if (source_->id() == SourceIDs::ONLINE) {
        finish(true);
        return;
    }
    socialLogin();
}

void SourceAuthRequestCommand::socialLogin() {
    try {
        // Clears cookies left from an earlier web session before the new login. This is optional
        // preparation: where it is unsupported or throws, the login goes on.
        if (ane::com::nimbra::ClearCookies::isSupported()) ane::com::nimbra::ClearCookies::clearAll();
    } catch (const std::exception&) {
    }
    service_ = socialService(source_->id());
    if (!service_) {
        finish(false);
        return;
    }
    auto account = injector().tryGet<model::Account>();
    // Read before the login, so that loggedIn() can tell whether the user has changed and a
    // declined change can put the old id back.
    if (auto customer = account ? account->customer() : nullptr)
        previousUserId_ = customer->getSocialUserId(source_->id());
    if (auto web = injector().tryGet<social::SocialWebViewProvider>()) web->setActiveSource(source_->id());
    auto tracker = life_.tracker();
    service_->login([this, tracker](bool ok) {
        if (!tracker.expired()) loggedIn(ok);
    });
}

void SourceAuthRequestCommand::loggedIn(bool success) {
    if (auto proxy = injector().tryGet<CommunicationProxy>()) proxy->clearWait();
    if (!success) {
        finish(false);
        return;
    }
    // A first login or the same user again needs no question. With previous id "42" and new id
    // "77", the cart decides: items using this source lead to the prompt, an empty or absent cart
    // does not.
    if (previousUserId_.empty() || previousUserId_ == service_->userId()) {
        finish(true);
        return;
    }
    auto cart = injector().tryGet<model::ShoppingCart>();
    const int affected = cart ? static_cast<int>(cart->getItemsUsingSource(source_->id()).size()) : 0;
    if (affected == 0) {
        finish(true);
        return;
    }
    askAboutOtherAccount(affected);
}

void SourceAuthRequestCommand::askAboutOtherAccount(int affected) {
    auto proxy = injector().tryGet<CommunicationProxy>();
    if (!proxy) {
        finish(false);
        return;
    }
    // The count picks the texts: 1 gives "existingSocialImageMsg" and "existingSocialImageTitle",
    // 3 gives "existingSocialImagesMsg" and "existingSocialImagesTitle".
    const std::string stem = std::string("existingSocialImage") + (affected > 1 ? "s" : "");
    ::ui::localization::LocaleParams params{::ui::localization::LocaleParam(source_),
                                            ::ui::localization::LocaleParam(std::to_string(affected))};
    auto tracker = life_.tracker();
    proxy->ask(stem + "Msg", stem + "Title",
               [this, tracker](const PromptOptionPtr& option) {
                   if (tracker.expired()) return;
                   // Removing keeps the new user and requests removal of each cart item that uses
                   // this source. Any other choice falls through to undoing the login.
                   if (option == PromptOption::REMOVE) {
                       auto cart = injector().tryGet<model::ShoppingCart>();
                       for (const auto& item : cart->getItemsUsingSource(source_->id()))
                           dispatch<model::events::CartRequestEvent>(
                               model::events::CartRequestEvent::CART_ITEM_REMOVAL_REQUEST, item);
                       finish(true);
                       return;
                   }
                   auto account = injector().tryGet<model::Account>();
                   if (auto customer = account ? account->customer() : nullptr) {
                       // The former user id goes back to the customer and the source is
                       // deauthenticated, so the cart's items stay and the request is answered as
                       // failed.
                       customer->setSocialUserId(source_->id(), previousUserId_);
                       if (customer->hasBeenPersisted()) customer->update();
                   }
                   dispatch<social::SocialAsyncEvent>(social::SocialAsyncEvent::DEAUTHENTICATE_SOCIAL,
                                                             source_->id());
                   finish(false);
               },
               {PromptOption::CANCEL, PromptOption::REMOVE}, params, params);
}

void SourceAuthRequestCommand::finish(bool result) {
    // Once a social service is in use, an open web view has to be dismissed first, and its
    // callback enters finish() again with the same result. The life is expired only on the second
    // pass; doing it sooner would make that callback drop the result.
    if (service_) {
        auto web = injector().tryGet<social::SocialWebViewProvider>();
        if (web && !web->isDismissed()) {
            auto tracker = life_.tracker();
            web->dismiss([this, tracker, result] {
                if (!tracker.expired()) finish(result);
            });
            return;
        }
    }
    if (auto proxy = injector().tryGet<CommunicationProxy>()) proxy->clearWait();
    life_.expire();
    // Only a successful authorisation resets the connection monitor's timer.
    if (result)
        if (auto monitor = injector().tryGet<service::remote::ConnectionMonitor>()) monitor->resetTimer();
    answer(result);
    release();
}

// --- refresh ----------------------------------------------------------------

void SourceAlbumsRefreshCommand::execute() {
    source_ = source();
    Log::d("execute(): " + sourceEvent().sourceId, REFRESH_TAG);
    // Only a loaded source can be refreshed. Setting it to loading below also makes a second
    // refresh request fail here while the first is under way.
    if (!source_ || source_->state() != AlbumSource::STATE_LOADED) {
        answer(false);
        return;
    }
    source_->setState(AlbumSource::STATE_LOADING);
    detain();
    auto tracker = life_.tracker();
    const std::string id = source_->id();
    if (SourceIDs::isDeviceID(id)) {
        dispatch<DeviceAlbumEvent>(id == SourceIDs::DEVICE_ALL ? DeviceAlbumEvent::ALL_PHOTOS_REQUIRED
                                                               : DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED,
                                   [this, tracker](bool ok) {
                                       if (!tracker.expired()) complete(ok, nullptr);
                                   });
    } else if (id == SourceIDs::ONLINE) {
        using service::local::LocalPersistenceEvent;
        using service::events::AccountServiceResponseEvent;
        // Both subscriptions are made before the service is called, so an answer arriving during
        // the call is not missed. Success is taken from the refreshed local albums; the service
        // response matters only when it is an error.
        refreshed_ = eventDispatcher().subscribe(LocalPersistenceEvent::LOCAL_ALBUMS_REFRESHED, [this](platform::Event& e) {
            // The list exists even when the event carries no data, so complete() sees an empty
            // refresh as a success.
            auto albums = std::make_shared<std::vector<model::domain::AlbumPtr>>();
            if (auto* p = dynamic_cast<LocalPersistenceEvent*>(&e); p && p->data)
                for (const auto& r : *p->data)
                    if (auto a = std::dynamic_pointer_cast<model::domain::Album>(r)) albums->push_back(a);
            complete(true, albums);
        });
        response_ = eventDispatcher().subscribe(AccountServiceResponseEvent::REFRESH_ALBUMS_RESPONSE,
                                                [this](platform::Event& e) {
                                                    auto* r = dynamic_cast<AccountServiceResponseEvent*>(&e);
                                                    if (r && r->isErrorResponse()) complete(false, nullptr);
                                                });
        if (auto service = injector().tryGet<service::remote::AccountService>()) service->refreshAlbums();
        else complete(false, nullptr);
    } else if (auto service = socialService(id)) {
        service->loadAlbums([this, tracker](AlbumList albums) {
            if (!tracker.expired()) complete(albums != nullptr, albums);
        });
    } else {
        complete(false, nullptr);
    }
}

void SourceAlbumsRefreshCommand::complete(bool success, AlbumList albums) {
    life_.expire();
    refreshed_.cancel();
    response_.cancel();
    // A failed refresh also returns to loaded, unlike a failed revive, because the albums from the
    // earlier load are still there.
    if (source_->state() == AlbumSource::STATE_LOADING) source_->setState(AlbumSource::STATE_LOADED);
    const std::string id = source_->id();
    // Online albums are not set on the source here; the image loader is told to update instead.
    // Social albums are handed to the source directly.
    if (id == SourceIDs::ONLINE && albums)
        if (auto loader = injector().tryGet<service::media::AlbumImageLoader>()) loader->updateAfterAlbumsRefresh();
    if (SourceIDs::isSocialID(id) && albums) source_->setAlbumsListSource(*albums, true);
    // Device refreshes pass no list, so their flag is the answer. For the others the list decides:
    // an empty one answers true, a null one false.
    answer(SourceIDs::isDeviceID(id) ? success : albums != nullptr);
    release();
}

// --- cancel -----------------------------------------------------------------

void SourceAuthCancelCommand::execute() {
    // An id without a social service is ignored, and this command does not answer the event
    // itself.
    if (auto service = socialService(sourceEvent().sourceId)) service->cancelAuth();
}

}  // namespace mobile::module::albumSource
