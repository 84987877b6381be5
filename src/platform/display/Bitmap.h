#pragma once

#include <memory>

#include "platform/core/Signal.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class BitmapData;

enum class PixelSnapping { Never, Auto, Always };

// Shows a BitmapData at (0, 0) of its local space, one pixel a unit. The
// bitmap data is shared, not owned exclusively: its owner decides when to
// dispose of it; a disposed or missing bitmap data draws nothing. Changes to
// its pixels are redrawn. Without smoothing a scaled bitmap shows its pixels
// (nearest neighbour). Not interactive: pointer input goes to the parent.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr,
                    PixelSnapping snapping = PixelSnapping::Auto, bool smoothing = false);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);
    PixelSnapping pixelSnapping() const { return snapping_; }
    void setPixelSnapping(PixelSnapping s) { snapping_ = s; }

    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    Rectangle contentBounds(bool withStrokes) const override;
    bool hitTestContent(const Point& local) const override;
    size_t memorySize() const override;

private:
    std::shared_ptr<BitmapData> data_;
    ScopedConnection changed_;
    PixelSnapping snapping_;
    bool smoothing_;
};

}  // namespace platform
