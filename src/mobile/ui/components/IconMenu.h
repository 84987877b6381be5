#pragma once

#include <memory>

#include "mobile/ui/components/PopUpPanel.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "platform/display/Geometry.h"

namespace mobile::ui::components {

// A pop-up panel of any content, anchored to a view: it opens on the
// anchor's top edge, aligned with the anchor's left or right edge, and
// upwards (its bottom on the anchor's bottom) when it would run past the
// bottom of the screen; it grows from and shrinks back to the anchor.
//
//   menu->setContent(actions);                          // once
//   menu->showContent(button, IconMenu::ANCHOR_RIGHT);  // after each dismissal
//
// A tap outside the panel dismisses it; the back key does when cancelable.
class IconMenu : public dialogues::Dialogue {
public:
    static constexpr int ANCHOR_LEFT = 0;
    static constexpr int ANCHOR_RIGHT = 1;

    using Dialogue::Dialogue;

    controls::ButtonPtr closeButton;
    std::shared_ptr<PopUpPanel> contentContainer;

    void setContent(const ::ui::view::ViewPtr& contentView);
    void showContent(const ::ui::view::View& anchorTarget, int anchor);

protected:
    void executeTransition(bool isShowing) override;
    void onDispose() override;

private:
    void placePanel();
    void endTransition();

    ::ui::view::ViewPtr content_;
    platform::Rectangle anchorBounds_;
    int anchor_ = ANCHOR_LEFT;
    platform::ScopedConnection closeClick_;
};

}  // namespace mobile::ui::components
