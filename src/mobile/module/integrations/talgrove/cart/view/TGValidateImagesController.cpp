/*
 * Leads the cart through a chain of asynchronous checks (session, uploads, albums, online photos)
 * before the inherited gate may continue the flow. A step that succeeds starts the next one, and
 * awaiting_ names the answer the chain is waiting for, so that the event handlers can drop what
 * does not fit. pass_ marks the current run: callbacks carry its tracker, and replacing or
 * resetting it cuts off those of an earlier run.
 */
#include "mobile/module/integrations/talgrove/cart/view/TGValidateImagesController.h"

#include <algorithm>
#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "platform/framework/Injector.h"

namespace mobile::module::integrations::talgrove {

using controller::navDef::SourceManager;
using model::events::CheckImagesEvent;
using service::events::AccountServiceResponseEvent;

namespace {
constexpr const char* INFORMATION = "information";

// An album remote id as the online source names its albums.
std::string albumIdText(double remoteId) {
    // A whole id is written without decimals: 42.0 gives "42", where to_string on the double would
    // give "42.000000". NaN and infinity must not reach the integer cast, which is undefined for
    // them.
    if (std::isfinite(remoteId) && std::floor(remoteId) == remoteId)
        return std::to_string(static_cast<long long>(remoteId));
    return std::to_string(remoteId);
}
}  // namespace

TGValidateImagesController::TGValidateImagesController(platform::Injector& injector)
    : TGCartControllerImpl(injector),
      guests_(injector.tryGet<model::GuestAccount>()),
      sources_(injector.tryGet<SourceManager>()),
      albumLoader_(injector.tryGet<service::media::AlbumImageLoader>()),
      uploads_(injector.tryGet<service::media::ImageUploadService>()),
      events_(injector.get<platform::EventDispatcher>()) {}

TGValidateImagesController::~TGValidateImagesController() = default;

std::weak_ptr<void> TGValidateImagesController::pass() const {
    // An empty weak_ptr reports itself as expired, so without a running pass the callbacks that
    // test it do nothing.
    return pass_ ? pass_->tracker() : std::weak_ptr<void>();
}

void TGValidateImagesController::enableController() {
    // The checks can hand a result to the flow before startChecks returns, for example when
    // uploads are pending, so the inherited screen is set up first.
    TGCartControllerImpl::enableController();
    startChecks();
}

void TGValidateImagesController::disableController() {
    stopListening();
    // Also silences work that has no subscription to drop, such as an album photo still loading.
    pass_.reset();
    awaiting_ = Awaiting::Nothing;
    TGCartControllerImpl::disableController();
}

void TGValidateImagesController::stopListening() {
    listening_.clear();
    sourceState_.disconnect();
    // Zero means that no timer is set, so the id is zeroed as it is read.
    if (settle_) platform::FrameLoop::main().clearTimer(std::exchange(settle_, 0));
}

void TGValidateImagesController::startChecks() {
    // Ends the previous Lifetime first; the subscriptions below must be made with a tracker of the
    // new one.
    pass_.emplace();
    stopListening();
    awaiting_ = Awaiting::Nothing;
    // One subscription serves both the device and the online check; awaiting_ tells their answers
    // apart.
    listening_.push_back(events_->subscribe(
        CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH, [this](platform::Event& e) { onImagesChecked(e); }, 0, pass()));
    checkSession();
}

// A fresh pass like startChecks, but without the session step. awaiting_ needs no reset here,
// because checkPendingUploads(true) sets it whether or not uploads are pending.
void TGValidateImagesController::checkAgainAfterUploads() {
    if (!isEnabled()) return;
    pass_.emplace();
    stopListening();
    listening_.push_back(events_->subscribe(
        CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH, [this](platform::Event& e) { onImagesChecked(e); }, 0, pass()));
    checkPendingUploads(true);
}

// --- 1. the session ------------------------------------------------------------------

void TGValidateImagesController::checkSession() {
    if ((account && account->isLoggedIn()) || (guests_ && guests_->isLoggedIn())) return checkPendingUploads(true);
    awaiting_ = Awaiting::Guest;
    if (commProxy) commProxy->wait("pleaseWait", std::nullopt);
    listening_.push_back(events_->subscribe(
        GUEST_SESSION_CREATED,
        [this](platform::Event&) {
            // A repeated event, or one after a failed registration, is dropped, so one pass starts
            // the timer once.
            if (awaiting_ != Awaiting::Guest) return;
            awaiting_ = Awaiting::Nothing;
            if (commProxy) commProxy->clearWait();
            // lifetime: pass() is the tracker of this check pass
    settle_ = platform::FrameLoop::main().setTimeout(GUEST_SESSION_SETTLE_MS, pass(), [this] {
                // The timer has fired, so stopListening has nothing left to clear.
                settle_ = 0;
                checkPendingUploads(true);
            });
        },
        0, pass()));
    listening_.push_back(events_->subscribe(AccountServiceResponseEvent::GUEST_REGISTRATION_RESPONSE,
                                            [this](platform::Event& e) { onGuestRegistration(e); }, 0, pass()));
    // Dispatched last: a session created during the dispatch must find the listeners in place and
    // awaiting_ set to Guest.
    events_->dispatchEvent(std::make_shared<model::events::GuestEvent>(model::events::GuestEvent::GUEST_SESSION_REQUIRED));
}

void TGValidateImagesController::onGuestRegistration(platform::Event& event) {
    auto* response = dynamic_cast<AccountServiceResponseEvent*>(&event);
    // A successful response is passed over, since GUEST_SESSION_CREATED is what moves the chain
    // on.
    if (awaiting_ != Awaiting::Guest || !response || !response->isErrorResponse()) return;
    awaiting_ = Awaiting::Nothing;
    if (commProxy) commProxy->clearWait();
    handToFlow(navigation::NavData(std::string(RESULT_ERROR)));
}

// --- 2. pending uploads ------------------------------------------------------------------

void TGValidateImagesController::checkPendingUploads(bool withServerCheck) {
    // A missing upload service or queue counts as nothing pending.
    auto queue = uploads_ ? uploads_->getUploadQueue(ORDER_QUEUE) : std::nullopt;
    if (queue && !queue->empty()) {
        awaiting_ = Awaiting::Nothing;
        return handToFlow(navigation::NavData(std::string(RESULT_UPLOADS_PENDING)));
    }
    // The device check's answer comes back here with false; asking the server again would repeat
    // the check and its answer without end.
    if (!withServerCheck) return checkAlbums();
    // Set before the dispatch, because onImagesChecked drops an answer that awaiting_ does not
    // expect, even one given during the dispatch.
    awaiting_ = Awaiting::DeviceCheck;
    events_->dispatchEvent(std::make_shared<CheckImagesEvent>(CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST, "device"));
}

// The server checks' answers: the device check's leads back to step 2, the
// online check's alone runs the gate.
void TGValidateImagesController::onImagesChecked(platform::Event& event) {
    auto* answer = dynamic_cast<CheckImagesEvent*>(&event);
    if (!answer) return;
    // State and source must both match: a late device answer during the online check starts
    // nothing.
    const bool device = awaiting_ == Awaiting::DeviceCheck && answer->source == "device";
    const bool online = awaiting_ == Awaiting::OnlineCheck && answer->source == "online";
    if (!device && !online) return;
    // Cleared before acting, so that a repeated answer is dropped.
    awaiting_ = Awaiting::Nothing;
    const bool missing = !answer->missingImages.empty();
    // Removed before the chain goes on, so that checkAlbums works on the cart without these
    // photos.
    if (missing && cart) cart->removeMissingImages(answer->missingImages);
    if (device) {
        if (!missing) return checkPendingUploads(false);
        // The check goes on once the customer has read the message (the
        // uploads screen it may lead to is an alert of its own).
        std::weak_ptr<void> tracker = pass();
        showMessage("cartMissingImages", INFORMATION, "ok", [this, tracker] {
            if (!tracker.expired()) checkPendingUploads(false);
        });
        return;
    }
    // The run ends here without a follow-up; the check-out button can start a new one.
    if (missing) return showMessage("cartMissingImages", INFORMATION, "ok");
    awaiting_ = Awaiting::Gate;
    navigateForward();
}

// --- 3. and 4. the albums of personalised items ---------------------------------------------

void TGValidateImagesController::checkAlbums() {
    // An earlier run that stopped midway may have left albums in the list.
    albums_.clear();
    if (cart)
        for (const auto& item : cart->validCartItems()) {
            if (!std::dynamic_pointer_cast<model::transient::CartItemFairy>(item)) continue;
            for (const auto& image : item->getUsedImagesBySource("device")) {
                if (!image) continue;
                auto id = albumIdText(image->albumRemoteId);
                // Each album is listed once, in the order met: photos with the ids 7, 7 and 9 give
                // 7, 9.
                if (std::find(albums_.begin(), albums_.end(), id) == albums_.end()) albums_.push_back(id);
            }
        }
    if (albums_.empty()) return checkOnlineImages();
    awaiting_ = Awaiting::Albums;
    if (commProxy) commProxy->wait("loadingAlbums", std::nullopt);
    makeSourceReady([this](bool ready) {
        if (!ready) return failAlbums();
        loadNextAlbum();
    });
}

// Answers at once when the outcome is known, otherwise when a refresh, a load already running or a
// revival ends. Without an online source the answer is false, which leads to failAlbums.
void TGValidateImagesController::makeSourceReady(std::function<void(bool ready)> onReady) {
    onlineSource_ = sources_ ? sources_->onlineAlbumType() : nullptr;
    if (!onlineSource_) return onReady(false);
    auto tracker = pass();
    auto guardedReady = [tracker, onReady](bool ready) {
        if (!tracker.expired()) onReady(ready);
    };
    const auto state = sources_->state(*onlineSource_);
    if (state == SourceManager::LOADED) {
        if (!sources_->refreshRequired(*onlineSource_)) return onReady(true);
        sources_->refreshSource(onlineSource_, [this, guardedReady, tracker](bool) {
            if (tracker.expired()) return;
            // The state read after the refresh decides, not the flag the callback receives.
            guardedReady(onlineSource_ && sources_->state(*onlineSource_) == SourceManager::LOADED);
        });
        return;
    }
    if (state == SourceManager::LOADING) {
        // A revival asked for a loading source answers nothing: the end of
        // that load is the answer.
        sourceState_ = sources_->stateChanged().connect(tracker, [this, guardedReady](model::transient::AlbumSource* s) {
            // Changes of other sources are ignored, and so is a report that this one is still
            // loading.
            if (!onlineSource_ || s != onlineSource_.get()) return;
            const auto now = sources_->state(*onlineSource_);
            if (now == SourceManager::LOADING) return;
            // One answer is enough: a later change of state must not start the album loading a
            // second time.
            sourceState_.disconnect();
            guardedReady(now == SourceManager::LOADED);
        });
        return;
    }
    sources_->requestRevive(onlineSource_, guardedReady);
}

// Uses albums_ as a queue: the front album is removed when its photo arrives, then the method runs
// again until the list is empty.
void TGValidateImagesController::loadNextAlbum() {
    if (albums_.empty()) return checkOnlineImages();
    auto album = onlineSource_ ? onlineSource_->findAlbum(albums_.front()) : nullptr;
    if (!album || !albumLoader_) return failAlbums();
    // The index counts from zero: 120 images ask for index 119, and a count of zero or less asks
    // for index 0.
    const int32_t count = album->getImageCount();
    std::weak_ptr<void> tracker = pass();
    albumLoader_->loadAlbumImageAt(
        album, count > 0 ? count - 1 : 0,
        service::media::IAsyncAlbumImageSource::callback(
            [this, tracker](const model::domain::AlbumPtr&, int32_t, const model::domain::AlbumImagePtr& image) {
                // The tracker is tested before any member is read, since the answer may come after
                // the step has gone.
                if (tracker.expired() || awaiting_ != Awaiting::Albums) return;
                if (!image) return failAlbums();
                if (!albums_.empty()) albums_.erase(albums_.begin());
                loadNextAlbum();
            }));
}

void TGValidateImagesController::failAlbums() {
    // Makes album answers that still arrive drop out; closing the message below starts nothing
    // either.
    awaiting_ = Awaiting::Nothing;
    common::util::logging::Log::w("The albums of the cart's photos could not be loaded: error " +
                                      std::to_string(service::stock::translator::OrderValidationError::MISSING_REQUIRED_ALBUMS),
                                  "TGValidateImagesController");
    if (commProxy) commProxy->clearWait();
    showMessage("problemCreatingOrderTryLater", INFORMATION, "close", {},
                {service::stock::translator::OrderValidationError::MISSING_REQUIRED_ALBUMS});
}

// --- 5. the online photos -----------------------------------------------------------------

void TGValidateImagesController::checkOnlineImages() {
    // Only checkAlbums puts up this wait, so awaiting_ has to be read before it is overwritten
    // below.
    if (awaiting_ == Awaiting::Albums && commProxy) commProxy->clearWait();
    awaiting_ = Awaiting::OnlineCheck;
    events_->dispatchEvent(std::make_shared<CheckImagesEvent>(CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST, "online"));
}

// --- the gate and the button ----------------------------------------------------------------

void TGValidateImagesController::navigateForward() {
    // Calls made before the online check has passed do nothing. If the inherited gate stops, say
    // at unavailable items, awaiting_ stays at Gate and a later call tries the gate again.
    if (awaiting_ != Awaiting::Gate) return;
    TGCartControllerImpl::navigateForward();
}

void TGValidateImagesController::gatePassed() {
    if (awaiting_ != Awaiting::Gate) return;
    // Reset before the flow continues, so that reaching this point twice in one pass continues it
    // once.
    awaiting_ = Awaiting::Nothing;
    TGCartControllerImpl::gatePassed();
}

void TGValidateImagesController::onCheckOutClicked(::ui::controls::BaseControl*) {
    if (loginRequired()) return handToFlow(navigation::NavData(std::string(RESULT_LOGIN_REQUIRED)));
    // The nullopt picks the plain option style. Confirming starts a new pass, which also ends one
    // still under way.
    if (cart && !cart->validCartItems().empty()) return askToProceed(std::nullopt, [this] { startChecks(); });
    startChecks();
}

}  // namespace mobile::module::integrations::talgrove
