/*
 * Drives the checkout screen from opening to the finished order. Opening, promotion changes and a
 * finished logistics change all lead to createOrder, which builds an order, has it priced over the
 * event bus, stores it in the cart and shows it. Continuing online first runs a chain of steps:
 * the upload queue, the server check of the photos, then the albums. At its end imagesValidated_
 * is set, and createOrder builds the full order and moves the flow on instead of showing it.
 * Member flags carry the state between these steps, because the answers arrive later as events or
 * callbacks.
 */
#include "mobile/module/payment/summary/CheckoutControllerImpl.h"

#include <algorithm>
#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/CartProcesses.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/OrderCreator.h"
#include "mobile/module/analytics/events/MPCheckoutEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/module/analytics/events/CheckoutValues.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/Clock.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

using controller::navDef::LogisticsSelectionProcess;
using controller::navDef::PaymentMethod;
using model::events::CheckImagesEvent;
using service::events::PromotionEvent;
using service::stock::translator::OrderValidationError;

namespace {

constexpr const char* kCheckoutControllerImplTag = "CheckoutControllerImpl";
constexpr const char* ORDER_QUEUE = "order";
constexpr const char* DEVICE_SOURCE = "device";
constexpr const char* PERSONALISED = "L";

double now() { return platform::Clock::current().now(); }

}  // namespace

// The three services are optional: tryGet may give null, so every use of them below checks first.
// The album services are left out here on purpose and looked up in loadAlbums.
CheckoutControllerImpl::CheckoutControllerImpl(platform::Injector& injector)
    : AbstractSummaryController(injector, true, "continue"),
      uploads_(injector.tryGet<service::media::ImageUploadService>()),
      paymentChoices_(injector.tryGet<controller::navDef::PaymentChoices>()),
      editor_(injector.tryGet<promotion::PromotionsEditorController>()) {}

CheckoutControllerImpl::~CheckoutControllerImpl() = default;

// Without application properties the checkout counts as online, so the upload and album steps run.
bool CheckoutControllerImpl::isInStore() const { return appProperties && appProperties->isBYOD(); }

platform::Value CheckoutControllerImpl::encodeViewState() {
    return platform::Value::object({{"promoCheckTimestamp", promoCheckTimestamp_}});
}

// A new screen for the way back: the order shows again, the logistics are
// not reported again, and the limited promotions are checked again only when
// the last check is too old.
void CheckoutControllerImpl::restoreViewState(const platform::Value& encodedState) {
    if (!encodedState.isObject()) return;
    hasViewState_ = true;
    const auto& stamp = encodedState["promoCheckTimestamp"];
    // A missing or non-numeric stamp becomes 0, the same value as for a check that was never made.
    promoCheckTimestamp_ = stamp.isNumber() ? stamp.asDouble() : 0;
}

// --- opening -------------------------------------------------------------------------

void CheckoutControllerImpl::enableController() {
    auto content = summaryContent();
    // Connects a button only if it exists and has a click signal, so a layout may leave buttons
    // out. The connections are kept in clicks_, which disableController empties; enabling again
    // connects them anew.
    auto click = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    if (content) {
        click(content->submitButton, [this] { continueForward(); });
        click(content->payPalButton, [this] { continueForward(); });
        click(content->changeShippingButton, [this] { changeLogistics(LogisticsSelectionProcess::MODE_CHANGE_LOGISTIC); });
        click(content->changeDeliveryFromButton, [this] { changeLogistics(LogisticsSelectionProcess::MODE_CHANGE_STORE); });
        // One button serves both kinds of logistics: with a delivery method selected it changes
        // the address, otherwise, also with nothing selected, the store.
        click(content->changeLocationButton, [this] {
            auto method = logisticChoices ? logisticChoices->selected() : nullptr;
            changeLogistics(method && method->isDelivery() ? LogisticsSelectionProcess::MODE_CHANGE_ADDRESS
                                                           : LogisticsSelectionProcess::MODE_CHANGE_STORE);
        });
        for (const auto& button : {content->addPromotionsButton, content->addPromotionsExtraButton})
            click(button, [this] {
                if (editor_) editor_->show();
            });
    }
    // The screen can be enabled repeatedly, for example after a presented flow closes. The guard
    // keeps the listeners from being mapped twice and the order from being reset.
    if (!opened_) open();
}

