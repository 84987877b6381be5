/*
 * Records drawing calls as groups of path segments, strokes and meshes in an Impl made on first
 * use; nothing is rasterised here. A mutator reaches that state through impl(), which drops the
 * cached bounds, edits it, and calls changed() if the picture may look different. The begin...Fill
 * methods share one route: build a FillStyle, end the open fill, then let startFill() open a new
 * group. Rectangles and ellipses are stored as plain Move, Line and Cubic segments, so no later
 * step needs to know the shape.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsState.h"

namespace platform {

using namespace graphicsdata;

// Every change to the drawing goes through here, so this is where the cached
// bounds are forgotten.
Graphics::Impl& Graphics::impl() {
    // The caches go before the caller edits, so a mutator must not ask for bounds() or hollow()
    // until its last edit is done, or a half-made result stays cached until the next call here.
    if (!impl_) impl_ = std::make_shared<Impl>();
    impl_->boundsCache[0].reset();
    impl_->boundsCache[1].reset();
    impl_->hollowCache.reset();
    return *impl_;
}

void Graphics::changed() {
    if (onChange_) onChange_();
}

void Graphics::clear() {
    // With no groups, no active line style and no open fill there is nothing to take away, so the
    // owner is not told and only the pen goes back to its default.
    if (!impl_ || (impl_->groups.empty() && !impl_->line.active && !impl_->fillOpen)) {
        if (impl_) impl_->pen = {};
        return;
    }
    // Takes the line style, pen and caches along with the groups; impl() builds a new state when
    // next needed.
    impl_.reset();
    changed();
}

namespace {
// Opens a group whose fill path starts with a Move to the pen, so a lineTo() straight after a
// begin...Fill starts there. A fill path of one segment therefore means that nothing was drawn,
// which is why other methods test for size() > 1.
void startFill(Graphics::Impl& g, FillStyle fill) {
    g.fillOpen = false;
    g.newGroup();
    g.group().fill = std::move(fill);
    g.group().fillPath.push_back({SegType::Move, g.pen, {}, {}});
    g.fillOpen = true;
}
}  // namespace

void Graphics::beginFill(uint32_t color, double alpha) {
    FillStyle f;
    f.kind = FillStyle::Solid;
    f.color = color & 0xFFFFFF;
    // NaN is caught first because clamp's comparisons would let it through.
    f.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    // Must come before startFill(), while the old fill is still the open one. It reports a change
    // itself if it closes a fill, so the handler can run twice in one begin...Fill.
    endFill();
    startFill(impl(), std::move(f));
    changed();
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix, bool repeat,
                               bool smooth) {
    FillStyle f;
    f.kind = FillStyle::BitmapFill;
    f.bitmap = std::move(bitmap);
    // No matrix means identity, one bitmap pixel to one local unit.
    f.matrix = matrix.value_or(Matrix());
    f.repeat = repeat;
    f.smooth = smooth;
    endFill();
    startFill(impl(), std::move(f));
    changed();
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 std::optional<Matrix> matrix, SpreadMethod spread, InterpolationMethod,
                                 double focalPointRatio) {
    FillStyle f;
    f.kind = FillStyle::Gradient;
    f.gradient = {type, colors, alphas, ratios, matrix.value_or(Matrix()), spread, focalPointRatio};
    endFill();
    startFill(impl(), std::move(f));
    changed();
}

void Graphics::endFill() {
    // Tested on impl_ directly, so a call with no open fill neither creates state nor drops the
    // caches.
    if (!impl_ || !impl_->fillOpen) return;
    Impl& g = impl();
    g.fillOpen = false;
    // Strokes drawn from now on belong to a group without a fill, above it.
    bool keepRun = g.runOpen;
    g.newGroup();
    // A stroke in progress is taken up again in the new group, so endFill() in the middle of a
    // line does not stop it.
    if (keepRun && g.line.active) g.run();
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, LineScaleMode scaleMode,
                         CapsStyle caps, JointStyle joints, double miterLimit) {
    Impl& g = impl();
    LineStyleData ls;
    ls.active = !std::isnan(thickness);
    // A thickness of 300 becomes 255 and -2 becomes 0, the hairline; NaN makes the style inactive
    // instead.
    ls.thickness = ls.active ? std::clamp(thickness, 0.0, 255.0) : 0;
    ls.color = color & 0xFFFFFF;
    ls.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    ls.scaleMode = scaleMode;
    ls.caps = caps;
    ls.joints = joints;
    ls.miterLimit = miterLimit;
    g.line = ls;
    // Ends the current stroke so that segments already drawn keep their old style. Nothing visible
    // has changed yet, so changed() is not called.
    g.runOpen = false;
}

void Graphics::lineGradientStyle(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 std::optional<Matrix> matrix, SpreadMethod spread) {
    Impl& g = impl();
    // The gradient belongs to the line style, so lineStyle() has to come first; the next
    // lineStyle() replaces it.
    if (!g.line.active) return;
    g.line.hasGradient = true;
    g.line.gradient = {type, colors, alphas, ratios, matrix.value_or(Matrix()), spread, 0};
    g.runOpen = false;
}

void Graphics::moveTo(double x, double y) {
    impl().move(x, y);
}

void Graphics::lineTo(double x, double y) {
    Impl& g = impl();
    g.add({SegType::Line, {x, y}, {}, {}});
    // A segment with neither fill nor line style cannot be seen, so the owner is not told.
    if (g.fillOpen || g.line.active) changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    Impl& g = impl();
    // The end point sits in p2 for a Quad, in p3 for a Cubic and in p1 for a Line; the bounds code
    // reads the same layout.
    g.add({SegType::Quad, {cx, cy}, {ax, ay}, {}});
    if (g.fillOpen || g.line.active) changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    Impl& g = impl();
    g.add({SegType::Cubic, {c1x, c1y}, {c2x, c2y}, {ax, ay}});
    if (g.fillOpen || g.line.active) changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    Impl& g = impl();
    g.move(x, y);
    g.add({SegType::Line, {x + w, y}, {}, {}});
    g.add({SegType::Line, {x + w, y + h}, {}, {}});
    g.add({SegType::Line, {x, y + h}, {}, {}});
    // The explicit line back to the start gives the stroke its fourth side; only fills are closed
    // automatically.
    g.add({SegType::Line, {x, y}, {}, {}});
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh)) eh = ew;
    // ew and eh are whole ellipse sizes, so the radii are half of them, at most half a side: for w
    // = 100, ew = 40 gives 20 and ew = 300 gives 50.
    double rx = std::clamp(ew / 2, 0.0, std::abs(w) / 2), ry = std::clamp(eh / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    Impl& g = impl();
    constexpr double k = 0.5522847498307936;  // cubic quarter-circle handle
    double r = x + w, b = y + h;
    // Starts on the right side above the bottom corner and runs clockwise on screen. Each corner's
    // handles lie k times the radius from its ends, towards the corner.
    g.move(r, b - ry);
    g.add({SegType::Cubic, {r, b - ry + k * ry}, {r - rx + k * rx, b}, {r - rx, b}});
    g.add({SegType::Line, {x + rx, b}, {}, {}});
    g.add({SegType::Cubic, {x + rx - k * rx, b}, {x, b - ry + k * ry}, {x, b - ry}});
    g.add({SegType::Line, {x, y + ry}, {}, {}});
    g.add({SegType::Cubic, {x, y + ry - k * ry}, {x + rx - k * rx, y}, {x + rx, y}});
    g.add({SegType::Line, {r - rx, y}, {}, {}});
    g.add({SegType::Cubic, {r - rx + k * rx, y}, {r, y + ry - k * ry}, {r, y + ry}});
    g.add({SegType::Line, {r, b - ry}, {}, {}});
    changed();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    Impl& g = impl();
    constexpr double k = 0.5522847498307936;
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // Four quarter curves from the rightmost point: for (0, 0, 100, 60) the ends are (100, 30),
    // (50, 60), (0, 30), (50, 0) and (100, 30) again.
    g.move(cx + rx, cy);
    g.add({SegType::Cubic, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry}});
    g.add({SegType::Cubic, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy}});
    g.add({SegType::Cubic, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry}});
    g.add({SegType::Cubic, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy}});
    changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

namespace {
std::shared_ptr<const Mesh> makeMesh(std::vector<double> vertices, std::vector<int> indices, std::vector<double> uvt) {
    if (vertices.size() % 2 != 0) throw std::invalid_argument("drawTriangles: vertices come in x, y pairs");
    const size_t count = vertices.size() / 2;
    if (indices.empty()) {
        if (count % 3 != 0) throw std::invalid_argument("drawTriangles: without indices, three vertices a triangle");
        for (size_t i = 0; i < count; ++i) indices.push_back(static_cast<int>(i));
    }
    if (indices.size() % 3 != 0) throw std::invalid_argument("drawTriangles: three indices a triangle");
    // Checked once here, because the bounds and hit-test loops look vertices up without testing
    // the index.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= count) throw std::invalid_argument("drawTriangles: index out of range");
    auto mesh = std::make_shared<Mesh>();
    if (!uvt.empty()) {
        if (uvt.size() == 3 * count && count > 0) {
            for (size_t i = 0; i < count; ++i) {
                mesh->uvs.push_back(uvt[3 * i]);
                mesh->uvs.push_back(uvt[3 * i + 1]);
            }
        } else if (uvt.size() == 2 * count) {
            mesh->uvs = std::move(uvt);
        } else {
            throw std::invalid_argument("drawTriangles: u, v (or u, v, t) for every vertex");
        }
    }
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    return mesh;
}
}  // namespace

void Graphics::drawTriangles(std::vector<double> vertices, std::vector<int> indices, std::vector<double> uvtData) {
    // Comes before impl(), so input that throws leaves the drawing and its caches untouched.
    auto mesh = makeMesh(std::move(vertices), std::move(indices), std::move(uvtData));
    Impl& g = impl();
    const bool fillWasOpen = g.fillOpen;
    // Copied before newGroup(), since group() means the mesh's group afterwards. The copy also
    // serves to reopen the fill above the triangles.
    FillStyle fill = fillWasOpen ? g.group().fill : FillStyle{};
    g.fillOpen = false;
    g.newGroup();
    g.group().fill = fill;
    g.group().mesh = std::move(mesh);
    g.current = -1;
    if (fillWasOpen) startFill(g, std::move(fill));
    changed();
}

bool Graphics::empty() const {
    if (!impl_) return true;
    for (auto& g : impl_->groups) {
        if (g.mesh && g.fill.kind != FillStyle::None && g.mesh->triangles() > 0) return false;
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) return false;
        for (auto& s : g.strokes)
            if (s.segs.size() > 1) return false;
    }
    return true;
}

size_t Graphics::commandCount() const {
    if (!impl_) return 0;
    size_t n = 0;
    for (auto& g : impl_->groups) {
        if (g.mesh) n += g.mesh->triangles();
        // Counts the Move that startFill() puts in, so this can be above zero while empty() is
        // true.
        n += g.fillPath.size();
        for (auto& s : g.strokes) n += s.segs.size();
    }
    return n;
}

}  // namespace platform
