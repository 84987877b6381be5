#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "ui/display/Container.h"
#include "ui/display/IDisplay.h"
#include "ui/view/View.h"

namespace ui::view {

class NativeView;
using NativeViewPtr = std::shared_ptr<NativeView>;

// Reserves the place of a native overlay (a web page, the native photo grid)
// in a layout and keeps the overlay, which the platform lays over the whole
// stage in stage coordinates, over that place. The overlay is created the
// first time interaction is enabled while the view is visible and its
// container is on the stage; afterwards it is shown exactly while
// interaction is enabled and the view is visible, optionally leaving a still
// picture of itself in its place while hidden.
//
// The view is its own display (position() moves it); it has no style.
// Subclasses create, move, show and picture the overlay in the hooks.
class NativeView : public View {
public:
    static constexpr const char* TAG = "NativeView";

    NativeView(layout::LayoutPtr layoutParams = nullptr, style::StylePtr style = nullptr);
    ~NativeView() override;

    // Told once with the view when the overlay has been created; made on first use.
    platform::Signal<NativeView*>& nativeRendered() { return nativeRendered_.get(); }

    // The holder of the view's place: the frame less the padding.
    platform::DisplayObjectPtr renderedView() const { return container_; }
    const std::shared_ptr<display::Container>& container() const { return container_; }

    bool interactionEnabled() const { return interactionEnabled_; }
    void setInteractionEnabled(bool value);
    // Takes effect at the next change of the overlay's visibility.
    bool snapshotEnabled() const { return snapshotEnabled_; }
    void setSnapshotEnabled(bool value) { snapshotEnabled_ = value; }

    bool isNativeRendered() const { return isNativeRendered_; }
    bool isNativeVisible() const { return isNativeVisible_; }
    // The still picture shown in the container while the overlay is hidden, or none.
    std::shared_ptr<platform::Bitmap> snapshot() const;

    // Moves the holder (the engine calls it through the view's display) and
    // the overlay with it; before the overlay exists only the holder moves.
    void position(int x, int y);

    void layout(int x, int y, int width, int height) override;

protected:
    // A picture of the overlay, or none (none is also taken for an empty viewport).
    virtual platform::BitmapDataPtr getSnapshot() { return nullptr; }
    virtual void updateNativeVisibility(bool isNativeVisible) { (void)isNativeVisible; }
    virtual void updateNativeViewPort(double x, double y, double width, double height) {
        (void)x, (void)y, (void)width, (void)height;
    }
    virtual void renderNativeView(double x, double y, double width, double height) {
        (void)x, (void)y, (void)width, (void)height;
    }

    void onLayout(bool changedSize) override;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;
    void onVisibleChanged() final;
    void onDispose() override;

    // The container's size (the overlay's size).
    double viewportWidth() const;
    double viewportHeight() const;

private:
    class Display;

    void updateVisibility();
    void placeNative();

    platform::LazySignal<NativeView*> nativeRendered_;
    std::shared_ptr<display::Container> container_;
    std::shared_ptr<Display> display_;
    platform::Subscription stageListener_;
    bool interactionEnabled_ = false;
    bool snapshotEnabled_ = false;
    std::shared_ptr<platform::Bitmap> snapshot_;
    bool isNativeRendered_ = false;
    bool isNativeVisible_ = false;
};

}  // namespace ui::view
