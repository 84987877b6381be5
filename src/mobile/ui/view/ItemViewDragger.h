#pragma once

#include <memory>

#include "mobile/ui/view/DragAutoScroll.h"
#include "mobile/ui/view/ItemView.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterView.h"

namespace mobile::ui::view {

// Tells a drag of a list row from a scroll of the list: after a row is
// pressed, travel of 1 mm across the list's axis, or 500 ms without the
// list scrolling, hands the row to startDragging(); a subclass that starts
// a drag returns true, and the list keeps still until endDragging(). The
// base declines every row. With scrollOnDrag the list scrolls during a drag
// while the pointer rests near one of its ends (DragAutoScroll).
class ItemViewDragger {
public:
    static constexpr double HOLD_MS = 500;

    explicit ItemViewDragger(bool scrollOnDrag = false);
    virtual ~ItemViewDragger();
    ItemViewDragger(const ItemViewDragger&) = delete;
    ItemViewDragger& operator=(const ItemViewDragger&) = delete;

    // The list adapter hands over its view and each new row.
    void registerView(::ui::view::AdapterView* view);
    void registerDraggable(ItemView& item);
    int dragThreshold() const { return threshold_; }
    bool isWatching() const { return candidate_ != nullptr; }
    // The auto-scroll of a dragger made with scrollOnDrag, else null.
    const DragAutoScroll* autoScroll() const { return autoScroll_.get(); }

protected:
    virtual bool startDragging(ItemView& item) {
        (void)item;
        return false;
    }
    void endDragging();

private:
    void watch(ItemView& item);
    void endWatch();
    bool checkDragging();
    double acrossAxis() const;

    ::ui::view::AdapterView* list_ = nullptr;
    ItemView* candidate_ = nullptr;
    double pressTime_ = 0;
    double reference_ = 0;
    int threshold_;
    platform::Subscription upListener_;
    platform::Subscription outListener_;
    platform::ScopedConnection scrolled_;
    std::vector<platform::ScopedConnection> presses_;
    std::unique_ptr<DragAutoScroll> autoScroll_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace mobile::ui::view
