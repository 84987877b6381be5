/*
 * Turns a Style into pen strokes and fills, and does the arithmetic that crops, pads and places
 * displays. The functions share no state but depthShadowSize; the rest work on what they are
 * passed, and some change it in place. drawBackground is the centre: it picks a fill, moves the
 * outline by the border position, then walks the outline once clockwise from the bottom of the
 * right edge, with dashTo drawing the straight parts. Each part starts where the pen was left, so
 * the order of these calls matters. adjustPadding and adjustViewArea apply the same border
 * positions to content, so that it keeps clear of the border.
 */
#include "ui/display/DisplayUtils.h"

#include "ui/layout/Alignment.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "ui/view/FloatPosition.h"

namespace ui::display {

// Read at each getDepthFilters call, so a new value reaches only the filters made after it.
int DisplayUtils::depthShadowSize = 8;

namespace {

using style::Style;

// The line style of one border side (thickness 0: invisible).
struct LineStyle {
    double thickness;
    uint32_t color;
    double alpha;
};

// A side of thickness 0 also gets alpha 0, so it stays unseen even where the drawing layer would
// show a zero-width line as a hairline.
void applyLine(platform::Graphics& g, const LineStyle& ls) {
    g.lineStyle(ls.thickness, ls.color, ls.thickness == 0 ? 0 : ls.alpha);
}

// Draws one straight edge from the pen's position (start along the edge) to
// (endX, endY), solid, dashed or dotted.
void dashTo(platform::Graphics& g, bool horizontal, double start, double endX, double endY, int borderStyle) {
    // A solid edge is one line, even when its length is 0.
    if (borderStyle == Style::BORDER_STYLE_SOLID) {
        g.lineTo(endX, endY);
        return;
    }
    // Only the coordinate along the edge advances; the other one is taken from the end point for
    // each piece.
    const double end = horizontal ? endX : endY;
    const double d = end - start;
    if (d == 0) return;
    const double sign = d < 0 ? -1 : 1;
    double step = Style::DASH_SIZE * sign;
    if (borderStyle == Style::BORDER_STYLE_DOTTED) {
        // Dots are a third of a dash, cut to whole pixels but at least one pixel in the edge's
        // direction, so a short dash size can't stall the pen.
        step = std::trunc(step / 3);
        if (step == 0) step = sign;
    }
    if (step == 0) {
        g.lineTo(endX, endY);
        return;
    }
    int pieces = static_cast<int>(std::ceil(d / step));
    // An even count makes the last piece a gap, whose moveTo leaves the pen at the end of the
    // edge, where the next corner or edge begins. With length 10 and step 4, ceil(2.5) = 3 becomes
    // 4: line to 4, move to 8, line to 10, move to 10.
    if (pieces % 2 != 0) ++pieces;
    double pos = start;
    for (int i = 0; i < pieces; ++i) {
        pos += step;
        // The last pieces are cut at the end, in whichever direction the edge runs.
        if ((sign > 0 && pos > end) || (sign < 0 && pos < end)) pos = end;
        const double x = horizontal ? pos : endX;
        const double y = horizontal ? endY : pos;
        if (i % 2 == 0)
            g.lineTo(x, y);
        else
            g.moveTo(x, y);
    }
}

// A fill of alpha 0 over the whole size: it adds geometry to the graphics without any visible
// paint.
void forcedBackground(platform::Graphics& g, const geom::Size& size) {
    g.beginFill(0, 0);
    g.drawRect(0, 0, size.width, size.height);
    g.endFill();
}

}  // namespace

platform::FilterList DisplayUtils::getDepthFilters(int depth) {
    // Only depth 0 gives no filter. Depth 2 with a shadow size of 8 gives a blur of 16 on both
    // axes.
    if (depth == 0) return {};
    const double blur = static_cast<double>(depth) * depthShadowSize;
    auto glow = std::make_shared<platform::GlowFilter>(0x000000, 0.2, blur, blur);
    return {glow};
}

void DisplayUtils::changeOrientation(platform::DisplayObject& display, int screenWidth) {
    // Both coordinates are read before any setter runs, because the new y needs the old x. On a
    // screen 480 wide, (10, 30) becomes (450, 10).
    const double oldX = display.x();
    const double oldY = display.y();
    display.setRotation(90);
    display.setX(screenWidth - oldY);
    display.setY(oldX);
}

bool DisplayUtils::hasBorders(const Style* style) {
    // A missing style or border counts as no border, and so does a separate record that equals
    // NO_BORDER.
    return style && style->border && !style->border->equals(*Style::NO_BORDER);
}

bool DisplayUtils::hasBackground(const Style* style) {
    return style && style->backgroundColor != Style::COLOR_TRANSPARENT;
}

geom::BoundsPtr DisplayUtils::adjustPadding(const geom::BoundsPtr& padding, const Style* style) {
    if (!hasBorders(style) || style->borderPosition == Style::POSITION_OUTER) return padding;
    // Missing padding counts as zero here, whereas the early return above hands a null record back
    // as null.
    const geom::Bounds& p = padding ? *padding : geom::Bounds();
    const geom::Bounds& b = *style->border;
    // The halves are integer divisions: a centred border of 3 adds 1 to the padding, so 10 becomes
    // 11.
    if (style->borderPosition == Style::POSITION_CENTER)
        return geom::makeBounds(p.top + b.top / 2, p.bottom + b.bottom / 2, p.left + b.left / 2,
                                p.right + b.right / 2);
    if (style->borderPosition == Style::POSITION_INNER)
        return geom::makeBounds(p.top + b.top, p.bottom + b.bottom, p.left + b.left, p.right + b.right);
    return padding;
}

void DisplayUtils::adjustViewArea(platform::Rectangle& viewArea, const Style* style, bool scrollHorizontal,
                                  bool scrollVertical) {
    if (!hasBorders(style) || (style->borderPosition != Style::POSITION_INNER &&
                               style->borderPosition != Style::POSITION_CENTER)) {
        viewArea.x = 0;
        viewArea.y = 0;
        return;
    }
    // The origin is overwritten, not moved, while the size is reduced from what the caller put in.
    // For width 100 and borders of 2 left and 4 right, an inner border gives x 2 and width 94, a
    // centred one x 1 and width 97. An axis that doesn't scroll gets origin 0 and keeps its size.
    const geom::Bounds& b = *style->border;
    const double f = style->borderPosition == Style::POSITION_CENTER ? 0.5 : 1.0;
    if (scrollHorizontal) {
        viewArea.x = b.left * f;
        viewArea.width -= (b.left + b.right) * f;
    } else {
        viewArea.x = 0;
    }
    if (scrollVertical) {
        viewArea.y = b.top * f;
        viewArea.height -= (b.top + b.bottom) * f;
    } else {
        viewArea.y = 0;
    }
}

bool DisplayUtils::drawBackground(platform::Graphics& g, const geom::Size& size, const Style* style,
                                  bool forceBackground, double borderScale) {
    // Cleared before any early return, so an old background goes away even when the new style
    // draws nothing.
    g.clear();
    if (!style) {
        if (forceBackground) forcedBackground(g, size);
        return forceBackground;
    }
    geom::Bounds border = style->border ? *style->border : geom::Bounds();
    // A scale of 0 or less, or within 0.005 of 1, leaves the border as it is. Scaled sides are cut
    // to whole pixels: 3 at 1.5 becomes 4, and 1 at 0.5 becomes 0.
    if (borderScale > 0 && std::abs(borderScale - 1) > 0.005) {
        border = geom::Bounds(static_cast<int>(border.top * borderScale), static_cast<int>(border.bottom * borderScale),
                              static_cast<int>(border.left * borderScale), static_cast<int>(border.right * borderScale));
    }
    const bool hasFill = style->backgroundColor != Style::COLOR_TRANSPARENT;
    const bool hasOutline = hasBorders(style) && style->borderColor != Style::COLOR_TRANSPARENT;
    if (!hasFill && !hasOutline) {
        if (forceBackground) forcedBackground(g, size);
        return forceBackground;
    }

    // The fill.
    if (hasFill) {
        platform::BitmapDataPtr bitmap;
        // The bitmap is considered only when the background colour is not transparent; if none
        // comes back, that colour is the fill.
        if (!style->backgroundAsset.empty() && style->backgroundAlpha != 0) bitmap = style->getBitmapBackground();
        if (bitmap)
            g.beginBitmapFill(bitmap, std::nullopt, true, false);
        else
            g.beginFill(static_cast<uint32_t>(style->backgroundColor) & 0xFFFFFF, style->backgroundAlpha);
    } else if (forceBackground) {
        // A style with only an outline still gets a fill of alpha 0 when a background is forced.
        g.beginFill(0, 0);
    }

    // The path rectangle.
    const int position = style->borderPosition;
    // A stroke lies half on each side of its path, so the path moves by half the thickness to put
    // the stroke fully inside or outside the edge. An inner border of 4 shifts it by 2 and the
    // stroke covers 0 to 4; an outer one shifts it by -2.
    auto offset = [position](int thickness) -> double {
        if (thickness == 0 || position == Style::POSITION_CENTER) return 0;
        if (position == Style::POSITION_INNER) return thickness / 2.0;
        if (position == Style::POSITION_OUTER) return -thickness / 2.0;
        return 0;
    };
    const double x0 = offset(border.left);
    const double y0 = offset(border.top);
    // The right offset is subtracted like the left one: width 100 with inner borders of 4 leaves a
    // path 96 wide from x 2 to 98, with outer ones 104. The floor of 0 covers borders thicker than
    // the size.
    const double w = std::max(0.0, size.width - offset(border.right) - x0);
    const double h = std::max(0.0, size.height - offset(border.bottom) - y0);
    const double x1 = x0 + w;
    const double y1 = y0 + h;

    // No corner may exceed half the shorter side, or neighbouring arcs would overlap: in a 40 x 20
    // path a radius of 15 becomes 10.
    const double r = std::min(w, h) / 2;
    const geom::Corners corners = style->cornerRadius ? *style->cornerRadius : geom::Corners();
    const double tl = std::min<double>(corners.topLeft, r);
    const double tr = std::min<double>(corners.topRight, r);
    const double bl = std::min<double>(corners.bottomLeft, r);
    const double br = std::min<double>(corners.bottomRight, r);

    const uint32_t lineColor = static_cast<uint32_t>(style->borderColor) & 0xFFFFFF;
    const LineStyle top{double(border.top), lineColor, style->borderAlpha};
    const LineStyle bottom{double(border.bottom), lineColor, style->borderAlpha};
    const LineStyle left{double(border.left), lineColor, style->borderAlpha};
    const LineStyle right{double(border.right), lineColor, style->borderAlpha};

    // A circle.
    if (tl == r && tr == r && bl == r && br == r && border.top == border.bottom && border.top == border.left &&
        border.top == border.right && w == h) {
        // Reached, for example, by a 40 x 40 path with all radii 20 or more and equal borders. The
        // border style isn't consulted here, so the outline is solid.
        if (hasOutline) applyLine(g, top);
        g.drawCircle(x0 + r, y0 + r, r);
        g.endFill();
        return true;
    }

    // Each corner is two quadratic curves that meet at 45 degrees. k1 is 1 - sqrt(2)/2, the
    // distance of that meeting point from both edges; k2 is 2 - sqrt(2), the distance of the
    // control points from the corner. With radius 10 these are about 2.93 and 5.86. Splitting
    // there also lets the line style change halfway round.
    constexpr double k1 = 0.292893218813453;
    constexpr double k2 = 0.585786437626905;
    auto line = [&](const LineStyle& ls) {
        if (hasOutline) applyLine(g, ls);
    };
    const int bs = style->borderStyle;

    // Start on the right edge where the bottom-right corner begins.
    if (corners.bottomRight != 0)
        g.moveTo(x1, y1 - br);
    else
        g.moveTo(x1, y1);
    // Bottom-right corner: first half keeps the right edge's style.
    if (corners.bottomRight != 0) {
        line(right);
        g.curveTo(x1, y1 - k2 * br, x1 - k1 * br, y1 - k1 * br);
        line(bottom);
        g.curveTo(x1 - k2 * br, y1, x1 - br, y1);
    }
    // Bottom edge, right to left.
    line(bottom);
    // The start passed to dashTo must equal the pen's x, since dashTo measures from it but never
    // moves there first.
    dashTo(g, true, x1 - br, x0 + bl, y1, bs);
    // Bottom-left corner.
    if (corners.bottomLeft != 0) {
        line(bottom);
        g.curveTo(x0 + k2 * bl, y1, x0 + k1 * bl, y1 - k1 * bl);
        line(left);
        g.curveTo(x0, y1 - k2 * bl, x0, y1 - bl);
    }
    // Left edge upwards.
    line(left);
    dashTo(g, false, y1 - bl, x0, y0 + tl, bs);
    // Top-left corner.
    if (corners.topLeft != 0) {
        line(left);
        g.curveTo(x0, y0 + k2 * tl, x0 + k1 * tl, y0 + k1 * tl);
        line(top);
        g.curveTo(x0 + k2 * tl, y0, x0 + tl, y0);
    }
    // Top edge, left to right.
    line(top);
    dashTo(g, true, x0 + tl, x1 - tr, y0, bs);
    // Top-right corner.
    if (corners.topRight != 0) {
        line(top);
        g.curveTo(x1 - k2 * tr, y0, x1 - k1 * tr, y0 + k1 * tr);
        line(right);
        g.curveTo(x1, y0 + k2 * tr, x1, y0 + tr);
    }
    // Right edge down to the start.
    line(right);
    // Ends exactly at the point of the first moveTo, which closes the outline for the fill.
    dashTo(g, false, y0 + tr, x1, corners.bottomRight != 0 ? y1 - br : y1, bs);
    g.endFill();
    return true;
}

platform::DisplayObjectPtr DisplayUtils::changeDisplayAspectRatio(const platform::DisplayObjectPtr& display,
                                                                  double aspectRatio, int contentAlign,
                                                                  double tolerance) {
    if (!display) return display;
    const double width = display->width();
    const double height = display->height();
    // Written as negated comparisons so that NaN is turned away as well as zero and negative
    // values.
    if (!(height > 0) || !(aspectRatio > 0)) return display;
    const double ratio = width / height;
    if (std::abs(ratio - aspectRatio) <= tolerance) return display;

    platform::Rectangle crop;
    // Too narrow for the ratio means height is cut, else width. A 100 x 200 display at ratio 1
    // keeps its width and gets a crop height of 100; the alignment shares out the spare 100.
    if (ratio < aspectRatio) {
        crop.width = width;
        crop.height = width / aspectRatio;
        crop.x = 0;
        crop.y = layout::alignOffset(layout::verticalAlign(layout::toContentAlign(contentAlign)), height - crop.height);
    } else {
        crop.width = height * aspectRatio;
        crop.height = height;
        crop.y = 0;
        crop.x = layout::alignOffset(layout::horizontalAlign(layout::toContentAlign(contentAlign)), width - crop.width);
    }

    // The bitmap object is changed in place, so a caller that holds it may ignore the result. The
    // crop is measured from the display's width and height, which match pixels while its scale is
    // 1. A bitmap without live pixels comes back uncropped.
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(display)) {
        const auto& old = bitmap->bitmapData();
        if (old && !old->disposed()) {
            const int cw = std::max(1, static_cast<int>(crop.width));
            const int ch = std::max(1, static_cast<int>(crop.height));
            auto cropped = std::make_shared<platform::BitmapData>(cw, ch, old->transparent(), 0);
            cropped->copyPixels(*old, crop, platform::Point(0, 0));
            // The old pixels are freed after the copy, for everyone who shares them; the crop
            // can't be undone.
            old->dispose();
            bitmap->setBitmapData(cropped);
        }
        return bitmap;
    }
    // Here the caller must use the returned holder: the display becomes its child.
    display->setScrollRect(crop);
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(display);
    return holder;
}

