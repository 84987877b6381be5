#pragma once

#include <memory>

#include "mobile/ui/components/PopUpPanel.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/display/Geometry.h"
#include "ui/view/GridView.h"

namespace mobile::ui::controls {

// The grid of colours a ColorPicker opens: the panel is centred on the
// picker and kept on the screen, and grows from and shrinks back to the
// picker. A tap outside dismisses without data, a tap on a swatch with its
// colour. Every opening makes a new list; the adapter stays the picker's.
class ColorPickerList : public dialogues::Dialogue {
public:
    using Dialogue::Dialogue;

    std::shared_ptr<components::PopUpPanel> gridContainer;
    std::shared_ptr<::ui::view::GridView> colorsGrid;
    ButtonPtr closeButton;

    void showColors(const std::shared_ptr<view::ListAdapter>& adapter, const platform::Rectangle& bounds);

protected:
    void executeTransition(bool isShowing) override;
    void onDismissed() override;
    void onDispose() override;

private:
    void endTransition();

    platform::Rectangle bounds_;
    platform::ScopedConnection itemClicks_;
    platform::ScopedConnection closeClick_;
};

}  // namespace mobile::ui::controls