void CheckoutControllerImpl::disableController() { clicks_.clear(); }

// Runs once per controller. The flags must be settled and the listeners mapped before showOrder at
// the end, since showOrder dispatches an event whose answer one of these listeners handles.
void CheckoutControllerImpl::open() {
    opened_ = true;
    // The attempt number is read before the old order is dropped; createOrder writes it to every
    // order it builds, so the count survives the replacement. Without a previous order it starts
    // at 0.
    auto previous = cart ? cart->order() : nullptr;
    attemptNum_ = previous ? previous->attemptNum : 0;
    // An empty cart order also tells createOrder that the next order is the first one, so the
    // logistics are tracked as a new choice and not as an update.
    if (cart) cart->setOrder(nullptr);
    imagesValidated_ = false;
    if (!hasViewState_) {
        promotionValidationRequired_ = true;
        logisticsTrackingRequired_ = true;
    } else {
        // With a check 200 s ago, 200000 > 300000 is false and the order is created at once; after
        // 400 s the check runs again. Exactly 300 s still counts as fresh.
        promotionValidationRequired_ = now() - promoCheckTimestamp_ > PROMO_CHECK_INTERVAL_MS;
    }
    // Listened to for the screen's whole life, also while a flow it presented is on top.
    auto alive = life_.tracker();
    // Reacts only while a validation is pending, so a repeated event builds no second order. The
    // new time goes into the view state and spares a recreated screen the check.
    eventMap().mapListener(bus_, PromotionEvent::LIMITED_AUTOMATIC_PROMOTION_VALIDATED, [this](platform::Event&) {
        if (!promotionValidationRequired_) return;
        promotionValidationRequired_ = false;
        promoCheckTimestamp_ = now();
        createOrder();
    });
    // The first promotion of the event is remembered so that createOrder can tell the customer
    // what became of it. While the editor is open the order is not rebuilt here; the editor's
    // promosChanged signal triggers that.
    eventMap().mapListener(bus_, PromotionEvent::ORDER_PROMOTIONS_UPDATED, [this](platform::Event& e) {
        auto* event = dynamic_cast<PromotionEvent*>(&e);
        promotionToCheck_ = event ? event->firstPromotion() : nullptr;
        if (!editor_ || !editor_->isEditing()) createOrder();
    });
    // The answer counts only if continueForward asked for it and it concerns device photos.
    // Resetting the flag first makes a second answer harmless to the flow: it does not start the
    // album step again.
    eventMap().mapListener(bus_, CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH, [this](platform::Event& e) {
        auto* event = dynamic_cast<CheckImagesEvent*>(&e);
        if (!awaitingImageCheck_ || !event || event->source != DEVICE_SOURCE) return;
        awaitingImageCheck_ = false;
        checkUploads();
    });
    if (editor_) promosChanged_ = editor_->promosChanged().connect(alive, [this] { createOrder(); });
    showOrder();
}

// --- the order -------------------------------------------------------------------------

void CheckoutControllerImpl::showOrder() {
    // Hides the summary of the order about to be replaced. On the first opening there is none,
    // because open() has just cleared it.
    if (cart && cart->order() && summaryContent()) summaryContent()->setVisible(false);
    if (commProxy) commProxy->wait("pleaseWaitProcessingYourOrder", std::string("information"));
    // When a validation is due, the order is not created here but by the listener for the
    // validated event.
    if (!promotionValidationRequired_) return createOrder();
    bus_->dispatchEvent(std::make_shared<PromotionEvent>(PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION));
}

