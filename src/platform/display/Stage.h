#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/display/CairoFwd.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace platform {

class FrameLoop;
class Renderer;

// The root of the display list and its surface. The stage itself is headless:
// it renders its tree with cairo into an image surface of its size, redrawing
// only the regions that changed since the last render, at every render of its
// frame loop (FrameLoop::onRender). Input is fed through the pointer, gesture
// and key functions below; a window front (platform_window) calls the same
// functions with what the user does and shows surface() after each render.
//
// Pointer routing follows the runtime: the target is the topmost interactive
// object under the point whose ancestors let pointer input through to their
// children (mouseChildren); shapes and bitmaps give their input to their
// parent; an object that takes no input (mouseEnabled false) gives it to
// what lies beneath it in its container, else to its nearest ancestor that
// takes input; with nothing hit the stage is the target. "mouseDown", "mouseMove"
// and "mouseUp" go to the object under the pointer; "click" to the object
// that got both the press and the release; "mouseOut"/"mouseOver" and
// "rollOut"/"rollOver" as the object under the pointer changes (pointerLeave()
// rolls out of everything). A swipe ("gestureSwipe") is derived from the
// pointer's motion when a press ends quickly enough over a long enough way.
//
// Make stages with std::make_shared; the stage's own transform stays at rest.
class Stage : public DisplayObjectContainer {
public:
    explicit Stage(int width, int height, FrameLoop* loop = nullptr);
    ~Stage() override;

    // --- size
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Resizes the surface, redraws everything and dispatches "resize" when the
    // size changed.
    void setSize(int width, int height);
    // The background colour (opaque 0xRRGGBB).
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);

    // The stage is never scaled: width and height are the stage size.
    double width() const override { return width_; }
    void setWidth(double) override {}
    double height() const override { return height_; }
    void setHeight(double) override {}

    // --- frame rate and quality
    double frameRate() const;
    void setFrameRate(double fps);
    StageQuality quality() const { return quality_; }
    void setQuality(StageQuality q);
    // "low", "medium", "high", "best" (case-insensitive); unknown names are
    // ignored.
    std::string qualityName() const { return stageQualityName(quality_); }
    void setQuality(const std::string& name);

    // --- orientation and the desktop window
    // The last orientation asked for ("default" at start).
    const std::string& orientation() const { return orientation_; }
    // "landscape" or "portrait". On the desktop this only records the wish and
    // tells orientationRequested (a window may turn itself).
    void setOrientation(const std::string& orientation);
    Signal<const std::string&> orientationRequested;

    // The window's outer size: the stage plus the window frame. Setting it
    // asks the window (windowResizeRequested); without a window the stage is
    // resized to the size less the frame.
    int windowWidth() const { return width_ + frameWidth_; }
    int windowHeight() const { return height_ + frameHeight_; }
    void setWindowSize(int width, int height);
    void setWindowFrame(int frameWidth, int frameHeight);
    Signal<int, int> windowResizeRequested;
    bool isDebugger() const { return debugger_; }
    void setDebugger(bool v) { debugger_ = v; }

    // --- focus
    // The object that gets key and text input (null: the stage). Objects
    // removed from the stage lose it. Focus changes dispatch "focusOut" and
    // "focusIn" and emit focusChanged (with null when cleared).
    std::shared_ptr<InteractiveObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<InteractiveObject>& object);
    Signal<InteractiveObject*> focusChanged;

    // Native text entry asks the window to collect typed text (SDL text input)
    // while `active`, with `area` the field's place in stage coordinates.
    void setTextInputActive(bool active, const Rectangle& area = {});
    bool textInputActive() const { return textInputActive_; }
    const Rectangle& textInputArea() const { return textInputArea_; }
    Signal<bool, const Rectangle&> textInputChanged;

    // Drawn above all children and hit first; not one of the children (for
    // native overlays such as text entry fields).
    Sprite& overlay() { return *overlay_; }
    const std::shared_ptr<Sprite>& overlayPtr() const { return overlay_; }

    // --- input (headless API; the window calls these too)
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The pointer left the stage (the window).
    void pointerLeave();
    void wheel(double x, double y, int delta);
    // A two-finger zoom: scale relative to the previous event of the gesture.
    void gestureZoom(const std::string& phase, double x, double y, double scaleX, double scaleY);
    // A two-finger turn: degrees relative to the previous event.
    void gestureRotate(const std::string& phase, double x, double y, double degrees);
    // A swipe as the platform reports it (the pointer functions synthesise
    // these; tests may send one directly).
    void gestureSwipe(double x, double y, double offsetX, double offsetY, double velocityX,
                      double velocityY);
    // Returns false when a listener prevented the default.
    bool keyDown(uint32_t keyCode, uint32_t charCode = 0, bool shift = false, bool ctrl = false,
                 bool alt = false);
    bool keyUp(uint32_t keyCode, uint32_t charCode = 0, bool shift = false, bool ctrl = false,
               bool alt = false);
    void textInput(const std::string& utf8);
    void setModifiers(bool shift, bool ctrl, bool alt);

    bool pointerIsDown() const { return pointerDown_; }
    Point pointerPosition() const { return pointer_; }
    // The interactive object that would get a pointer event at the stage
    // point (the stage when none).
    InteractiveObject* pointerTargetAt(double x, double y) const;

    // A swipe needs at least `minDistance` pixels along its main axis and a
    // speed of at least `minVelocity` px/s over the last `windowMs` of motion.
    void setSwipeThresholds(double minDistance, double minVelocity, double windowMs = 100);

    // --- rendering
    // Redraws the damaged regions now; returns them (empty: nothing changed).
    std::vector<Rectangle> render();
    // Renders on every FrameLoop render (the default) or only when asked.
    void setAutoRender(bool on);
    // Marks the whole stage for redrawing.
    void invalidateAll();
    // Whether bitmaps drawn smaller than their pixels keep what they drew
    // between renders (see Bitmap; on by default). Off, every render filters
    // them again and leaves what they keep as it is: the same pixels, for
    // comparing.
    void setKeepsScaledBitmaps(bool on) { keepsScaledBitmaps_ = on; }
    bool keepsScaledBitmaps() const { return keepsScaledBitmaps_; }
    // Marks an area (stage pixels) for redrawing.
    void invalidateRect(const Rectangle& r);
    // What the next render will redraw (whole pixels, merged).
    std::vector<Rectangle> pendingDamage() const;
    // What the last render redrew.
    const std::vector<Rectangle>& lastRendered() const { return lastRendered_; }
    // Emitted after every render that redrew something, with the regions.
    Signal<const std::vector<Rectangle>&> rendered;

    // The image the stage draws into (premultiplied ARGB32, stageWidth x
    // stageHeight), valid until the next setSize().
    cairo_surface_t* surface() const { return surface_; }
    // A copy of the stage as it is drawn now (renders pending damage first).
    BitmapDataPtr snapshot();
    std::vector<uint8_t> snapshotPNG();
    bool writeSnapshotPNG(const std::string& path);

    size_t memorySize() const override;

