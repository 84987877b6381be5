/*
 * Takes a modal view through show, activity, dismissal and removal. show() claims the back key and
 * the engine's lock and adds the view, whose first rendering starts the show transition;
 * dismissWithData() starts the other one. Both end in finishTransition(), which reads dismissed_
 * to know which of them is over. In between, the engine's top view signal switches the delegate
 * between active and inactive.
 */
#include "mobile/ui/dialogues/Dialogue.h"

#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "ui/controls/TextInput.h"
#include "ui/view/RootContainer.h"

namespace mobile::ui::dialogues {

using ::ui::UIEngine;

std::shared_ptr<IBackKeyController>& Dialogue::backKeyController() {
    static std::shared_ptr<IBackKeyController> controller;
    return controller;
}

void Dialogue::setBackKeyController(std::shared_ptr<IBackKeyController> controller) {
    backKeyController() = std::move(controller);
}

// The handler is made once and kept, since the controller finds it by pointer when it is
// unregistered.
Dialogue::Dialogue(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
    : ViewContainer(std::move(layout), std::move(style)),
      backKeyHandler_(std::make_shared<std::function<void()>>([this] { handleBackKey(); })) {}

Dialogue::~Dialogue() { releaseLock(); }

void Dialogue::show() {
    if (disposed() || onScreen_) return;
    dismissed_ = false;
    topView_ = true;
    if (auto& keys = backKeyController()) keys->registerBackKeykHandler(backKeyHandler_);
    // Connected before the view is added, so a rendering during addContentViewAt() is not missed.
    rendered_ = platform::ScopedConnection(displayRendered().connectOnce([this](::ui::view::View*) {
        executeTransition(true);
    }));
    transitioning_ = true;
    UIEngine::sharedEngine().lockForTransition(this);
    onScreen_ = true;
    UIEngine::sharedEngine().addContentViewAt(std::static_pointer_cast<::ui::view::View>(shared_from_this()));
}

void Dialogue::dismissWithData(const ::ui::view::AdapterItem& data) {
    if (dismissed_ || disposed()) return;
    data_ = data;
    // Set before the delegate is told, so a second dismissal from inside dialogueBecameInactive()
    // returns at the check above.
    dismissed_ = true;
    transitioning_ = true;
    UIEngine::sharedEngine().lockForTransition(this);
    topViewChanged_.disconnect();
    rendered_.disconnect();  // a dialogue dismissed before its first rendering shows no more
    if (delegate_) delegate_->dialogueBecameInactive(*this);
    executeTransition(false);
}

void Dialogue::executeTransition(bool) { finishTransition(); }

void Dialogue::finishTransition() {
    releaseLock();
    if (dismissed_) {
        // Shown and not kept by its maker, the dialogue's last holder is the
        // engine it leaves now: it stays until its delegate has been told.
        const auto self = shared_from_this();
        removeDialogue();
        // Leaving the parent may have disposed the dialogue; then neither the subclass nor the
        // delegate is called.
        if (disposed()) return;
        invalidateLayout();
        invalidateDisplay();
        onDismissed();
        if (delegate_) {
            ::ui::view::AdapterItem data = std::move(data_);
            // The delegate reads a local value, so showing and dismissing the dialogue again from
            // inside the call cannot change it.
            data_ = {};
            auto delegate = delegate_;  // the delegate may let go of the dialogue
            delegate->dialogueDismissed(*this, data);
        }
        return;
    }
    if (!delegate_ || disposed()) return;
    // Connected only once the show transition is over; until then the delegate hears nothing of
    // other views coming on top.
    topViewChanged_ = platform::ScopedConnection(
        UIEngine::sharedEngine().topViewChanged().connect([this](::ui::view::View* view) { onTopViewChanged(view); }));
    delegate_->dialogueBecameActive(*this);
}

void Dialogue::focusTextInputBeneathTap() {
    auto shown = std::dynamic_pointer_cast<platform::Sprite>(renderedView());
    platform::Stage* stage = shown ? shown->stage() : nullptr;
    auto* root = UIEngine::sharedEngine().root();
    if (!stage || !root) return;
    // What the tap reaches with the dialogue out of the way.
    const bool enabled = shown->mouseEnabled();
    const bool children = shown->mouseChildren();
    shown->setMouseEnabled(false);
    shown->setMouseChildren(false);
    const platform::Point at = stage->pointerPosition();
    platform::InteractiveObject* beneath = stage->pointerTargetAt(at.x, at.y);
    // Put back before the early return below, so a tap that hits nothing leaves the dialogue as
    // touchable as it was.
    shown->setMouseEnabled(enabled);
    shown->setMouseChildren(children);
    if (!beneath || beneath == stage) return;
    if (auto* input = ::ui::controls::TextInput::holding(*root, *beneath)) input->takeFocusFromCoveredPress();
}

// Reports only changes, with topView_ as the memory. If the top view goes from this to X, to Y and
// back to this, the delegate gets one inactive call, for X, and one active call at the end.
void Dialogue::onTopViewChanged(::ui::view::View* view) {
    if (!delegate_) return;
    if (view == this) {
        if (topView_) return;
        topView_ = true;
        delegate_->dialogueBecameActive(*this);
    } else if (topView_) {
        topView_ = false;
        delegate_->dialogueBecameInactive(*this);
    }
}

void Dialogue::handleBackKey() {
    if (!cancelable_ || dismissed_) return;
    // The veto is asked for on the back key alone; dismiss() and dismissWithData() called directly
    // skip it.
    if (auto* extended = dynamic_cast<IDialogueExtendedDelegate*>(delegate_.get()))
        if (!extended->dialogueWillBeCancelled(*this)) return;
    dismiss();
}

void Dialogue::removeDialogue() {
    topView_ = false;
    topViewChanged_.disconnect();
    rendered_.disconnect();
    if (auto& keys = backKeyController()) keys->unregisterBackKeykHandler(backKeyHandler_);
    // Cleared before leaving the parent, so a disposal set off by that does not enter
    // removeDialogue() again.
    onScreen_ = false;
    if (parent()) removeFromParent();
}

void Dialogue::releaseLock() {
    transitioning_ = false;
    UIEngine::sharedEngine().unlockTransition(this);
}

void Dialogue::onDispose() {
    // The animation that would end a running transition stops with the
    // dialogue, so its lock and the back key go here.
    releaseLock();
    if (onScreen_) removeDialogue();
    delegate_ = nullptr;
    ViewContainer::onDispose();
}

}  // namespace mobile::ui::dialogues
