/*
 * Keeps a native overlay lined up with a container that stands for it in the display tree. Layout,
 * rendering and position() set the container's place and size, and placeNative() turns that into
 * stage coordinates for the subclass hooks. updateVisibility() is the one place that decides
 * whether the overlay is created, shown or hidden; it runs when interaction or visibility changes
 * and when the container reaches the stage. The first placeNative() call creates the overlay, and
 * later calls only move or resize it.
 */
#include "ui/view/NativeView.h"

#include <string>

#include "platform/core/Event.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/UILog.h"

namespace ui::view {

using layout::Layout;

// The view's display: the view itself, reached without owning it.
class NativeView::Display : public display::IDisplay {
public:
    explicit Display(NativeView& view) : view_(&view) {}
    platform::DisplayObjectPtr renderedView() const override { return view_ ? view_->container_ : nullptr; }
    void position(int x, int y) override {
        if (view_) view_->position(x, y);
    }
    // Nothing to release: the container belongs to the view, not to this display.
    void dispose() override {}
    void detach() { view_ = nullptr; }

private:
    NativeView* view_;
};

namespace {

const geom::Bounds& paddingOf(const Layout& lp) { return lp.padding ? *lp.padding : *Layout::NO_PADDING; }

}  // namespace

NativeView::NativeView(layout::LayoutPtr layoutParams, style::StylePtr)
    : View(std::move(layoutParams), nullptr) {}

NativeView::~NativeView() {
    // The display is shared and may outlive the view, so its raw back pointer is cleared;
    // afterwards its calls do nothing.
    if (display_) display_->detach();
}

std::shared_ptr<platform::Bitmap> NativeView::snapshot() const {
    // The bitmap object is kept for reuse after it is taken down, so having a parent is what tells
    // that it is on show.
    if (snapshot_ && snapshot_->parent()) return snapshot_;
    return nullptr;
}

double NativeView::viewportWidth() const { return container_ ? container_->width() : 0; }

double NativeView::viewportHeight() const { return container_ ? container_->height() : 0; }

void NativeView::setInteractionEnabled(bool value) {
    if (value == interactionEnabled_) return;
    interactionEnabled_ = value;
    updateVisibility();
}

void NativeView::position(int x, int y) {
    if (!container_) return;
    const geom::Bounds& p = paddingOf(*layoutParams());
    // The holder sits inside the padding: position(10, 20) with left 5 and top 8 puts it at (15,
    // 28).
    container_->setX(x + p.left);
    container_->setY(y + p.top);
    // Before the overlay exists the position is only recorded; the
    // visibility rule creates the overlay.
    if (isNativeRendered_) placeNative();
}

void NativeView::layout(int x, int y, int width, int height) {
    const bool log = uiDebugEnabled();
    if (log) {
        if (!hasFrame())
            uiDebug("layout(): frame is null", TAG);
        else
            uiDebug("layout(): frame (" + std::to_string(frame().width()) + "," + std::to_string(frame().height()) +
                        ")",
                    TAG);
    }
    View::layout(x, y, width, height);
    if (log)
        uiDebug("layout(): new frame (" + std::to_string(frame().width()) + "," + std::to_string(frame().height()) +
                    ")",
                TAG);
}

void NativeView::onLayout(bool changedSize) {
    if (uiDebugEnabled()) uiDebug(std::string("onLayout(") + (changedSize ? "true" : "false") + ")", TAG);
    if (!changedSize || !container_) return;
    const geom::Bounds& p = paddingOf(*layoutParams());
    // A frame 200 wide with 10 of padding on each side leaves the overlay 180.
    container_->setWidth(frame().width() - p.left - p.right);
    container_->setHeight(frame().height() - p.top - p.bottom);
    if (isNativeRendered_) placeNative();
}

display::IDisplayPtr NativeView::onRender(const display::IDisplayPtr& currentDisplay, bool) {
    if (container_ && currentDisplay) return currentDisplay;
    const geom::Bounds& p = paddingOf(*layoutParams());
    container_ = std::make_shared<display::Container>();
    container_->setX(frame().x() + p.left);
    container_->setY(frame().y() + p.top);
    container_->setWidth(frame().width() - p.left - p.right);
    container_->setHeight(frame().height() - p.top - p.bottom);
    // The listener holds the view weakly, so a container waiting for the stage doesn't keep the
    // view alive.
    std::weak_ptr<View> weak = weak_from_this();
    stageListener_ = container_->subscribe(
        platform::Event::ADDED_TO_STAGE,
        [weak](platform::Event&) {
            auto self = std::static_pointer_cast<NativeView>(weak.lock());
            if (!self || !self->container_) return;
            // One arrival on the stage is enough; later changes of interaction or visibility call
            // updateVisibility() themselves.
            self->stageListener_.cancel();
            self->updateVisibility();
        },
        0, tracker());
    display_ = std::make_shared<Display>(*this);
    return display_;
}

void NativeView::onVisibleChanged() { updateVisibility(); }

void NativeView::updateVisibility() {
    if (disposed()) return;
    if (!isNativeRendered_) {
        // Creation needs all four conditions at once. Whichever is met last triggers it, as each
        // has its own path to this method.
        if (interactionEnabled_ && container_ && container_->stage() && visible()) placeNative();
        return;
    }
    const bool show = interactionEnabled_ && visible();
    if (show == isNativeVisible_) return;
    isNativeVisible_ = show;
    // A picture is handled only while the view itself is visible; hiding the whole view leaves no
    // still in its place.
    if (visible()) {
        if (show) {
            if (snapshot_ && snapshot_->parent()) {
                if (snapshot_->bitmapData()) snapshot_->bitmapData()->dispose();
                snapshot_->setBitmapData(nullptr);
                container_->removeChild(snapshot_.get());
            }
        } else if (snapshotEnabled_ && viewportWidth() > 0 && viewportHeight() > 0) {
            if (auto picture = getSnapshot()) {
                if (!snapshot_) snapshot_ = std::make_shared<platform::Bitmap>();
                // Pixel data is freed by hand before being replaced, except when the hook returned
                // the same object again.
                if (snapshot_->bitmapData() && snapshot_->bitmapData() != picture) snapshot_->bitmapData()->dispose();
                snapshot_->setBitmapData(picture);
                container_->addChild(snapshot_);
            }
        }
    }
    updateNativeVisibility(show);
}

void NativeView::placeNative() {
    if (!container_) return;
    const platform::Point origin = container_->localToGlobal(platform::Point(0, 0));
    const double w = viewportWidth(), h = viewportHeight();
    if (!isNativeRendered_) {
        // Both flags are set before the hook runs, so a call that comes back here from the hook or
        // a signal listener updates the overlay instead of creating a second one.
        isNativeRendered_ = true;
        isNativeVisible_ = true;
        renderNativeView(origin.x, origin.y, w, h);
        nativeRendered_.emit(this);
        return;
    }
    updateNativeViewPort(origin.x, origin.y, w, h);
}

void NativeView::onDispose() {
    nativeRendered_.dispose();
    // The still's pixels are released and the bitmap is taken out of its parent before the base
    // class disposes the view.
    if (snapshot_) {
        if (snapshot_->bitmapData()) snapshot_->bitmapData()->dispose();
        if (auto* parent = snapshot_->parent()) parent->removeChild(snapshot_.get());
    }
    stageListener_.cancel();
    View::onDispose();
}

}  // namespace ui::view
