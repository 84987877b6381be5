#pragma once

#include <array>
#include <memory>
#include <optional>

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
//
// Smoothing a bitmap drawn much smaller than its pixels (a photo in a page's
// frame) filters many pixels into each one drawn, which is most of a
// frame's cost. When the stage lets it (RenderContext::keepScaledBitmaps),
// a bitmap keeps the filtered picture of its last place on the stage and
// draws that again while its place, pixels and smoothing stay: the same
// pixels, without filtering again. The picture is always filtered whole, so
// what it shows does not depend on the part of it a frame redraws (drawn
// directly, cairo's rounding follows the redrawn area: a channel may differ
// by one). A bitmap that moves from frame to frame keeps nothing, and is
// drawn directly, until it has been drawn twice at one place; all bitmaps
// together keep at most kScaledBudgetBytes.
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

    static constexpr size_t kScaledBudgetBytes = size_t(64) << 20;
    // The bytes held by the kept pictures of all bitmaps.
    static size_t scaledBytes();
    // Whether this bitmap holds a kept picture.
    bool hasScaledPicture() const { return scaled_ != nullptr; }
    // Drops the kept picture: the next draw filters again.
    void forgetScaledPicture();

private:
    struct ScaledPicture;
    // Draws through the kept picture (making it first when it is worth
    // keeping); false: draw directly.
    bool drawKept(cairo_t* cr, const RenderContext& ctx) const;

    std::shared_ptr<BitmapData> data_;
    ScopedConnection changed_;
    PixelSnapping snapping_;
    bool smoothing_;
    mutable std::unique_ptr<ScaledPicture> scaled_;
    // The place of the last draw that kept nothing (a moving bitmap).
    mutable std::optional<std::array<double, 6>> lastPlace_;
};

}  // namespace platform
