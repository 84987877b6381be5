#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/CairoFwd.h"
#include "platform/display/DisplayTypes.h"
#include "platform/display/Geometry.h"

namespace platform {

class BitmapData;
struct RenderContext;

// The vector drawing of a Shape or Sprite, with the original runtime's rules:
// - a fill begins with beginFill/beginBitmapFill/beginGradientFill and ends
//   with endFill, the next begin...Fill or clear(); every open sub-path of the
//   fill is closed by a straight line for filling (not for stroking); sub-paths
//   are filled by the even-odd rule;
// - strokes use the line style in force when each segment was drawn; changing
//   the style between segments of one path gives each its own stroke, and
//   moveTo breaks the stroke but not the fill;
// - a fill is drawn first, then the strokes drawn while it was open; later
//   fills cover earlier strokes;
// - a fill of alpha 0 is not seen but counts for bounds and hit tests;
// - lineStyle() with no thickness (NaN) stops stroking; thickness 0 is a
//   hairline of one device pixel.
class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();

    void beginFill(uint32_t color, double alpha = 1);
    // Tiled (repeat) or clamped bitmap, mapped through `matrix` (identity:
    // the bitmap's top-left at the local origin). The bitmap is shared, not
    // copied: changes to its pixels show when the shape is next redrawn.
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix = {},
                         bool repeat = true, bool smooth = false);
    // Colours 0xRRGGBB with alphas 0..1 at ratios 0..255. The matrix maps the
    // gradient square (-819.2 .. 819.2 on both axes) into local space; use
    // Matrix::createGradientBox.
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           std::optional<Matrix> matrix = {}, SpreadMethod spread = SpreadMethod::Pad,
                           InterpolationMethod interpolation = InterpolationMethod::RGB,
                           double focalPointRatio = 0);
    void endFill();

    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false,
                   LineScaleMode scaleMode = LineScaleMode::Normal, CapsStyle caps = CapsStyle::Round,
                   JointStyle joints = JointStyle::Round, double miterLimit = 3);
    // A linear or radial gradient for the strokes of the current line style.
    void lineGradientStyle(GradientType type, const std::vector<uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           std::optional<Matrix> matrix = {}, SpreadMethod spread = SpreadMethod::Pad);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic Bezier curve with one control point.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);

    void drawRect(double x, double y, double width, double height);
    // Corners of ellipseWidth x ellipseHeight (NaN height: the width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // Triangles filled with the fill in force (a bitmap fill is mapped by
    // the texture coordinates), each on its own, in order: `vertices` are
    // x, y pairs; `indices` name three vertices a triangle (none: every
    // three vertices in turn); `uvtData` gives u, v (or u, v, t, whose t is
    // not used) per vertex, 0..1 across the bitmap (none: the fill's own
    // mapping). Drawn above what came before; an open fill goes on above
    // them. Sizes that do not fit throw std::invalid_argument.
    void drawTriangles(std::vector<double> vertices, std::vector<int> indices = {},
                       std::vector<double> uvtData = {});

    // Bounds of everything drawn, local space; with strokes or without.
    Rectangle bounds(bool withStrokes = true) const;
    // When the drawing is strokes of straight horizontal and vertical lines
    // only (no fill, no triangles, no curves; line widths that scale with
    // the drawing), a rectangle inside bounds(true) that no stroke reaches,
    // strokes' joints and caps included: the inside of an outline (a
    // selection frame, a dashed rectangle). Empty when there is none.
    // Damage tracking redraws only the strips around it when such a drawing
    // appears, changes or goes.
    Rectangle hollow() const;
    bool empty() const;
    // Is the local point inside a fill or on a stroke?
    bool hitTest(double x, double y) const;

    // Draws into `cr` (set to the local space), applying ctx's colour
    // transform to the colours.
    void render(cairo_t* cr, const RenderContext& ctx) const;

    // When the drawing is one fill and nothing else (no strokes, no
    // triangles), what it covers as a mask (any colour, any alpha) is that
    // fill's outline: makes it `cr`'s path (in cr's current space) and
    // returns true; its area is filled by the even-odd rule. Otherwise
    // leaves `cr` as it was and returns false.
    bool addMaskOutline(cairo_t* cr) const;

    // Number of drawing commands held (diagnostics and memory estimates).
    size_t commandCount() const;

    // Called after every change (the owning display object redraws).
    void setChangeHandler(std::function<void()> fn) { onChange_ = std::move(fn); }

    struct Impl;

private:
    void changed();
    // The drawing to change; forgets the cached bounds.
    Impl& impl();
    Rectangle computeBounds(bool withStrokes) const;
    Rectangle computeHollow() const;

    std::shared_ptr<Impl> impl_;
    std::function<void()> onChange_;
};

}  // namespace platform
