/*
 * Draws stock pictures with Cairo (products, paper samples, room scenes and flags) and picks a
 * drawing or finish from catalogue names by keyword. The small helpers fill simple shapes; larger
 * ones such as closedBook and calendarSheet combine them, and stage arranges those into one
 * product. Everything paints straight onto the caller's context, so later calls cover earlier ones
 * and the order within a drawing is its depth. The context's colour, line width, transform and
 * clip are shared by all helpers, and each public drawing function wraps its work in a save and
 * restore so that nothing leaks to the caller.
 */
#include "demo/backend/StockDrawings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <tuple>

#include "demo/backend/CairoShapes.h"

namespace demo::backend {

namespace {

// Every drawing is made on a 600 x 450 stage, fitted and centred into the picture.
constexpr double kStageW = 600, kStageH = 450;

// Splits a 0xRRGGBB number into three channels by shifting and masking, then scales each to 0..1:
// 0xff7a3d gives 255, 122 and 61, so red is 1.0. The colour replaces the current source, a
// gradient included, and stays until the next one is set.
void rgb(cairo_t* cr, unsigned hex, double alpha = 1) {
    cairo_set_source_rgba(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha);
}

// Paints the clip with a gradient from `top` at y0 down to `bottom` at y1.
void paintDown(cairo_t* cr, double y0, double y1, unsigned top, unsigned bottom) {
    // Both ends share x = 0, so the colour changes only with y. Cairo extends the end colours of a
    // gradient past its ends, which means the area outside y0..y1 is filled too, not left bare.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0, (top & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((bottom >> 16) & 0xFF) / 255.0, ((bottom >> 8) & 0xFF) / 255.0,
                                     (bottom & 0xFF) / 255.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here. The
    // gradient remains the current source, so a caller must set a colour before its next fill.
    cairo_pattern_destroy(g);
}

// Adds an ellipse about (cx, cy) to the path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A circle of radius rx is squashed vertically by ry / rx, so rx must not be zero. The path
    // survives the restore while the scaling does not, so a later stroke keeps an even width all
    // round. The new sub-path prevents a line being drawn from an earlier point to the ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Saves the state and clips to a box; the caller restores.
void clipTo(cairo_t* cr, double x, double y, double w, double h) {
    // The new clip is intersected with the one already in force, so nested boxes can only narrow
    // the area. Clipping also consumes the path, so the next shape starts afresh. Each call needs
    // exactly one matching cairo_restore.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
}

// A photo's colours: sky from top to horizon, sun, far and near hills, the house's wall and roof.
struct Palette {
    unsigned skyTop, skyLow, sun, farHill, nearHill, wall, roof;
};
// The position in this table is the palette number callers pass, so the rows must keep their
// order. The remainder taken in photo has to match the number of rows.
constexpr Palette kPalettes[] = {
    {0x2f6fb5, 0xbfe3ff, 0xffd23f, 0x5c9e3a, 0x3f7a28, 0xf3eee2, 0xb8332a},  // a summer's day
    {0xe8704a, 0xffd59e, 0xfff1b8, 0x8a6a9e, 0x5a4778, 0xf7e6d0, 0x7a2f3a},  // an evening
    {0x3a9fc9, 0xd8f3f0, 0xfff4c2, 0xe3c98c, 0xc9a566, 0xffffff, 0x2f6f9f},  // the seaside
};

// A landscape photo: sky, sun, two hills and a house, clipped to its box.
void photo(cairo_t* cr, double x, double y, double w, double h, int palette = 0) {
    // The remainder wraps numbers past the last palette, so 4 selects row 1. The number must not
    // be negative, as C++ would then give a negative index.
    const Palette& p = kPalettes[palette % 3];
    clipTo(cr, x, y, w, h);
    // The gradient ends at 70% of the height, but the far hill's outline never drops below 64%, so
    // the hills painted next cover the end of the gradient and the flat colour under it.
    paintDown(cr, y, y + h * 0.7, p.skyTop, p.skyLow);
    rgb(cr, p.sun);
    // The radius follows the shorter side, so the sun stays round and in proportion in wide and
    // tall boxes alike; the other parts stretch with the box.
    cairo_arc(cr, x + w * 0.78, y + h * 0.24, std::min(w, h) * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    rgb(cr, p.farHill);
    cairo_move_to(cr, x, y + h * 0.62);
    cairo_curve_to(cr, x + w * 0.25, y + h * 0.44, x + w * 0.45, y + h * 0.5, x + w * 0.62, y + h * 0.64);
    cairo_curve_to(cr, x + w * 0.78, y + h * 0.54, x + w * 0.9, y + h * 0.55, x + w, y + h * 0.6);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    rgb(cr, p.nearHill);
    cairo_move_to(cr, x, y + h * 0.82);
    cairo_curve_to(cr, x + w * 0.35, y + h * 0.7, x + w * 0.65, y + h * 0.74, x + w, y + h * 0.86);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The house: wall, roof, door.
    const double hx = x + w * 0.14, hy = y + h * 0.58, hw = w * 0.18, hh = h * 0.2;
    rgb(cr, p.wall);
    cairo_rectangle(cr, hx, hy, hw, hh);
    cairo_fill(cr);
    rgb(cr, p.roof);
    // The roof overhangs the wall by a tenth of its width on each side: from -0.1 to 1.1 of hw,
    // with the ridge above the middle.
    cairo_move_to(cr, hx - hw * 0.1, hy);
    cairo_line_to(cr, hx + hw / 2, hy - hh * 0.7);
    cairo_line_to(cr, hx + hw * 1.1, hy);
    cairo_close_path(cr);
    cairo_fill(cr);
    rgb(cr, 0x6b4226);
    // The door starts 45% down the wall and is 55% of its height, so its foot meets the foot of
    // the wall exactly.
    cairo_rectangle(cr, hx + hw * 0.4, hy + hh * 0.45, hw * 0.2, hh * 0.55);
    cairo_fill(cr);
    // Undoes the save made in clipTo, lifting the clip for whatever the caller draws next.
    cairo_restore(cr);
}

// The studio's backdrop: a warm paper-white sweep.
void backdrop(cairo_t* cr, double h) { paintDown(cr, 0, h, 0xf7f5f0, 0xe0dbd4); }

// A soft shadow under the path `shape` draws, offset down and right.
void shadow(cairo_t* cr, const std::function<void()>& shape, double offset = 10) {
    // Three faint copies, each shifted one unit more than the last, give a soft edge. With the
    // default offset of 10 they land at (8, 13), (7, 12) and (6, 11). Where all three overlap, the
    // black adds up to about 20%, since 1 - 0.93 cubed is 0.196.
    for (int i = 3; i >= 1; --i) {
        cairo_save(cr);
        cairo_translate(cr, offset * 0.5 + i, offset + i);
        // The callback should only add a path: colour and fill are applied here, once per copy. It
        // runs three times, so it must give the same shape each time. Callers draw the shadow
        // before the object, which then hides most of it.
        shape();
        cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A radius of zero or less gives square corners. The fill consumes the path and leaves `colour` as
// the current source.
void box(cairo_t* cr, double x, double y, double w, double h, unsigned colour, double radius = 0) {
    if (radius > 0) roundedRect(cr, x, y, w, h, radius);
    else cairo_rectangle(cr, x, y, w, h);
    rgb(cr, colour);
    cairo_fill(cr);
}

// Grey bars standing for a few lines of printed text.
void lines(cairo_t* cr, double x, double y, double w, int count, double step, unsigned colour = 0xb9b3aa) {
    rgb(cr, colour);
    for (int i = 0; i < count; ++i) {
        // The last bar is cut to 60% like the end of a paragraph. With a count of 1 the only bar
        // is also the last, so it is short too. Each bar fills 35% of its step and the rest is the
        // gap between lines.
        cairo_rectangle(cr, x, y + i * step, i == count - 1 ? w * 0.6 : w, step * 0.35);
        cairo_fill(cr);
    }
}

// A print with a white border, turned about its centre.
void print(cairo_t* cr, double cx, double cy, double w, double h, double degrees, int palette) {
    cairo_save(cr);
    // Moving the origin to the centre before rotating makes the print turn in place, which is why
    // everything below is measured from -w / 2 and -h / 2. The shadow's offset turns with it.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    shadow(cr, [&] { cairo_rectangle(cr, -w / 2, -h / 2, w, h); }, 6);
    box(cr, -w / 2, -h / 2, w, h, 0xffffff);
    // The border comes from the shorter side and is equal all round: a 290 x 205 print gets 12.3,
    // leaving 265.4 x 180.4 for the photo.
    const double border = std::min(w, h) * 0.06;
    photo(cr, -w / 2 + border, -h / 2 + border, w - 2 * border, h - 2 * border, palette);
    cairo_restore(cr);
}

// A closed book of w x h at x, y: the photo cover, the pages' edge, a darker spine.
void closedBook(cairo_t* cr, double x, double y, double w, double h, unsigned spine, int palette) {
    // The extra 8 units let the shadow reach past the page block, which itself sticks out 6 units
    // to the right and below the cover.
    shadow(cr, [&] { cairo_rectangle(cr, x, y, w + 8, h + 8); });
    box(cr, x + 6, y + 6, w, h, 0xf5efe3);  // the pages
    rgb(cr, 0xd9d0c0);
    // Fine lines suggest single pages in the strip that shows right of the cover. They run from x
    // + w + 1 to x + w + 6, just where the page block ends, and the loop stops before its lower
    // edge.
    for (double l = y + 10; l < y + h + 4; l += 4) {
        cairo_rectangle(cr, x + w + 1, l, 5, 1);
        cairo_fill(cr);
    }
    // The whole cover is first painted in the spine colour. The photo then starts 7% in, so only
    // that strip stays visible as the spine, about 25 units on a cover 360 wide.
    box(cr, x, y, w, h, spine);
    photo(cr, x + w * 0.07, y, w * 0.93, h, palette);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);  // the hinge's crease
    cairo_rectangle(cr, x + w * 0.07, y, 3, h);
    cairo_fill(cr);
}

// An open book lying flat: two cream pages about a fold.
void openBook(cairo_t* cr, double x, double y, double w, double h) {
    shadow(cr, [&] { cairo_rectangle(cr, x - 6, y, w + 12, h + 6); });
    box(cr, x - 6, y + 4, w + 12, h, 0x7a5c3e);  // the cover under the pages
    box(cr, x, y, w, h, 0xfbf7ef);
    // The shade runs across the fold only: clear 18 units to the left, 22% black at the middle,
    // clear again 18 units to the right. Content drawn on the pages afterwards covers it.
    cairo_pattern_t* fold = cairo_pattern_create_linear(x + w / 2 - 18, 0, x + w / 2 + 18, 0);
    cairo_pattern_add_color_stop_rgba(fold, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fold, 0.5, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(fold, 1, 0, 0, 0, 0);
    cairo_set_source(cr, fold);
    cairo_rectangle(cr, x + w / 2 - 18, y, 36, h);
    cairo_fill(cr);
    cairo_pattern_destroy(fold);
}

// A calendar sheet: binding, a photo above, a month's days below.
void calendarSheet(cairo_t* cr, double x, double y, double w, double h, int palette) {
    shadow(cr, [&] { cairo_rectangle(cr, x, y, w, h); });
    box(cr, x, y, w, h, 0xffffff);
    photo(cr, x + w * 0.05, y + h * 0.08, w * 0.9, h * 0.5, palette);
    rgb(cr, 0x9a4a52);
    cairo_rectangle(cr, x + w * 0.05, y + h * 0.62, w * 0.3, h * 0.035);
    cairo_fill(cr);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 7; ++col) {
            // The seventh column is tinted red to set one day of the week apart. The grid ends at
            // 0.05 + 6 x 0.13 + 0.1 = 0.93 of the width and at 0.7 + 3 x 0.07 + 0.045 = 0.955 of
            // the height, so it stays inside the sheet.
            rgb(cr, col == 6 ? 0xe2a5a5 : 0xcfc8be);
            cairo_rectangle(cr, x + w * (0.05 + col * 0.13), y + h * (0.7 + row * 0.07), w * 0.1, h * 0.045);
            cairo_fill(cr);
        }
    // The wire binding along the top.
    rgb(cr, 0x555555);
    cairo_set_line_width(cr, 2.5);
    for (double bx = x + w * 0.06; bx < x + w * 0.95; bx += w * 0.05) {
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, so
        // the loops stand up over the sheet's edge. Each is stroked on its own, as otherwise Cairo
        // would join one arc to the next with a line.
        cairo_arc(cr, bx, y + 2, 5, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    }
}

void bow(cairo_t* cr, double cx, double cy, double size, unsigned colour) {
    rgb(cr, colour);
    // One curve leaves the knot and returns to it, forming a loop; the sign of `side` mirrors it
    // for the other half. The knot is drawn last to cover the point where the loops meet.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * size, cy - size * 0.9, cx + side * size * 1.2, cy + size * 0.3, cx, cy);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, size * 0.18, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A box with a lid and a ribbon, its front w x h at x, y.
void present(cairo_t* cr, double x, double y, double w, double h, unsigned paper, unsigned ribbon, bool dotted) {
    shadow(cr, [&] { cairo_rectangle(cr, x, y, w, h); });
    box(cr, x, y, w, h, paper);
    if (dotted) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        for (double dy = y + 18; dy < y + h; dy += 30)
            for (double dx = x + 18 + (static_cast<int>((dy - y) / 30) % 2) * 15; dx < x + w; dx += 30) {
                cairo_arc(cr, dx, dy, 5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);  // the lid's edge
    cairo_rectangle(cr, x - 8, y, w + 16, h * 0.22);
    cairo_fill(cr);
    // The lid sits 4 units higher than the dark strip just drawn, so a thin line of it remains as
    // the shade below the lid. Coming after the dots, it also leaves the lid plain. The ribbon
    // follows and runs over both, down to the foot of the box.
    box(cr, x - 8, y - 4, w + 16, h * 0.22, paper);
    box(cr, x + w / 2 - 12, y - 4, 24, h + 4, ribbon);
    bow(cr, x + w / 2, y - 6, 48, ribbon);
}

void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners lie 36 degrees apart, starting straight up. Even ones are tips at radius r
        // and odd ones are notches at 45% of it, which makes a five-pointed star.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void spaceScene(cairo_t* cr, double x, double y, double w, double h) {
    clipTo(cr, x, y, w, h);
    paintDown(cr, y, y + h, 0x141a4d, 0x402e80);
    rgb(cr, 0xfff2a8);
    // Each row holds the x and y position as fractions of the box and a radius meant for a box 200
    // wide. At a width of 230 a radius of 9 becomes 10.35.
    const double stars[][3] = {{0.1, 0.15, 9}, {0.3, 0.3, 6}, {0.85, 0.12, 8}, {0.7, 0.4, 5}, {0.15, 0.7, 7}, {0.9, 0.75, 6}};
    for (const auto& s : stars) star(cr, x + w * s[0], y + h * s[1], s[2] * w / 200);
    // A ringed planet.
    rgb(cr, 0xf29b4a);
    cairo_arc(cr, x + w * 0.72, y + h * 0.68, w * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    rgb(cr, 0xffd9a8);
    cairo_set_line_width(cr, w * 0.012);
    ellipse(cr, x + w * 0.72, y + h * 0.68, w * 0.2, w * 0.06);
    cairo_stroke(cr);
    // A rocket climbing to the left.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.36, y + h * 0.52);
    // A negative angle turns counter-clockwise on screen, so the nose leans left by about 29
    // degrees. The rocket is drawn upright about its own origin, in units of r, with the flame
    // first and the hull beginning at the same base line.
    cairo_rotate(cr, -0.5);
    const double r = w * 0.07;
    rgb(cr, 0xff7a3d);
    cairo_move_to(cr, -r * 0.6, r * 1.6);
    cairo_line_to(cr, 0, r * 2.8);
    cairo_line_to(cr, r * 0.6, r * 1.6);
    cairo_fill(cr);
    rgb(cr, 0xeeeeee);
    cairo_move_to(cr, 0, -r * 2.2);
    cairo_curve_to(cr, r * 1.1, -r * 1.2, r, r, r * 0.8, r * 1.6);
    cairo_line_to(cr, -r * 0.8, r * 1.6);
    cairo_curve_to(cr, -r, r, -r * 1.1, -r * 1.2, 0, -r * 2.2);
    cairo_fill(cr);
    rgb(cr, 0x3a8fd9);
    cairo_arc(cr, 0, -r * 0.4, r * 0.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // Two restores are needed: the one before ends the rocket's move and turn, and this one ends
    // the clip set at the start.
    cairo_restore(cr);
}

void fish(cairo_t* cr, double cx, double cy, double size, unsigned colour, bool left) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The fish is drawn facing right, with its eye at +0.5 and its tail out to -1.6 of `size`.
    // Mirroring x about its centre turns it left without a second set of shapes.
    if (left) cairo_scale(cr, -1, 1);
    rgb(cr, colour);
    ellipse(cr, 0, 0, size, size * 0.6);
    cairo_fill(cr);
    // The tail's tip lies inside the body, which reaches to -1.0, so no gap can show between them.
    cairo_move_to(cr, -size * 0.8, 0);
    cairo_line_to(cr, -size * 1.6, -size * 0.6);
    cairo_line_to(cr, -size * 1.6, size * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
    rgb(cr, 0x1a1a1a);
    cairo_arc(cr, size * 0.5, -size * 0.12, size * 0.12, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

void seaScene(cairo_t* cr, double x, double y, double w, double h) {
    clipTo(cr, x, y, w, h);
    paintDown(cr, y, y + h, 0x73cceb, 0x0d4d8c);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, w * 0.012);
    for (int wave = 0; wave < 2; ++wave) {
        const double wy = y + h * (0.12 + wave * 0.08);
        cairo_move_to(cr, x, wy);
        // Each step adds one ripple a sixth of the width long, rising and then dipping back to wy
        // so that the pieces join. Anything drawn past the right edge is cut off by the clip.
        for (double wx = x; wx < x + w; wx += w / 6)
            cairo_curve_to(cr, wx + w / 24, wy - h * 0.03, wx + w / 8, wy + h * 0.03, wx + w / 6, wy);
        cairo_stroke(cr);
    }
    fish(cr, x + w * 0.35, y + h * 0.45, w * 0.1, 0xffa62b, false);
    fish(cr, x + w * 0.7, y + h * 0.65, w * 0.07, 0xff5d8f, true);
    fish(cr, x + w * 0.25, y + h * 0.78, w * 0.05, 0xfff05a, false);
    rgb(cr, 0x2f8f5b);  // weed
    for (double sx : {0.08, 0.88}) {
        cairo_move_to(cr, x + w * sx, y + h);
        cairo_curve_to(cr, x + w * (sx + 0.06), y + h * 0.8, x + w * (sx - 0.05), y + h * 0.7, x + w * sx, y + h * 0.55);
        cairo_line_to(cr, x + w * (sx + 0.03), y + h);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);  // bubbles
    cairo_set_line_width(cr, 2);
    for (auto [bx, by, br] : {std::tuple{0.5, 0.35, 0.02}, std::tuple{0.53, 0.28, 0.014}, std::tuple{0.56, 0.22, 0.01}}) {
        cairo_arc(cr, x + w * bx, y + h * by, w * br, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A book cover (portrait) of a personalised story book at x, y.
void storyCover(cairo_t* cr, double x, double y, double w, double h, bool space) {
    shadow(cr, [&] { cairo_rectangle(cr, x, y, w + 8, h + 8); });
    box(cr, x + 6, y + 6, w, h, 0xf5efe3);
    // The scene clips itself to w x h, so the 6 units of page block to the right and below stay
    // visible. The name band and the darker spine strip go on top of it.
    if (space) spaceScene(cr, x, y, w, h);
    else seaScene(cr, x, y, w, h);
    // The child's name on the cover: a bright band with its letters as bars.
    box(cr, x + w * 0.12, y + h * 0.06, w * 0.76, h * 0.14, 0xffffff, 10);
    // With a count of 1, the bar is the shortened last line: 0.6 of 0.6, or 36% of the cover's
    // width.
    lines(cr, x + w * 0.2, y + h * 0.1, w * 0.6, 1, h * 0.14, 0xe0585a);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_rectangle(cr, x, y, w * 0.05, h);
    cairo_fill(cr);
}

// The product on a 600 x 450 stage.
void stage(cairo_t* cr, Drawing d) {
    // Coordinates below are stage units, so fitStage must have been applied. There is no default
    // case: a value without a case of its own leaves just the backdrop. Colours and line widths
    // set here are undone by the restore in drawProduct.
    switch (d) {
        case Drawing::Prints:
            print(cr, 230, 225, 270, 190, -9, 2);
            print(cr, 370, 235, 270, 190, 7, 1);
            // The straightest print comes last and so lies on top of the other two.
            print(cr, 300, 215, 290, 205, -1, 0);
            break;
        case Drawing::PhotoBook: closedBook(cr, 120, 95, 360, 255, 0x2f4858, 0); break;
        case Drawing::HardCover:
            closedBook(cr, 120, 95, 360, 255, 0x2f4858, 0);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25);  // the board's gloss
            cairo_move_to(cr, 160, 95);
            cairo_line_to(cr, 260, 95);
            cairo_line_to(cr, 180, 350);
            cairo_line_to(cr, 120, 350);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case Drawing::WindowCover:
            shadow(cr, [&] { cairo_rectangle(cr, 120, 95, 368, 263); });
            box(cr, 126, 101, 360, 255, 0xf5efe3);
            box(cr, 120, 95, 360, 255, 0x6d3b47);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.06);  // the cloth's grain
            for (double gx = 120; gx < 480; gx += 6) {
                cairo_rectangle(cr, gx, 95, 2, 255);
                cairo_fill(cr);
            }
            // A dark recess surrounds the photo by 6 units on every side: 210 - 12 = 198 wide and
            // 150 - 12 = 138 high.
            box(cr, 206, 140, 210, 150, 0x4a2730);
            photo(cr, 212, 146, 198, 138, 1);
            break;
        case Drawing::PersonalisedCover:
            closedBook(cr, 120, 95, 360, 255, 0x2f4858, 2);
            box(cr, 200, 270, 260, 56, 0xffffff, 8);
            lines(cr, 220, 284, 220, 2, 18, 0x2f4858);
            break;
        case Drawing::LayFlatBook:
            openBook(cr, 70, 120, 460, 220);
            photo(cr, 82, 132, 436, 196, 0);  // one photo across the flat fold
            // The photo has covered the fold that openBook shaded, so a faint strip 2 units wide
            // is put back at x = 300, the middle of a spread running from 70 to 530.
            cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
            cairo_rectangle(cr, 299, 132, 2, 196);
            cairo_fill(cr);
            break;
        case Drawing::SingleSidedBook:
            openBook(cr, 70, 120, 460, 220);
            lines(cr, 110, 190, 150, 4, 22);
            photo(cr, 322, 140, 188, 180, 1);
            break;
        case Drawing::Slipcase:
            closedBook(cr, 175, 80, 250, 300, 0x2f4858, 0);
            // The case is painted over the book. The book starts at y = 80 and the case at 130, so
            // the top 50 units stay in view as if sliding out.
            shadow(cr, [&] { cairo_rectangle(cr, 150, 130, 300, 260); });
            box(cr, 150, 130, 300, 260, 0x3f5f4f);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
            cairo_rectangle(cr, 150, 130, 300, 10);
            cairo_fill(cr);
            box(cr, 230, 200, 140, 110, 0xf2ead8, 6);
            lines(cr, 250, 230, 100, 3, 22, 0x3f5f4f);
            break;
        case Drawing::WallCalendar:
            rgb(cr, 0x777777);  // the nail and its string
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, 200, 48);
            cairo_line_to(cr, 300, 22);
            cairo_line_to(cr, 400, 48);
            cairo_stroke(cr);
            calendarSheet(cr, 160, 45, 280, 370, 0);
            break;
        case Drawing::DoubleSidedCalendar:
            calendarSheet(cr, 110, 50, 250, 340, 1);
            cairo_save(cr);
            cairo_translate(cr, 240, 60);
            // The front sheet turns by about 3 degrees round its own top left corner, because the
            // origin was moved there first. The sheet behind stays straight.
            cairo_rotate(cr, 0.06);
            calendarSheet(cr, 0, 0, 250, 340, 0);
            cairo_restore(cr);
            break;
        case Drawing::CalendarBox: present(cr, 150, 170, 300, 210, 0x2f6f9f, 0xe8c14f, false); break;
        case Drawing::GiftWrap: present(cr, 170, 160, 260, 220, 0xd9534f, 0xffd54a, true); break;
        case Drawing::FoldedCard:
        case Drawing::NoteCard: {
            const bool note = d == Drawing::NoteCard;
            // The front is moved 20 units right of centre to make room for the back panel, which
            // reaches 70 units left of it. A folded card gets x = 215 and y = 75, a note card x =
            // 225 and y = 100.
            const double w = note ? 190 : 210, h = note ? 250 : 300, x = 300 - w / 2 + 20, y = 225 - h / 2;
            // The back panel, opened behind the front.
            rgb(cr, 0xe9e4dc);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 70, y + 20);
            cairo_line_to(cr, x - 70, y + h + 10);
            cairo_line_to(cr, x, y + h);
            cairo_close_path(cr);
            cairo_fill(cr);
            shadow(cr, [&] { cairo_rectangle(cr, x, y, w, h); });
            box(cr, x, y, w, h, 0xffffff);
            if (note) {
                photo(cr, x, y, w, h, 2);
            } else {
                photo(cr, x + 16, y + 16, w - 32, h * 0.62, 1);
                lines(cr, x + 30, y + h * 0.75, w - 60, 2, 20, 0x9a4a52);
            }
            break;
        }
        case Drawing::FlatCard:
            cairo_save(cr);
            cairo_translate(cr, 300, 225);
            cairo_rotate(cr, -0.05);
            shadow(cr, [&] { cairo_rectangle(cr, -200, -140, 400, 280); });
            box(cr, -200, -140, 400, 280, 0xffffff);
            photo(cr, -185, -125, 230, 250, 0);
            lines(cr, 65, -60, 115, 5, 26);
            cairo_restore(cr);
            break;
        case Drawing::TentCard: {
            // Two panels leaning on each other: the back one darker.
            rgb(cr, 0xd8d2c8);
            cairo_move_to(cr, 300, 80);
            cairo_line_to(cr, 470, 360);
            cairo_line_to(cr, 420, 380);
            cairo_close_path(cr);
            cairo_fill(cr);
            shadow(cr, [&] {
                cairo_move_to(cr, 300, 80);
                cairo_line_to(cr, 420, 380);
                cairo_line_to(cr, 150, 380);
                cairo_close_path(cr);
            });
            cairo_save(cr);
            cairo_move_to(cr, 300, 80);
            cairo_line_to(cr, 420, 380);
            cairo_line_to(cr, 150, 380);
            cairo_close_path(cr);
            rgb(cr, 0xffffff);
            // Keeps the triangle as the path after filling it, so the same outline can become the
            // clip. The photo then cannot spill over the slanted sides, and the tip above y = 170
            // stays white.
            cairo_fill_preserve(cr);
            cairo_clip(cr);
            photo(cr, 150, 170, 270, 210, 0);
            cairo_restore(cr);
            break;
        }
        case Drawing::Envelope:
            shadow(cr, [&] { cairo_rectangle(cr, 110, 110, 380, 240); });
            box(cr, 110, 110, 380, 240, 0xf4ead8);
            rgb(cr, 0xd9ccb4);
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, 110, 110);
            cairo_line_to(cr, 300, 250);
            cairo_line_to(cr, 490, 110);
            cairo_move_to(cr, 110, 350);
            cairo_line_to(cr, 250, 225);
            cairo_move_to(cr, 490, 350);
            cairo_line_to(cr, 350, 225);
            cairo_stroke(cr);
            break;
        case Drawing::Canvas: {
            const double x = 120, y = 85, w = 340, h = 255, depth = 28;
            shadow(cr, [&] { cairo_rectangle(cr, x, y, w + depth, h + depth); }, 14);
            // The right and lower edges, where the photo wraps round the frame.
            cairo_save(cr);
            // This six-sided outline covers just the two visible edges. Within it the photo is
            // drawn larger by the depth, then darkened by 30%, so the sides seem to carry the
            // picture on. The front goes on after the clip is lifted.
            cairo_move_to(cr, x + w, y);
            cairo_line_to(cr, x + w + depth, y + depth);
            cairo_line_to(cr, x + w + depth, y + h + depth);
            cairo_line_to(cr, x + depth, y + h + depth);
            cairo_line_to(cr, x, y + h);
            cairo_line_to(cr, x + w, y + h);
            cairo_close_path(cr);
            cairo_clip(cr);
            photo(cr, x, y, w + depth, h + depth, 0);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
            cairo_paint(cr);
            cairo_restore(cr);
            photo(cr, x, y, w, h, 0);
            break;
        }
        case Drawing::Poster: {
            shadow(cr, [&] { cairo_rectangle(cr, 140, 40, 320, 370); });
            box(cr, 140, 40, 320, 370, 0xffffff);
            photo(cr, 160, 60, 280, 330, 1);
            cairo_set_source_rgba(cr, 0.95, 0.92, 0.75, 0.85);  // tape at the corners
            for (auto [tx, ty, turn] : {std::tuple{140.0, 40.0, -0.7}, std::tuple{460.0, 40.0, 0.7},
                                        std::tuple{140.0, 410.0, 0.7}, std::tuple{460.0, 410.0, -0.7}}) {
                // Each strip turns about its own centre on a corner of the poster. The save keeps
                // one strip's move and turn from adding to the next, while the tape colour set
                // before the loop stays in force.
                cairo_save(cr);
                cairo_translate(cr, tx, ty);
                cairo_rotate(cr, turn);
                cairo_rectangle(cr, -30, -10, 60, 20);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        }
        case Drawing::Mug: {
            shadow(cr, [&] { cairo_rectangle(cr, 170, 110, 240, 270); });
            rgb(cr, 0xf2f2f2);  // the handle
            cairo_set_line_width(cr, 30);
            // A half circle open to the left, centred on the mug's right side at x = 410. It is
            // stroked before the body, which then covers its inner ends.
            cairo_arc(cr, 410, 240, 62, -M_PI / 2, M_PI / 2);
            cairo_stroke(cr);
            cairo_pattern_t* body = cairo_pattern_create_linear(170, 0, 410, 0);
            cairo_pattern_add_color_stop_rgb(body, 0, 0.85, 0.85, 0.85);
            cairo_pattern_add_color_stop_rgb(body, 0.35, 1, 1, 1);
            cairo_pattern_add_color_stop_rgb(body, 1, 0.82, 0.82, 0.82);
            cairo_set_source(cr, body);
            roundedRect(cr, 170, 110, 240, 270, 18);
            cairo_fill(cr);
            cairo_pattern_destroy(body);
            photo(cr, 190, 165, 200, 150, 0);
            rgb(cr, 0xdedede);  // the rim
            // The rim's half width of 120 matches the body's 240. The coffee is smaller and 2
            // units lower, so a ring of the rim stays visible.
            ellipse(cr, 290, 112, 120, 120 * 0.16);
            cairo_fill(cr);
            rgb(cr, 0x6b4226);  // coffee
            ellipse(cr, 290, 114, 106, 106 * 0.13);
            cairo_fill(cr);
            break;
        }
        case Drawing::Storybook:
        // A story book with no theme of its own shares the space cover.
        case Drawing::SpaceStory: storyCover(cr, 190, 60, 230, 320, true); break;
        case Drawing::SeaStory: storyCover(cr, 190, 60, 230, 320, false); break;
    }
}

void fitStage(cairo_t* cr, double w, double h) {
    // The smaller ratio makes the whole stage fit. An 800 x 450 picture gives min(1.33, 1) = 1 and
    // a margin of 100 on the left and right. The move comes before the scaling because the margins
    // are in picture units.
    const double unit = std::min(w / kStageW, h / kStageH);
    cairo_translate(cr, (w - kStageW * unit) / 2, (h - kStageH * unit) / 2);
    cairo_scale(cr, unit, unit);
}

// Only the text is lowered, so `word` must be given in lower case. It matches anywhere, also
// inside a longer word. The unsigned char matters: std::tolower is undefined for negative values
// other than EOF.
bool has(const std::string& text, const char* word) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

}  // namespace

void drawProduct(cairo_t* cr, Drawing drawing, double w, double h) {
    cairo_save(cr);
    // Painted before fitStage, in picture units, so that it also fills the margins the stage
    // leaves in a picture of another shape.
    backdrop(cr, h);
    fitStage(cr, w, h);
    stage(cr, drawing);
    cairo_restore(cr);
}

void drawPaper(cairo_t* cr, Finish finish, double w, double h) {
    cairo_save(cr);
    backdrop(cr, h);
    fitStage(cr, w, h);
    const bool canvas = finish == Finish::MatteCanvas || finish == Finish::GlossCanvas;
    cairo_translate(cr, 300, 225);
    cairo_rotate(cr, -0.06);
    const double sw = 400, sh = 300;
    shadow(cr, [&] { cairo_rectangle(cr, -sw / 2, -sh / 2, sw, sh); }, 8);
    // The sheet, its lower right corner curling up.
    cairo_move_to(cr, -sw / 2, -sh / 2);
    cairo_line_to(cr, sw / 2, -sh / 2);
    cairo_line_to(cr, sw / 2, sh / 2 - 70);
    cairo_line_to(cr, sw / 2 - 70, sh / 2);
    cairo_line_to(cr, -sw / 2, sh / 2);
    cairo_close_path(cr);
    rgb(cr, canvas ? 0xf1ebdd : 0xffffff);
    // The path is kept to become the clip, so the photo and all the finish effects stay on the
    // sheet and off the cut corner.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    photo(cr, -sw / 2 + 22, -sh / 2 + 22, sw - 44, sh - 44, canvas ? 0 : 2);
    // The finish.
    if (finish == Finish::Linen || canvas) {
        // Canvas gets a coarse brownish weave and linen a fine white one. All the threads go into
        // one path and a single stroke, so the crossings come out no stronger than the lines.
        const double step = canvas ? 7 : 4;
        cairo_set_line_width(cr, canvas ? 2.2 : 1);
        cairo_set_source_rgba(cr, canvas ? 0.3 : 1, canvas ? 0.25 : 1, canvas ? 0.2 : 1, canvas ? 0.16 : 0.28);
        for (double t = -sw / 2; t < sw / 2; t += step) {
            cairo_move_to(cr, t, -sh / 2);
            cairo_line_to(cr, t, sh / 2);
        }
        for (double t = -sh / 2; t < sh / 2; t += step) {
            cairo_move_to(cr, -sw / 2, t);
            cairo_line_to(cr, sw / 2, t);
        }
        cairo_stroke(cr);
    }
    if (finish == Finish::Lustre) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        for (double gy = -sh / 2; gy < sh / 2; gy += 5)
            for (double gx = -sw / 2 + (static_cast<int>(gy) % 2); gx < sw / 2; gx += 5) {
                cairo_rectangle(cr, gx, gy, 1.6, 1.6);
                cairo_fill(cr);
            }
    }
    if (finish == Finish::Matte || finish == Finish::MatteCanvas) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_paint(cr);
    }
    // This is the peak opacity of the reflection. Matte, linen and matte canvas come out as 0 and
    // skip it.
    const double sheen = finish == Finish::Gloss || finish == Finish::GlossCanvas ? 0.55
                         : finish == Finish::Lustre                            ? 0.3
                         : finish == Finish::Satin                             ? 0.22
                                                                               : 0;
    if (sheen > 0) {
        // A light's reflection across the sheet.
        cairo_pattern_t* light = cairo_pattern_create_linear(-sw / 2, -sh / 2, sw / 2, sh / 2);
        cairo_pattern_add_color_stop_rgba(light, 0.25, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(light, 0.4, 1, 1, 1, sheen);
        // Plain gloss fades out over 0.06 of the diagonal instead of 0.15, which gives its
        // reflection a harder edge than the other finishes have.
        cairo_pattern_add_color_stop_rgba(light, finish == Finish::Gloss ? 0.46 : 0.55, 1, 1, 1, 0);
        cairo_set_source(cr, light);
        cairo_paint(cr);
        cairo_pattern_destroy(light);
    }
    // Lifts the clip but keeps the sheet's tilt. The curl is drawn after this, so neither weave
    // nor sheen crosses it, and its curve bends inwards over the sheet.
    cairo_restore(cr);
    // The curl: the sheet's back showing.
    cairo_move_to(cr, sw / 2, sh / 2 - 70);
    cairo_curve_to(cr, sw / 2 - 40, sh / 2 - 50, sw / 2 - 60, sh / 2 - 40, sw / 2 - 70, sh / 2);
    cairo_close_path(cr);
    rgb(cr, 0xe6e1d8);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Unlike the other product drawings this one uses no stage: ax, ay, aw and ah place the design's
// area in picture units, and the mug or frame is built outwards from it. The white area is painted
// last so that nothing covers it.
void drawScene(cairo_t* cr, Drawing product, double w, double h, double ax, double ay, double aw, double ah) {
    cairo_save(cr);
    // A wall, a skirting board and a floor.
    paintDown(cr, 0, h, 0xede8de, 0xd6cfc2);
    const double unit = std::min(w, h) / 100;
    if (product == Drawing::Mug) {
        // A table top under the mug, whose body stands round the printed area.
        box(cr, 0, ay + ah * 0.8, w, h - ay - ah * 0.8, 0xb08a62);
        // The body extends past the area by 6% of its width on each side, 25% of its height above
        // and 20% below. An area of 100 x 100 gives a body of 112 x 145. Its foot lies below the
        // table's back edge at 80%, so the mug stands on the table.
        const double bx = ax - aw * 0.06, bw = aw * 1.12, by = ay - ah * 0.25, bh = ah * 1.45;
        rgb(cr, 0xf4f4f4);
        cairo_set_line_width(cr, bh * 0.12);
        cairo_arc(cr, bx + bw, by + bh * 0.48, bh * 0.26, -M_PI / 2, M_PI / 2);
        cairo_stroke(cr);
        shadow(cr, [&] { roundedRect(cr, bx, by, bw, bh, unit * 3); }, unit * 2);
        box(cr, bx, by, bw, bh, 0xfafafa, unit * 3);
        rgb(cr, 0xe4e4e4);
        ellipse(cr, bx + bw / 2, by, bw / 2, bw / 2 * 0.14);
        cairo_fill(cr);
    } else {
        box(cr, 0, h * 0.9, w, h * 0.1, 0xa88462);
        box(cr, 0, h * 0.88, w, h * 0.02, 0xf4f1ea);
        // The edge scales with the picture's shorter side. For a canvas it shows only to the right
        // and below, while a poster gets it on all four sides as a frame.
        const double edge = product == Drawing::Canvas ? unit * 2.5 : unit * 1.6;
        shadow(cr, [&] { cairo_rectangle(cr, ax - edge, ay - edge, aw + 2 * edge, ah + 2 * edge); }, unit * 2);
        if (product == Drawing::Canvas) {
            // The canvas's edge below and right of the front.
            box(cr, ax, ay, aw + edge, ah + edge, 0x8c8478);
        } else {
            // A poster's frame and mount.
            box(cr, ax - edge, ay - edge, aw + 2 * edge, ah + 2 * edge, 0x2b2b2b);
        }
    }
    // The design's area, left plain for the design.
    box(cr, ax, ay, aw, ah, 0xffffff);
    cairo_restore(cr);
}

void drawFlag(cairo_t* cr, const std::string& languageCode, double w, double h) {
    cairo_save(cr);
    if (languageCode == "fr") {
        box(cr, 0, 0, w / 3, h, 0x0055a4);
        box(cr, w / 3, 0, w / 3, h, 0xffffff);
        // One unit wider than a third, so that rounding cannot leave a gap at the right edge.
        box(cr, 2 * w / 3, 0, w / 3 + 1, h, 0xef4135);
    } else if (languageCode == "en") {
        box(cr, 0, 0, w, h, 0x012169);
        const double t = std::min(w, h);
        // The diagonals, white under red, then the cross, white under red.
        for (auto [width, colour] : {std::pair{0.2, 0xffffffu}, std::pair{0.07, 0xc8102eu}}) {
            // Widths are fractions of the shorter side: on a 60 x 30 flag the diagonals are 6 wide
            // in white, then 2.1 in red. The cross comes after both and covers their meeting
            // point.
            cairo_set_line_width(cr, t * width);
            rgb(cr, colour);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, w, h);
            cairo_move_to(cr, w, 0);
            cairo_line_to(cr, 0, h);
            cairo_stroke(cr);
        }
        for (auto [half, colour] : {std::pair{0.17, 0xffffffu}, std::pair{0.1, 0xc8102eu}}) {
            box(cr, w / 2 - t * half, 0, t * 2 * half, h, colour);
            box(cr, 0, h / 2 - t * half, w, t * 2 * half, colour);
        }
    } else {
        // The codes are compared exactly, so any other text, upper case included, gets this plain
        // panel.
        box(cr, 0, 0, w, h, 0xd8d2c8);
    }
    cairo_restore(cr);
}

// The category decides first and keywords in the name refine it. The first match wins, so the
// order counts: in category F a lay-flat book with a slipcase becomes Slipcase, and in Q a flat
// note card becomes FlatCard. An unknown category falls back to Prints.
Drawing drawingOfProduct(const std::string& maincat, const std::string& name) {
    if (maincat == "F") {
        if (has(name, "slipcase")) return Drawing::Slipcase;
        if (has(name, "lay-flat") || has(name, "lay flat")) return Drawing::LayFlatBook;
        if (has(name, "single-sided")) return Drawing::SingleSidedBook;
        return Drawing::PhotoBook;
    }
    if (maincat == "S") {
        if (has(name, "box")) return Drawing::CalendarBox;
        if (has(name, "double-sided")) return Drawing::DoubleSidedCalendar;
        return Drawing::WallCalendar;
    }
    if (maincat == "Q") {
        if (has(name, "envelope")) return Drawing::Envelope;
        if (has(name, "tent")) return Drawing::TentCard;
        if (has(name, "flat")) return Drawing::FlatCard;
        if (has(name, "note")) return Drawing::NoteCard;
        return Drawing::FoldedCard;
    }
    if (maincat == "C") return Drawing::Canvas;
    if (maincat == "Y") return Drawing::Poster;
    if (maincat == "G") return has(name, "wrap") ? Drawing::GiftWrap : Drawing::Mug;
    if (maincat == "L") return has(name, "wrap") ? Drawing::GiftWrap : Drawing::Storybook;
    return Drawing::Prints;
}

Finish finishOfPaper(const std::string& name) {
    // Canvas is tested first because its names may also contain a finish: "Gloss Canvas" must not
    // end as plain Gloss. A canvas without "gloss" in its name counts as matte.
    if (has(name, "canvas")) return has(name, "gloss") ? Finish::GlossCanvas : Finish::MatteCanvas;
    if (has(name, "linen")) return Finish::Linen;
    if (has(name, "lustre")) return Finish::Lustre;
    if (has(name, "satin")) return Finish::Satin;
    // The short form matches both "matt" and "matte". A name with none of these words is taken as
    // Gloss.
    if (has(name, "matt")) return Finish::Matte;
    return Finish::Gloss;
}

// A name containing both words gets the window, as that is tested first; one with neither is drawn
// as a plain hard cover.
Drawing drawingOfCover(const std::string& name) {
    if (has(name, "window")) return Drawing::WindowCover;
    if (has(name, "personal")) return Drawing::PersonalisedCover;
    return Drawing::HardCover;
}

// Names without either sea word, the empty name included, get the space cover.
Drawing drawingOfStyle(const std::string& name) {
    return has(name, "sea") || has(name, "ocean") ? Drawing::SeaStory : Drawing::SpaceStory;
}

}  // namespace demo::backend
