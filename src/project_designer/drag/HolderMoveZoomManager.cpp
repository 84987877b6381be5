/*
 * Turns one press on a page into a pan, a pinch zoom or a lift of an image holder.
 * updatePageTarget() binds the page's press listener; a press on a loaded photo sets target_ and
 * subscribes to moves, release and pinches for that gesture alone. target_ being set is what marks
 * a gesture as running, and endGesture() is the common way out for release, lift and dispose().
 * The lift timer decides between pan and lift: while it runs, small moves are held back, and when
 * it completes, lift() hands the holder to the drag manager.
 */
#include "project_designer/drag/HolderMoveZoomManager.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TransformGestureEvent.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "ui/UIEngine.h"
#include "ui/view/View.h"
#include "util/system/DeviceScreen.h"

namespace project_designer::drag {

using views::containers::holders::BorderHolder;

namespace {

// Rounds to whole pixels: at 3.78 pixels per millimetre the threshold is 4.
int thresholdPixels() { return static_cast<int>(std::lround(util::system::DeviceScreen::mmToPixels(1))); }

}  // namespace

HolderMoveZoomManager::HolderMoveZoomManager(std::shared_ptr<ui::view::View> view,
                                             std::shared_ptr<platform::DisplayObjectContainer> appRoot)
    : view_(std::move(view)), appRoot_(std::move(appRoot)), moveThreshold_(thresholdPixels()) {}

HolderMoveZoomManager::HolderMoveZoomManager(platform::DisplayObjectPtr gestureDisplay,
                                             std::shared_ptr<platform::DisplayObjectContainer> appRoot)
    : gestureDisplay_(std::move(gestureDisplay)), appRoot_(std::move(appRoot)), moveThreshold_(thresholdPixels()) {}

HolderMoveZoomManager::~HolderMoveZoomManager() {
    *alive_ = false;
    dispose();
}

// Looked up again at each press, so a view that has rendered a new display since the last one is
// followed. With neither source there is no surface, and the press simply gets no pinch
// subscription.
platform::DisplayObjectPtr HolderMoveZoomManager::gestureSurface() const {
    if (gestureDisplay_) return gestureDisplay_;
    return view_ ? view_->renderedView() : nullptr;
}

// Old listeners go before page_ changes, so a page no longer shown cannot start a gesture. A null
// page only detaches. The lambdas may capture plain `this` because pageListeners_ is a member and
// drops them with the manager.
void HolderMoveZoomManager::updatePageTarget(const views::components::PagePtr& page) {
    if (page == page_) return;
    pageListeners_.cleanup();
    page_ = page;
    if (page_) {
        pageListeners_.make(*page_, events::PageEvent::PAGE_CONTENT_CHANGE,
                            [this](platform::Event&) { recomputePermission(); });
        pageListeners_.make(*page_->pageContainer(), platform::MouseEvent::MOUSE_DOWN,
                            [this](platform::Event&) { mouseDownHandler(); });
    }
    // Also runs for a null page, where it sets the permission to false.
    recomputePermission();
}

void HolderMoveZoomManager::recomputePermission() {
    liftPermitted_ = page_ && page_->pageData()->numImageHolders() > 1;
}

void HolderMoveZoomManager::mouseDownHandler() {
    auto holder = std::dynamic_pointer_cast<BorderHolder>(page_->pageContainer()->getImageUnderMousePointer());
    // An empty holder or one still loading ignores the press: no target, no timer and no
    // subscriptions.
    if (!holder || !holder->hasImageAsContent() || holder->creationState() != BorderHolder::CREATION_STATE_LOADED) return;
    target_ = holder;
    referenceSize_ = holder->internalWidth();
    const auto& display = page_->pageContainer();
    // Kept in the page container's coordinates, the same space the pan steps are measured in.
    downPoint_ = {display->mouseX(), display->mouseY()};
    if (liftPermitted_) {
        // The timer is created and connected once, then reused; connecting it at each press would
        // make lift() run several times.
        if (!liftTimer_) {
            liftTimer_ = std::make_shared<platform::Timer>(LIFT_DELAY_MS, 1);
            std::weak_ptr<bool> alive = alive_;
            liftFired_ = liftTimer_->complete.connect([this, alive] {
                if (alive.lock()) lift();
            });
        }
        // Reset first, so the full delay counts from this press.
        liftTimer_->reset();
        liftTimer_->start();
    }
    // Listening on the root lets the pan go on, and the release arrive, when the finger has left
    // the holder or the page.
    auto root = appRoot_ ? appRoot_ : ui::UIEngine::sharedEngine().appRoot();
    // alive_ goes with the manager, so once it is destroyed the lock fails and a late callback
    // does nothing.
    std::weak_ptr<bool> alive = alive_;
    if (root) {
        move_ = root->subscribe(platform::MouseEvent::MOUSE_MOVE, [this, alive](platform::Event& e) {
            if (alive.lock()) mouseMoveHandler(e);
        });
        up_ = root->subscribe(platform::MouseEvent::MOUSE_UP, [this, alive](platform::Event&) {
            if (alive.lock()) mouseExitHandler();
        });
    }
    if (auto surface = gestureSurface())
        zoom_ = surface->subscribe(platform::TransformGestureEvent::GESTURE_ZOOM, [this, alive](platform::Event& e) {
            if (alive.lock()) gestureZoomHandler(e);
        });
}

void HolderMoveZoomManager::mouseMoveHandler(platform::Event& event) {
    if (!target_ || !page_) return;
    const auto& display = page_->pageContainer();
    if (liftTimer_ && liftTimer_->running()) {
        auto& mouse = static_cast<platform::MouseEvent&>(event);
        // Compared in stage pixels, so the threshold means the same finger travel at every page
        // zoom. With a threshold of 4, a move of (3, 3) returns here and a move of (4, 0) goes on.
        // downPoint_ is left alone on return, so the first real pan step includes the distance
        // held back.
        const auto down = display->localToGlobal(downPoint_);
        if (std::abs(mouse.stageX() - down.x) < moveThreshold_ && std::abs(mouse.stageY() - down.y) < moveThreshold_)
            return;
        liftTimer_->reset();
    }
    const platform::Point now{display->mouseX(), display->mouseY()};
    // The step is turned back by the holder's rotation, because the photo moves along the holder's
    // own axes. In a holder turned by a quarter, a drag along the page's x axis becomes a step
    // along the photo's y axis.
    const auto step = utils::RotationUtil::getRotatedPoint({now.x - downPoint_.x, now.y - downPoint_.y},
                                                           -target_->holderRotation());
    // The local copy keeps the holder alive through the call, even if something reacting to the
    // move ends the gesture and clears target_.
    auto target = target_;
    target->internalMoveXY(step.x, step.y);
    // Each event moves by the distance since the one before, not since the press.
    downPoint_ = now;
}

void HolderMoveZoomManager::gestureZoomHandler(platform::Event& event) {
    if (!target_) return;
    auto& gesture = static_cast<platform::TransformGestureEvent&>(event);
    if (liftTimer_) liftTimer_->reset();
    auto target = target_;
    // The change in width is taken from the width at the press: with 400, a scale of 1.05 adds 20
    // and a scale of 0.9 takes off 40.
    target->internalZoom(referenceSize_ * (gesture.scaleX() - 1));
}

void HolderMoveZoomManager::mouseExitHandler() { endGesture(); }

// May be called with no gesture running. The page listeners and the timer object stay, so the next
// press works.
void HolderMoveZoomManager::endGesture() {
    if (liftTimer_) liftTimer_->reset();
    move_.cancel();
    up_.cancel();
    zoom_.cancel();
    target_.reset();
}

void HolderMoveZoomManager::lift() {
    // Held locally because endGesture() clears target_ while the holder is still in use here.
    auto target = target_;
    if (!target || !page_) return;
    const auto initiator = target->dragInitiator();
    const int w = static_cast<int>(initiator->width());
    const int h = static_cast<int>(initiator->height());
    // Sizes are cut to whole pixels, so a width of 0.8 becomes 0 and no graphic or drag is made;
    // the gesture ends all the same.
    if (w > 0 && h > 0) {
        auto pixels = std::make_shared<platform::BitmapData>(w, h, true, 0xFFFFFFFF);
        pixels->draw(*initiator);
        lifted_ = std::make_shared<platform::Bitmap>(pixels, platform::PixelSnapping::Auto, true);
        lifted_->setAlpha(LIFT_ALPHA);
        // The lengths of the matrix columns give the on-screen scale without the rotation: a = 1.2
        // and b = 1.6 give 2, so the graphic is scaled by 2.2.
        const auto m = page_->pageContainer()->concatenatedMatrix();
        lifted_->setScaleX(LIFT_SCALE * std::sqrt(m.a * m.a + m.b * m.b));
        lifted_->setScaleY(LIFT_SCALE * std::sqrt(m.c * m.c + m.d * m.d));
        auto root = appRoot_ ? appRoot_ : ui::UIEngine::sharedEngine().appRoot();
        if (root)
            DragComponentManager::instance().startDrag(target.get(), lifted_, *root, root->mouseX(), root->mouseY(),
                                                       -lifted_->width() / 2, -lifted_->height() / 2);
    }
    // Dropping the move subscription here keeps the finger from panning the photo while it drags
    // the graphic.
    endGesture();
}

// Can be called repeatedly; the destructor calls it too. Since page_ and the timer are cleared, a
// later updatePageTarget() binds even the same page again, and the next press that permits a lift
// makes a new timer.
void HolderMoveZoomManager::dispose() {
    pageListeners_.cleanup();
    page_.reset();
    endGesture();
    liftFired_.disconnect();
    liftTimer_.reset();
}

}  // namespace project_designer::drag