// Builds, prices and stores a new order, replacing the one in the cart. If building fails, the
// cart keeps its present order and the customer is sent back after confirming the message.
void CheckoutControllerImpl::createOrder() {
    auto creator = injector().tryGet<model::transient::OrderCreator>();
    // Full is asked for only after the photo and album steps have succeeded, and never in store.
    // It decides below whether the order ends this screen or is displayed.
    const bool full = imagesValidated_ && !isInStore();
    model::transient::OrderPtr order;
    int32_t code = 0;
    // A validation error supplies its own number for the message; any other failure, including a
    // missing creator, keeps code 0. Both leave the order null and share the handling below.
    try {
        if (!creator) throw std::logic_error("No order creator is mapped");
        order = creator->createOrder(full);
    } catch (const OrderValidationError& error) {
        code = error.errorId();
        // The customer reads that the order could not be made; its number is for the log.
        common::util::logging::Log::w("The order could not be created: error " + std::to_string(code), kCheckoutControllerImplTag);
    } catch (const std::exception& error) {
        common::util::logging::Log::e(std::string("The order could not be created: ") + error.what(), kCheckoutControllerImplTag);
    }
    if (!order) {
        // Left set, the flag would make the next createOrder, say after a promotion change, build
        // a full order and move the flow on without the customer pressing continue.
        imagesValidated_ = false;
        if (!commProxy) return;
        // The message may be answered after the screen is gone, so the callback checks the weak
        // pointer before it touches this controller.
        std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
        commProxy->show("problemCreatingOrderTryLater", std::string("error"), std::string("ok"),
                        [this, alive] {
                            if (alive.expired()) return;
                            if (auto process = navProcess()) process->navigateBack();
                        },
                        {code});
        return;
    }
    order->attemptNum = attemptNum_;
    if (commProxy) commProxy->clearWait();
    // The event is kept in a variable because its promotions are read after the dispatch, to
    // explain a promotion that did not make it into the order.
    auto pricing = std::make_shared<PromotionEvent>(PromotionEvent::APPLY_PROMOTION_TO_ORDER);
    pricing->order = order;
    bus_->dispatchEvent(pricing);
    // Must be read before setOrder, which would make it false every time.
    const bool first = !cart || !cart->order();
    if (cart) cart->setOrder(order);
    // The full order is priced and stored like any other, but then goes straight to the flow.
    // Promotion messages, buttons and tracking are for an order that stays on the screen.
    if (full) {
        if (auto process = navProcess()) process->continueWithData(platform::Value(RESULT_ORDER_READY));
        return;
    }
    // A promotion found among the order's manual ones needs no message. If it is missing but
    // listed in the pricing event, it was valid and lost to a better one; if it is in neither, it
    // is reported as invalid. It is then forgotten, so later rebuilds do not repeat the message.
    if (promotionToCheck_) {
        const auto manual = order->getManualPromotions();
        if (std::find(manual.begin(), manual.end(), promotionToCheck_) == manual.end() && commProxy) {
            const auto& valid = pricing->promotions;
            const bool applies = valid && std::find(valid->begin(), valid->end(), promotionToCheck_) != valid->end();
            if (applies) commProxy->show("promotionNotBest", std::string("promotionBetterTitle"));
            else commProxy->show("promotionInvalid", std::string("promotionCodeInvalidTitle"));
        }
        promotionToCheck_ = nullptr;
    }
    if (commProxy) commProxy->clearWait();
    if (auto content = summaryContent()) {
        const auto options = paymentChoices_ ? paymentChoices_->options() : std::vector<PaymentMethod>{};
        // The PayPal button replaces the normal one only when PayPal is the single option. With
        // PayPal and one more, or with no options at all, the submit button shows.
        const bool payPalAlone = options.size() == 1 && options.front() == PaymentMethod::PAYPAL;
        if (content->payPalButton) content->payPalButton->setVisible(payPalAlone);
        if (content->submitButton) content->submitButton->setVisible(!payPalAlone);
    }
    // Rebuilding for a promotion reports nothing: the flag is set only by a fresh opening or a
    // finished logistics change.
    if (logisticsTrackingRequired_) {
        logisticsTrackingRequired_ = false;
        trackLogistics(*order, !first);
    }
    displayOrder(order);
}

