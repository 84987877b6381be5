/*
 * Shows one upload queue and steers it, with subclasses supplying the queue's name, its pause
 * preference and its texts. createContentView copies the queue into shown_, and enableController
 * reads the queue again, since uploads may finish between the two. hasUploads_ says whether there
 * is still something to follow; once it is false, the queue's completion and failure events are
 * ignored. Pause, resume and retry go out as UploadQueueRequestEvents, and the results return as
 * bus events that lead to handleCompletion or handleFailure. verifyConnection stands before the
 * resume request and holds it back while the network does not allow uploading.
 */
#include "mobile/module/upload/view/UploadStatusController.h"

#include <algorithm>

#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Account.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::upload {

using common::util::logging::Log;
using controller::navDef::events::UploadQueueRequestEvent;
using mobile::ui::controls::ButtonPtr;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using model::domain::CustomerPreference;
using model::transient::ImageUpload;
using model::transient::ImageUploadPtr;
using service::local::AppSettings;
using service::media::ImageUploadEvent;

namespace {
constexpr const char* kUploadStatusControllerTag = "UploadStatusController";
}

// The services fetched with tryGet may be null. Without the monitor, verifyConnection treats the
// network as usable; without the settings, the defaults of AppSettings apply.
UploadStatusController::UploadStatusController(platform::Injector& injector, std::string queueName, bool allowCancel,
                                               bool offerCheckout)
    : NavScreenController(injector),
      uploadService(injector.tryGet<service::media::ImageUploadService>()),
      queueName_(std::move(queueName)),
      allowCancel_(allowCancel),
      offerCheckout_(offerCheckout),
      monitor_(injector.tryGet<service::remote::ConnectionMonitor>()),
      settings_(injector.tryGet<AppSettings>()),
      imageAssistant_(injector.tryGet<ane::ImageAssistant>()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

// Covers a controller destroyed without onDispose; after a first cancel the timer id is 0, so a
// repeat does nothing.
UploadStatusController::~UploadStatusController() { cancelReconnectCheck(); }

// --- making -------------------------------------------------------------------------

::ui::view::ViewPtr UploadStatusController::createContentView() {
    dialogue_ = isNestedModeEnabled();
    content_ = dialogue_ ? inflater->inflate<UploadStatusContent>(mobile::ui::view::LayoutModifier::DIALOGUE)
                         : inflater->inflate<UploadStatusContent>();
    if (!content_) throw std::logic_error("The upload status screen's content UploadStatusContent cannot be inflated");
    // A reset scheduled after a queue failure is held back while the customer has this screen.
    // disableController resumes it, so the two calls must stay paired on the same queue name.
    if (uploadService) uploadService->pauseScheduledQueueReset(queueName_);
    setVisible(content_->checkoutButton, offerCheckout_);
    setVisible(content_->retryUploadsButton, false);
    adapter_->setConfig(mobile::ui::view::ListConfig(
        mobile::ui::view::ClassRegistry::shared().of<ImageUploadView>(), [this](mobile::ui::view::ItemView& row) {
            auto* cell = dynamic_cast<ImageUploadView*>(&row);
            if (!cell) return;
            cell->cancelAllowed = allowCancel_;
            if (allowCancel_ && cell->cancelButton && cell->cancelButton->clicked())
                cellClicks_.emplace_back(cell->cancelButton->clicked()->connect(
                    [this](::ui::controls::BaseControl* button) { onCancelUpload(button); }));
        }));
    auto uploads = queueUploads();
    if (!uploads.empty()) {
        hasUploads_ = true;
        pauseAllowed_ = pauseAllowed();
        // When pausing is not allowed, paused_ stays false whatever the preference says. Otherwise
        // a stored "true" would block verifyConnection with no button on the screen to undo it.
        if (pauseAllowed_) {
            paused_ = preferencePaused();
            showPauseLabel();
        } else {
            setVisible(content_->pauseUploadsButton, false);
        }
        shown_ = std::move(uploads);
        if (content_->uploadsMessage) content_->uploadsMessage->setLocale(uploadsMessageKey(dialogue_), {}, std::nullopt, true);
        fillGrid();
    } else {
        // hasUploads_ is still false here, so this shows the empty message without the completion
        // toast or onQueueComplete.
        handleCompletion();
    }
    if (content_->titleView) content_->titleView->setLocale(screenTitleKey());
    return content_;
}

// A missing service, an unknown queue and an empty queue all give an empty list, so callers need
// only test for emptiness.
std::vector<ImageUploadPtr> UploadStatusController::queueUploads() const {
    if (!uploadService) return {};
    return uploadService->getUploadQueue(queueName_).value_or(std::vector<ImageUploadPtr>{});
}

bool UploadStatusController::preferencePaused() const {
    return account && account->getCustomerPreference(pausePreferenceName())->preferenceValue == "true";
}

// Only the exact text "true" allows pausing; any other value or no value hides the button.
bool UploadStatusController::pauseAllowed() const {
    auto value = settings_ ? settings_->getSetting(AppSettings::UPLOAD_ALLOW_PAUSE)
                           : AppSettings::defaultOf(AppSettings::UPLOAD_ALLOW_PAUSE);
    return value == std::optional<std::string>("true");
}

// The label names what a tap will do, not the present state: a paused queue shows "resumeUpload".
void UploadStatusController::showPauseLabel() {
    if (content_ && content_->pauseUploadsButton) content_->pauseUploadsButton->setLabel(paused_ ? "resumeUpload" : "pauseUpload");
}

void UploadStatusController::setVisible(const ButtonPtr& button, bool visible) {
    if (button) button->setVisible(visible);
}

void UploadStatusController::fillGrid() {
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& upload : shown_) items->push_back(upload);
    adapter_->setItems(items);
}

