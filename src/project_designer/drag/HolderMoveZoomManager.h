#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/views/components/Page.h"

namespace ui::view {
class View;
}
namespace project_designer::views::containers::holders {
class BorderHolder;
}

namespace project_designer::drag {

// Touch work on the photos of the page being edited: a finger dragged over
// an image holder pans its photo inside the frame, a pinch zooms it, and a
// press held still for 500 ms lifts the whole holder as a half-transparent
// drag graphic (1.1 times the page's on-screen scale, centred on the finger)
// that swaps photos where it is dropped (DragComponentManager). Lifting
// needs more than one image holder on the page. While the lift timer runs a
// move below 1 mm (in pixels, rounded) on both axes is ignored; a move of
// exactly 1 mm or a pinch cancels the lift. The holder clamps every pan and
// zoom so the photo keeps covering the frame.
//
// Presses reach the manager from the page display; moves and the release
// from the application root; pinches from the edit screen's rendered
// display (or the gesture display given). The drop controller, bound first,
// handles the same press before it.
class HolderMoveZoomManager {
public:
    static constexpr double LIFT_DELAY_MS = 500;
    static constexpr double LIFT_ALPHA = 0.5;
    static constexpr double LIFT_SCALE = 1.1;

    // `appRoot` none: the UI engine's application root.
    explicit HolderMoveZoomManager(std::shared_ptr<ui::view::View> view,
                                   std::shared_ptr<platform::DisplayObjectContainer> appRoot = nullptr);
    // Pinches come from `gestureDisplay` itself.
    HolderMoveZoomManager(platform::DisplayObjectPtr gestureDisplay,
                          std::shared_ptr<platform::DisplayObjectContainer> appRoot);
    virtual ~HolderMoveZoomManager();
    HolderMoveZoomManager(const HolderMoveZoomManager&) = delete;
    HolderMoveZoomManager& operator=(const HolderMoveZoomManager&) = delete;

    void updatePageTarget(const views::components::PagePtr& page);
    void dispose();

    int moveThreshold() const { return moveThreshold_; }
    bool liftPermitted() const { return liftPermitted_; }
    const std::shared_ptr<views::containers::holders::BorderHolder>& target() const { return target_; }
    bool liftPending() const { return liftTimer_ && liftTimer_->running(); }
    // The last lifted graphic (for the page editor's review).
    const std::shared_ptr<platform::Bitmap>& liftedGraphic() const { return lifted_; }

protected:
    virtual void mouseDownHandler();
    virtual void mouseMoveHandler(platform::Event& event);
    virtual void gestureZoomHandler(platform::Event& event);
    virtual void mouseExitHandler();

private:
    void recomputePermission();
    void lift();
    void endGesture();
    platform::DisplayObjectPtr gestureSurface() const;

    std::shared_ptr<ui::view::View> view_;
    platform::DisplayObjectPtr gestureDisplay_;
    std::shared_ptr<platform::DisplayObjectContainer> appRoot_;
    views::components::PagePtr page_;
    int moveThreshold_;
    bool liftPermitted_ = false;
    std::shared_ptr<views::containers::holders::BorderHolder> target_;
    double referenceSize_ = 0;
    platform::Point downPoint_;
    std::shared_ptr<platform::Timer> liftTimer_;
    platform::ScopedConnection liftFired_;
    std::shared_ptr<platform::Bitmap> lifted_;
    factories::CleanUpSupport pageListeners_;
    platform::Subscription move_, up_, zoom_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace project_designer::drag
