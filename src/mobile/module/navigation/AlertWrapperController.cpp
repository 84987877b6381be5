/*
 * Passes an alert's life on to the screen it wraps. show() builds the alert with this object as
 * its delegate, and the delegate calls then activate, cover or end the screen. The end comes
 * either through dialogueDismissed(), which tells the flow, or through remove(), which does not;
 * both dispose the screen and drop the alert.
 */
#include "mobile/module/navigation/AlertWrapperController.h"

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::navigation {

// The base class is initialised before the members, so the injector is read from wrapped before
// the pointer is moved away.
AlertWrapperController::AlertWrapperController(std::shared_ptr<NavViewController> wrapped)
    : NavViewController(wrapped->controllerInjector()), wrapped_(std::move(wrapped)) {}

::ui::view::ViewPtr AlertWrapperController::loadView() { return wrapped_->view(); }

std::shared_ptr<mobile::ui::dialogues::AlertDialogue> AlertWrapperController::show() {
    if (!inflater) throw std::logic_error("An alert needs the inflater");
    mobile::ui::dialogues::AlertBuilder builder(*inflater);
    if (auto title = wrapped_->alertTitleLocale()) builder.setTitleLocale(*title);
    if (auto close = wrapped_->alertCloseLocale()) builder.setCloseLocale(*close);
    builder.setView(wrapped_->view()).setCancelable(true);
    auto self = std::static_pointer_cast<AlertWrapperController>(shared_from_this());
    alert_ = builder.create(self);
    alert_->show();
    return alert_;
}

void AlertWrapperController::dialogueBecameActive(mobile::ui::dialogues::Dialogue&) {
    wrapped_->setViewActive(true);
    wrapped_->setEnabled(true);
}

// Only the view becomes inactive. The screen stays enabled, since the alert may become active
// again.
void AlertWrapperController::dialogueBecameInactive(mobile::ui::dialogues::Dialogue&) { wrapped_->setViewActive(false); }

void AlertWrapperController::dialogueDismissed(mobile::ui::dialogues::Dialogue&, const ::ui::view::AdapterItem&) {
    // Keeps this object alive to the end of the method, as the calls below may drop the last other
    // reference to it.
    auto self = shared_from_this();
    wrapped_->setViewActive(false);
    wrapped_->setEnabled(false);
    wrapped_->dispose();
    // The alert is dropped before the flow is told, so a remove() made in response finds no alert
    // and returns at once.
    dropAlert();
    if (auto process = navProcess()) process->alertWrapperDismissed();
}

void AlertWrapperController::remove() {
    // With no alert, either nothing was shown yet or the screen has already been disposed, so a
    // second call does nothing.
    if (!alert_) return;
    auto self = shared_from_this();
    wrapped_->setViewActive(false);
    wrapped_->setEnabled(false);
    wrapped_->dispose();
    dropAlert();
}

void AlertWrapperController::dismiss() {
    if (alert_) alert_->dismiss();
}

void AlertWrapperController::dropAlert() {
    // The member is emptied before dispose(), so that a call coming back in during it finds no
    // alert to drop again.
    if (auto alert = std::move(alert_)) {
        alert_ = nullptr;
        alert->dispose();
        // This may run inside the alert's own callback: it goes at the loop's next turn.
        platform::FrameLoop::main().post([alert] {});
    }
}

}  // namespace mobile::module::navigation
