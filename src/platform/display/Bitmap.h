#pragma once

#include <cairo.h>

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
// a bitmap keeps a filtered picture of itself while its pixels and
// smoothing stay:
// - at rest (first drawn, or drawn twice at one place) the picture is
//   filtered whole at that place and drawn as it is, also after a move by
//   whole pixels: the same pixels as filtering anew, whatever part of it a
//   frame redraws; through a clip that is not whole pixels it is drawn
//   directly (cairo's rounding follows the redrawn area: a channel may
//   differ by a few steps), never resampled from a picture kept elsewhere;
// - moving (a turning page), the picture serves every place that only
//   moves, turns or shrinks it further, drawn there resampled (a channel
//   differs from filtering directly there by a few steps, more at hard
//   edges); a bitmap moving at one size with no picture keeps one upright.
//   Drawn larger, it is drawn directly until it rests again.
// All bitmaps together keep at most kScaledBudgetBytes.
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
    // Makes the kept picture now, at the place this bitmap has on its stage,
    // shown or not (as the first draw there would): what is about to be
    // revealed draws from it, moving or at rest, without filtering the
    // pixels in that frame (first drawn elsewhere, it is resampled there and
    // drawn once more where it rests). Nothing when it keeps one already, is
    // not smoothed, not on a stage that keeps pictures, or under a 3-D turn.
    // True when a picture was made.
    bool prepareScaledPicture();
    // The same for every bitmap below `root` (and `root` itself) that is
    // shown when `root` is; returns how many pictures were made.
    static int prepareScaledPictures(DisplayObject& root);

private:
    struct ScaledPicture;
    // A device transform moved to stage coordinates: xx, yx, xy, yy, x0, y0.
    using Place = std::array<double, 6>;
    // Filters the bitmap whole at `place` into a new kept picture, with the
    // antialiasing of `like` (false: too large, over the budget, or not made).
    bool makePicture(const Place& place, cairo_antialias_t antialias) const;
    // Draws through the kept picture (making it first when it is worth
    // keeping); false: draw directly.
    bool drawKept(cairo_t* cr, const RenderContext& ctx) const;

    std::shared_ptr<BitmapData> data_;
    ScopedConnection changed_;
    PixelSnapping snapping_;
    bool smoothing_;
    mutable std::unique_ptr<ScaledPicture> scaled_;
    // The place of the last draw through the kept picture's path.
    mutable std::optional<Place> lastPlace_;
};

}  // namespace platform
