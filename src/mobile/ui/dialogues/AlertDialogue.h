#pragma once

#include <memory>
#include <vector>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::dialogues {

// The body of a standard alert, from the layout "AlertContent" (its
// landscape variant on phones held sideways).
class AlertContent : public ::ui::view::LinearContainer {
public:
    AlertContent(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::ViewContainer> contentPanel;
    std::shared_ptr<::ui::view::TextView> messageView;
    std::shared_ptr<::ui::view::ViewContainer> viewContainer;
    std::shared_ptr<::ui::view::ListView> itemsList;
};

// The standard alert: its content slides up from below on show and down on
// dismissal (0.35 s each, under the dialogue's transition lock); a click on
// a registered button dismisses it with the button's data. Made by
// AlertBuilder.
class AlertDialogue final : public Dialogue {
public:
    AlertDialogue(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : Dialogue(std::move(layout), std::move(style)) {}

    void setContent(const ::ui::view::ViewPtr& content, IDialogueDelegatePtr delegate);
    void registerButton(const controls::ButtonPtr& button);
    const ::ui::view::ViewPtr& content() const { return content_; }
    // Where text inputs inside the alert pan: the content when it is a
    // container, else the alert.
    ::ui::view::ViewContainer* containerView();

protected:
    void executeTransition(bool isShowing) override;
    void onDismissed() override;
    void onDispose() override;

private:
    ::ui::view::ViewPtr content_;
    std::vector<platform::ScopedConnection> buttonClicks_;
    platform::ScopedConnection itemClicks_;
};

}  // namespace mobile::ui::dialogues
