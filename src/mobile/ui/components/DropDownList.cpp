/*
 * Shows an adapter's rows in a panel laid over a field and reports the tapped row's data through
 * the dismissal. showList() builds the list view and connects the clicks, then show() leads to
 * executeTransition(), which places the panel and animates it. onDismissed() undoes what
 * showList() set up, and the field's bounds are kept in between for both animations.
 */
#include "mobile/ui/components/DropDownList.h"

#include "ui/layout/LinearLayout.h"

namespace mobile::ui::components {

using ::ui::layout::Layout;
using ::ui::layout::LinearLayout;

void DropDownList::showList(const std::shared_ptr<view::ListAdapter>& adapter, const platform::Rectangle& bounds) {
    // Without a panel nothing is shown, and no dismissal follows.
    if (!listContainer) return;
    bounds_ = bounds;
    auto& panel = *listContainer->layoutParams();
    // The padding moves from the panel to the list, so that the list scrolls
    // under it and the panel keeps exactly the field's width.
    auto listLayout = std::make_shared<LinearLayout>(Layout::FILL_AVAILABLE, Layout::WRAP_CONTENT);
    listLayout->padding = panel.padding;
    listView_ = std::make_shared<::ui::view::ListView>(listLayout, nullptr);
    listView_->setAdapter(adapter);
    itemClicks_ = platform::ScopedConnection(
        adapter->itemClicked().connect([this](view::ItemView* row) { dismissWithData(row->data); }));
    // Only the left margin is final here. The top depends on the panel's height, which
    // placePanel() reads once the panel is laid out.
    listContainer->setTopLeftMargins(0, static_cast<int>(bounds.x));
    panel.width = static_cast<int>(bounds.width);
    panel.padding = Layout::NO_PADDING;
    listContainer->addView(listView_);
    if (closeButton && closeButton->clicked())
        closeClick_ = platform::ScopedConnection(
            closeButton->clicked()->connectOnce([this](::ui::controls::BaseControl*) {
                focusTextInputBeneathTap();
                dismiss();
            }));
    show();
}

void DropDownList::placePanel() {
    const int top = listView_->layoutParams()->padding->top;
    const int panelHeight = listContainer->frame().height();
    // Raising the panel by the list's top padding puts the first row, not the padding, on the
    // field. The padding taken over from the panel must therefore be set.
    int y = static_cast<int>(bounds_.y) - top;
    // The same padding stays free at the bottom. With padding 8, field y 500, panel height 400 and
    // screen height 800, y is 492 and the end 892 exceeds 792, so y becomes 392.
    if (y + panelHeight > frame().height() - top) y = frame().height() - top - panelHeight;
    listContainer->moveTo(static_cast<int>(bounds_.x), y);
}

void DropDownList::executeTransition(bool isShowing) {
    auto surface = listView_ ? listView_->renderedView() : nullptr;
    auto panel = listContainer ? listContainer->renderedView() : nullptr;
    // Nothing to animate still has to finish the transition. The height check also guards the
    // division for scaleY below.
    if (!surface || !panel || listContainer->frame().height() <= 0) return finishTransition();
    if (isShowing) placePanel();
    // The rows stay hidden while the panel is squeezed; endTransition() shows them again.
    surface->setVisible(false);
    platform::TweenVars vars{{"y", bounds_.y},
                             {"scaleY", bounds_.height / listContainer->frame().height()},
                             {"onComplete", [this] { endTransition(); }}};
    listContainer->animate(isShowing, vars);
}

void DropDownList::endTransition() {
    if (auto surface = listView_ ? listView_->renderedView() : nullptr) surface->setVisible(true);
    finishTransition();
}

// Runs on dismissal and again from onDispose(), so it must bear repetition: the second pass finds
// no list view and stops after the disconnects.
void DropDownList::onDismissed() {
    closeClick_.disconnect();
    itemClicks_.disconnect();
    if (!listView_) return;
    // Gives the panel its padding back while the list view still holds it.
    if (listContainer) listContainer->layoutParams()->padding = listView_->layoutParams()->padding;
    listView_->setAdapter(nullptr);  // the adapter stays its menu's
    listView_->removeFromParent();
    listView_->dispose();
    listView_ = nullptr;
}

void DropDownList::onDispose() {
    onDismissed();
    Dialogue::onDispose();
}

}  // namespace mobile::ui::components
