/*
 * Runs the kiosk transfer as a chain of callbacks: openSession leads to sendPhotos, that to
 * transferOrderData and that to goOn, with step_ recording how far the chain has come. The session
 * and the order data are answered through a callback given to the transfer service, the photos
 * through events that name their queue. Failures end in ask, whose answers either repeat the work
 * or leave the screen. Answers that come late are tied to life_, which onDispose expires, so that
 * no step runs on a disposed screen.
 */
#include "mobile/module/upload/view/KioskOrderUploadController.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/media/upload/ImageUploadEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"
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
using service::media::ImageUploadEvent;
using service::media::UploadQueueName;
using Outcome = std::function<void(bool, service::local::transfer::TransferError)>;

// The three services fetched with tryGet may be null, so their uses test them first; the adapter
// is used without a test when the content is made.
KioskOrderUploadController::KioskOrderUploadController(platform::Injector& injector)
    : NavScreenController(injector),
      transfers_(injector.tryGet<service::local::transfer::OrderTransferService>()),
      uploads_(injector.tryGet<service::media::ImageUploadService>()),
      imageAssistant_(injector.tryGet<ane::ImageAssistant>()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

KioskOrderUploadController::~KioskOrderUploadController() = default;

// Without a transfer service the order counts as not transferred, so the screen starts at the
// session step, which then reports the failure.
bool KioskOrderUploadController::transferred() const { return transfers_ && transfers_->isOrderTransferred(); }

::ui::view::ViewPtr KioskOrderUploadController::createContentView() {
    content_ = inflater->inflate<KioskOrderUploadContent>();
    if (!content_) throw std::logic_error("The kiosk upload screen's content KioskOrderUploadContent cannot be inflated");
    if (auto frame = navScreen(); frame && frame->navBar) frame->navBar->setVisible(false);
    adapter_->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<ImageUploadView>(),
                                                     [](mobile::ui::view::ItemView& row) {
                                                         // The status screens use the same cell class and may
                                                         // allow cancelling there, so the flag has to be
                                                         // switched off for the rows here.
                                                         if (auto* cell = dynamic_cast<ImageUploadView*>(&row))
                                                             cell->cancelAllowed = false;
                                                     }));
    // Read once, so that the step and the three panels agree. Setting the step here, before the
    // screen is enabled, is what keeps enableController from opening a session for an order
    // already sent.
    const bool done = transferred();
    if (done) step_ = Step::Transferred;
    if (content_->uploadsList) content_->uploadsList->setVisible(!done);
    if (content_->transferInfoPanel) content_->transferInfoPanel->setVisible(!done);
    if (content_->transferDonePanel) content_->transferDonePanel->setVisible(done);
    return content_;
}

void KioskOrderUploadController::enableController() {
    // disableController drops the button connections, so they are made again at each enabling.
    if (step_ == Step::Transferred) {
        connect(content_->continueButton, [this] { goOn(); });
        connect(content_->cancelButton, [this] { goBack(); });
        return;
    }
    // In the steps between Idle and Transferred an enabling does nothing, so a transfer under way
    // is not started a second time.
    if (step_ == Step::Idle) openSession();
}

// A button the layout lacks is passed over. The connection is kept in clicks_, so the action,
// which may hold the screen's pointer, stays connected only until disableController clears the
// list.
void KioskOrderUploadController::connect(const ButtonPtr& button, std::function<void()> action) {
    if (!button || !button->clicked()) return;
    clicks_.emplace_back(button->clicked()->connect([action = std::move(action)](::ui::controls::BaseControl*) { action(); }));
}

// --- step 1: the kiosk numbers the order ---------------------------------------------

