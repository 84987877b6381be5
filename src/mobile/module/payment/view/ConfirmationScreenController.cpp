/*
 * Fills the confirmation from the order it was given, and turns the finished screen into a picture
 * for the photo library. createContentView inflates the layout and keeps it in content_, which the
 * click wiring and the capture then work on. The wording depends on two separate facts: the
 * in-store mode picks the order number and the barcode, the chosen payment method picks the note.
 * A tap on the capture button draws the screen into a bitmap, hands it to the camera roll service
 * and waits for that service's completion signal.
 */
#include "mobile/module/payment/view/ConfirmationScreenController.h"

#include "common/util/text/Barcode128.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/ModelConstants.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/cameraRoll/CameraRollService.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/BitmapData.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

using controller::navDef::PaymentMethod;
using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;
using service::cameraRoll::CameraRollService;

// Both services are looked up with tryGet, so either may be null. Without the image master the
// logo is hidden, without the camera roll the capture button is.
ConfirmationScreenController::ConfirmationScreenController(platform::Injector& injector)
    : NavScreenController(injector),
      imageMaster_(injector.tryGet<mobile::ui::ImageMaster>()),
      cameraRoll_(injector.tryGet<CameraRollService>()) {}

::ui::view::ViewPtr ConfirmationScreenController::createContentView() {
    content_ = inflater->inflate<ConfirmationScreen>();
    // A layout that cannot be inflated gives an empty view instead of an exception;
    // enableController then finds content_ null and connects nothing.
    if (!content_) return content_;
    if (content_->logo) {
        auto logo = imageMaster_ ? imageMaster_->getAssetSource(model::RetailerAssetNames::LOGO_HEADER) : nullptr;
        if (logo) content_->logo->loadSource(logo);
        content_->logo->setVisible(logo != nullptr);
    }
    if (content_->captureButton) content_->captureButton->setVisible(cameraRoll_ && cameraRoll_->isBitmapSupported());
    bool atStore = false;
    const bool inStore = appProperties && appProperties->isBYOD();
    if (order_) {
        // The same order shows a different number by mode: with orderRemoteId 1207 and
        // kioskOrderNo "K15" the label reads "1207" online and "K15" in the store.
        const std::string number = inStore ? order_->kioskOrderNo : std::to_string(order_->orderRemoteId);
        auto choices = injector().tryGet<controller::navDef::PaymentChoices>();
        // Without the payment choices atStore stays false, and the general note is shown.
        atStore = choices && choices->selected() == PaymentMethod::PAY_AT_STORE;
        if (content_->orderLabel) content_->orderLabel->setLocale("yourOrderNumberIs", {number});
        if (content_->barcode) {
            // Only the in-store number is encoded. Online the barcode view gets no text and is
            // hidden on the next line.
            if (inStore) content_->barcode->setText(common::util::text::Barcode128::encode(number));
            content_->barcode->setVisible(inStore);
        }
    } else {
        // Without an order there is no number to show, so label and barcode both go; the note
        // still appears, in its general form.
        if (content_->orderLabel) content_->orderLabel->setVisible(false);
        if (content_->barcode) content_->barcode->setVisible(false);
    }
    if (content_->infoView) content_->infoView->setLocale(atStore ? "confirmationPayAtStore" : "confirmationInformation");
    return content_;
}

// Each connection is kept in clicks_, so the handlers, which capture this, last until
// disableController clears the list.
void ConfirmationScreenController::enableController() {
    if (!content_) return;
    // Both the button and its signal may be null, so each is tested before connecting.
    if (content_->continueShoppingButton && content_->continueShoppingButton->clicked())
        clicks_.emplace_back(content_->continueShoppingButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (auto process = navProcess()) process->continueWithData();
        }));
    if (content_->captureButton && content_->captureButton->clicked())
        clicks_.emplace_back(content_->captureButton->clicked()->connect([this](::ui::controls::BaseControl*) { onCapture(); }));
}

// Only the button clicks are dropped here. saved_ is left alone, so a save already running can
// still report its result after the screen is disabled.
void ConfirmationScreenController::disableController() { clicks_.clear(); }

// Returns null while the screen has no rendered view; onCapture then gives up without starting a
// save.
platform::BitmapDataPtr ConfirmationScreenController::capture() const {
    auto screen = navScreen();
    auto display = screen ? screen->renderedView() : nullptr;
    if (!display) return nullptr;
    const auto& frame = screen->frame();
    // The size is clamped to at least one pixel each way: a 0 x 640 frame gives a 1 x 640 bitmap.
    auto picture = std::make_shared<platform::BitmapData>(std::max(1, frame.width()),
                                                          std::max(1, frame.height()), false);
    // Hidden only while drawing: their places stay as they are laid out.
    std::vector<platform::DisplayObjectPtr> hidden;
    // Only buttons that are showing are collected, so the restoring loop cannot reveal one that
    // was hidden before. Where saving is not supported, for example, the capture button is already
    // invisible and never enters the list.
    for (const auto& button : {content_->captureButton, content_->continueShoppingButton})
        if (auto shown = button && button->visible() ? button->renderedView() : nullptr; shown && shown->visible()) {
            shown->setVisible(false);
            hidden.push_back(shown);
        }
    // The drawing has to stay between the two loops: earlier it would include the buttons, later
    // they would be visible again.
    picture->draw(*display);
    for (const auto& shown : hidden) shown->setVisible(true);
    return picture;
}

void ConfirmationScreenController::onCapture() {
    // A tap during a running save is ignored. Going on would overwrite saved_ and lose the first
    // save's result.
    if (!cameraRoll_ || cameraRoll_->isSaving()) return;
    auto picture = capture();
    if (!picture) return;
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    // Connected before saveBitmap is called, so a completion signalled during that call is not
    // missed.
    saved_ = cameraRoll_->saveComplete().connect([this, alive](int result, platform::BitmapDataPtr saved) {
        // The bitmap is released before the check on the controller, so its pixels are freed even
        // when the controller has gone in the meantime.
        if (saved) saved->dispose();
        if (alive.expired()) return;
        saved_ = {};
        if (result == CameraRollService::RESULT_FAILED && commProxy)
            commProxy->show("failedToSaveImageMess", std::string("failedToSaveImageTitle"));
    });
    cameraRoll_->saveBitmap(picture, content_ ? content_->renderedView() : nullptr);
}

// The property names are what the layout uses to place its children into the fields of
// ConfirmationScreen. A renamed property leaves its field empty, and the null tests above then
// skip that part of the screen without an error.
void defineConfirmationViews(mobile::ui::view::ClassRegistry& registry) {
    using C = ConfirmationScreen;
    registry
        .define<C>("ConfirmationScreen", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                       return std::make_shared<C>(l, s);
                   })
        .property("logo", childProperty(&C::logo))
        .property("orderLabel", childProperty(&C::orderLabel))
        .property("barcode", childProperty(&C::barcode))
        .property("infoView", childProperty(&C::infoView))
        .property("continueShoppingButton", childProperty(&C::continueShoppingButton))
        .property("captureButton", childProperty(&C::captureButton));
}

}  // namespace mobile::module::payment
