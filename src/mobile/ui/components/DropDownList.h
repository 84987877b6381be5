#pragma once

#include <memory>

#include "mobile/ui/components/PopUpPanel.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/display/Geometry.h"
#include "ui/view/ListView.h"

namespace mobile::ui::components {

// The options of a DropDownMenu, laid over the field: the first option lies
// on the field itself, a list that would run past the bottom of the screen
// moves up, and the panel grows from and shrinks back to the field's band.
// A tap outside the panel (or the back key, when cancelable) dismisses
// without data, a tap on a row dismisses with the row's data.
//
//   list->showList(adapter, fieldBoundsInAppRoot);   // once per list
//
// On dismissal the list lets go of the adapter (without disposing it) and
// disposes itself; every opening of the field makes a new list.
class DropDownList : public dialogues::Dialogue {
public:
    using Dialogue::Dialogue;

    std::shared_ptr<PopUpPanel> listContainer;
    controls::ButtonPtr closeButton;

    void showList(const std::shared_ptr<view::ListAdapter>& adapter, const platform::Rectangle& bounds);
    const std::shared_ptr<::ui::view::ListView>& listView() const { return listView_; }

protected:
    void executeTransition(bool isShowing) override;
    void onDismissed() override;
    void onDispose() override;

private:
    void placePanel();
    void endTransition();

    std::shared_ptr<::ui::view::ListView> listView_;
    platform::Rectangle bounds_;
    platform::ScopedConnection itemClicks_;
    platform::ScopedConnection closeClick_;
};

}  // namespace mobile::ui::components
