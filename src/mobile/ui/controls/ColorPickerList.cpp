/*
 * Shows the picker's colours in a grid that grows out of the picker and shrinks back to it.
 * showColors() positions the panel, connects the clicks and hands the grid the adapter before
 * show(); a clicked colour leaves as dismissal data, while a tap on the close button carries none.
 * The transition runs from executeTransition() through the tween to endTransition(), using the
 * same stored bounds both ways.
 */
#include "mobile/ui/controls/ColorPickerList.h"

#include <algorithm>

#include "mobile/ui/controls/ColorView.h"
#include "ui/UIEngine.h"

namespace mobile::ui::controls {

namespace {

// Centred on the picker along one axis, kept on the screen, never negative.
int centredMargin(int screen, int size, double start, double length) {
    // With a screen of 800 and a size of 300, a picker at 700 of length 60 gives 700 - 120 = 580,
    // limited to 500. At 20 it gives -100, raised to 0. The max is applied last, so a panel larger
    // than the screen also starts at 0.
    return std::max(0, std::min(screen - size, static_cast<int>(start + (length - size) / 2)));
}

}  // namespace

void ColorPickerList::showColors(const std::shared_ptr<view::ListAdapter>& adapter, const platform::Rectangle& bounds) {
    if (!gridContainer || !colorsGrid) return;
    bounds_ = bounds;
    const auto& screen = ::ui::UIEngine::sharedEngine().root()->frame();
    auto& panel = *gridContainer->layoutParams();
    const int left = centredMargin(screen.width(), panel.width, bounds.x, bounds.width);
    // This runs before show(), so the height is taken from the grid's maxHeight and not from a
    // laid-out frame.
    const int top = centredMargin(screen.height(), colorsGrid->layoutParams()->maxHeight, bounds.y, bounds.height);
    gridContainer->setTopLeftMargins(top, left);
    if (closeButton && closeButton->clicked())
        closeClick_ = platform::ScopedConnection(
            closeButton->clicked()->connectOnce([this](::ui::controls::BaseControl*) {
                focusTextInputBeneathTap();
                dismiss();
            }));
    itemClicks_ = platform::ScopedConnection(adapter->itemClicked().connect([this](view::ItemView* row) {
        auto* swatch = dynamic_cast<ColorView*>(row);
        dismissWithData(::ui::view::AdapterItem(swatch ? swatch->color : colorOf(row->data)));
    }));
    colorsGrid->setAdapter(adapter);
    show();
}

void ColorPickerList::executeTransition(bool isShowing) {
    auto grid = colorsGrid ? colorsGrid->renderedView() : nullptr;
    const ::ui::geom::Rect size = gridContainer ? gridContainer->frame() : ::ui::geom::Rect{};
    if (!grid || !gridContainer->renderedView() || size.width() <= 0 || size.height() <= 0)
        return finishTransition();
    // Hides the colours while the panel is scaled; endTransition() shows them again.
    grid->setVisible(false);
    // A picker 60 wide and a panel 300 wide give a scaleX of 0.2.
    platform::TweenVars vars{{"x", bounds_.x},
                             {"y", bounds_.y},
                             {"scaleX", bounds_.width / size.width()},
                             {"scaleY", bounds_.height / size.height()},
                             {"onComplete", [this] { endTransition(); }}};
    gridContainer->animate(isShowing, vars);
}

void ColorPickerList::endTransition() {
    if (auto grid = colorsGrid ? colorsGrid->renderedView() : nullptr) grid->setVisible(true);
    finishTransition();
}

void ColorPickerList::onDismissed() {
    // The adapter outlives this list and serves the picker's next one, whose clicks would
    // otherwise reach this list too.
    itemClicks_.disconnect();
    closeClick_.disconnect();
}

void ColorPickerList::onDispose() {
    onDismissed();
    if (colorsGrid) colorsGrid->setAdapter(nullptr);  // the adapter stays the picker's
    Dialogue::onDispose();
}

}  // namespace mobile::ui::controls
