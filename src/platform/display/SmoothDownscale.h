#pragma once

#include "platform/display/CairoFwd.h"

namespace platform {

// The pattern a bitmap's pixels are painted with when smoothed, through the
// context's current matrix and clip (user space = pixel space).
//
// Drawn at about half its size or less, a picture is first halved with exact
// 2 x 2 box averages (once per halving the scale allows), and only the part
// the clip shows: cairo's good filter then does the rest on a picture a
// quarter of the size or less, which is several times faster than cairo
// filtering all the pixels itself, and looks the same (averages rounded to
// the nearest value; see SmoothDownscaleTest for how close). Larger scales,
// pixels that are not 32-bit image surfaces and empty clips get a plain
// pattern over `pixels`. The caller sets the pattern's extend and filter.
//
// The halved pixels line up with the bitmap's own (whole pairs from its
// origin), so drawing the same pixels through two clips gives the same
// picture where they overlap.
cairo_pattern_t* createSmoothPattern(cairo_t* cr, cairo_surface_t* pixels);

}  // namespace platform
