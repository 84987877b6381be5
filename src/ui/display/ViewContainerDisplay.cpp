/*
 * Lays out a container that can draw a background, cast a depth effect and scroll its content. The
 * constructor decides which layers exist, and content_ points at the one that gets clipped and
 * moved. update() places the container, repaints it if the size or style changed, then compares
 * content with frame and either sets up a view area or removes it. Subclasses adjust that area
 * through validateViewArea() and getScrollSnap(), which are consulted on the way to
 * applyViewArea().
 */
#include "ui/display/ViewContainerDisplay.h"

#include "ui/display/DisplayUtils.h"
#include "ui/layout/Layout.h"

#if __has_include("ui/interaction/SwipeManager.h") && __has_include("ui/interaction/Scrollable.h")
#include "ui/interaction/Scrollable.h"
#include "ui/interaction/SwipeManager.h"
// Without these two headers the content is still clipped, through its scroll rectangle, but
// canScroll() stays false.
#define UI_HAS_TOUCH_SCROLLING 1
#else
#define UI_HAS_TOUCH_SCROLLING 0
#endif

namespace ui::display {

using layout::Layout;

ViewContainerDisplay::ViewContainerDisplay(int scrollDirection, int depth, bool forceSwipeManager)
    : scrollDirection_(scrollDirection), depth_(depth) {
    // Non-owning: either this object or the layer that contentLayer_ keeps alive.
    content_ = this;
    if (depth_ > 0) {
        // Added before the content layer, so it lies beneath it. As a separate shape it can carry
        // the depth filters without applying them to the children.
        background_ = std::make_shared<platform::Shape>();
        addChild(background_);
    }
    // A layer of its own lets the content be clipped and shifted while the background stays in
    // place.
    if (scrollDirection_ != Layout::SCROLL_NONE || depth_ > 0) {
        contentLayer_ = std::make_shared<Container>();
        addChild(contentLayer_);
        content_ = contentLayer_.get();
    }
    if (forceSwipeManager) makeSwipeManager();
}

ViewContainerDisplay::~ViewContainerDisplay() = default;

platform::DisplayObjectPtr ViewContainerDisplay::renderedView() const {
    // Works only while a shared_ptr owns the object, so not from the constructor. The const cast
    // is needed because a const method gets a pointer to const.
    return std::const_pointer_cast<platform::DisplayObject>(static_cast<const platform::DisplayObject*>(this)->shared_from_this());
}

bool ViewContainerDisplay::canScroll() const {
#if UI_HAS_TOUCH_SCROLLING
    return swipeManager_ && swipeManager_->canScroll();
#else
    return false;
#endif
}

void ViewContainerDisplay::makeSwipeManager() {
#if UI_HAS_TOUCH_SCROLLING
    if (!swipeManager_) swipeManager_ = std::make_shared<interaction::SwipeManager>();
#endif
}

void ViewContainerDisplay::position(int x, int y) {
    setX(x);
    setY(y);
}

void ViewContainerDisplay::applyViewArea(bool clip, int maxScrollX, int maxScrollY) {
#if UI_HAS_TOUCH_SCROLLING
    // Once a Scrollable exists it alone receives the view area, the snap step and the ranges;
    // without clipping it gets null and zeros.
    if (scrollable_) {
        scrollable_->setViewArea(clip ? viewArea_ : nullptr, clip ? static_cast<int>(getScrollSnap()) : 0,
                                 clip ? maxScrollX : 0, clip ? maxScrollY : 0);
        return;
    }
#else
    (void)maxScrollX;
    (void)maxScrollY;
#endif
    if (clip && viewArea_)
        content_->setScrollRect(*viewArea_);
    else
        content_->setScrollRect(std::nullopt);
}

void ViewContainerDisplay::update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style,
                                  const geom::Size& contentSize) {
    position(frame.x(), frame.y());
    if (isFrameSizeChanged || style != style_) {
        setWidth(frame.width());
        setHeight(frame.height());
        if (style) setAlpha(style->alpha);
        platform::Graphics& g = background_ ? background_->graphics() : graphics();
        DisplayUtils::drawBackground(g, frame.size, style, scrollDirection_ != Layout::SCROLL_NONE);
        style_ = style;
        if (depth_ > 0) {
            background_->setFilters(DisplayUtils::getDepthFilters(depth_));
            // Zeroed so that the filters are set only once. Later repaints still find the shape,
            // because they test background_ and not the depth.
            depth_ = 0;
        }
    }
    if (scrollDirection_ == Layout::SCROLL_NONE) return;
    if (!isFrameSizeChanged && contentWidth_ == contentSize.width && contentHeight_ == contentSize.height) return;

    contentWidth_ = contentSize.width;
    contentHeight_ = contentSize.height;
    content_->setWidth(contentSize.width);
    content_->setHeight(contentSize.height);
    const double w = width();
    const double h = height();
    int excessY = 0;
    int excessX = 0;
    if (scrollDirection_ == Layout::SCROLL_VERTICAL && contentSize.height > h)
        excessY = static_cast<int>(contentSize.height - h);
    if (scrollDirection_ == Layout::SCROLL_HORIZONTAL && contentSize.width > w)
        excessX = static_cast<int>(contentSize.width - w);
    // An excess of a single pixel does not count as scrolling: content 301 high in a frame of 300
    // gives 0, while 302 gives 2.
    if (excessY < 2) excessY = 0;
    if (excessX < 2) excessX = 0;

    // Static scrolling gets a view area even when everything fits, but its Scrollable is never
    // handed to a swipe manager here.
    if (excessX > 0 || excessY > 0 || scrollDirection_ == Layout::SCROLL_STATIC) {
        if (!viewArea_) viewArea_ = std::make_shared<platform::Rectangle>();
        viewArea_->x = 0;
        viewArea_->y = 0;
        viewArea_->width = w;
        viewArea_->height = h;
        DisplayUtils::adjustViewArea(*viewArea_, style_.get(), excessX > 0, excessY > 0);
        // Built at the first need and then kept; when the content fits again, only the view area
        // is taken away.
        if (!hasScrollState_) {
            hasScrollState_ = true;
#if UI_HAS_TOUCH_SCROLLING
            // The cast holds because this point is reached only with a scroll direction, for which
            // the constructor made a content layer.
            auto target = std::static_pointer_cast<Container>(content_->shared());
            scrollable_ = std::make_shared<interaction::Scrollable>(*this, target);
            if (scrollDirection_ != Layout::SCROLL_STATIC) {
                makeSwipeManager();
                swipeManager_->init(scrollable_);
            }
#endif
        }
        // Must come before validateViewArea(), which may move the area's origin: the scroll picker
        // shifts it back by its veiled rows, and that must alter the range but not where the layer
        // stands.
        content_->setX(viewArea_->x);
        content_->setY(viewArea_->y);
        if (scrollDirection_ == Layout::SCROLL_VERTICAL) excessY = validateViewArea(*viewArea_, excessY);
        if (scrollDirection_ == Layout::SCROLL_HORIZONTAL) excessX = validateViewArea(*viewArea_, excessX);
        applyViewArea(true, excessX, excessY);
#if UI_HAS_TOUCH_SCROLLING
        if (scrollDirection_ != Layout::SCROLL_STATIC && swipeManager_) swipeManager_->refresh();
#endif
    } else if (hasScrollState_) {
        content_->setX(0);
        content_->setY(0);
        applyViewArea(false, 0, 0);
#if UI_HAS_TOUCH_SCROLLING
        if (scrollDirection_ != Layout::SCROLL_STATIC && swipeManager_) swipeManager_->refresh();
#endif
    }
}

void ViewContainerDisplay::dispose() {
    setMouseEnabled(false);
    setMouseChildren(false);
#if UI_HAS_TOUCH_SCROLLING
    if (swipeManager_) swipeManager_->dispose();
#endif
}

}  // namespace ui::display
