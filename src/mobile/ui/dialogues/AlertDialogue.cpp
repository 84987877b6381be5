/*
 * Mounts an alert's body and turns clicks on it into dismissals. setContent() listens to the rows
 * of the body's list and registerButton() to a button, and both end in dismissWithData() with the
 * clicked item's data. The base then calls executeTransition(), whose tween has to reach
 * finishTransition() for the transition lock to go.
 */
#include "mobile/ui/dialogues/AlertDialogue.h"

#include "mobile/ui/view/ListAdapter.h"
#include "ui/animation/UIAnimation.h"

namespace mobile::ui::dialogues {

using ::ui::animation::UIAnimation;

void AlertDialogue::setContent(const ::ui::view::ViewPtr& content, IDialogueDelegatePtr delegate) {
    content_ = content;
    auto* alertContent = dynamic_cast<AlertContent*>(content.get());
    auto adapter = alertContent && alertContent->itemsList
                       ? std::dynamic_pointer_cast<view::ListAdapter>(alertContent->itemsList->adapter())
                       : nullptr;
    // Content of another type, or a list with another kind of adapter, is still shown; its rows
    // just dismiss nothing.
    if (adapter)
        itemClicks_ = platform::ScopedConnection(
            adapter->itemClicked().connect([this](view::ItemView* row) { dismissWithData(row->data); }));
    setDelegate(std::move(delegate));
    addView(content);
}

void AlertDialogue::registerButton(const controls::ButtonPtr& button) {
    if (!button || !button->clicked()) return;
    buttonClicks_.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl* clicked) {
        dismissWithData(clicked->data);
    }));
}

::ui::view::ViewContainer* AlertDialogue::containerView() {
    if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(content_.get())) return container;
    return this;
}

void AlertDialogue::executeTransition(bool isShowing) {
    auto rendered = renderedView();
    // With nothing to animate no tween would call finishTransition(), so the transition ends here.
    if (!content_ || !rendered) return finishTransition();
    // A relative offset of the rendered height, its fraction cut: 480.6 gives "+=480".
    std::string distance = "+=" + std::to_string(static_cast<int>(rendered->height()));
    platform::TweenVars vars{{"y", distance}, {"onComplete", [this] { finishTransition(); }}};
    if (isShowing)
        UIAnimation::animateFrom(content_, UIAnimation::TRANSITION_DURATION, vars, false);
    else
        UIAnimation::animateTo(content_, UIAnimation::TRANSITION_DURATION, vars, false);
}

void AlertDialogue::onDispose() {
    // Goes first, as the adapter may outlive this alert and the slot holds a bare this.
    itemClicks_.disconnect();
    // The list lets go of its adapter, which stays its owner's.
    if (auto* alertContent = dynamic_cast<AlertContent*>(content_.get()))
        if (alertContent->itemsList) alertContent->itemsList->setAdapter(nullptr);
    Dialogue::onDispose();
}

void AlertDialogue::onDismissed() {
    if (content_) content_->invalidateDisplay();
}

}  // namespace mobile::ui::dialogues
