#pragma once

#include <memory>

#include "mobile/module/navigation/NavViewController.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/IDialogueDelegate.h"

namespace mobile::module::navigation {

// Shows one screen of a flow inside an alert (NavProcess::presentAlert):
// the alert carries the screen's alertTitleLocale and alertCloseLocale (the
// view alone with neither) and is cancelable. The wrapped screen is active
// and enabled once the alert has shown, inactive while something covers the
// alert, and disabled and disposed when the alert goes: dismissed by the
// user (the flow is told by an unanimated pop) or removed by the manager
// when the flow navigates otherwise (the flow is not told).
class AlertWrapperController final : public NavViewController,
                                     public mobile::ui::dialogues::IDialogueDelegate {
public:
    BRISOLA_NAV_CLASS(AlertWrapperController, NavViewController)

    explicit AlertWrapperController(std::shared_ptr<NavViewController> wrapped);

    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> show();
    // At once, without the dismiss transition; the flow is not told.
    void remove();
    // With the dismiss transition; dialogueDismissed follows.
    void dismiss();
    const std::shared_ptr<NavViewController>& wrappedControler() const { return wrapped_; }
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& alert() const { return alert_; }

    void dialogueBecameActive(mobile::ui::dialogues::Dialogue& dialogue) override;
    void dialogueBecameInactive(mobile::ui::dialogues::Dialogue& dialogue) override;
    void dialogueDismissed(mobile::ui::dialogues::Dialogue& dialogue, const ::ui::view::AdapterItem& data) override;

protected:
    ::ui::view::ViewPtr loadView() override;

private:
    void dropAlert();

    std::shared_ptr<NavViewController> wrapped_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert_;
};

}  // namespace mobile::module::navigation
