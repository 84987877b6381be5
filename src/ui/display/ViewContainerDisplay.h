#pragma once

#include <memory>

#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"
#include "ui/display/Container.h"
#include "ui/display/IScrollableDisplay.h"
#include "ui/geom/Rect.h"
#include "ui/geom/Size.h"
#include "ui/style/Style.h"

namespace ui::interaction {
class Scrollable;
class SwipeManager;
}  // namespace ui::interaction

namespace ui::display {

// The display of every container: a Container holding the background, an
// optional separate content layer (for scrolling or a depth shadow), the clip
// rectangle (view area) and the touch scroller.
//
// The touch scroller comes from ui/interaction. This display uses exactly:
//   interaction::Scrollable(display::Container& container, platform::DisplayObjectPtr target)
//   void Scrollable::setViewArea(std::shared_ptr<platform::Rectangle> viewArea, int snap,
//                                int maxScrollX, int maxScrollY)   (null view area: no clip)
//   interaction::SwipeManager()            (held by std::shared_ptr)
//   void SwipeManager::init(std::shared_ptr<Scrollable> scrollable)
//   void SwipeManager::refresh()
//   bool SwipeManager::canScroll() const
//   void SwipeManager::dispose()
// and ScrollableView additionally calls
//   void SwipeManager::scrollTo(int position, bool dispatchUpdated, bool animate)
//   int  SwipeManager::scrollPosition() const
// Until those classes exist the display clips its content itself and has no
// swipe manager.
class ViewContainerDisplay : public Container, public IScrollableDisplay {
public:
    ViewContainerDisplay(int scrollDirection, int depth, bool forceSwipeManager = false);
    ~ViewContainerDisplay() override;

    // The layer the children's rendered objects go into (the display itself
    // when it neither scrolls nor has a depth shadow).
    Container& content() const { return *content_; }
    bool hasSeparateContentLayer() const { return contentLayer_ != nullptr; }
    std::shared_ptr<interaction::SwipeManager> swipeManager() const override { return swipeManager_; }
    bool canScroll() const override;
    platform::DisplayObjectPtr renderedView() const override;
    int scrollDirection() const { return scrollDirection_; }
    const std::shared_ptr<interaction::Scrollable>& scrollable() const { return scrollable_; }
    // The clip rectangle of the content layer, or null before it is needed.
    const std::shared_ptr<platform::Rectangle>& viewArea() const { return viewArea_; }
    // The background shape when the display has a depth shadow, else null.
    const std::shared_ptr<platform::Shape>& background() const { return background_; }

    void position(int x, int y) override;
    void update(const geom::Rect& frame, bool isFrameSizeChanged, const style::StylePtr& style,
                const geom::Size& contentSize);
    void dispose() override;

protected:
    // Hooks for scroll-picker displays: the vertical or horizontal excess to
    // scroll (default: unchanged) and the snap step (default 0).
    virtual int validateViewArea(platform::Rectangle& viewArea, int maxScroll) {
        (void)viewArea;
        return maxScroll;
    }
    virtual unsigned getScrollSnap() { return 0; }

private:
    void makeSwipeManager();
    void applyViewArea(bool clip, int maxScrollX, int maxScrollY);

    int scrollDirection_;
    int depth_;
    Container* content_ = nullptr;             // contentLayer_ or this display
    std::shared_ptr<Container> contentLayer_;  // the separate layer, when there is one
    std::shared_ptr<platform::Shape> background_;
    style::StylePtr style_;
    std::shared_ptr<platform::Rectangle> viewArea_;
    std::shared_ptr<interaction::Scrollable> scrollable_;
    std::shared_ptr<interaction::SwipeManager> swipeManager_;
    double contentWidth_ = -1;
    double contentHeight_ = -1;
    bool hasScrollState_ = false;
};

using ViewContainerDisplayPtr = std::shared_ptr<ViewContainerDisplay>;

}  // namespace ui::display