// --- enabling -----------------------------------------------------------------------

void UploadStatusController::enableController() {
    if (hasUploads_) {
        // Connected although the button is hidden at first, because it appears when the customer
        // cancels the failure question.
        connect(content_->retryUploadsButton, [this] { onRetryClicked(); });
        // The queue is read afresh: if three uploads were copied when the screen was made and none
        // is left now, the completion event has already passed, so completion is handled here.
        if (queueUploads().empty()) {
            Log::i("Finished uploading queue before screen was enabled", kUploadStatusControllerTag);
            // The photos the screen was made for are all sent: their cells say so.
            if (content_->uploadsList) content_->uploadsList->setAdapter(adapter_);
            handleCompletion();
        } else {
            if (pauseAllowed_) {
                // The preference may have changed since the screen was made or last enabled, so
                // the label and paused_ are brought up to date before the button works.
                paused_ = preferencePaused();
                showPauseLabel();
                connect(content_->pauseUploadsButton, [this] { onPauseClicked(); });
            }
            setProgressReports(true);
            if (content_->uploadsList) content_->uploadsList->setAdapter(adapter_);
            listen();
            // A failure from before the listeners existed sends no new event, so it is raised
            // here. The empty error text leads to the retry question and not to the login. Without
            // failures, the connection check ends in the resume request.
            if (uploadService && uploadService->queueHasFailedUploads(queueName_)) handleFailure("");
            else verifyConnection();
        }
    }
    // Completion may have asked the flow to go on, which can take the screen away.
    if (!content_) return;
    connect(content_->continueShoppingButton, [this] {
        if (navManager) navManager->setCurrentProcess("HomeProcess");
    });
    connect(content_->checkoutButton, [this] {
        if (navManager) navManager->setCurrentProcess("CartProcess");
    });
    connect(content_->closeButton, [this] {
        if (auto flow = navProcess()) flow->navigateBack();
    });
}

// Missing buttons are passed over. Each enabling connects anew, so disableController has to clear
// clicks_, or one tap would run its action twice.
void UploadStatusController::connect(const ButtonPtr& button, std::function<void()> action) {
    if (!button || !button->clicked()) return;
    clicks_.emplace_back(button->clicked()->connect([action = std::move(action)](::ui::controls::BaseControl*) { action(); }));
}

void UploadStatusController::setProgressReports(bool enabled) {
    for (const auto& upload : shown_) upload->updateOnProgressEnabled(enabled);
}

