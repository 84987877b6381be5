#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelOps.h"

namespace platform {

namespace {

enum class SegType { Move, Line, Quad, Cubic };

struct Seg {
    SegType type;
    Point p1, p2, p3;  // the end point is the last one used: Move/Line p1, Quad p2, Cubic p3
    Point end() const { return type == SegType::Quad ? p2 : type == SegType::Cubic ? p3 : p1; }
};

struct GradientData {
    GradientType type = GradientType::Linear;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focal = 0;
};

struct FillStyle {
    enum Kind { None, Solid, BitmapFill, Gradient } kind = None;
    uint32_t color = 0;
    double alpha = 1;
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
    GradientData gradient;
};

struct LineStyleData {
    bool active = false;
    double thickness = 0;
    uint32_t color = 0;
    double alpha = 1;
    LineScaleMode scaleMode = LineScaleMode::Normal;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
    bool hasGradient = false;
    GradientData gradient;
};

struct StrokeRun {
    LineStyleData style;
    std::vector<Seg> segs;
};

// Triangles of drawTriangles: x, y per vertex, three vertex numbers per
// triangle, and u, v per vertex (or none).
struct Mesh {
    std::vector<double> vertices;
    std::vector<int> indices;
    std::vector<double> uvs;
    Point vertex(int i) const { return {vertices[2 * i], vertices[2 * i + 1]}; }
    size_t triangles() const { return indices.size() / 3; }
};

struct Group {
    FillStyle fill;
    std::vector<Seg> fillPath;  // starts with a Move; moves inside are drawn as lines
    std::vector<StrokeRun> strokes;
    std::shared_ptr<const Mesh> mesh;  // a group of drawTriangles: only the fill counts
};

void extend(Rectangle& r, bool& has, double x, double y) {
    if (!has) {
        r = {x, y, 0, 0};
        has = true;
        return;
    }
    double l = std::min(r.x, x), t = std::min(r.y, y);
    double rr = std::max(r.right(), x), b = std::max(r.bottom(), y);
    r = {l, t, rr - l, b - t};
}

// Extremes of a Bezier component for t in (0, 1).
void quadExtrema(double a, double b, double c, std::vector<double>& ts) {
    double den = a - 2 * b + c;
    if (den != 0) {
        double t = (a - b) / den;
        if (t > 0 && t < 1) ts.push_back(t);
    }
}

void cubicExtrema(double a, double b, double c, double d, std::vector<double>& ts) {
    // derivative: 3[(b-a)(1-t)^2 + 2(c-b)t(1-t) + (d-c)t^2]
    double qa = (b - a) - 2 * (c - b) + (d - c);
    double qb = 2 * ((c - b) - (b - a));
    double qc = b - a;
    if (std::abs(qa) < 1e-12) {
        if (qb != 0) {
            double t = -qc / qb;
            if (t > 0 && t < 1) ts.push_back(t);
        }
        return;
    }
    double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return;
    double sq = std::sqrt(disc);
    for (double t : {(-qb + sq) / (2 * qa), (-qb - sq) / (2 * qa)})
        if (t > 0 && t < 1) ts.push_back(t);
}

void segBounds(const Point& from, const Seg& s, Rectangle& r, bool& has) {
    switch (s.type) {
        case SegType::Move:
        case SegType::Line:
            extend(r, has, from.x, from.y);
            extend(r, has, s.p1.x, s.p1.y);
            break;
        case SegType::Quad: {
            extend(r, has, from.x, from.y);
            extend(r, has, s.p2.x, s.p2.y);
            std::vector<double> ts;
            quadExtrema(from.x, s.p1.x, s.p2.x, ts);
            quadExtrema(from.y, s.p1.y, s.p2.y, ts);
            for (double t : ts) {
                double u = 1 - t;
                extend(r, has, u * u * from.x + 2 * u * t * s.p1.x + t * t * s.p2.x,
                       u * u * from.y + 2 * u * t * s.p1.y + t * t * s.p2.y);
            }
            break;
        }
        case SegType::Cubic: {
            extend(r, has, from.x, from.y);
            extend(r, has, s.p3.x, s.p3.y);
            std::vector<double> ts;
            cubicExtrema(from.x, s.p1.x, s.p2.x, s.p3.x, ts);
            cubicExtrema(from.y, s.p1.y, s.p2.y, s.p3.y, ts);
            for (double t : ts) {
                double u = 1 - t;
                double x = u * u * u * from.x + 3 * u * u * t * s.p1.x + 3 * u * t * t * s.p2.x +
                           t * t * t * s.p3.x;
                double y = u * u * u * from.y + 3 * u * u * t * s.p1.y + 3 * u * t * t * s.p2.y +
                           t * t * t * s.p3.y;
                extend(r, has, x, y);
            }
            break;
        }
    }
}

void pathBounds(const std::vector<Seg>& segs, bool skipMoves, Rectangle& r, bool& has) {
    Point pen;
    for (auto& s : segs) {
        if (s.type == SegType::Move) {
            if (!skipMoves) segBounds(pen, s, r, has);
            pen = s.p1;
            continue;
        }
        segBounds(pen, s, r, has);
        pen = s.end();
    }
}

void addSeg(cairo_t* cr, const Point& pen, const Seg& s) {
    switch (s.type) {
        case SegType::Move: cairo_move_to(cr, s.p1.x, s.p1.y); break;
        case SegType::Line: cairo_line_to(cr, s.p1.x, s.p1.y); break;
        case SegType::Quad: {
            double c1x = pen.x + 2.0 / 3.0 * (s.p1.x - pen.x), c1y = pen.y + 2.0 / 3.0 * (s.p1.y - pen.y);
            double c2x = s.p2.x + 2.0 / 3.0 * (s.p1.x - s.p2.x), c2y = s.p2.y + 2.0 / 3.0 * (s.p1.y - s.p2.y);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, s.p2.x, s.p2.y);
            break;
        }
        case SegType::Cubic: cairo_curve_to(cr, s.p1.x, s.p1.y, s.p2.x, s.p2.y, s.p3.x, s.p3.y); break;
    }
}

// The fill path: one outline from the fill's start, moves drawn as lines
// (so a dashed edge does not break the fill), closed at the end.
void buildFillPath(cairo_t* cr, const std::vector<Seg>& segs) {
    cairo_new_path(cr);
    Point pen;
    bool first = true;
    for (auto& s : segs) {
        if (first) {
            cairo_move_to(cr, s.p1.x, s.p1.y);
            pen = s.p1;
            first = false;
            continue;
        }
        if (s.type == SegType::Move)
            cairo_line_to(cr, s.p1.x, s.p1.y);
        else
            addSeg(cr, pen, s);
        pen = s.end();
    }
    cairo_close_path(cr);
}

// A stroke path: moves break it; a sub-path ending where it began is closed
// so its corner joins.
void buildStrokePath(cairo_t* cr, const std::vector<Seg>& segs) {
    cairo_new_path(cr);
    Point pen, start;
    bool open = false;
    int drawn = 0;
    auto finish = [&] {
        if (open && drawn > 0 && std::abs(pen.x - start.x) < 1e-9 && std::abs(pen.y - start.y) < 1e-9 &&
            drawn > 1)
            cairo_close_path(cr);
    };
    for (auto& s : segs) {
        if (s.type == SegType::Move) {
            finish();
            cairo_move_to(cr, s.p1.x, s.p1.y);
            pen = start = s.p1;
            open = true;
            drawn = 0;
            continue;
        }
        if (!open) {
            cairo_move_to(cr, pen.x, pen.y);
            start = pen;
            open = true;
        }
        addSeg(cr, pen, s);
        pen = s.end();
        ++drawn;
    }
    finish();
}

double transformChannel(double v, double mult, double off) { return std::clamp(v * mult + off, 0.0, 255.0); }

void setColor(cairo_t* cr, uint32_t rgb, double alpha, const RenderContext& ctx) {
    if (ctx.maskMode) {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        return;
    }
    const ColorTransform& ct = ctx.colorTransform;
    double r = transformChannel((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset);
    double g = transformChannel((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset);
    double b = transformChannel(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset);
    double a = std::clamp(std::clamp(alpha, 0.0, 1.0) * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

cairo_pattern_t* gradientPattern(const GradientData& g, const RenderContext& ctx) {
    cairo_pattern_t* p;
    if (g.type == GradientType::Linear)
        p = cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
    else
        p = cairo_pattern_create_radial(std::clamp(g.focal, -1.0, 1.0) * 819.2, 0, 0, 0, 0, 819.2);
    size_t n = std::min({g.colors.size(), g.alphas.size(), g.ratios.size()});
    const ColorTransform& ct = ctx.colorTransform;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = g.colors[i];
        double r = transformChannel((c >> 16) & 0xFF, ct.redMultiplier, ct.redOffset);
        double gg = transformChannel((c >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset);
        double b = transformChannel(c & 0xFF, ct.blueMultiplier, ct.blueOffset);
        double a = std::clamp(std::clamp(g.alphas[i], 0.0, 1.0) * ct.alphaMultiplier + ct.alphaOffset / 255.0,
                              0.0, 1.0);
        cairo_pattern_add_color_stop_rgba(p, std::clamp(g.ratios[i], 0.0, 255.0) / 255.0, r / 255.0,
                                          gg / 255.0, b / 255.0, a);
    }
    switch (g.spread) {
        case SpreadMethod::Pad: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
        case SpreadMethod::Reflect: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
        case SpreadMethod::Repeat: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
    }
    Matrix inv = g.matrix.inverted();
    cairo_matrix_t cm = {inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
    cairo_pattern_set_matrix(p, &cm);
    return p;
}

cairo_t* scratch() {
    thread_local cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    thread_local cairo_t* cr = cairo_create(s);
    return cr;
}

void applyLineStyle(cairo_t* cr, const LineStyleData& ls) {
    switch (ls.caps) {
        case CapsStyle::Round: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
        case CapsStyle::None: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
        case CapsStyle::Square: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
    }
    switch (ls.joints) {
        case JointStyle::Round: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
        case JointStyle::Miter: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
        case JointStyle::Bevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    }
    cairo_set_miter_limit(cr, std::max(1.0, ls.miterLimit));
}

bool strokeInDeviceUnits(const LineStyleData& ls) {
    return ls.thickness <= 0 || ls.scaleMode == LineScaleMode::None;
}

}  // namespace

struct Graphics::Impl {
    std::vector<Group> groups;
    int current = -1;  // the group new segments go to
    bool fillOpen = false;
    LineStyleData line;
    bool runOpen = false;
    Point pen;
    // bounds(false) and bounds(true), worked out at the first ask after a
    // change: the renderer asks for them several times a frame.
    std::optional<Rectangle> boundsCache[2];
    std::optional<Rectangle> hollowCache;

    Group& group() {
        if (current < 0) {
            groups.emplace_back();
            current = static_cast<int>(groups.size()) - 1;
        }
        return groups[current];
    }
    void newGroup() {
        groups.emplace_back();
        current = static_cast<int>(groups.size()) - 1;
        runOpen = false;
    }
    StrokeRun& run() {
        Group& g = group();
        if (!runOpen || g.strokes.empty()) {
            g.strokes.push_back({line, {}});
            g.strokes.back().segs.push_back({SegType::Move, pen, {}, {}});
            runOpen = true;
        }
        return g.strokes.back();
    }
    void add(const Seg& s) {
        if (fillOpen) group().fillPath.push_back(s);
        if (line.active) run().segs.push_back(s);
        pen = s.end();
    }
    void move(double x, double y) {
        Seg s{SegType::Move, {x, y}, {}, {}};
        if (fillOpen) {
            // A move before anything is drawn just moves the fill's start.
            auto& fp = group().fillPath;
            if (fp.size() == 1 && fp.front().type == SegType::Move)
                fp.front() = s;
            else
                fp.push_back(s);
        }
        if (line.active && runOpen && current >= 0 && !groups[current].strokes.empty())
            groups[current].strokes.back().segs.push_back(s);
        pen = {x, y};
    }
};

// Every change to the drawing goes through here, so this is where the cached
// bounds are forgotten.
Graphics::Impl& Graphics::impl() {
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
    if (!impl_ || (impl_->groups.empty() && !impl_->line.active && !impl_->fillOpen)) {
        if (impl_) impl_->pen = {};
        return;
    }
    impl_.reset();
    changed();
}

namespace {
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
    f.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    endFill();
    startFill(impl(), std::move(f));
    changed();
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, std::optional<Matrix> matrix, bool repeat,
                               bool smooth) {
    FillStyle f;
    f.kind = FillStyle::BitmapFill;
    f.bitmap = std::move(bitmap);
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
    if (!impl_ || !impl_->fillOpen) return;
    Impl& g = impl();
    g.fillOpen = false;
    // Strokes drawn from now on belong to a group without a fill, above it.
    bool keepRun = g.runOpen;
    g.newGroup();
    if (keepRun && g.line.active) g.run();
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, LineScaleMode scaleMode,
                         CapsStyle caps, JointStyle joints, double miterLimit) {
    Impl& g = impl();
    LineStyleData ls;
    ls.active = !std::isnan(thickness);
    ls.thickness = ls.active ? std::clamp(thickness, 0.0, 255.0) : 0;
    ls.color = color & 0xFFFFFF;
    ls.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
    ls.scaleMode = scaleMode;
    ls.caps = caps;
    ls.joints = joints;
    ls.miterLimit = miterLimit;
    g.line = ls;
    g.runOpen = false;
}

void Graphics::lineGradientStyle(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 std::optional<Matrix> matrix, SpreadMethod spread) {
    Impl& g = impl();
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
    if (g.fillOpen || g.line.active) changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    Impl& g = impl();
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
    g.add({SegType::Line, {x, y}, {}, {}});
    changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (std::isnan(eh)) eh = ew;
    double rx = std::clamp(ew / 2, 0.0, std::abs(w) / 2), ry = std::clamp(eh / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    Impl& g = impl();
    constexpr double k = 0.5522847498307936;  // cubic quarter-circle handle
    double r = x + w, b = y + h;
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
    auto mesh = makeMesh(std::move(vertices), std::move(indices), std::move(uvtData));
    Impl& g = impl();
    const bool fillWasOpen = g.fillOpen;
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

Rectangle Graphics::bounds(bool withStrokes) const {
    if (!impl_) return Rectangle();
    std::optional<Rectangle>& cached = impl_->boundsCache[withStrokes ? 1 : 0];
    if (!cached) cached = computeBounds(withStrokes);
    return *cached;
}

Rectangle Graphics::computeBounds(bool withStrokes) const {
    Rectangle r;
    bool has = false;
    for (auto& g : impl_->groups) {
        if (g.mesh && g.fill.kind != FillStyle::None) {
            for (int i : g.mesh->indices) {
                const Point p = g.mesh->vertex(i);
                extend(r, has, p.x, p.y);
            }
        }
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) {
            // What is drawn counts (a move inside a fill only bridges
            // parts of one outline).
            pathBounds(g.fillPath, true, r, has);
        }
        for (auto& s : g.strokes) {
            if (s.segs.size() < 2) continue;
            Rectangle sr;
            bool sh = false;
            pathBounds(s.segs, true, sr, sh);
            if (!sh) continue;
            if (withStrokes && !strokeInDeviceUnits(s.style)) sr.inflate(s.style.thickness / 2, s.style.thickness / 2);
            if (!has) {
                r = sr;
                has = true;
            } else {
                extend(r, has, sr.x, sr.y);
                extend(r, has, sr.right(), sr.bottom());
            }
        }
    }
    return has ? r : Rectangle();
}

Rectangle Graphics::hollow() const {
    if (!impl_) return Rectangle();
    if (!impl_->hollowCache) impl_->hollowCache = computeHollow();
    return *impl_->hollowCache;
}

Rectangle Graphics::computeHollow() const {
    // The boxes the strokes reach: a horizontal or vertical line's stroke,
    // with round, square or mitred joints between such lines and round or
    // square caps, lies within the line's box grown by half its width.
    std::vector<Rectangle> reach;
    for (auto& g : impl_->groups) {
        if (g.mesh) return Rectangle();
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) return Rectangle();
        for (auto& s : g.strokes) {
            if (s.segs.size() < 2) continue;
            if (strokeInDeviceUnits(s.style)) return Rectangle();
            const double half = s.style.thickness / 2;
            Point pen;
            for (auto& seg : s.segs) {
                if (seg.type == SegType::Move) {
                    pen = seg.p1;
                    continue;
                }
                if (seg.type != SegType::Line || (seg.p1.x != pen.x && seg.p1.y != pen.y)) return Rectangle();
                Rectangle box(std::min(pen.x, seg.p1.x), std::min(pen.y, seg.p1.y), std::abs(seg.p1.x - pen.x),
                              std::abs(seg.p1.y - pen.y));
                box.inflate(half, half);
                reach.push_back(box);
                pen = seg.p1;
            }
        }
    }
    if (reach.empty()) return Rectangle();
    // From the outline's bounds, each box cut off along the side that keeps
    // the most.
    Rectangle inside = computeBounds(true);
    for (const Rectangle& box : reach) {
        if (!inside.intersects(box)) continue;
        const double l = inside.x, t = inside.y, r = inside.right(), b = inside.bottom();
        const Rectangle cuts[] = {{box.right(), t, r - box.right(), b - t},
                                  {l, t, box.x - l, b - t},
                                  {l, box.bottom(), r - l, b - box.bottom()},
                                  {l, t, r - l, box.y - t}};
        Rectangle best;
        for (const Rectangle& c : cuts)
            if (!c.isEmpty() && (best.isEmpty() || c.width * c.height > best.width * best.height)) best = c;
        inside = best;
        if (inside.isEmpty()) return Rectangle();
    }
    return inside;
}

namespace {
// Is (x, y) inside one of the mesh's triangles (edges included)?
bool meshCovers(const Mesh& mesh, double x, double y) {
    auto side = [](const Point& a, const Point& b, double px, double py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    for (size_t t = 0; t < mesh.triangles(); ++t) {
        const Point a = mesh.vertex(mesh.indices[3 * t]), b = mesh.vertex(mesh.indices[3 * t + 1]),
                    c = mesh.vertex(mesh.indices[3 * t + 2]);
        const double d1 = side(a, b, x, y), d2 = side(b, c, x, y), d3 = side(c, a, x, y);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive) && (a.x != b.x || a.y != b.y || a.x != c.x || a.y != c.y)) return true;
    }
    return false;
}
}  // namespace

bool Graphics::hitTest(double x, double y) const {
    if (!impl_) return false;
    cairo_t* cr = scratch();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    bool hit = false;
    for (auto& g : impl_->groups) {
        if (g.mesh && g.fill.kind != FillStyle::None && meshCovers(*g.mesh, x, y)) {
            hit = true;
            break;
        }
        if (g.fill.kind != FillStyle::None && g.fillPath.size() > 1) {
            buildFillPath(cr, g.fillPath);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (cairo_in_fill(cr, x, y)) {
                hit = true;
                break;
            }
        }
        for (auto& s : g.strokes) {
            if (s.segs.size() < 2) continue;
            buildStrokePath(cr, s.segs);
            applyLineStyle(cr, s.style);
            cairo_set_line_width(cr, std::max(1.0, s.style.thickness));
            if (cairo_in_stroke(cr, x, y)) {
                hit = true;
                break;
            }
        }
        if (hit) break;
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    return hit;
}

namespace {

void fillWithBitmap(cairo_t* cr, const FillStyle& f, const RenderContext& ctx) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(f.bitmap->surface());
    cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
    bool smooth = f.smooth && ctx.quality != StageQuality::Low;
    cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    Matrix inv = f.matrix.inverted();
    cairo_matrix_t cm = {inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
    cairo_pattern_set_matrix(p, &cm);
    const ColorTransform& ct = ctx.colorTransform;
    if (ct.isIdentity()) {
        cairo_set_source(cr, p);
        cairo_fill(cr);
    } else if (ct.isAlphaOnly()) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source(cr, p);
        cairo_paint_with_alpha(cr, std::clamp(ct.alphaMultiplier, 0.0, 1.0));
        cairo_restore(cr);
    } else {
        cairo_push_group(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        pixelops::paintGroupRecoloured(cr, ct);
    }
    cairo_pattern_destroy(p);
}

// Does stroking `stroke` build exactly the path filling `fill` builds (one
// closed outline, no moves inside)? Then the fill's path is stroked as it is.
bool sameOutline(const std::vector<Seg>& fill, const std::vector<Seg>& stroke) {
    if (fill.size() != stroke.size() || fill.size() < 3) return false;
    for (size_t i = 0; i < fill.size(); ++i) {
        const Seg& a = fill[i];
        const Seg& b = stroke[i];
        if (a.type != b.type || (i > 0 && a.type == SegType::Move)) return false;
        if (!(a.p1 == b.p1) || !(a.p2 == b.p2) || !(a.p3 == b.p3)) return false;
    }
    Point start = fill.front().p1, end = fill.back().end();
    return std::abs(end.x - start.x) < 1e-9 && std::abs(end.y - start.y) < 1e-9;
}

// Strokes the current path (or builds the run's own first).
void strokeRun(cairo_t* cr, const StrokeRun& s, const RenderContext& ctx, bool buildPath) {
    const LineStyleData& ls = s.style;
    if (buildPath) buildStrokePath(cr, s.segs);
    applyLineStyle(cr, ls);
    if (ls.hasGradient && !ctx.maskMode) {
        cairo_pattern_t* p = gradientPattern(ls.gradient, ctx);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, ls.color, ls.alpha, ctx);
    }
    if (strokeInDeviceUnits(ls)) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, std::max(1.0, ls.thickness));
        cairo_stroke(cr);
        cairo_restore(cr);
    } else {
        cairo_set_line_width(cr, ls.thickness);
        cairo_stroke(cr);
    }
}

// The affine map taking the texture triangle (t0, t1, t2) onto (p0, p1, p2);
// none when either is degenerate.
std::optional<Matrix> textureToLocal(const Point (&t)[3], const Point (&p)[3]) {
    const double tdx1 = t[1].x - t[0].x, tdy1 = t[1].y - t[0].y, tdx2 = t[2].x - t[0].x, tdy2 = t[2].y - t[0].y;
    const double det = tdx1 * tdy2 - tdx2 * tdy1;
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double pdx1 = p[1].x - p[0].x, pdy1 = p[1].y - p[0].y, pdx2 = p[2].x - p[0].x, pdy2 = p[2].y - p[0].y;
    if (std::abs(pdx1 * pdy2 - pdx2 * pdy1) < 1e-12) return std::nullopt;
    // M * [tdx1 tdx2; tdy1 tdy2] = [pdx1 pdx2; pdy1 pdy2]
    const double ia = tdy2 / det, ib = -tdy1 / det, ic = -tdx2 / det, id = tdx1 / det;
    Matrix m(pdx1 * ia + pdx2 * ib, pdy1 * ia + pdy2 * ib, pdx1 * ic + pdx2 * id, pdy1 * ic + pdy2 * id, 0, 0);
    m.tx = p[0].x - (m.a * t[0].x + m.c * t[0].y);
    m.ty = p[0].y - (m.b * t[0].x + m.d * t[0].y);
    return m;
}

void trianglePath(cairo_t* cr, const Point (&p)[3]) {
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    cairo_line_to(cr, p[1].x, p[1].y);
    cairo_line_to(cr, p[2].x, p[2].y);
    cairo_close_path(cr);
}

// Draws each triangle of the mesh with the fill, a bitmap mapped by the
// texture coordinates. `whiten` (0..1 per channel, a colour transform that
// only adds) is added over each textured triangle of an opaque bitmap.
void drawMeshTriangles(cairo_t* cr, const Mesh& mesh, const FillStyle& f, const RenderContext& ctx,
                       const std::optional<ColorTransform>& whiten) {
    const bool textured = f.kind == FillStyle::BitmapFill && !ctx.maskMode;
    cairo_pattern_t* pattern = nullptr;
    double w = 0, h = 0;
    if (textured) {
        pattern = cairo_pattern_create_for_surface(f.bitmap->surface());
        cairo_pattern_set_extend(pattern, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        const bool smooth = f.smooth && ctx.quality != StageQuality::Low;
        cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        w = f.bitmap->width();
        h = f.bitmap->height();
    } else if (f.kind == FillStyle::Solid || ctx.maskMode) {
        setColor(cr, f.color, f.alpha, ctx);
    }
    const bool mapped = textured && !mesh.uvs.empty();
    Matrix fillInverse = f.matrix.inverted();
    for (size_t t = 0; t < mesh.triangles(); ++t) {
        const int i0 = mesh.indices[3 * t], i1 = mesh.indices[3 * t + 1], i2 = mesh.indices[3 * t + 2];
        const Point p[3] = {mesh.vertex(i0), mesh.vertex(i1), mesh.vertex(i2)};
        if (textured) {
            Matrix toPattern = fillInverse;
            if (mapped) {
                auto uv = [&](int i) { return Point(mesh.uvs[2 * i] * w, mesh.uvs[2 * i + 1] * h); };
                const Point tex[3] = {uv(i0), uv(i1), uv(i2)};
                auto m = textureToLocal(tex, p);
                if (!m) continue;
                toPattern = m->inverted();
            }
            cairo_matrix_t cm = {toPattern.a, toPattern.b, toPattern.c, toPattern.d, toPattern.tx, toPattern.ty};
            cairo_pattern_set_matrix(pattern, &cm);
            cairo_set_source(cr, pattern);
        }
        trianglePath(cr, p);
        if (!whiten) {
            cairo_fill(cr);
            continue;
        }
        cairo_fill_preserve(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source_rgb(cr, whiten->redOffset / 255.0, whiten->greenOffset / 255.0, whiten->blueOffset / 255.0);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    if (pattern) cairo_pattern_destroy(pattern);
}

// A colour transform that only adds to the colour channels.
bool onlyAdds(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.alphaMultiplier == 1 &&
           ct.alphaOffset == 0 && ct.redOffset >= 0 && ct.greenOffset >= 0 && ct.blueOffset >= 0;
}

void renderMesh(cairo_t* cr, const Mesh& mesh, const FillStyle& f, const RenderContext& ctx) {
    if (f.kind == FillStyle::None || mesh.triangles() == 0) return;
    if (f.kind == FillStyle::BitmapFill && (!f.bitmap || f.bitmap->disposed())) return;
    if (f.kind == FillStyle::Gradient) return;  // gradients are not mapped onto triangles
    const ColorTransform& ct = ctx.colorTransform;
    const bool textured = f.kind == FillStyle::BitmapFill && !ctx.maskMode;
    if (!textured || ct.isIdentity()) {
        drawMeshTriangles(cr, mesh, f, ctx, std::nullopt);
        return;
    }
    if (onlyAdds(ct) && !f.bitmap->transparent()) {
        // Over an opaque picture adding is exact per triangle, so no
        // offscreen group is needed.
        drawMeshTriangles(cr, mesh, f, ctx, ct);
        return;
    }
    RenderContext plain = ctx;
    plain.colorTransform = ColorTransform();
    cairo_push_group(cr);
    drawMeshTriangles(cr, mesh, f, plain, std::nullopt);
    if (ct.isAlphaOnly()) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::clamp(ct.alphaMultiplier, 0.0, 1.0));
    } else {
        pixelops::paintGroupRecoloured(cr, ct);
    }
}

}  // namespace

void Graphics::render(cairo_t* cr, const RenderContext& ctx) const {
    if (!impl_) return;
    cairo_save(cr);
    for (auto& g : impl_->groups) {
        const FillStyle& f = g.fill;
        if (g.mesh) {
            renderMesh(cr, *g.mesh, f, ctx);
            continue;
        }
        bool pathKept = false;  // the fill's path is still current, for the first stroke
        if (f.kind != FillStyle::None && g.fillPath.size() > 1) {
            buildFillPath(cr, g.fillPath);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (f.kind == FillStyle::Solid || ctx.maskMode) {
                pathKept = !g.strokes.empty() && sameOutline(g.fillPath, g.strokes.front().segs);
                if (ctx.maskMode || f.alpha > 0 || ctx.colorTransform.alphaOffset > 0) {
                    setColor(cr, f.color, f.alpha, ctx);
                    if (pathKept)
                        cairo_fill_preserve(cr);
                    else
                        cairo_fill(cr);
                }
            } else if (f.kind == FillStyle::Gradient) {
                cairo_pattern_t* p = gradientPattern(f.gradient, ctx);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            } else if (f.kind == FillStyle::BitmapFill && f.bitmap && !f.bitmap->disposed()) {
                fillWithBitmap(cr, f, ctx);
            }
            if (!pathKept) cairo_new_path(cr);
        }
        for (size_t i = 0; i < g.strokes.size(); ++i) {
            if (g.strokes[i].segs.size() < 2) continue;
            strokeRun(cr, g.strokes[i], ctx, !(i == 0 && pathKept));
        }
    }
    cairo_restore(cr);
}

bool Graphics::addMaskOutline(cairo_t* cr) const {
    if (!impl_) return false;
    const Group* fill = nullptr;
    for (auto& g : impl_->groups) {
        if (g.mesh) return false;
        for (auto& s : g.strokes)
            if (s.segs.size() >= 2) return false;
        if (g.fill.kind == FillStyle::None || g.fillPath.size() <= 1) continue;
        if (fill) return false;
        fill = &g;
    }
    if (!fill) return false;
    buildFillPath(cr, fill->fillPath);
    return true;
}

size_t Graphics::commandCount() const {
    if (!impl_) return 0;
    size_t n = 0;
    for (auto& g : impl_->groups) {
        if (g.mesh) n += g.mesh->triangles();
        n += g.fillPath.size();
        for (auto& s : g.strokes) n += s.segs.size();
    }
    return n;
}

}  // namespace platform
