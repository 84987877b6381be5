/*
 * Paints a Graphics' recorded groups onto a cairo context, and can also hand over its outline
 * alone for masking. Graphics::render walks the groups in order and paints each one's fill before
 * its strokes, or just the mesh when the group has one. Solid and gradient colours pass through
 * the context's colour transform as numbers before cairo sees them, while bitmaps are transformed
 * as they are painted, if need be through an offscreen group. In mask mode colour stops mattering
 * and shapes are painted opaque black. The helpers share cairo's current path, so whether a step
 * consumes or keeps it decides what the next may do.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/GraphicsState.h"
#include "platform/display/PixelOps.h"

namespace platform {

using namespace graphicsdata;

namespace {

// Works on the 0..255 scale and clamps the result: 200 * 1.5 - 20 = 280 becomes 255.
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
    // Alpha is 0..1 but alphaOffset is on the 0..255 scale, hence the division: alpha 0.5 with
    // multiplier 1 and offset 51 gives 0.5 + 0.2 = 0.7.
    double a = std::clamp(std::clamp(alpha, 0.0, 1.0) * ct.alphaMultiplier + ct.alphaOffset / 255.0, 0.0, 1.0);
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

// Returns a new pattern that the caller must destroy. Callers do so right after cairo_set_source,
// which takes its own reference.
cairo_pattern_t* gradientPattern(const GradientData& g, const RenderContext& ctx) {
    cairo_pattern_t* p;
    // The gradient is laid out in a fixed space, an axis from x = -819.2 to 819.2 or a circle of
    // that radius, and g.matrix places it on the shape. The focal value shifts the inner point
    // along x, so 0.5 puts it at 409.6.
    if (g.type == GradientType::Linear)
        p = cairo_pattern_create_linear(-819.2, 0, 819.2, 0);
    else
        p = cairo_pattern_create_radial(std::clamp(g.focal, -1.0, 1.0) * 819.2, 0, 0, 0, 0, 819.2);
    // The three lists may differ in length; only stops that have a colour, an alpha and a ratio
    // are used.
    size_t n = std::min({g.colors.size(), g.alphas.size(), g.ratios.size()});
    const ColorTransform& ct = ctx.colorTransform;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = g.colors[i];
        double r = transformChannel((c >> 16) & 0xFF, ct.redMultiplier, ct.redOffset);
        double gg = transformChannel((c >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset);
        double b = transformChannel(c & 0xFF, ct.blueMultiplier, ct.blueOffset);
        double a = std::clamp(std::clamp(g.alphas[i], 0.0, 1.0) * ct.alphaMultiplier + ct.alphaOffset / 255.0,
                              0.0, 1.0);
        // Ratios run 0..255 while cairo wants 0..1, so 51 becomes the offset 0.2.
        cairo_pattern_add_color_stop_rgba(p, std::clamp(g.ratios[i], 0.0, 255.0) / 255.0, r / 255.0,
                                          gg / 255.0, b / 255.0, a);
    }
    switch (g.spread) {
        case SpreadMethod::Pad: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
        case SpreadMethod::Reflect: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
        case SpreadMethod::Repeat: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
    }
    // A cairo pattern matrix maps user space to pattern space, the opposite direction to the
    // fill's matrix, so the inverse is set.
    Matrix inv = g.matrix.inverted();
    cairo_matrix_t cm = {inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty};
    cairo_pattern_set_matrix(p, &cm);
    return p;
}

// Fills the current path and consumes it. The bitmap must exist and not be disposed, which render
// checks first.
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
        // cairo_fill takes no alpha, so the path becomes a clip and the bitmap is painted through
        // it with one. The save and restore keep that clip from limiting later drawing.
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source(cr, p);
        cairo_paint_with_alpha(cr, std::clamp(ct.alphaMultiplier, 0.0, 1.0));
        cairo_restore(cr);
    } else {
        // The bitmap is first drawn unchanged into a group, so the recolouring touches this fill's
        // pixels and not what is already on the target. There is no pop here: paintGroupRecoloured
        // has to end the group.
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
    // Three segments means a move and two drawn ones, the same minimum buildStrokePath needs
    // before it closes a sub-path.
    if (fill.size() != stroke.size() || fill.size() < 3) return false;
    for (size_t i = 0; i < fill.size(); ++i) {
        const Seg& a = fill[i];
        const Seg& b = stroke[i];
        // A move inside is a line in the fill path but a gap in the stroke path, so one such move
        // makes the two differ.
        if (a.type != b.type || (i > 0 && a.type == SegType::Move)) return false;
        if (!(a.p1 == b.p1) || !(a.p2 == b.p2) || !(a.p3 == b.p3)) return false;
    }
    Point start = fill.front().p1, end = fill.back().end();
    // buildFillPath closes the outline regardless, buildStrokePath only when its ends meet within
    // this same tolerance.
    return std::abs(end.x - start.x) < 1e-9 && std::abs(end.y - start.y) < 1e-9;
}

// Strokes the current path (or builds the run's own first).
void strokeRun(cairo_t* cr, const StrokeRun& s, const RenderContext& ctx, bool buildPath) {
    // With buildPath false the path must still be current from the fill, and the stroke consumes
    // it.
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
        // The path's points were already transformed when they were added, so resetting the matrix
        // now changes only the pen: the width counts in device pixels. A thickness of 0 thus draws
        // a one-pixel line at any zoom. The source is set before this, so a gradient stays fixed
        // to the shape's own space.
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
    // Working with edges from vertex 0 takes the translation out, leaving a 2 x 2 system; det is
    // twice the signed area of the texture triangle.
    const double tdx1 = t[1].x - t[0].x, tdy1 = t[1].y - t[0].y, tdx2 = t[2].x - t[0].x, tdy2 = t[2].y - t[0].y;
    const double det = tdx1 * tdy2 - tdx2 * tdy1;
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double pdx1 = p[1].x - p[0].x, pdy1 = p[1].y - p[0].y, pdx2 = p[2].x - p[0].x, pdy2 = p[2].y - p[0].y;
    if (std::abs(pdx1 * pdy2 - pdx2 * pdy1) < 1e-12) return std::nullopt;
    // M * [tdx1 tdx2; tdy1 tdy2] = [pdx1 pdx2; pdy1 pdy2]
    const double ia = tdy2 / det, ib = -tdy1 / det, ic = -tdx2 / det, id = tdx1 / det;
    Matrix m(pdx1 * ia + pdx2 * ib, pdy1 * ia + pdy2 * ib, pdx1 * ic + pdx2 * id, pdy1 * ic + pdy2 * id, 0, 0);
    // Picks the translation that lands t[0] exactly on p[0].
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
    // In mask mode a bitmap mesh counts as untextured, so its triangles are filled with setColor's
    // black.
    const bool textured = f.kind == FillStyle::BitmapFill && !ctx.maskMode;
    cairo_pattern_t* pattern = nullptr;
    double w = 0, h = 0;
    if (textured) {
        pattern = cairo_pattern_create_for_surface(f.bitmap->surface());
        // Padding repeats the border pixels, so sampling just outside the bitmap along a
        // triangle's edge does not bring in transparency.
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
            // Without texture coordinates the fill's own matrix places the bitmap, the same for
            // all triangles.
            Matrix toPattern = fillInverse;
            if (mapped) {
                // Coordinates are fractions of the bitmap's size: u = 0.5 on a 64 pixel wide
                // bitmap is x = 32.
                auto uv = [&](int i) { return Point(mesh.uvs[2 * i] * w, mesh.uvs[2 * i + 1] * h); };
                const Point tex[3] = {uv(i0), uv(i1), uv(i2)};
                auto m = textureToLocal(tex, p);
                if (!m) continue;
                toPattern = m->inverted();
            }
            cairo_matrix_t cm = {toPattern.a, toPattern.b, toPattern.c, toPattern.d, toPattern.tx, toPattern.ty};
            cairo_pattern_set_matrix(pattern, &cm);
            // Set again for each triangle, as the adding pass below leaves its plain colour as the
            // source.
            cairo_set_source(cr, pattern);
        }
        trianglePath(cr, p);
        if (!whiten) {
            cairo_fill(cr);
            continue;
        }
        // The triangle is kept so that the offsets can be added over exactly the same area; an
        // offset of 51 adds 0.2 to a channel. The operator must go back to OVER, or the next
        // triangle would be added to the picture too.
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
    // Untextured triangles get the transform inside setColor, so they need no further work.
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
    // Triangles are combined before the transform is applied to the whole. With half alpha,
    // overlapping triangles therefore fade as one picture instead of showing through each other.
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
            // Even-odd makes an area enclosed twice a hole.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (f.kind == FillStyle::Solid || ctx.maskMode) {
                pathKept = !g.strokes.empty() && sameOutline(g.fillPath, g.strokes.front().segs);
                // An invisible fill is not painted, but its path stays current, so a matching
                // first stroke can still use it.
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
            // Clears a path that nothing consumed, for instance when the bitmap is disposed.
            if (!pathKept) cairo_new_path(cr);
        }
        for (size_t i = 0; i < g.strokes.size(); ++i) {
            if (g.strokes[i].segs.size() < 2) continue;
            // Only the first stroke can reuse the fill's path, because stroking it clears it.
            strokeRun(cr, g.strokes[i], ctx, !(i == 0 && pathKept));
        }
    }
    cairo_restore(cr);
}

// Succeeds only when the drawing is a single filled outline with no mesh and no drawn stroke. On
// false the context is untouched; on true the outline has become its current path, and the fill
// rule is left as it was.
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

}  // namespace platform
