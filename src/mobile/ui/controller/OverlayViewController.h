#pragma once

#include <optional>
#include <string>

#include "mobile/ui/controller/ViewController.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/core/Signal.h"

namespace mobile::ui::controller {

// A controller whose view is shown inside a modal alert. show() builds and
// shows the alert (with alertTitleLocale() as its title and an "ok" button
// when there is one, else the view alone); the alert's delegate calls turn
// into the hooks below. When the alert has gone (dismiss() after its
// transition, a button, the back key on a cancelable alert, or remove() at
// once), viewWillBeRemoved(data) runs, alertRemoved fires once, the alert
// and with it the view are disposed, and the controller disposes itself.
// dismiss() and remove() are valid between show() and that end. A controller
// disposed while its alert shows (its owner went first) takes the alert off
// the screen with it and lets go of alertRemoved's listeners unannounced.
class OverlayViewController : public ViewController {
public:
    using ViewController::ViewController;

    std::shared_ptr<dialogues::AlertDialogue> show();
    void dismiss(const ::ui::view::AdapterItem& data = {});
    void remove();
    platform::Signal<>& alertRemoved() { return alertRemoved_.get(); }

protected:
    virtual std::optional<std::string> alertTitleLocale() const { return std::nullopt; }
    virtual bool alertCancelable() const { return false; }

    // Once, on the first activation, right after viewBecameActive().
    virtual void enableController() {}
    virtual void viewBecameActive() {}
    virtual void viewBecameInactive() {}
    // False vetoes a cancel by the back key.
    virtual bool viewWillBeCancelled() { return true; }
    virtual void viewWillBeRemoved(const ::ui::view::AdapterItem& data) { (void)data; }
    // Subclasses that dispose more call this last.
    void onDispose() override;

private:
    void viewWasDismissed(const ::ui::view::AdapterItem& data);

    std::shared_ptr<dialogues::AlertDialogue> alert_;
    platform::LazySignal<> alertRemoved_;
};

}  // namespace mobile::ui::controller