void DisplayUtils::positionFloatingDisplay(platform::DisplayObject& display, const platform::DisplayObject& target,
                                           const platform::DisplayObject& mainContainer, const geom::Rect& floatBounds,
                                           const std::vector<int>& preferredPositions) {
    // Measured in mainContainer's space, and the result is written straight to the display's x and
    // y, so the display has to be placed in that same space.
    const platform::Rectangle t = target.getBounds(&mainContainer);
    const double dw = display.width();
    const double dh = display.height();
    const std::vector<int>& order =
        preferredPositions.empty() ? view::FloatPosition::PREFERRED_POSITIONS() : preferredPositions;
    // Right and bottom edges are tested against origin plus size.
    const double minX = floatBounds.x();
    const double minY = floatBounds.y();
    const double maxX = floatBounds.x() + floatBounds.width();
    const double maxY = floatBounds.y() + floatBounds.height();
    for (int code : order) {
        double x = 0;
        double y = 0;
        // Codes 1 to 3 lie above the target (left, centred, right), 4 to 6 below it, 7 to 9 to its
        // right (top, middle, bottom), 10 to 12 to its left. For a target at (100, 50) of 40 x 20
        // and a display of 60 x 30, code 5 gives x 90 and y 70. Unknown codes are skipped.
        switch (code) {
            case 1: x = t.x; y = t.y - dh; break;
            case 2: x = t.x + (t.width - dw) / 2; y = t.y - dh; break;
            case 3: x = t.x + t.width - dw; y = t.y - dh; break;
            case 4: x = t.x; y = t.y + t.height; break;
            case 5: x = t.x + (t.width - dw) / 2; y = t.y + t.height; break;
            case 6: x = t.x + t.width - dw; y = t.y + t.height; break;
            case 7: x = t.x + t.width; y = t.y; break;
            case 8: x = t.x + t.width; y = t.y + (t.height - dh) / 2; break;
            case 9: x = t.x + t.width; y = t.y + t.height - dh; break;
            case 10: x = t.x - dw; y = t.y; break;
            case 11: x = t.x - dw; y = t.y + (t.height - dh) / 2; break;
            case 12: x = t.x - dw; y = t.y + t.height - dh; break;
            default: continue;
        }
        // Touching a limit still fits, and the first fit wins, so the list order is the priority.
        if (x >= minX && y >= minY && x + dw <= maxX && y + dh <= maxY) {
            display.setX(x);
            display.setY(y);
            return;
        }
    }
    // The fallback isn't tested against floatBounds, so the display may reach past them.
    display.setX(t.x);
    display.setY(t.y);
}

}  // namespace ui::display
