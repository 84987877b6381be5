#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/NumericProperties.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/CairoFwd.h"
#include "platform/display/DisplayTypes.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObjectContainer;
class Stage;
class Renderer;
struct FlatPicture;
class DisplayObject;

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// What a display object's drawContent() gets besides the cairo context.
struct RenderContext {
    StageQuality quality = StageQuality::High;
    // Drawing a mask: fills count as opaque whatever their alpha.
    bool maskMode = false;
    // The colour transform in force (concatenated from the ancestors). A
    // subclass that says so in appliesColorTransform() applies it itself, and
    // a bitmap applies a transform that only fades it; otherwise the renderer
    // applies it to what drawContent() drew.
    ColorTransform colorTransform;
    // Device pixels per local unit (from the concatenated transform), for
    // choosing a level of detail.
    double deviceScale = 1;
    // Whether a bitmap drawn smaller than its pixels may keep what it drew
    // for the next frames that draw it at the same place (the stage's
    // renders; see Stage::setKeepsScaledBitmaps), and where the device's
    // origin lies on the stage, so that what is kept does not depend on the
    // offscreen buffer it was drawn into.
    bool keepScaledBitmaps = false;
    Point deviceOrigin;
};

// A node of the display list, in the original runtime's model.
//
// Ownership: display objects are always held by std::shared_ptr (create them
// with std::make_shared). A container owns its children; a child knows its
// parent by a plain back pointer that is cleared when it is removed or the
// parent dies. A masked object owns its mask. The stage is owned by the
// application (or the test) that made it.
//
// Coordinates: an object's local space is the space its own content (and its
// children) are drawn in. Its transform (x, y, scaleX, scaleY, rotation, or a
// matrix) maps local points into the parent's space; a scroll rectangle first
// shifts the content by (-scrollRect.x, -scrollRect.y) and clips it to the
// rectangle. Objects with rotationX, rotationY or z are turned in 3-D and
// projected with the nearest perspective projection up the tree (the stage's
// default otherwise).
//
// Events: display objects bubble events to their parent (and the stage).
// "added"/"removed" bubble from the child; "addedToStage"/"removedFromStage"
// reach every object of a subtree joining or leaving the stage, parents
// first. "enterFrame" is broadcast every frame to every display object that
// listens for it, on the stage or not.
//
// Numeric properties for tweens: "x", "y", "z", "width", "height", "scaleX",
// "scaleY", "scaleZ", "rotation", "rotationX", "rotationY", "rotationZ",
// "alpha", and "visible" (1 shown, 0 hidden; any other number than 0 shows),
// which the tweening engine's "autoAlpha" sets.
class DisplayObject : public EventDispatcher,
                      public NumericProperties,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // --- identity and tree
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    DisplayObjectContainer* parent() const { return parent_; }
    std::shared_ptr<DisplayObjectContainer> sharedParent() const;
    // The stage when the object is on the stage's display list, else null.
    Stage* stage() const { return stage_; }
    // The top of the tree: the stage's child holding this object when on the
    // stage (or the stage itself), else the topmost ancestor (or this).
    DisplayObject* root() const;
    DisplayObjectPtr shared() { return shared_from_this(); }

    // --- transform
    double x() const { return matrix_.tx; }
    void setX(double v);
    double y() const { return matrix_.ty; }
    void setY(double v);
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    // Degrees, clockwise, normalised to (-180, 180].
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // 3-D turns about the object's own x and y axes (degrees), depth and
    // depth scale. Any of them not at rest makes the object a 3-D one.
    double rotationX() const { return rotationX_; }
    void setRotationX(double degrees);
    double rotationY() const { return rotationY_; }
    void setRotationY(double degrees);
    double z() const { return z_; }
    void setZ(double v);
    double scaleZ() const { return scaleZ_; }
    void setScaleZ(double v);
    bool is3D() const { return rotationX_ != 0 || rotationY_ != 0 || z_ != 0; }

    // The runtime's width and height: the width and height of getBounds(parent)
    // (own bounds times scale, turned). Setting one scales the object so its
    // bounds reach it; an object without content ignores it.
    virtual double width() const;
    virtual void setWidth(double w);
    virtual double height() const;
    virtual void setHeight(double h);

    // The 2-D transform into the parent. Setting it sets x, y, scale and
    // rotation from it (a skew is kept until one of those is set).
    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& m);
    // Local space to stage space (2-D part; 3-D objects are not included).
    Matrix concatenatedMatrix() const;

    // The projection for 3-D descendants (none: use the one further up).
    const std::optional<PerspectiveProjection>& perspectiveProjection() const { return projection_; }
    void setPerspectiveProjection(std::optional<PerspectiveProjection> p);

    // --- appearance
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // The colour transform of this object alone; its alpha multiplier is the
    // object's alpha (setting either sets both).
    ColorTransform colorTransform() const;
    void setColorTransform(const ColorTransform& ct);
    ColorTransform concatenatedColorTransform() const;
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m);
    // Kept as clones; the list read back is a copy.
    FilterList filters() const;
    void setFilters(const FilterList& filters);
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r);
    // The mask: only where the mask draws does this object show. A mask masks
    // one object at a time: setting it here takes it from the object it masked.
    // It is drawn only as a mask, whether it is visible or not. With both the
    // mask and this object cached as bitmaps the mask's alpha counts; else its
    // shape does.
    const DisplayObjectPtr& mask() const { return mask_; }
    void setMask(DisplayObjectPtr mask);
    // The object this one masks, if any.
    DisplayObject* maskedObject() const { return maskOwner_; }
    // Kept for the runtime's semantics (alpha masks); drawing is the same.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);

    // --- geometry queries
    // The bounds of this object and its children (strokes included) in the
    // coordinates of `targetSpace` (null: this object's own space).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // The same without strokes.
    Rectangle getRect(const DisplayObject* targetSpace) const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Is the stage point (x, y) within the bounds (shapeFlag false) or on what
    // the object draws (true)? Scroll rectangles and masks are honoured.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // The pointer's position in local coordinates (the stage's last pointer
    // position; 0, 0 off the stage).
    double mouseX() const;
    double mouseY() const;

    // A rough count of the bytes this object holds (diagnostics).
    virtual size_t memorySize() const;

    // --- NumericProperties
    bool hasNumericProperty(const std::string& name) const override;
    double getNumericProperty(const std::string& name) const override;
    void setNumericProperty(const std::string& name, double value) override;

    // Dispatches "enterFrame" to every listening display object (the stage
    // calls this once a frame; it is connected to FrameLoop::main() too).
    static void broadcastEnterFrame();

    // --- for subclasses that draw (shapes, bitmaps, text fields)
    // Draws the object's own content (not its children) with `cr` set to the
    // local space. The default draws nothing.
    virtual void drawContent(cairo_t* cr, const RenderContext& ctx) const;
    // The local bounds of the own content; strokes included when asked.
    // Empty when there is none.
    virtual Rectangle contentBounds(bool withStrokes) const;
    // A rectangle inside contentBounds(true) (local) where the own content
    // draws nothing (the inside of an outline), so that a change redraws
    // only what lies around it. Empty when there is none (the default).
    virtual Rectangle contentHollow() const { return {}; }
    // Does the own content cover the local point? The default tests
    // contentBounds(true).
    virtual bool hitTestContent(const Point& local) const;
    // True when drawContent() applies ctx.colorTransform itself.
    virtual bool appliesColorTransform() const { return false; }
    // Interactive objects take pointer input themselves; others pass it to the
    // nearest interactive ancestor.
    virtual bool isInteractive() const { return false; }
    virtual bool isContainer() const { return false; }

