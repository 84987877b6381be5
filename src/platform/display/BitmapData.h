#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/CairoFwd.h"
#include "platform/display/DisplayTypes.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// A pixel buffer: a cairo image surface in premultiplied ARGB32. An opaque
// bitmap (transparent false) keeps every pixel at alpha 255. Colours in the
// API are unpremultiplied 0xAARRGGBB (32-bit forms) or 0xRRGGBB.
//
// Share it with std::shared_ptr; the one that owns the pixels disposes of them
// with dispose(). After dispose() the size reads 0 x 0, drawing it draws
// nothing, and reading or writing pixels throws std::logic_error
// ("Invalid BitmapData.").
//
// Sizes above 16384 pixels a side or 16777216 pixels in all are refused with
// std::invalid_argument, as are sizes below 1.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    // Takes an ARGB32 image surface (its reference is taken over).
    BitmapData(cairo_surface_t* surface, bool transparent);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return surface_ == nullptr; }

    void dispose();
    std::shared_ptr<BitmapData> clone() const;

    // 0xRRGGBB of the pixel (0 outside).
    uint32_t getPixel(int x, int y) const;
    // 0xAARRGGBB, unpremultiplied (0 outside).
    uint32_t getPixel32(int x, int y) const;
    // Sets the colour keeping the alpha (outside: nothing).
    void setPixel(int x, int y, uint32_t rgb);
    // Sets colour and alpha (an opaque bitmap keeps alpha 255).
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& rect, uint32_t argb);

    // Draws a display object (with its children) into the bitmap. The object
    // is drawn in its own local space (its own transform is not applied),
    // through `matrix`, then recoloured by `colorTransform`, composited with
    // `blendMode`, clipped to `clipRect` (bitmap pixels). Its visibility and
    // alpha do count for its children but not for itself.
    void draw(const DisplayObject& source, const std::optional<Matrix>& matrix = {},
              const std::optional<ColorTransform>& colorTransform = {},
              BlendMode blendMode = BlendMode::Normal,
              const std::optional<Rectangle>& clipRect = {}, bool smoothing = false,
              StageQuality quality = StageQuality::High);
    // Draws another bitmap the same way.
    void draw(const BitmapData& source, const std::optional<Matrix>& matrix = {},
              const std::optional<ColorTransform>& colorTransform = {},
              BlendMode blendMode = BlendMode::Normal,
              const std::optional<Rectangle>& clipRect = {}, bool smoothing = false);

    // Copies the pixels of `sourceRect` of `source` to `destPoint` unscaled,
    // replacing what is there (mergeAlpha false) or compositing over it.
    // `source` may be this bitmap; overlapping areas copy correctly.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);
    // Copies the given channels (bit 1 red, 2 green, 4 blue, 8 alpha) of
    // `sourceChannel` of `source` into `destChannel` here.
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     unsigned sourceChannel, unsigned destChannel);
    // Filters `sourceRect` of `source` and writes the result at `destPoint`.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);
    // Filters the whole bitmap in place, for filters that reach no further
    // than the source (margins() all 0: colour matrices, convolutions); no
    // copy of the pixels is made. Others throw std::invalid_argument.
    void applyFilterInPlace(const BitmapFilter& filter);
    // What clone() and then applyFilterInPlace(filter) give, made in one
    // pass over the pixels where the filter can.
    std::shared_ptr<BitmapData> filteredClone(const BitmapFilter& filter) const;
    // The area that applyFilter would change for `sourceRect`.
    Rectangle generateFilterRect(const Rectangle& sourceRect, const BitmapFilter& filter) const;
    void colorTransform(const Rectangle& rect, const ColorTransform& ct);

    // Raw access for other platform code: the surface (null once disposed).
    // Call markChanged() after writing to it directly.
    cairo_surface_t* surface() const { return surface_; }
    void markChanged();

    // Emitted after every change of the pixels (and on dispose), so displays
    // showing the bitmap redraw.
    Signal<>& changed() { return changed_; }

    size_t memorySize() const;

    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 16777216;

private:
    void requireValid() const;
    uint32_t* row(int y) const;
    // After cairo drew into `clip`: flushes, keeps an opaque bitmap opaque and
    // tells the change.
    void finishDrawing(const Rectangle& clip);
    // draw() of an unscaled bitmap at whole pixels through a colour
    // transform; false when the drawing is not of that kind.
    bool drawRecolouredCopy(const BitmapData& source, const std::optional<Matrix>& matrix,
                            const std::optional<ColorTransform>& ct, BlendMode blendMode, const Rectangle& clip);

    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    Signal<> changed_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