void UploadStatusController::listen() {
    // Tested when the event arrives and not when the listener is made, so events stop counting as
    // soon as the queue is complete or its last upload is cancelled.
    auto ofThisQueue = [this](ImageUploadEvent& e) { return hasUploads_ && e.queue == queueName_; };
    eventMap().mapListener<ImageUploadEvent>(bus_, ImageUploadEvent::IMAGE_UPLOAD_QUEUE_COMPLETE,
                                             [this, ofThisQueue](ImageUploadEvent& e) {
                                                 if (ofThisQueue(e)) handleCompletion();
                                             });
    // A single failed upload and a failed queue are handled alike.
    for (const char* type : {ImageUploadEvent::IMAGE_UPLOAD_FAILURE, ImageUploadEvent::IMAGE_UPLOAD_QUEUE_FAILURE})
        eventMap().mapListener<ImageUploadEvent>(bus_, type, [this, ofThisQueue](ImageUploadEvent& e) {
            if (ofThisQueue(e)) handleFailure(e.error);
        });
    eventMap().mapListener<ImageUploadEvent>(bus_, ImageUploadEvent::IMAGE_UPLOAD_CONNECTION_LOST, [this](ImageUploadEvent&) {
        // One pending check covers repeated losses: three events within RECONNECT_CHECK_MS lead to
        // a single verifyConnection. A queue the customer paused needs no connection, so it starts
        // no check.
        if (!hasUploads_ || reconnectCheck_ || paused_) return;
        reconnectCheck_ = platform::FrameLoop::main().setTimeout(RECONNECT_CHECK_MS, life_.tracker(), [this] {
            // The timer has fired, so its id is dropped before verifyConnection tries to cancel
            // it.
            reconnectCheck_ = 0;
            verifyConnection();
        });
    });
    eventMap().mapListener<ImageUploadEvent>(bus_, ImageUploadEvent::IMAGE_UPLOAD_START, [this](ImageUploadEvent& e) {
        // The queue name is not compared here: an upload starting in any queue shows that sending
        // works again, so the pending check and the warning are both out of date.
        if (!hasUploads_) return;
        cancelReconnectCheck();
        clearConnectionWarning();
        // The upload being sent can no longer be cancelled: its cell says so.
        if (e.upload) e.upload->updateProgress(e.upload->bytesUploaded(), e.upload->bytesTotal());
    });
    if (imageAssistant_)
        eventMap().mapListener(*imageAssistant_, ane::events::ImageAssistantEvent::IMAGES_ACCESS_ERROR,
                               [this](platform::Event&) { showAccessError(); });
}

// --- the connection -----------------------------------------------------------------

void UploadStatusController::verifyConnection() {
    // This call does the work of a pending check, so the timer is dropped rather than letting it
    // check again shortly after.
    cancelReconnectCheck();
    // Going on would send a resume request and undo the customer's pause.
    if (paused_) return;
    if (monitor_ && !monitor_->hasConnection()) {
        auto tracker = life_.tracker();
        connectionWarning_ = commProxy ? commProxy->ask(
                                             "uploadsNoConnectionMess", std::string("uploadsNoConnection"),
                                             [this, tracker](const PromptOptionPtr& option) {
                                                 if (tracker.expired()) return;
                                                 // The answered dialogue is forgotten first, so
                                                 // clearConnectionWarning does not dispose it later.
                                                 connectionWarning_ = nullptr;
                                                 if (option != PromptOption::RETRY || !monitor_) return;
                                                 // The result of the check is not used;
                                                 // verifyConnection runs again and asks the monitor
                                                 // itself. While there is still no connection the
                                                 // customer therefore sees the same question again,
                                                 // until it is closed or the network is back.
                                                 monitor_->checkConnection(platform::whileAlive(
                                                     tracker, std::function<void(bool)>([this](bool) { verifyConnection(); })));
                                             },
                                             {PromptOption::RETRY, PromptOption::CLOSE})
                                       : nullptr;
        return;
    }
    const auto mobileData = settings_ ? settings_->getSetting(AppSettings::UPLOAD_USE_MOBILE_DATA)
                                      : AppSettings::defaultOf(AppSettings::UPLOAD_USE_MOBILE_DATA);
    // Only the setting "false" together with a mobile network stops here. With "false" on Wi-Fi,
    // or "true" on mobile data, the queue is resumed.
    if (monitor_ && mobileData == std::optional<std::string>("false") && monitor_->isNetworkMobile()) {
        if (commProxy) connectionWarning_ = commProxy->show("uploadsNoWiFiConnectionMess", std::string("uploadsNoWiFiConnection"));
        return;
    }
    // The resume command also stores the pause preference as "false", which agrees with paused_,
    // as a paused screen has returned above.
    dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RESUME_REQUEST, queueName_);
}

