#pragma once

#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own vector drawing, drawn beneath its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    // Makes the sprite follow the pointer until stopDrag(): centred on the
    // pointer with lockCenter, else keeping its offset from the point where
    // the drag began; kept within `bounds` (parent coordinates) when given.
    // One sprite drags at a time.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = {});
    void stopDrag();
    bool dragging() const;

    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    Rectangle contentBounds(bool withStrokes) const override;
    Rectangle contentHollow() const override { return graphics_.hollow(); }
    bool hitTestContent(const Point& local) const override;
    bool appliesColorTransform() const override { return true; }
    size_t memorySize() const override;

private:
    friend class Stage;
    Graphics graphics_;
    bool buttonMode_ = false;
};

}  // namespace platform