private:
    friend class DisplayObject;
    friend class Sprite;

    void addDamage(const Rectangle& deviceRect);
    // `deviceRect` less `hollow` (a part of it, see Renderer::stageHollow):
    // the strips around it.
    void addDamageAround(const Rectangle& deviceRect, const Rectangle& hollow);
    void queueDirty(DisplayObject* object);
    void forgetObject(DisplayObject* object);
    void objectLeftStage(DisplayObject* object);
    void dispatchPointer(const std::string& type, InteractiveObject* target, double x, double y);
    void updateHover(InteractiveObject* target);
    void recordMotion(double x, double y);
    void maybeSwipe(double x, double y);
    void updateDrag();

    int width_;
    int height_;
    uint32_t color_ = 0xFFFFFF;
    StageQuality quality_ = StageQuality::High;
    std::string orientation_ = "default";
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool debugger_ = false;
    FrameLoop& loop_;
    ScopedConnection renderConnection_;

    std::weak_ptr<InteractiveObject> focus_;
    bool textInputActive_ = false;
    Rectangle textInputArea_;
    std::shared_ptr<Sprite> overlay_;

    // input state
    Point pointer_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool shift_ = false, ctrl_ = false, alt_ = false;
    std::vector<std::weak_ptr<DisplayObject>> hoverChain_;  // target first, up to the stage
    std::weak_ptr<DisplayObject> pressTarget_;
    struct Sample {
        double t, x, y;
    };
    std::vector<Sample> motion_;
    Point pressPoint_;
    double swipeMinDistance_ = 30;
    double swipeMinVelocity_ = 300;
    double swipeWindowMs_ = 100;

    // rendering
    cairo_surface_t* surface_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<Rectangle> damage_;
    std::vector<std::weak_ptr<DisplayObject>> dirty_;
    std::vector<Rectangle> lastRendered_;
    bool keepsScaledBitmaps_ = true;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