void CheckoutControllerImpl::trackLogistics(const model::transient::Order& order, bool isUpdate) {
    analytics::events::LogisticChoices choices;
    if (logisticChoices) {
        choices.deliveryAddress = logisticChoices->deliveryAddress();
        choices.selectedStore = logisticChoices->selectedStore();
        choices.isRestoredFromPreferences = logisticChoices->isRestoredFromPreferences();
    }
    analytics::events::MPLogisticsSelected(order, choices, isUpdate).track();
}

// --- continuing ----------------------------------------------------------------------------

void CheckoutControllerImpl::continueForward() {
    // This check comes before both the in-store and the online path, so neither can bypass it.
    if (!canNavigateForward()) return;
    if (isInStore()) {
        if (auto process = navProcess()) process->continueWithData(platform::Value(RESULT_ORDER_READY));
        return;
    }
    auto queue = uploads_ ? uploads_->getUploadQueue(ORDER_QUEUE) : std::nullopt;
    // Photos still queued locally make the server check pointless, so the flow is told to wait for
    // the uploads first. A missing upload service or queue counts as nothing pending.
    if (queue && !queue->empty()) {
        imagesValidated_ = false;
        if (auto process = navProcess()) process->continueWithData(platform::Value(RESULT_UPLOADS_PENDING));
        return;
    }
    // Set before the dispatch: an answer that came during it would otherwise be ignored by the
    // listener.
    awaitingImageCheck_ = true;
    bus_->dispatchEvent(std::make_shared<CheckImagesEvent>(CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST, DEVICE_SOURCE));
}

// After the server check: missing photos were queued again.
void CheckoutControllerImpl::checkUploads() {
    auto queue = uploads_ ? uploads_->getUploadQueue(ORDER_QUEUE) : std::nullopt;
    if (queue && !queue->empty()) {
        imagesValidated_ = false;
        if (auto process = navProcess()) process->continueWithData(platform::Value(RESULT_UPLOADS_PENDING));
        return;
    }
    loadAlbums();
}

// The online albums of the device photos that personalised items use must be
// loaded before their project XMLs are written.
void CheckoutControllerImpl::loadAlbums() {
    albumIds_.clear();
    if (cart)
        for (const auto& item : cart->validCartItems()) {
            // An item without a main category code compares as empty text and is skipped like any
            // other item that is not personalised.
            if (item->maincatCode().value_or("") != PERSONALISED) continue;
            for (const auto& image : item->getUsedImagesBySource(DEVICE_SOURCE)) {
                // An id of 0 or less stands for no online album to load.
                if (!image || image->albumRemoteId <= 0) continue;
                // Rounding to a whole number keeps decimals out of the text: 12 gives "12", the
                // form findAlbum is called with.
                const std::string id = std::to_string(static_cast<int64_t>(std::llround(image->albumRemoteId)));
                // Several photos may share an album; the search keeps its id in the list once, so
                // it is loaded once. Photos from albums 12, 12 and 7 give "12", "7".
                if (std::find(albumIds_.begin(), albumIds_.end(), id) == albumIds_.end()) albumIds_.push_back(id);
            }
        }
    // With no albums to wait for, the full order is created directly.
    if (albumIds_.empty()) {
        imagesValidated_ = true;
        return createOrder();
    }
    if (commProxy) commProxy->wait("loadingAlbums");
    // Asked for only here: the album services start the online album source.
    if (!sources_) sources_ = injector().tryGet<controller::navDef::SourceManager>();
    if (!albumLoader_) albumLoader_ = injector().tryGet<service::media::AlbumImageLoader>();
    auto source = sources_ ? sources_->onlineAlbumType() : nullptr;
    if (!source || !albumLoader_) return albumsFailed();
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    auto loaded = [this, alive](bool success) {
        if (alive.expired()) return;
        if (!success) return albumsFailed();
        loadNextAlbum();
    };
    const bool isLoaded = sources_->state(*source) == controller::navDef::SourceManager::LOADED;
    // A loaded source that is out of date is refreshed first, a current one is used at once, and
    // one not loaded is revived. The refresh and the revival both continue in the callback above.
    if (isLoaded && sources_->refreshRequired(*source)) sources_->refreshSource(source, loaded);
    else if (isLoaded) loadNextAlbum();
    else sources_->requestRevive(source, loaded);
}