void KioskOrderUploadController::openSession() {
    step_ = Step::OpeningSession;
    if (commProxy) commProxy->wait("orderSettingMessage");
    // One wrapped callback takes the service's answer, the missing service and the caught
    // exception, so all three end in the same question. A late answer is dropped once life_ has
    // expired.
    auto onSession = platform::whileAlive(life_.tracker(), Outcome([this](bool success, TransferError error) {
        if (!success) return askAgain(error, "problemSetOrder", [this] { openSession(); });
        if (commProxy) commProxy->clearWait();
        sendPhotos();
    }));
    // A missing service is reported as a failure with no error object, which makes askAgain fall
    // back to "problemSetOrder".
    if (!transfers_) return onSession(false, nullptr);
    try {
        transfers_->createSession(onSession);
    } catch (const std::logic_error& notConnected) {
        // The store check connects before checkout; a link lost since is a
        // failed session the customer may retry, not the end of the app.
        Log::e(notConnected.what(), CLASS_NAME);
        // The link is reset before the question appears, so Retry calls createSession on a
        // connection that has already been reset.
        transfers_->resetConnection();
        onSession(false, nullptr);
    }
}

// --- step 2: the photos --------------------------------------------------------------

void KioskOrderUploadController::sendPhotos() {
    step_ = Step::SendingPhotos;
    // The queue is read right after this request; the other way round it would be read before the
    // cart's uploads had been asked for.
    dispatch<model::events::CartRequestEvent>(model::events::CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
    // Without a service or a queue, the uploads shown before are used. On a first run that list is
    // empty, so the code goes straight on to the order data.
    auto queued = uploads_ ? uploads_->getUploadQueue(UploadQueueName::ORDER).value_or(shown_) : shown_;
    // With no photos there is no completion event to wait for, so the next step has to be called
    // directly.
    if (queued.empty()) return transferOrderData();
    shown_ = std::move(queued);
    for (const auto& upload : shown_) upload->updateOnProgressEnabled(true);
    auto tracker = life_.tracker();
    // Events of other queues reach these handlers too; without this test a finished "online" queue
    // would start the order transfer.
    auto ofOrder = [](platform::Event& e) {
        auto* upload = dynamic_cast<ImageUploadEvent*>(&e);
        return upload && upload->queue == std::optional<std::string>(UploadQueueName::ORDER);
    };
    photoEvents_.push_back(bus_->subscribe(
        ImageUploadEvent::IMAGE_UPLOAD_QUEUE_COMPLETE,
        [this, ofOrder](platform::Event& e) {
            if (!ofOrder(e)) return;
            // Following stops before the next step starts, so a further completion event cannot
            // send the order data twice.
            stopFollowingPhotos();
            transferOrderData();
        },
        0, tracker));
    photoEvents_.push_back(bus_->subscribe(
        ImageUploadEvent::IMAGE_UPLOAD_QUEUE_FAILURE,
        [this, ofOrder](platform::Event& e) {
            // The subscriptions stay in place after a failure, so the same handlers also follow
            // the queue after a retry.
            if (ofOrder(e)) onPhotosFailed();
        },
        0, tracker));
    if (imageAssistant_)
        photoEvents_.push_back(imageAssistant_->subscribe(ane::events::ImageAssistantEvent::IMAGES_ACCESS_ERROR,
                                                          [this](platform::Event&) { onAccessError(); }, 0, tracker));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& upload : shown_) items->push_back(upload);
    adapter_->setItems(items);
    if (content_ && content_->uploadsList) content_->uploadsList->setAdapter(adapter_);
}

// Ends the photo subscriptions and the progress reports that sendPhotos switched on. shown_ is
// kept, and with an empty list the call does nothing harmful, so onDispose can call it at whatever
// step the screen is.
void KioskOrderUploadController::stopFollowingPhotos() {
    photoEvents_.clear();
    for (const auto& upload : shown_) upload->updateOnProgressEnabled(false);
}

// Retry asks for the failed queue to be retried instead of calling sendPhotos again, which would
// request the cart's uploads and subscribe a second time.
void KioskOrderUploadController::onPhotosFailed() {
    if (transfers_) transfers_->resetConnection();
    std::string key = "problemTransferringImagesTethered";
    ::ui::localization::LocaleParams params;
    // This text takes two parameters, the store's business and the network. A missing store or
    // setting gives an empty string, so the second value never moves into the first one's place.
    if (appProperties && appProperties->isBYOD()) {
        key = "problemTransferringImagesBYOD";
        auto store = std::dynamic_pointer_cast<model::domain::Store>(appProperties->store());
        auto general = stock ? stock->generalSettings() : nullptr;
        params = {store ? store->business : std::string(), general ? general->localNetowrk : std::string()};
    }
    // lifetime: ask() binds both answers to this screen's life
    ask(
        key, params,
        [this] {
            dispatch<UploadQueueRequestEvent>(UploadQueueRequestEvent::UPLOAD_QUEUE_RETRY_REQUEST, UploadQueueName::ORDER);
        },
        [this] {
            // Following ends before the queues are emptied, so events raised by the clearing do
            // not come back to this screen.
            stopFollowingPhotos();
            if (uploads_) uploads_->clearUploads();
            goBack();
        });
}

