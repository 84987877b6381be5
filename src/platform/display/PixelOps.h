#pragma once

#include <cstdint>

#include <cairo.h>

#include "platform/display/DisplayTypes.h"
#include "platform/display/Geometry.h"

// Pixel loops on premultiplied ARGB32 buffers shared by bitmaps, filters and
// the renderer (not an interface for application code).
namespace platform::pixelops {

inline uint8_t clamp255(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<uint8_t>(v + 0.5); }

// Unpremultiplied 0xAARRGGBB <-> premultiplied native pixel.
uint32_t premultiply(uint32_t argb);
uint32_t unpremultiply(uint32_t pixel);

// Applies a colour transform to every pixel of the buffer.
void applyColorTransform(uint8_t* data, int width, int height, int stride, const ColorTransform& ct);
void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct);

// Composites `source` recoloured by `ct` over `dest` pixel for pixel (no
// scaling), as drawing it through the colour transform does. Opaque source
// pixels go through per-channel tables, so a whole picture costs one table
// look-up per channel.
void drawRecoloured(const uint8_t* source, int sourceStride, uint8_t* dest, int destStride, int width, int height,
                    const ColorTransform& ct);

// Ends a cairo_push_group: pops the group, recolours it by `ct` (when it is
// an image) and paints it.
void paintGroupRecoloured(cairo_t* cr, const ColorTransform& ct);

// Paints `source` (a 32-bit image) with its top-left at (x, y) of the current
// user space and `alpha` (0..1) as cairo_paint_with_alpha does, pixel for
// pixel and with pixman's rounding, eight pixels at a time where the
// processor has AVX2 (a lifted photo at half alpha following the finger),
// and returns true. Only where cairo's own paint is a plain copy with a
// fade: an image target of 32 bits, OVER, a current matrix that moves by
// whole pixels and a clip of whole pixels; otherwise paints nothing and
// returns false.
bool paintWithAlpha(cairo_t* cr, cairo_surface_t* source, double x, double y, double alpha);

// Sets every pixel's alpha to 255 (opaque bitmaps); colours are kept as they
// would show over black.
void makeOpaque(uint8_t* data, int width, int height, int stride);

// The cairo operator that composites by the blend mode (OVER for Normal and
// Layer, whose grouping is the caller's work).
cairo_operator_t operatorOf(BlendMode m);

}  // namespace platform::pixelops