// The member is emptied before the dialogue is disposed, so a call made during the disposal finds
// nothing left to close.
void UploadStatusController::clearConnectionWarning() {
    if (auto warning = std::exchange(connectionWarning_, nullptr); warning && !warning->isDismissed()) warning->dispose();
}

void UploadStatusController::cancelReconnectCheck() {
    // An id of 0 means that no check is pending; the exchange restores it in the same step, so
    // repeated calls are harmless.
    if (reconnectCheck_) platform::FrameLoop::main().clearTimer(std::exchange(reconnectCheck_, 0));
}

// --- outcomes -----------------------------------------------------------------------

void UploadStatusController::handleCompletion() {
    // Null once the screen is disposed, when there is nothing left to update.
    if (!content_) return;
    setVisible(content_->pauseUploadsButton, false);
    setVisible(content_->retryUploadsButton, false);
    // Cleared before the hook below runs, so a further completion event is ignored and the flow is
    // not continued twice. The old value separates a queue that has just finished, which gets the
    // toast, from one that was empty all along, which gets the message.
    const bool hadUploads = std::exchange(hasUploads_, false);
    if (!hadUploads && content_->uploadsMessage) content_->uploadsMessage->setLocale(emptyMessageKey(), {}, std::nullopt, true);
    setVisible(content_->checkoutButton, offerCheckout_);
    if (!hadUploads) return;
    if (commProxy) commProxy->fade("uploadsComplete");
    // Kept last because the order queue's version continues the flow, which can take this screen
    // away.
    onQueueComplete();
}

void UploadStatusController::handleFailure(const std::string& error) {
    // A retry would not help with an expired session, so the login is restored instead of asking
    // the question.
    if (error == ImageUploadEvent::ERROR_SESSION_TIMEOUT) {
        dispatch<service::events::SessionEvent>(service::events::SessionEvent::SESSION_RESTORE_LOGIN);
        return;
    }
    if (!commProxy) return;
    auto tracker = life_.tracker();
    commProxy->ask(
        "problemUploadingImages", screenTitleKey(),
        [this, tracker](const PromptOptionPtr& option) {
            if (tracker.expired()) return;
            // The buttons still stand as they did before the failure, so this retry need not
            // change them back.
            if (option == PromptOption::RETRY) return retry(false);
            // After a cancel the retry button takes the pause button's place, so the customer can
            // still try again later, and the service is asked to continue processing uploads.
            setVisible(content_ ? content_->retryUploadsButton : nullptr, true);
            if (pauseAllowed_) setVisible(content_ ? content_->pauseUploadsButton : nullptr, false);
            if (uploadService) uploadService->continueProcessingUploads();
        },
        {PromptOption::RETRY, PromptOption::CANCEL});
}

void UploadStatusController::showAccessError() {
    if (!commProxy) return;
    // The answer holds the assistant and not the screen, so it still works if the message outlasts
    // the screen.
    auto assistant = imageAssistant_;
    commProxy->show("permissionResetInstructionsIOS6", std::string("noAccessToPhotos"), std::string("ok"), [assistant] {
        if (assistant) assistant->processEventsAfterAccessError();
    });
}

// --- buttons ------------------------------------------------------------------------

void UploadStatusController::retry(bool updateScreen) {
    // Undoes the swap made when the failure question was cancelled: retry is hidden and pause
    // returns, if pausing is allowed.
    if (updateScreen) {
        setVisible(content_->retryUploadsButton, false);
        if (pauseAllowed_) setVisible(content_->pauseUploadsButton, true);
    }
    // The retry command resumes the queue after its reset, so the local pause state has to end
    // too, or the label would still offer "resumeUpload".
    if (pauseAllowed_ && paused_) {
        paused_ = false;
        showPauseLabel();
    }
    dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RETRY_REQUEST, queueName_);
}