void KioskOrderUploadController::onAccessError() {
    if (transfers_) transfers_->resetConnection();
    if (!commProxy) return;
    // The answer holds the assistant and not the screen, so confirming the message still works
    // after the screen has gone.
    auto assistant = imageAssistant_;
    commProxy->show("permissionResetInstructionsIOS6", std::string("noAccessToPhotos"), std::string("ok"), [assistant] {
        if (assistant) assistant->processEventsAfterAccessError();
    });
}

// --- step 3: the order data ----------------------------------------------------------

void KioskOrderUploadController::transferOrderData() {
    step_ = Step::TransferringOrder;
    if (commProxy) commProxy->wait("orderTransferMessage");
    auto onTransferred = platform::whileAlive(life_.tracker(), Outcome([this](bool success, TransferError error) {
        if (!success) {
            // The kiosk link is reset before the customer is asked, so a retry of the order data
            // starts after the reset.
            if (transfers_) transfers_->resetConnection();
            return askAgain(error, "problemTransferOrderData", [this] { transferOrderData(); });
        }
        if (commProxy) commProxy->clearWait();
        // Set before the flow moves on, so that enabling this screen again wires the buttons and
        // does not repeat the transfer.
        step_ = Step::Transferred;
        goOn();
    }));
    if (!transfers_) return onTransferred(false, nullptr);
    transfers_->transferOrder(onTransferred);
}

// --- questions and leaving -----------------------------------------------------------

void KioskOrderUploadController::askAgain(const TransferError& error, const std::string& fallbackKey,
                                          std::function<void()> onRetry) {
    // A null error, or one without a text of its own, uses the step's fallback: a missing service
    // in the last step, for instance, asks with "problemTransferOrderData".
    const auto key = error && error->getLocale() ? *error->getLocale() : fallbackKey;
    // lifetime: ask() binds both answers to this screen's life
    ask(key, error ? error->getLocaleParams() : ::ui::localization::LocaleParams{}, std::move(onRetry), [this] { goBack(); });
}

void KioskOrderUploadController::ask(const std::string& key, const ::ui::localization::LocaleParams& params,
                                     std::function<void()> onRetry, std::function<void()> onCancel) {
    // With nobody to put the question to, it counts as cancelled; otherwise the step would wait
    // for an answer that cannot come.
    if (!commProxy) return onCancel();
    auto tracker = life_.tracker();
    commProxy->ask(
        key, std::string(TITLE),
        [tracker, onRetry = std::move(onRetry), onCancel = std::move(onCancel)](const PromptOptionPtr& option) {
            // The question can outlive the screen, and both answers use the screen's pointer, so
            // the tracker is tested before either runs. Any option other than RETRY cancels.
            if (tracker.expired()) return;
            if (option == PromptOption::RETRY) onRetry();
            else onCancel();
        },
        {PromptOption::CANCEL, PromptOption::RETRY}, params);
}

void KioskOrderUploadController::goBack() {
    if (auto flow = navProcess()) flow->navigateBack();
}

void KioskOrderUploadController::goOn() {
    if (auto flow = navProcess()) flow->continueWithData(::ui::view::AdapterItem());
}

// Only the buttons are let go here. A running transfer and its photo subscriptions carry on while
// the screen is disabled, until onDispose.
void KioskOrderUploadController::disableController() { clicks_.clear(); }

void KioskOrderUploadController::onDispose() {
    // Expired first, so that callbacks arriving during the teardown below are already ignored.
    life_.expire();
    stopFollowingPhotos();
    if (adapter_) adapter_->dispose();
    content_ = nullptr;
    NavScreenController::onDispose();
}

}  // namespace mobile::module::upload
