/*
 * Measures and places a run of children in main and cross terms, turning to width and height only
 * where a child or the frame is involved. measureChildren repeats measureRun until the gaps it
 * reserved match the children that took room, then lets measureUniform resize the wrapping
 * children and measureFilling divide what is left. measureContent and onLayout read the sizes
 * those passes leave in the children, so they rely on measuring having come first. The only state
 * carried from one measure to the next is the set-aside count.
 */
#include "ui/view/LinearContainer.h"

#include <algorithm>
#include <cmath>

#include "ui/layout/Alignment.h"
#include "ui/view/ScrollWindows.h"

namespace ui::view {

using layout::AxisSize;
using layout::AxisSpan;
using layout::Layout;
using layout::LinearLayout;

namespace {

// A uniform run measures a wrapping child as if it asked for the common size;
// the child's own request is back in place however the measure ends.
class ScopedMainSize {
public:
    // Keeps a reference into the layout, not a copy, so the layout has to outlive this object.
    ScopedMainSize(Layout& layout, layout::Axis axis, int size)
        : slot_(layout::slotAlong(axis, layout.width, layout.height)), saved_(slot_) {
        slot_ = size;
    }
    ~ScopedMainSize() { slot_ = saved_; }
    ScopedMainSize(const ScopedMainSize&) = delete;
    ScopedMainSize& operator=(const ScopedMainSize&) = delete;

private:
    int& slot_;
    int saved_;
};

bool contains(const std::vector<View*>& list, const View* view) {
    return std::find(list.begin(), list.end(), view) != list.end();
}

// Guessing the set-aside count from the last measure settles in one pass when
// nothing moved and in two when it did; the from-scratch walk is kept for runs
// whose children change their minds as room changes.
constexpr int MAX_GUESSES = 3;

}  // namespace

// The argument may be null, so the typed pointer is taken from layoutParams(), which by then holds
// either the given layout or the default one. The static cast relies on the base having been
// handed a LinearLayout.
LinearContainer::LinearContainer(layout::LinearLayoutPtr linearLayout, style::StylePtr style)
    : ViewContainer(linearLayout ? linearLayout : std::make_shared<LinearLayout>(), style),
      linearLayout_(std::static_pointer_cast<LinearLayout>(layoutParams())) {
    contentAlignMargin_ = LinearLayout::calculateContentAlignMargin(
        static_cast<int>(layout::effectiveContentAlign(style.get(), *linearLayout_)), linearLayout_->orientation);
}

// `used` holds what is already taken on each axis: earlier siblings, gaps and padding along the
// run, padding alone across it.
void LinearContainer::measureAlong(View& child, const AxisSize& constraint, const AxisSize& used) {
    const layout::Axis axis = linearLayout_->axis();
    const geom::Size c = layout::denormalize(axis, constraint);
    const geom::Size u = layout::denormalize(axis, used);
    measureChild(child, c.width, u.width, c.height, u.height);
}

int LinearContainer::contentAcross(View& child, const AxisSize& parentConstraint) {
    if (linearLayout_->axis() == layout::Axis::VERTICAL) return measureChildContentWidth(child, parentConstraint.cross);
    return measureChildContentHeight(child, parentConstraint.cross);
}

// Three children with a gap of 10 use 20. The test on count keeps an empty run from yielding a
// negative gap.
int LinearContainer::usedForGaps(int count) const {
    return count > 1 && linearLayout_->gap != 0 ? linearLayout_->gap * (count - 1) : 0;
}

// `count` is the caller's assumption of how many children take a gap; it is not checked here. All
// those gaps are charged up front, so with a gap of 10, a count of 3 and no padding the first
// child sees 20 used, and after it measures 50 the next sees 70.
LinearContainer::Run LinearContainer::measureRun(const Space& space, int count, const std::vector<View*>& skip,
                                                 bool stopAtZero) {
    const LinearLayout& lp = *linearLayout_;
    const layout::Axis axis = lp.axis();
    const bool uniform = lp.distribution == LinearLayout::DISTRIBUTION_UNIFORM;
    Run run;
    run.usedMain = space.paddingMain.sum() + usedForGaps(count);
    const int usedCross = space.paddingCross.sum();
    for (auto& childPtr : children_) {
        View* child = childPtr.get();
        if (!child->visible() || contains(skip, child)) continue;
        const int size = layout::ruleAlong(axis, *child->layoutParams()).size;
        // A filling child waits, since its share depends on all the others, but its gap is already
        // part of `count`.
        if (size == Layout::FILL_AVAILABLE) {
            run.fill.push_back(child);
            continue;
        }
        measureAlong(*child, space.constraint, {run.usedMain, usedCross});
        const int m = layout::normalize(axis, child->measuredSize()).main;
        // When the constraint itself is 0, a child of size 0 is not set aside and keeps its gap.
        if (m == 0 && space.constraint.main != 0) {
            run.setAside.push_back(child);
            if (stopAtZero) {
                run.stoppedAtZero = true;
                return run;
            }
            continue;
        }
        // Wrapping children of a uniform run add nothing to usedMain. Only their number and the
        // largest size are kept, because measureUniform gives them all a new size.
        if (uniform && size == Layout::WRAP_CONTENT) {
            ++run.wrapCount;
            run.largestWrap = std::max(run.largestWrap, m);
        } else {
            run.usedMain += m;
        }
    }
    return run;
}

LinearContainer::Run LinearContainer::measureRunFromScratch(const Space& space, int visible) {
    // Sets aside one child at a time and starts over, every earlier child
    // measured again with the gap it no longer needs to leave.
    std::vector<View*> setAside;
    // Ends after at most one turn per visible child plus a last one, since a child in the skip
    // list cannot be set aside again.
    for (;;) {
        Run run = measureRun(space, visible - static_cast<int>(setAside.size()), setAside, true);
        if (!run.stoppedAtZero) {
            // Skipped children are not recorded by measureRun, so the finished run gets the
            // collected list here; later passes use it to leave them out.
            run.setAside = std::move(setAside);
            return run;
        }
        setAside.push_back(run.setAside.back());
    }
}

// Room along the run after usedMain: from the constraint, else from the container's own size,
// else, for a filling container, from the parent's constraint. The result can be negative, and
// both callers clamp what they derive from it.
int LinearContainer::availableMain(const Space& space, int usedMain) const {
    if (space.constraint.main != Layout::NO_RESTRICTION) return space.constraint.main - usedMain;
    const int own = layout::ruleAlong(linearLayout_->axis(), *linearLayout_).size;
    if (own != Layout::FILL_AVAILABLE) return own - usedMain;
    return space.parentConstraint.main - usedMain;
}

void LinearContainer::measureUniform(const Space& space, Run& run, int count) {
    const layout::Axis axis = linearLayout_->axis();
    const int room = availableMain(space, run.usedMain);
    // At this point usedMain covers padding, gaps and children with sizes of their own, so `room`
    // belongs to the wrapping ones. Three of them in a room of 100 with a largest of 40 get 33
    // each; in a room of 200 they get 41, one more than the largest, and no further stretching.
    int common = static_cast<int>(std::trunc(
        std::min(static_cast<double>(room) / run.wrapCount, static_cast<double>(run.largestWrap + 1))));
    // Children with sizes of their own may already use more than there is.
    if (common < 0) common = 0;
    // Starts over from padding and gaps, because the loop below measures the fixed children again
    // too and would otherwise count them twice.
    run.usedMain = space.paddingMain.sum() + usedForGaps(count);
    const int usedCross = space.paddingCross.sum();
    for (auto& childPtr : children_) {
        View* child = childPtr.get();
        if (!child->visible() || contains(run.setAside, child) || contains(run.fill, child)) continue;
        Layout& clp = *child->layoutParams();
        if (layout::ruleAlong(axis, clp).size == Layout::WRAP_CONTENT) {
            ScopedMainSize asCommon(clp, axis, common);
            measureAlong(*child, space.constraint, {run.usedMain, usedCross});
        } else {
            measureAlong(*child, space.constraint, {run.usedMain, usedCross});
        }
        run.usedMain += layout::normalize(axis, child->measuredSize()).main;
    }
}

void LinearContainer::measureFilling(const Space& space, const Run& run) {
    const layout::Axis axis = linearLayout_->axis();
    const int room = availableMain(space, run.usedMain);
    const size_t n = run.fill.size();
    // Halves round up, and the last filler evens it out: a room of 100 gives three fillers 33, 33
    // and 34, while 101 gives two fillers 51 and 50.
    int share = static_cast<int>(std::floor(static_cast<double>(room) / n + 0.5));
    if (share < 0) share = 0;
    const int usedCross = space.paddingCross.sum();
    int measuredSoFar = 0;
    for (size_t i = 0; i < n; ++i) {
        View* child = run.fill[i];
        int childShare = share;
        // The last filler takes what rounding left over.
        if (i + 1 == n && n > 1 && share > 0) childShare = std::max(0, room - measuredSoFar);
        // Without a restriction along the run a filler's minimum may raise its share, so the
        // fillers together can exceed the room.
        if (space.constraint.main == Layout::NO_RESTRICTION) {
            const int min = layout::ruleAlong(axis, *child->layoutParams()).min;
            if (min != Layout::NO_RESTRICTION) childShare = std::max(childShare, min);
        }
        // Nothing is passed as used along the run, since `room` already has padding, gaps and
        // siblings taken off.
        measureAlong(*child, {childShare, space.constraint.cross}, {0, usedCross});
        // Adds what the child really measured, not its share, so the last filler also receives
        // what an earlier one left unused.
        measuredSoFar += layout::normalize(axis, child->measuredSize()).main;
    }
}

void LinearContainer::measureChildren(int W, int H, int PW, int PH) {
    const LinearLayout& lp = *linearLayout_;
    const layout::Axis axis = lp.axis();
    const geom::BoundsPtr padding = adjustedPadding();
    const Space space{layout::normalize(axis, W, H), layout::normalize(axis, PW, PH),
                      layout::spanAlong(axis, *padding), layout::spanAlong(layout::crossAxis(axis), *padding)};

    int visible = 0;
    for (auto& child : children_)
        if (child->visible()) ++visible;
    if (visible == 0) return;

    // A run is settled when the children that measure to nothing are exactly
    // the ones whose gaps it left out.
    int guess = std::min(lastSetAside_, visible);
    Run run;
    for (int attempt = 0;; ++attempt) {
        run = measureRun(space, visible - guess, {}, false);
        // Only the numbers are compared, as the gaps depend on how many children are set aside and
        // not on which.
        const int found = static_cast<int>(run.setAside.size());
        if (found == guess) break;
        // Guesses can alternate for good: with every gap reserved one child finds no room, with
        // one gap less it fits again, giving 0, 1, 0 and so on. The limit breaks that cycle.
        if (attempt + 1 == MAX_GUESSES) {
            run = measureRunFromScratch(space, visible);
            break;
        }
        guess = found;
    }
    // A filler whose share ends at 0 is not set aside, so its gap stays reserved here.
    const int count = visible - static_cast<int>(run.setAside.size());
    lastSetAside_ = static_cast<int>(run.setAside.size());

    // The order matters: measureUniform brings usedMain up to the wrapping children's final sizes,
    // and measureFilling divides only what remains after that.
    if (lp.distribution == LinearLayout::DISTRIBUTION_UNIFORM && run.wrapCount > 0) measureUniform(space, run, count);
    if (!run.fill.empty()) measureFilling(space, run);
}

// Adds up measured sizes along the run and takes the widest content across it. Children of 50, 0
// and 30 with a gap of 10 give 90, as the empty one takes no gap.
void LinearContainer::measureContent(int parentWidthConstraint, int parentHeightConstraint) {
    const LinearLayout& lp = *linearLayout_;
    const layout::Axis axis = lp.axis();
    const AxisSize parentConstraint = layout::normalize(axis, parentWidthConstraint, parentHeightConstraint);
    AxisSize content;
    int nonZero = 0;
    for (auto& child : children_) {
        if (!child->visible()) continue;
        const int m = layout::normalize(axis, child->measuredSize()).main;
        content.main += m;
        if (m != 0) ++nonZero;
        content.cross = std::max(content.cross, contentAcross(*child, parentConstraint));
    }
    if (nonZero > 1) content.main += lp.gap * (nonZero - 1);
    const geom::Bounds& padding = lp.padding ? *lp.padding : *Layout::NO_PADDING;
    geom::Size size = layout::denormalize(axis, content);
    size.width += padding.left + padding.right;
    size.height += padding.top + padding.bottom;
    // The minimums apply after padding is added, so they bound the padded size and not the
    // children alone.
    if (lp.minWidth != Layout::NO_RESTRICTION && size.width < lp.minWidth) size.width = lp.minWidth;
    if (lp.minHeight != Layout::NO_RESTRICTION && size.height < lp.minHeight) size.height = lp.minHeight;
    contentSize() = size;
}

void LinearContainer::onLayout(bool) {
    const LinearLayout& lp = *linearLayout_;
    const layout::Axis axis = lp.axis();
    const layout::Axis across = layout::crossAxis(axis);
    const geom::BoundsPtr padding = adjustedPadding();
    const AxisSpan padMain = layout::spanAlong(axis, *padding);
    const AxisSpan padCross = layout::spanAlong(across, *padding);
    const AxisSize frameSize = layout::normalize(axis, frame().width(), frame().height());
    const AxisSize content = layout::normalize(axis, contentSize());

    // Content larger than the frame runs past it; smaller content is aligned
    // along the run (across it, the children's margins place them).
    AxisSize extent = frameSize;
    // Overflowing content starts at the padding and runs off the far end only. With a frame of 200
    // and content of 120, the alignment has 80 to distribute.
    int pos = padMain.start;
    if (content.main > frameSize.main)
        extent.main = content.main;
    else
        pos += layout::alignOffset(layout::alignAlong(axis, layout::effectiveContentAlign(style().get(), lp)),
                                   frameSize.main - content.main);
    if (content.cross > frameSize.cross) extent.cross = content.cross;

    for (auto& child : children_) {
        if (!child->visible()) continue;
        const geom::Bounds& margin = child->layoutParams()->margin ? *child->layoutParams()->margin : *Layout::NO_MARGIN;
        AxisSpan crossMargin = layout::spanAlong(across, margin);
        // The alignment's margins step in only if the child sets neither side; one explicit margin
        // is enough to keep the child's own pair.
        if (contentAlignMargin_ && crossMargin.start == Layout::MARGIN_NONE && crossMargin.end == Layout::MARGIN_NONE)
            crossMargin = layout::spanAlong(across, *contentAlignMargin_);
        const geom::Size& measured = child->measuredSize();
        const AxisSize size = layout::normalize(axis, measured);
        // Margins count only across the run; along it they are passed as zero, since `pos` already
        // carries the place.
        const AxisSize at{calculateChildPosition(pos, padMain.end, 0, 0, size.main, extent.main),
                          calculateChildPosition(padCross.start, padCross.end, crossMargin.start, crossMargin.end,
                                                 size.cross, extent.cross)};
        // A Size is used as a point here: width holds x and height holds y.
        const geom::Size origin = layout::denormalize(axis, at);
        child->layout(origin.width, origin.height, measured.width, measured.height);
        // A child of size 0 moves nothing and takes no gap, in step with measureContent.
        if (size.main > 0) pos += size.main + lp.gap;
    }
    invalidateDisplayForContentSize();
    scroll_windows::containerLaidOut(*this);
}

}  // namespace ui::view
