#include "mobile/ui/controller/OverlayViewController.h"

#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/core/FrameLoop.h"

namespace mobile::ui::controller {

using dialogues::AlertCallbackDelegate;

std::shared_ptr<dialogues::AlertDialogue> OverlayViewController::show() {
    if (!inflater) throw std::logic_error("OverlayViewController needs the inflater");
    auto delegate = std::make_shared<AlertCallbackDelegate>(false);
    delegate->setEnabledCallback([this] { enableController(); })
        .setActiveCallback([this] { viewBecameActive(); })
        .setInactiveCallback([this] { viewBecameInactive(); })
        .setWillBeCancelledCallback([this] { return viewWillBeCancelled(); })
        .setDismissedCallback([this](const ::ui::view::AdapterItem& data) { viewWasDismissed(data); });
    dialogues::AlertBuilder builder(*inflater);
    if (auto title = alertTitleLocale()) builder.setTitleLocale(*title);
    builder.setView(view()).setCancelable(alertCancelable());
    alert_ = builder.create(delegate);
    alert_->show();
    return alert_;
}

void OverlayViewController::dismiss(const ::ui::view::AdapterItem& data) {
    if (alert_) alert_->dismissWithData(data);
}

void OverlayViewController::remove() { viewWasDismissed({}); }

void OverlayViewController::viewWasDismissed(const ::ui::view::AdapterItem& data) {
    auto self = shared_from_this();  // the hooks and listeners may let go of the controller
    viewWillBeRemoved(data);
    if (alertRemoved_.created()) {
        alertRemoved_.get().emit();
        alertRemoved_.dispose();
    }
    if (auto alert = std::move(alert_)) {
        alert->dispose();
        // This may run inside the alert's own callback: it goes at the loop's next turn.
        platform::FrameLoop::main().post([alert] {});
    }
    dispose();
    platform::FrameLoop::main().post([self] {});
}

void OverlayViewController::onDispose() {
    // Only reached with an alert when the controller is disposed while shown:
    // the listeners (which may hold this controller) and the alert go too.
    if (alertRemoved_.created()) alertRemoved_.dispose();
    if (auto alert = std::move(alert_)) {
        alert->dispose();
        platform::FrameLoop::main().post([alert] {});
    }
    ViewController::onDispose();
}

}  // namespace mobile::ui::controller
