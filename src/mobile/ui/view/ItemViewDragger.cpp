/*
 * Watches a pressed row until it turns into a drag, a scroll or a release. A press starts watch(),
 * which records time and position and has checkDragging() run on each frame; endWatch() undoes
 * this on release, on roll-out and before a drag begins. Once startDragging() accepts the row,
 * swiping stays disabled until the subclass calls endDragging().
 */
#include "mobile/ui/view/ItemViewDragger.h"

#include <cmath>

#include "mobile/ui/parsing/Parser.h"
#include "platform/core/Clock.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/layout/LinearLayout.h"
#include "util/EnterFrameBeacon.h"

namespace mobile::ui::view {

using ::ui::UIEngine;

ItemViewDragger::ItemViewDragger(bool scrollOnDrag)
    : threshold_(parsing::Parser::valueToPixels("1mm")),
      autoScroll_(scrollOnDrag ? std::make_unique<DragAutoScroll>() : nullptr) {}

void ItemViewDragger::registerView(::ui::view::AdapterView* view) {
    list_ = view;
    if (autoScroll_) autoScroll_->setList(view);
}

ItemViewDragger::~ItemViewDragger() { endWatch(); }

void ItemViewDragger::registerDraggable(ItemView& item) {
    ItemView* row = &item;
    presses_.emplace_back(item.pressedChanged().connect([this, row](::ui::controls::BaseControl*) {
        if (row->pressed()) watch(*row);
    }));
}

double ItemViewDragger::acrossAxis() const {
    auto root = UIEngine::sharedEngine().appRoot();
    platform::Stage* stage = root ? root->stage() : nullptr;
    if (!stage) return 0;
    platform::Point p = root->globalToLocal(stage->pointerPosition());
    auto linear = list_ ? std::dynamic_pointer_cast<::ui::layout::LinearLayout>(list_->layoutParams()) : nullptr;
    // A vertical list reports x and a horizontal one y, so movement along the scroll axis does not
    // count as drag travel. Without a linear layout the list is taken as vertical.
    bool vertical = !linear || linear->orientation == ::ui::layout::LinearLayout::ORIENTATION_VERTICAL;
    return vertical ? p.x : p.y;
}

void ItemViewDragger::watch(ItemView& item) {
    // Clears the previous press first, so that two presses never share listeners or a candidate.
    endWatch();
    auto root = UIEngine::sharedEngine().appRoot();
    if (!list_ || !root) return;
    candidate_ = &item;
    pressTime_ = platform::Clock::current().now();
    reference_ = acrossAxis();
    if (auto swipe = list_->swipeManager())
        scrolled_ = platform::ScopedConnection(swipe->scrollUpdated().connectOnce([this](::ui::interaction::SwipeManager*) {
            ::util::EnterFrameBeacon::remove(this);  // a scrolling list starts no drag from this press
        }));
    // lifetime: keyed by this dragger, which leaves the beacon in endWatch(), called when it goes
    ::util::EnterFrameBeacon::add(this, [this] { return checkDragging(); });
    std::weak_ptr<char> alive = life_;
    upListener_ = root->subscribe(platform::MouseEvent::MOUSE_UP, [this, alive](platform::Event&) {
        if (!alive.expired()) endWatch();
    });
    outListener_ = root->subscribe(platform::MouseEvent::ROLL_OUT, [this, alive](platform::Event&) {
        if (!alive.expired()) endWatch();
    });
}

void ItemViewDragger::endWatch() {
    upListener_.cancel();
    outListener_.cancel();
    scrolled_.disconnect();
    ::util::EnterFrameBeacon::remove(this);
    candidate_ = nullptr;
}

bool ItemViewDragger::checkDragging() {
    if (!candidate_ || !list_) return false;
    if (list_->swipeManager() && list_->swipeManager()->isScrolling()) return false;
    double travel = acrossAxis() - reference_;
    bool held = platform::Clock::current().now() - pressTime_ > HOLD_MS;
    // With a threshold of 6 pixels, a travel of 4 after 200 ms keeps watching, while the same
    // travel after 501 ms goes on to the drag. At exactly 500 ms the row does not yet count as
    // held.
    if (std::abs(travel) < threshold_ && !held) return true;
    ItemView* row = candidate_;
    candidate_ = nullptr;
    // The watch ends before the subclass runs, so the release of the accepted drag no longer
    // reaches endWatch() through these listeners. The row was copied to a local because the
    // candidate is cleared here.
    endWatch();
    if (!startDragging(*row)) return false;
    // Reached only for an accepted row; a declined one leaves the list free to scroll.
    if (list_->swipeManager()) list_->swipeManager()->setDisabled(true);
    if (autoScroll_) autoScroll_->arm();
    return false;
}

void ItemViewDragger::endDragging() {
    if (list_ && list_->swipeManager()) list_->swipeManager()->setDisabled(false);
    if (autoScroll_) autoScroll_->disarm();
}

}  // namespace mobile::ui::view
