#pragma once

#include <memory>

#include "ui/geom/Bounds.h"

namespace ui::layout {

class Layout;
using LayoutPtr = std::shared_ptr<Layout>;

// The layout parameters of one view: desired size, minimum and maximum sizes,
// margins and padding, scrolling, content alignment, animated layout changes,
// the minimum touch height of a control and the depth of its shadow.
//
// Specialised layouts (linear, grid, image, arrow) derive from it. Each one
// overrides createInstance() and copyProperties(); its copyProperties copies
// its own fields and then returns the base's result.
class Layout {
public:
    static constexpr int FILL_AVAILABLE = -1;
    static constexpr int WRAP_CONTENT = -2;
    static constexpr int NO_RESTRICTION = -3;
    static constexpr int MARGIN_AUTO = -100;
    static constexpr int MARGIN_NONE = -99;

    static constexpr int SCROLL_NONE = 0;
    static constexpr int SCROLL_VERTICAL = 1;
    static constexpr int SCROLL_HORIZONTAL = 2;
    static constexpr int SCROLL_STATIC = 3;

    static constexpr int ANIMATION_MODE_NONE = 0;
    static constexpr int ANIMATION_MODE_POSITION = 1;
    static constexpr int ANIMATION_MODE_SIZE = 2;
    static constexpr int ANIMATION_MODE_ALL = 3;

    // The shared records of layouts without padding or margins; never changed.
    static const geom::BoundsPtr NO_PADDING;
    static const geom::BoundsPtr NO_MARGIN;

    Layout() = default;
    Layout(int w, int h) : width(w), height(h) {}
    virtual ~Layout() = default;

    int width = WRAP_CONTENT;
    int height = WRAP_CONTENT;
    int minWidth = NO_RESTRICTION;
    int minHeight = NO_RESTRICTION;
    int maxWidth = NO_RESTRICTION;
    int maxHeight = NO_RESTRICTION;
    int minHitArea = 0;
    int scrollDirection = SCROLL_NONE;
    // A content-alignment code of Style (1 = none, top left).
    int contentAlign = 1;
    int updateAnimationMode = ANIMATION_MODE_NONE;
    int depth = 0;
    geom::BoundsPtr margin = NO_MARGIN;
    geom::BoundsPtr padding = NO_PADDING;

    // A new layout of the same class with the properties copied (the margin
    // and padding records are shared). Throws std::logic_error
    // "Error cloning Layout, super.copyProperties was not called" when an
    // override did not reach the base copyProperties.
    LayoutPtr clone() const;

    // Copies this layout's properties into `cloned` and returns it.
    virtual LayoutPtr copyProperties(LayoutPtr cloned) const;

protected:
    // A new default object of the concrete class.
    virtual LayoutPtr createInstance() const { return std::make_shared<Layout>(); }

private:
    mutable bool isFullyCloned_ = false;
};

}  // namespace ui::layout
