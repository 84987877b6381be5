#pragma once

#include <memory>

#include "platform/core/Signal.h"
#include "platform/display/Geometry.h"
#include "ui/view/AdapterView.h"
#include "util/EnterFrameBeacon.h"

namespace mobile::ui::view {

// Scrolls a list while a drag rests near one of its ends: two strips, a
// tenth of the list's height deep (70 pixels before the list is rendered),
// along the list's start and end edges; a pointer inside one scrolls the
// list that way every frame by the larger of 5 pixels and a quarter of its
// depth into the strip. Armed when a drag starts, disarmed when it ends;
// the per-frame scroll runs only while the pointer is in a strip.
class DragAutoScroll {
public:
    static constexpr int DEFAULT_RANGE = 70;
    static constexpr int MIN_STEP = 5;
    enum Direction { NONE = 0, TOWARDS_END = 1, TOWARDS_START = 2 };

    DragAutoScroll() = default;
    ~DragAutoScroll();
    DragAutoScroll(const DragAutoScroll&) = delete;
    DragAutoScroll& operator=(const DragAutoScroll&) = delete;

    void setList(::ui::view::AdapterView* list);
    void arm();
    void disarm();

    int range() const { return range_; }
    Direction direction() const { return direction_; }
    bool isScrolling() const { return scroll_.active(); }
    const platform::Rectangle& startStrip() const { return start_; }
    const platform::Rectangle& endStrip() const { return end_; }

private:
    void measure();
    void onPointerMove(const platform::Point& stagePoint);
    void setDirection(Direction direction);
    bool scrollList();
    bool isHorizontal() const;

    ::ui::view::AdapterView* list_ = nullptr;
    int range_ = DEFAULT_RANGE;
    platform::Rectangle start_, end_;
    Direction direction_ = NONE;
    double depth_ = 0;
    platform::Subscription moveListener_;
    platform::ScopedConnection rendered_;
    ::util::BeaconListener scroll_{[this] { return scrollList(); }};
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace mobile::ui::view