// Loads one album at a time: it takes the last id, and the image callback calls it again. For
// "12", "7" it loads 7, then 12, and the third call finds the list empty and creates the full
// order. An album not found or an image not delivered ends the chain in albumsFailed.
void CheckoutControllerImpl::loadNextAlbum() {
    if (albumIds_.empty()) {
        imagesValidated_ = true;
        return createOrder();
    }
    const std::string id = albumIds_.back();
    albumIds_.pop_back();
    auto source = sources_ ? sources_->onlineAlbumType() : nullptr;
    auto album = source ? source->findAlbum(id) : nullptr;
    if (!album) return albumsFailed();
    // Index of the last image: 5 images give 4. An empty album gives 0 instead of -1.
    const int32_t last = album->getImageCount() > 0 ? album->getImageCount() - 1 : 0;
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    albumLoader_->loadAlbumImageAt(album, last,
                                   service::media::IAsyncAlbumImageSource::callback(
                                       [this, alive](const model::domain::AlbumPtr&, int32_t,
                                                     const model::domain::AlbumImagePtr& image) {
                                           if (alive.expired()) return;
                                           if (!image) return albumsFailed();
                                           loadNextAlbum();
                                       }));
}

// Common end for every failure of the album step. It drops the ids still waiting and gives the
// message no action, so the customer stays on the checkout and can continue again.
void CheckoutControllerImpl::albumsFailed() {
    albumIds_.clear();
    common::util::logging::Log::w("The albums of the order's photos could not be loaded: error " +
                                      std::to_string(OrderValidationError::MISSING_REQUIRED_ALBUMS),
                                  kCheckoutControllerImplTag);
    if (commProxy)
        commProxy->show("problemCreatingOrderTryLater", std::string("information"), std::string("close"), nullptr,
                        {OrderValidationError::MISSING_REQUIRED_ALBUMS});
}

// --- changing the logistics --------------------------------------------------------------

void CheckoutControllerImpl::changeLogistics(const std::string& mode) {
    if (!navManager) return;
    // Stored before the process is presented, because processCreated hands it to the new process.
    selectionMode_ = mode;
    auto self = std::dynamic_pointer_cast<navigation::INavProcessDelegate>(shared_from_this());
    navManager->presentProcess("LogisticsSelectionProcess", self);
}

void CheckoutControllerImpl::processCreated(navigation::NavProcess& process) {
    // The cast leaves any other kind of process untouched.
    if (auto* selection = dynamic_cast<LogisticsSelectionProcess*>(&process)) selection->setSelectionMode(selectionMode_);
}

// The chosen logistics may alter the order, so it is rebuilt and the choice reported again, as an
// update if the cart already held an order.
void CheckoutControllerImpl::processFinished(navigation::NavProcess&) {
    logisticsTrackingRequired_ = true;
    showOrder();
}

void CheckoutControllerImpl::onDispose() {
    // Ends the lifetime that the promosChanged connection is tied to before the connections and
    // the editor are let go; the base class is disposed of last.
    life_.expire();
    clicks_.clear();
    promosChanged_ = platform::ScopedConnection();
    if (editor_) editor_->dispose();
    AbstractSummaryController::onDispose();
}

}  // namespace mobile::module::payment