protected:
    EventDispatcher* eventParent() const override;
    void listenerAdded(const std::string& type) override;

    // Call when what drawContent() draws or contentBounds() gives changes.
    void invalidateContent();
    // The scroll-shifted local-to-parent transform (2-D).
    Matrix localToParent() const;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    friend class Renderer;
    friend class BitmapData;

    void rebuildMatrix();
    // Marks the area this object covered on screen for redrawing, and its new
    // area at the next render.
    void invalidate();
    void setParentInternal(DisplayObjectContainer* parent);
    void setStageInternal(Stage* stage);

    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;

    Matrix matrix_;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    double rotationX_ = 0, rotationY_ = 0, z_ = 0, scaleZ_ = 1;
    std::optional<PerspectiveProjection> projection_;

    double alpha_ = 1;
    bool visible_ = true;
    ColorTransform colorTransform_;  // alpha multiplier unused: alpha_ holds it
    BlendMode blendMode_ = BlendMode::Normal;
    FilterList filters_;
    std::optional<Rectangle> scrollRect_;
    DisplayObjectPtr mask_;
    DisplayObject* maskOwner_ = nullptr;
    bool cacheAsBitmap_ = false;

    // Damage tracking: where the subtree was on the stage surface when last
    // drawn or measured (and the part of that where it drew nothing, see
    // Renderer::stageHollow), and whether it waits for its new area to be
    // damaged.
    Rectangle lastDeviceBounds_;
    Rectangle lastDeviceHollow_;
    bool dirtyQueued_ = false;
    // The renderer's device bounds of this subtree and the transform they
    // were worked out for; invalidate() forgets them here and up the tree.
    mutable std::array<double, 9> boundsKey_{};
    mutable Rectangle boundsValue_;
    mutable bool boundsCached_ = false;
    // Counts the changes below this object (its own are not counted): the
    // renderer keeps a 3-D object's flat picture while the count stays.
    uint64_t descendantChanges_ = 0;
    mutable std::shared_ptr<FlatPicture> flatPicture_;
    // The frame broadcast's bookkeeping: creation order, and whether this
    // object is in the list of objects that listen for "enterFrame".
    uint64_t serial_ = 0;
    bool frameListed_ = false;
};

}  // namespace platform
