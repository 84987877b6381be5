#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A display object that shows vector drawing only. Not interactive: pointer
// input on it goes to its parent.
class Shape : public DisplayObject {
public:
    Shape();
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    Rectangle contentBounds(bool withStrokes) const override;
    Rectangle contentHollow() const override { return graphics_.hollow(); }
    bool hitTestContent(const Point& local) const override;
    bool appliesColorTransform() const override { return true; }
    size_t memorySize() const override;

private:
    Graphics graphics_;
};

}  // namespace platform
