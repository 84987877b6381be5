#pragma once

#include <memory>

#include "mobile/ui/dialogues/IBackKeyController.h"
#include "mobile/ui/dialogues/IDialogueDelegate.h"
#include "platform/core/Signal.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::dialogues {

// The base of every modal view: it covers the screen on top of the engine's
// content, takes the back key while shown, and holds the engine's
// transition lock (so no touch reaches anything) during its show and its
// dismiss transitions.
//
//   dialogue->setDelegate(delegate);
//   dialogue->show();             // ... active, inactive while covered
//   dialogue->dismissWithData(x); // inactive, transition, dismissed(x)
//
// Subclasses animate in executeTransition() and end with finishTransition();
// the base ends at once. Dismissals while dismissed or dismissing are
// ignored; a dismissed dialogue may be shown again. Disposal at any point
// leaves the screen, gives back the back key and every lock it holds, and
// tells the delegate nothing more.
class Dialogue : public ::ui::view::ViewContainer {
public:
    Dialogue(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style);
    ~Dialogue() override;

    // The back-key controller of every dialogue (none: no dialogue takes the key).
    static void setBackKeyController(std::shared_ptr<IBackKeyController> controller);

    void setDelegate(IDialogueDelegatePtr delegate) { delegate_ = std::move(delegate); }
    void setCancelable(bool cancelable) { cancelable_ = cancelable; }
    bool cancelable() const { return cancelable_; }

    void show();
    void dismiss() { dismissWithData({}); }
    void dismissWithData(const ::ui::view::AdapterItem& data);

    bool isDismissed() const { return dismissed_; }
    bool isShowing() const { return onScreen_; }
    bool isTransitioning() const { return transitioning_; }

protected:
    virtual void executeTransition(bool isShowing);
    void finishTransition();
    // For the tap on a pop-up's transparent cover that closes the pop-up:
    // the text input beneath the tap, on the screen under the dialogue,
    // takes the focus, so what is typed next goes to the field tapped.
    void focusTextInputBeneathTap();
    virtual void onDismissed() {}
    void onDispose() override;
    const IDialogueDelegatePtr& delegate() const { return delegate_; }

private:
    void handleBackKey();
    void onTopViewChanged(::ui::view::View* view);
    void removeDialogue();
    void releaseLock();

    static std::shared_ptr<IBackKeyController>& backKeyController();

    IDialogueDelegatePtr delegate_;
    bool cancelable_ = false;
    bool dismissed_ = true;
    bool onScreen_ = false;
    bool transitioning_ = false;
    bool topView_ = false;
    ::ui::view::AdapterItem data_;
    BackKeyHandler backKeyHandler_;
    platform::ScopedConnection rendered_;
    platform::ScopedConnection topViewChanged_;
};

}  // namespace mobile::ui::dialogues