void UploadStatusController::onRetryClicked() { retry(true); }

void UploadStatusController::onPauseClicked() {
    // The request is chosen from the state before the flip. With paused_ false, a tap sends the
    // pause request, then sets paused_ to true and shows "resumeUpload".
    dispatch<UploadQueueRequestEvent>(paused_ ? UploadQueueRequestEvent::UPLOAD_QUEUE_RESUME_REQUEST
                                              : UploadQueueRequestEvent::UPLOAD_QUEUE_PAUSE_REQUEST,
                                      queueName_);
    paused_ = !paused_;
    showPauseLabel();
}

void UploadStatusController::onCancelUpload(::ui::controls::BaseControl* button) {
    auto upload = button ? button->data.as<ImageUpload>() : nullptr;
    // Uploads are compared by pointer. One that has already been removed, as after a second tap,
    // is not found and is ignored.
    auto found = std::find(shown_.begin(), shown_.end(), upload);
    if (!upload || found == shown_.end()) return;
    // Taken out of the list and the grid before the service is told, so whatever the cancelling
    // sets off finds the upload already gone from the screen.
    shown_.erase(found);
    adapter_->removeItem(upload);
    upload->updateOnProgressEnabled(false);
    if (uploadService) uploadService->cancelUpload(queueName_, upload);
    if (!shown_.empty() || !content_) return;
    // Nothing is left to follow: no completion toast comes after this.
    hasUploads_ = false;
    setVisible(content_->retryUploadsButton, false);
    setVisible(content_->pauseUploadsButton, false);
    if (content_->uploadsMessage) content_->uploadsMessage->setLocale(emptyMessageKey(), {}, std::nullopt, true);
}

// --- disabling ----------------------------------------------------------------------

void UploadStatusController::disableController() {
    if (uploadService) uploadService->resumeScheduledQueueReset(queueName_);
    cancelReconnectCheck();
    // Progress reports are needed only while the grid is on view; enableController switches them
    // on again if the queue still has uploads.
    if (hasUploads_) setProgressReports(false);
    clicks_.clear();
}

void UploadStatusController::onDispose() {
    // Expired first, so that an open question, a connection check or a timer answering later does
    // not touch the screen.
    life_.expire();
    cancelReconnectCheck();
    cellClicks_.clear();
    if (adapter_) adapter_->dispose();
    // The empty pointer is what handleCompletion and enableController test to see that the screen
    // is gone.
    content_ = nullptr;
    NavScreenController::onDispose();
}

// --- the two queues -----------------------------------------------------------------

OnlineUploadsController::OnlineUploadsController(platform::Injector& injector)
    : UploadStatusController(injector, service::media::UploadQueueName::ONLINE, true, false) {}

// This must be the preference that the pause and resume commands store for the "online" queue;
// with another name, a queue paused by hand would be shown as running and then resumed.
std::string OnlineUploadsController::pausePreferenceName() const { return CustomerPreference::ONLINE_UPLOAD_MANUALLY_PAUSED; }

OrderUploadsController::OrderUploadsController(platform::Injector& injector)
    : UploadStatusController(injector, service::media::UploadQueueName::ORDER, false, true) {}

std::string OrderUploadsController::pausePreferenceName() const { return CustomerPreference::ORDER_UPLOAD_MANUALLY_PAUSED; }

std::string OrderUploadsController::uploadsMessageKey(bool dialogue) const {
    // Only the dialogue's text depends on whether uploads can go on in the background. Without an
    // upload service, support counts as missing.
    if (!dialogue) return "orderUploadsInfo";
    return uploadService && uploadService->isBackgroundUploadSupported() ? "uploadsOverlayInfo" : "uploadsOverlayInfoIOS";
}

// Reached only after uploads were followed to their end. An order queue that was empty from the
// start shows its message and leaves the flow where it is.
void OrderUploadsController::onQueueComplete() {
    if (auto flow = navProcess()) flow->continueWithData(::ui::view::AdapterItem());
}

}  // namespace mobile::module::upload
