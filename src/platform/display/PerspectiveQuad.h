#pragma once

#include <array>

#include <cairo.h>

#include "platform/display/Geometry.h"

namespace platform {

class BitmapData;

// A plane projective transform (3 x 3, row major, m[8] normally 1).
struct Homography {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    // Maps the rectangle `from` onto the quad (corners in the order top-left,
    // top-right, bottom-right, bottom-left). False when the quad is degenerate.
    static bool fromRectToQuad(const Rectangle& from, const std::array<Point, 4>& quad,
                               Homography& out);
    static Homography fromMatrix(const Matrix& m);
    Point apply(const Point& p) const;
    bool invert(Homography& out) const;
    // this first, then `then`.
    Homography then(const Homography& then) const;
    bool isAffine() const { return m[6] == 0 && m[7] == 0; }
};

// Draws `sourceRect` of `source` onto the quad `corners` (top-left, top-right,
// bottom-right, bottom-left, in target pixels) in perspective, over what the
// target holds, limited to `clip` (target pixels). Both surfaces are ARGB32.
// `smooth` samples bilinearly, else nearest.
void drawSurfaceOnQuad(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                       const Rectangle& sourceRect, const std::array<Point, 4>& corners,
                       double alpha = 1, bool smooth = true);
// The same through a homography from source pixels to target pixels.
void drawSurfaceWarped(cairo_surface_t* target, const Rectangle& clip, cairo_surface_t* source,
                       const Rectangle& sourceRect, const Homography& sourceToTarget,
                       double alpha = 1, bool smooth = true);
// The same onto a clear picture the size of `mask` (ARGB32), laid through
// the mask's alpha over `target` with the mask's (0, 0) at target pixel
// (x, y): the pixels cairo_mask_surface gives for that picture and mask
// (with the operator over), without the picture. `clip` and `sourceToTarget`
// are in the mask's pixels.
void drawSurfaceWarpedThroughMask(cairo_surface_t* target, int x, int y, const Rectangle& clip,
                                  cairo_surface_t* source, const Rectangle& sourceRect,
                                  const Homography& sourceToTarget, cairo_surface_t* mask, bool smooth = true);

// The warps above blend most of each row several pixels at a time where the
// processor has AVX2, to the pixels of the plain path. Tests turn that off
// to check the plain path on any processor; true when the faster path is
// there to be taken.
void allowWarpVectorPath(bool allowed);
bool warpVectorPathAvailable();

// A bitmap drawn onto a quad of another (page turns, card flips).
void drawBitmapOnQuad(BitmapData& target, const BitmapData& source,
                      const std::array<Point, 4>& corners, bool smooth = true, double alpha = 1);

}  // namespace platform
