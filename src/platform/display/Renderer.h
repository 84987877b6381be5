#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <cairo.h>

#include "platform/display/DisplayTypes.h"
#include "platform/display/Geometry.h"
#include "platform/display/PerspectiveQuad.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class Stage;
struct FlatPicture;
class ScratchBuffers;

// Draws display trees with cairo. One renderer serves one stage (it keeps
// scratch buffers); BitmapData::draw uses a temporary one.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage's children (and its overlay) into `surface`, limited
    // to `regions` (stage pixels), over the stage colour. Records where each
    // drawn object lies, for damage tracking.
    // `turned`: objects turned in 3-D that changed since the last render
    // (a card's face turning); what lies under one and is drawn before it is
    // drawn only where it still shows.
    void renderStage(Stage& stage, cairo_surface_t* surface, const std::vector<Rectangle>& regions,
                     const std::vector<std::shared_ptr<DisplayObject>>& turned = {});

    // Draws `source` (its children with all their effects; its own transform,
    // colour transform, filters, mask, scroll rectangle and blend mode are
    // left out) into `cr` through `matrix`, recoloured by `ct`.
    void renderSubtree(const DisplayObject& source, cairo_t* cr, cairo_surface_t* surface, const Matrix& matrix,
                       const ColorTransform& ct, const Rectangle& clip, StageQuality quality);

    // Where the object's subtree lands on the stage (whole pixels, filters
    // included; empty when it is hidden or not on a stage).
    static Rectangle stageBounds(const DisplayObject& o);

    // The part of `bounds` (where the object was found to land on the stage,
    // whole pixels) that its drawing leaves untouched, `toStage` mapping its
    // local space onto the stage: its contentHollow() there, shrunk to the
    // whole pixels inside and by one more for the antialiasing of the edges
    // around it. Only for an object without children or filters drawn
    // upright (a turn by quarters at most), nothing above it filtered or
    // turned in 3-D; else empty. A change to the object damages `bounds`
    // less that part.
    static Rectangle stageHollow(const DisplayObject& o, const Homography& toStage, const Rectangle& bounds);

    // The device-space bounds of the subtree under `toDevice`.
    static Rectangle deviceBounds(const DisplayObject& o, const Homography& toDevice, bool applyOwnEffects = true);

private:
    struct State;
    static Rectangle computeDeviceBounds(const DisplayObject& o, const Homography& toDev, bool applyOwnEffects);
    // Returns the object's device bounds (empty when it is not drawn: hidden,
    // or a mask).
    Rectangle drawNode(const DisplayObject& o, const Homography& toDev, const ColorTransform& parentCt, State& st,
                       bool isRoot = false);
    // `parent`: the container's transform to the device; null for the stage,
    // whose children's own transforms are device transforms.
    void drawChildren(const DisplayObjectContainer& c, const Homography* parent, const ColorTransform& ct,
                      State& st);
    static bool outsideDamage(const Rectangle& deviceBounds, const State& st);
    void drawGroup(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                   const Rectangle& bounds, State& st, bool isRoot);
    void draw3D(const DisplayObject& o, const Homography& toDev, const ColorTransform& parentCt,
                const Rectangle& bounds, State& st);
    // The flat picture a 3-D object is warped from this frame (its kept one
    // when that serves), and whether it is kept on the object.
    std::shared_ptr<FlatPicture> turnedPicture(const DisplayObject& o, const Homography& toDev,
                                               const ColorTransform& ct, State& st, bool& kept);
    struct Occluder;
    // Before the drawing: the turned objects that will cover what lies under
    // them with opaque pixels (their pictures drawn now).
    void findOccluders(const std::vector<std::shared_ptr<DisplayObject>>& turned, State& st);
    // Where `area` (device pixels) still shows past the occluders not drawn
    // yet that `o` lies under.
    Rectangle uncovered(const DisplayObject& o, Rectangle area, State& st);
    // The parts of `area` (whole device pixels) that content drawn now still
    // shows in: less the pixels every occluder not drawn yet lays opaque
    // pixels over whatever lies there (the stage's colour and an ancestor's
    // own drawing under a card's face). Empty when none shows.
    std::vector<Rectangle> shownParts(const Rectangle& area, State& st);
    // Where an occluder's opaque part lands (`oc.quad`), worked out when
    // first asked; false when there is none to rely on.
    static bool opaqueQuad(Occluder& oc);
    // A 3-D object's subtree drawn flat at scale `s`, and that picture warped
    // onto the device by the object's projection.
    // Bitmaps keep their filtered pictures there only with `keepBitmaps` (a
    // 3-D object's flat picture is kept as a whole).
    FlatPicture drawFlat(const DisplayObject& o, const Rectangle& localBounds, double s, const ColorTransform& ct,
                         bool group, State& st, bool keepBitmaps = false);
    // A masked group that only moves or turns from frame to frame, drawn
    // through its kept upright picture (see MovingGroup); false: draw it as ever.
    bool drawMovingGroup(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                         const Rectangle& area, State& st);
    void warpFlat(cairo_surface_t* flat, int w, int h, const Matrix& localToFlat, const Homography& toDev,
                  const Rectangle& bounds, State& st);
    void drawPlain(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, State& st, bool isRoot);
    // The object's own drawing (not its children) under `m`, recoloured by `ct`.
    void drawOwnContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, State& st);
    // When the mask is one filled outline drawn flat (see
    // Graphics::addMaskOutline), clips `st.cr` to that outline and to `area`
    // and returns true: the same pixels as compositing through the mask's
    // buffer, without drawing it. The caller's saved state takes the clip off.
    static bool clipToMask(const DisplayObject& mask, bool alphaMask, const Rectangle& area, State& st);
    // That outline as `st.cr`'s path in device space (identity matrix, the
    // even-odd rule); false when the mask is not one.
    static bool addMaskOutline(const DisplayObject& mask, bool alphaMask, State& st);
    // A masked group drawn first onto a clear surface (a card face's page in
    // its flat picture) needs no buffer: its drawing straight onto the
    // surface, then kept by the cover of its mask's outline, gives the
    // pixels its buffer laid through that outline gives. False: not such a
    // group (nothing drawn).
    bool drawOntoClearTarget(const DisplayObject& o, const Homography& toDev, const ColorTransform& ct,
                             const Rectangle& area, State& st);
    cairo_surface_t* renderMask(const DisplayObject& mask, bool alphaMask, const Rectangle& area, State& st);

    std::shared_ptr<ScratchBuffers> scratch_;
};

}  // namespace platform
