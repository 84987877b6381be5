/*
 * Runs the root of the display tree: it redraws what changed and turns raw pointer, gesture, key
 * and text input into events. Changed objects queue in dirty_ and plain rectangles in damage_;
 * render() turns the first into the second, merges them and hands the regions to the Renderer.
 * Pointer input sets pointer_, finds its target with pointerTargetAt(), and for presses, moves and
 * releases updates the hover chain before its own event goes out. Event handlers may change the
 * tree, so targets are held by shared pointers while events are dispatched.
 */
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Renderer.h"
#include "platform/display/TransformGestureEvent.h"

namespace platform {

namespace {

// Gives a strong reference that keeps an object alive while handlers run. The result is null for a
// null `o` and also for an object that no shared pointer owns, so a null result does not mean
// there is no target.
std::shared_ptr<DisplayObject> keep(DisplayObject* o) {
    return o ? o->weak_from_this().lock() : nullptr;
}

double area(const Rectangle& r) { return r.width * r.height; }

// The part of `bounds` (where `o` lands on the stage) its drawing leaves
// untouched, or none (see Renderer::stageHollow).
Rectangle hollowOf(const DisplayObject& o, const Rectangle& bounds) {
    if (bounds.isEmpty() || o.contentHollow().isEmpty()) return {};
    return Renderer::stageHollow(o, displaymath::toTop(o), bounds);
}

// The area a union of rectangles covering `covered` may have: a quarter
// more, but no more than a few thousand pixels (drawing a pixel again costs
// more than drawing one more rectangle).
double wasteAllowed(double covered) { return covered + std::min(covered * 0.25, 16384.0) + 1024; }

// Past this many rectangles the damage is drawn as one around them all.
constexpr size_t kMaxRegions = 16;

// Merges damage into a few rectangles that do not overlap: ones whose union
// wastes little become that union (and, while there are too many, any that
// overlap); then, of overlapping ones left (the strips around an outline
// and a graphic moving across them), the smaller is cut around the larger.
std::vector<Rectangle> mergeRegions(std::vector<Rectangle> rects) {
    bool merged = true;
    while (merged && rects.size() > 1) {
        merged = false;
        // Counted anew on each pass, so the looser rule for overlapping rectangles stops applying
        // as soon as the list is down to kMaxRegions.
        const bool many = rects.size() > kMaxRegions;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rectangle u = rects[i].unionWith(rects[j]);
                // Two 100 x 100 rectangles 10 pixels apart cover 20,000 and may waste up to
                // 26,024: their union of 21,000 replaces them. At 100 pixels apart the union is
                // 30,000 and they stay separate.
                if (area(u) <= wasteAllowed(area(rects[i]) + area(rects[j])) || rects[i].containsRect(rects[j]) ||
                    rects[j].containsRect(rects[i]) || (many && rects[i].intersects(rects[j]))) {
                    rects[i] = u;
                    rects.erase(rects.begin() + j);
                    // A union may now reach rectangles already compared, so the search starts over
                    // from the first pair.
                    merged = true;
                    break;
                }
            }
        }
    }
    // Each cut leaves less area overlapping, so this ends.
    bool cut = true;
    while (cut && rects.size() <= kMaxRegions) {
        cut = false;
        for (size_t i = 0; i < rects.size() && !cut; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!rects[i].intersects(rects[j])) continue;
                const size_t smaller = area(rects[j]) <= area(rects[i]) ? j : i;
                // Copies, not references: the erase and the appended pieces below move the list's
                // elements.
                const Rectangle cutOut = rects[smaller], larger = rects[smaller == j ? i : j];
                rects.erase(rects.begin() + smaller);
                displaymath::appendWithout(cutOut, larger, rects);
                cut = true;
                break;
            }
        }
    }
    // Cutting can push the count past the limit and stop with overlaps left; the single rectangle
    // around them all settles both.
    if (rects.size() > kMaxRegions) {
        Rectangle all;
        for (auto& r : rects) all = all.unionWith(r);
        return {all};
    }
    return rects;
}

}  // namespace

Stage::Stage(int width, int height, FrameLoop* loop)
    : width_(width), height_(height), loop_(loop ? *loop : FrameLoop::main()) {
    if (width < 1 || height < 1 || width > BitmapData::kMaxSide || height > BitmapData::kMaxSide)
        throw std::invalid_argument("Invalid stage size.");
    // The stage is its own stage, so that objects and the stage itself answer stage() the same
    // way.
    stage_ = this;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    renderer_ = std::make_unique<Renderer>();
    overlay_ = std::make_shared<Sprite>();
    overlay_->setName("overlay");
    // The overlay is linked by hand and is not in children_. Code that walks the children has to
    // visit it separately, as the destructor and pointerTargetAt() do.
    overlay_->parent_ = this;
    overlay_->stage_ = this;
    renderConnection_ = loop_.onRender([this] { render(); });
    invalidateAll();
}

Stage::~Stage() {
    // Comes first, because the connected callback captures `this` and would render a stage that is
    // being taken down.
    renderConnection_.disconnect();
    // Everything on the stage leaves it quietly.
    std::vector<DisplayObject*> stack;
    for (auto& c : children_) stack.push_back(c.get());
    stack.push_back(overlay_.get());
    while (!stack.empty()) {
        DisplayObject* o = stack.back();
        stack.pop_back();
        // Objects may be owned elsewhere and outlive the stage, so each loses its pointer to it.
        // No events are sent and focus is not touched; an explicit stack replaces recursion, so
        // deep trees do not use up the call stack.
        o->stage_ = nullptr;
        if (o->isContainer())
            for (auto& c : static_cast<DisplayObjectContainer*>(o)->children()) stack.push_back(c.get());
    }
    overlay_->parent_ = nullptr;
    if (surface_) cairo_surface_destroy(surface_);
}

// --- size and settings

void Stage::setSize(int width, int height) {
    if (width < 1 || height < 1 || width > BitmapData::kMaxSide || height > BitmapData::kMaxSide)
        throw std::invalid_argument("Invalid stage size.");
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    // The old picture is not copied over. The whole new surface is marked as damage, and RESIZE
    // goes out last so that listeners already see the new size and surface.
    cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    invalidateAll();
    dispatchEvent(std::make_shared<Event>(Event::RESIZE));
}

void Stage::setColor(uint32_t rgb) {
    // Drops the top byte, so 0xFF112233 and 0x112233 count as the same colour and cause no redraw.
    rgb &= 0xFFFFFF;
    if (rgb == color_) return;
    color_ = rgb;
    invalidateAll();
}

double Stage::frameRate() const { return loop_.frameRate(); }

void Stage::setFrameRate(double fps) { loop_.setFrameRate(fps); }

void Stage::setQuality(StageQuality q) {
    if (q == quality_) return;
    const bool redraw = !drawsAlike(q, quality_);
    quality_ = q;
    // A book lowers the quality to medium for the frames of a turn: what
    // draws the same needs no redrawing.
    if (redraw) invalidateAll();
}

void Stage::setQuality(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    // Unknown names leave the quality as it is; the comparison ignores case, so "HIGH" passes as
    // "high".
    if (n != "low" && n != "medium" && n != "high" && n != "best" && n != "8x8" && n != "16x16") return;
    setQuality(stageQualityFromName(n));
}

void Stage::setOrientation(const std::string& orientation) {
    orientation_ = orientation;
    orientationRequested.emit(orientation);
}

void Stage::setWindowSize(int width, int height) {
    // With a listener, the request is handed over as it came and the stage keeps its size here.
    // Without one, the window counts as resized and the frame is taken off: a width of 800 with a
    // frame of 16 gives a stage 784 wide, and never less than 1.
    if (!windowResizeRequested.empty()) {
        windowResizeRequested.emit(width, height);
        return;
    }
    setSize(std::max(1, width - frameWidth_), std::max(1, height - frameHeight_));
}

void Stage::setWindowFrame(int frameWidth, int frameHeight) {
    frameWidth_ = std::max(0, frameWidth);
    frameHeight_ = std::max(0, frameHeight);
}

// --- focus and text entry

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    auto old = focus_.lock();
    if (old == object) return;
    // Set before any event goes out, so handlers that ask for the focus see the new one. `old` and
    // `object` are strong references, which keeps both alive through the two events and the
    // signal.
    focus_ = object;
    if (old) old->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_OUT, object.get()));
    if (object) object->dispatchEvent(std::make_shared<FocusEvent>(FocusEvent::FOCUS_IN, old.get()));
    focusChanged.emit(object.get());
}

void Stage::setTextInputActive(bool active, const Rectangle& area) {
    if (active == textInputActive_ && area == textInputArea_) return;
    textInputActive_ = active;
    textInputArea_ = area;
    textInputChanged.emit(active, area);
}

void Stage::objectLeftStage(DisplayObject* object) {
    auto f = focus_.lock();
    if (f && f.get() == object) {
        // An object that leaves gets no FOCUS_OUT event; only the signal reports that nothing has
        // the focus now.
        focus_.reset();
        focusChanged.emit(nullptr);
    }
}

void Stage::forgetObject(DisplayObject*) {}

// --- damage and rendering

void Stage::addDamage(const Rectangle& r) {
    if (r.isEmpty()) return;
    // Rounded outwards before clipping, so partly covered pixels are redrawn too: 10.4 to 20.2
    // becomes 10 to 21. What enters damage_ here is therefore non-empty, in whole pixels and
    // inside the surface.
    Rectangle c = r.roundedOut().intersection({0, 0, double(width_), double(height_)});
    if (!c.isEmpty()) damage_.push_back(c);
}

void Stage::addDamageAround(const Rectangle& r, const Rectangle& hollow) {
    std::vector<Rectangle> strips;
    displaymath::appendWithout(r, hollow, strips);
    for (const auto& s : strips) addDamage(s);
}

void Stage::queueDirty(DisplayObject* object) {
    auto w = object->weak_from_this();
    if (w.expired()) {
        // Not held by a shared pointer: play safe and redraw everything.
        object->dirtyQueued_ = false;
        invalidateAll();
        return;
    }
    // Held weakly: a queued object may be destroyed before the next render, which then skips it.
    dirty_.push_back(std::move(w));
}

void Stage::invalidateAll() {
    // The full rectangle covers whatever was collected, so that is dropped. dirty_ stays, because
    // render() still has to clear the queued flags and record the new bounds of its objects.
    damage_.clear();
    damage_.push_back({0, 0, double(width_), double(height_)});
}

void Stage::invalidateRect(const Rectangle& r) { addDamage(r); }

std::vector<Rectangle> Stage::pendingDamage() const {
    // Works on a copy and leaves the queue and its flags alone, so asking for the damage does not
    // use it up: the next render() still finds all of it.
    std::vector<Rectangle> all = damage_;
    // By index: asking an object for its bounds may queue objects (see render).
    for (size_t i = 0; i < dirty_.size(); ++i)
        if (auto o = dirty_[i].lock())
            if (o->stage_ == this) {
                const Rectangle b = Renderer::stageBounds(*o);
                std::vector<Rectangle> parts;
                displaymath::appendWithout(b, hollowOf(*o, b), parts);
                for (auto& part : parts) {
                    part = part.intersection({0, 0, double(width_), double(height_)});
                    if (!part.isEmpty()) all.push_back(part);
                }
            }
    return mergeRegions(all);
}

std::vector<Rectangle> Stage::render() {
    // By index, not by iterator: an object that draws its content the first
    // time its bounds are asked for (a placeholder's transparent fill) queues
    // itself again while this loop asks, which grows the list under it; the
    // entries it adds are handled in this same pass, so that none keeps its
    // queued flag without being in the list.
    // The objects turned in 3-D among them may cover what lies under them.
    std::vector<std::shared_ptr<DisplayObject>> turned;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        auto o = dirty_[i].lock();
        if (!o) continue;
        // Cleared before the bounds are asked for, so an object that changes while answering can
        // queue itself again and is handled later in this loop.
        o->dirtyQueued_ = false;
        if (o->stage_ != this) continue;
        Rectangle b = Renderer::stageBounds(*o);
        const Rectangle hollow = hollowOf(*o, b);
        addDamageAround(b, hollow);
        // Recorded together, so the stored bounds and hollow describe the same placement of the
        // object.
        o->lastDeviceBounds_ = b;
        o->lastDeviceHollow_ = hollow;
        // The pointer is moved from here, so this has to stay the last use of `o` in the loop.
        if (o->is3D()) turned.push_back(std::move(o));
    }
    dirty_.clear();
    // Nothing to draw: the list of the last regions is emptied and the `rendered` signal stays
    // silent.
    if (damage_.empty()) {
        lastRendered_.clear();
        return {};
    }
    std::vector<Rectangle> regions = mergeRegions(std::move(damage_));
    // A moved-from vector has no defined content, so it is emptied explicitly. Doing so before
    // drawing also keeps damage that is added during the drawing, or by listeners of `rendered`,
    // for the next render.
    damage_.clear();
    renderer_->renderStage(*this, surface_, regions, turned);
    lastRendered_ = regions;
    rendered.emit(lastRendered_);
    return regions;
}

void Stage::setAutoRender(bool on) {
    // Switching on twice does not connect twice, which would render the stage two times per frame.
    // With automatic rendering off, render() can still be called directly.
    if (on && !renderConnection_.connected())
        renderConnection_ = loop_.onRender([this] { render(); });
    else if (!on)
        renderConnection_.disconnect();
}

BitmapDataPtr Stage::snapshot() {
    // Draws pending changes first, so the snapshot shows the current tree even when automatic
    // rendering is off.
    render();
    cairo_surface_flush(surface_);
    auto bd = std::make_shared<BitmapData>(width_, height_, false, 0xFF000000u | color_);
    cairo_t* cr = cairo_create(bd->surface());
    cairo_set_source_surface(cr, surface_, 0, 0);
    // SOURCE replaces the bitmap's pixels with the stage's instead of blending the two.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The pixels were written through cairo, behind the bitmap's back, so it has to be told.
    bd->markChanged();
    return bd;
}

std::vector<uint8_t> Stage::snapshotPNG() { return ImageCodec::encodePNG(*snapshot()); }

bool Stage::writeSnapshotPNG(const std::string& path) { return ImageCodec::writePNG(*snapshot(), path); }

size_t Stage::memorySize() const {
    // For 800 x 600 the stride is 3200 bytes, which adds 1,920,000.
    return DisplayObjectContainer::memorySize() + size_t(cairo_image_surface_get_stride(surface_)) * height_;
}

// --- pointer routing

namespace {

bool insideMaskShape(const DisplayObject& o, const Point& global) {
    const DisplayObject* m = o.mask().get();
    if (!m) return true;
    return m->hitTestPoint(global.x, global.y, true);
}

Point childLocal(const DisplayObject& child, const Point& parentLocal, const Point& global) {
    // A plain 2-D matrix cannot undo a 3-D turn, so such a child converts from the stage point
    // instead of the parent's.
    if (child.is3D()) return child.globalToLocal(global);
    Matrix l;
    // Builds the way from child to parent, the scroll shift first and then the matrix, and inverts
    // it. With a scroll rectangle at (0, 50) and the child at (10, 20), the parent point (15, 30)
    // becomes (5, 60) in the child.
    if (auto& sr = child.scrollRect()) l.translate(-sr->x, -sr->y);
    l.concat(child.matrix());
    return l.inverted().transformPoint(parentLocal);
}

// How an object under the point answers: not at all; with something that
// takes no pointer input itself (a text field or container that is not
// mouse-enabled), whose input goes to what lies beneath it or else to its
// nearest ancestor that takes input; or with a target (or a shape or bitmap,
// whose container is the target).
enum class Pick { Miss, Passed, Hit };

// The pointer target within `o` (see Stage.h).
InteractiveObject* findTarget(const DisplayObject& o, const Point& local, const Point& global, Pick& pick) {
    pick = Pick::Miss;
    // Hidden objects and objects that serve as a mask for another count as a miss, so input
    // reaches what lies beneath them.
    if (!o.visible() || o.maskedObject()) return nullptr;
    if (auto& sr = o.scrollRect())
        if (!sr->contains(local.x, local.y)) return nullptr;
    if (!insideMaskShape(o, global)) return nullptr;
    bool passed = false;
    const bool takesInput = o.isInteractive() && static_cast<const InteractiveObject&>(o).mouseEnabled();
    if (o.isContainer()) {
        auto& c = static_cast<const DisplayObjectContainer&>(o);
        // Backwards, because later children are drawn on top and the topmost one has to answer
        // first.
        for (auto it = c.children().rbegin(); it != c.children().rend(); ++it) {
            const DisplayObject& child = **it;
            Pick childPick = Pick::Miss;
            InteractiveObject* t = findTarget(child, childLocal(child, local, global), global, childPick);
            if (childPick == Pick::Miss) continue;
            // `t` is null when the child is a shape or bitmap, which takes no input itself; this
            // container then answers for it below.
            if (childPick == Pick::Hit && c.mouseChildren() && t) {
                pick = Pick::Hit;
                return t;
            }
            // Reached for a shape or bitmap child, or when mouseChildren is off. A sprite with a
            // shape under the point becomes the target itself.
            if (childPick == Pick::Hit && takesInput) {
                pick = Pick::Hit;
                return const_cast<DisplayObjectContainer*>(&c);
            }
            // Nothing here takes it: the children beneath may.
            passed = true;
        }
    }
    // The object's own drawing lies beneath its children, so it is tested after them. Something
    // that is not interactive answers Hit without a target, and its container takes over.
    if (o.hitTestContent(local)) {
        if (!o.isInteractive()) {
            pick = Pick::Hit;
            return nullptr;
        }
        passed = true;
    }
    // `passed` also covers children that were hit but took nothing, so a container that takes
    // input becomes the target even where it has no drawing of its own.
    if (!passed) return nullptr;
    if (takesInput) {
        pick = Pick::Hit;
        return const_cast<InteractiveObject*>(static_cast<const InteractiveObject*>(&o));
    }
    pick = Pick::Passed;
    return nullptr;
}

}  // namespace

// Does not return null: where nothing else takes the point, the stage is the target. Callers rely
// on this and use the result unchecked.
InteractiveObject* Stage::pointerTargetAt(double x, double y) const {
    Point g(x, y);
    Pick pick = Pick::Miss;
    InteractiveObject* t = findTarget(*overlay_, g, g, pick);
    // The overlay lies on top and is asked first. When the overlay itself would be the target, the
    // hit is ignored and the stage's children are asked.
    if (t && t != overlay_.get()) return t;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject& child = **it;
        t = findTarget(child, childLocal(child, g, g), g, pick);
        // A shape or bitmap placed directly on the stage gives no target, so the search goes on
        // with the children beneath it.
        if (t) return t;
    }
    return const_cast<Stage*>(this);
}

void Stage::setModifiers(bool shift, bool ctrl, bool alt) {
    // Kept for the pointer and wheel events that follow; key events carry their own modifiers.
    shift_ = shift;
    ctrl_ = ctrl;
    alt_ = alt;
}

void Stage::dispatchPointer(const std::string& type, InteractiveObject* target, double x, double y) {
    if (!target) return;
    auto hold = keep(target);
    Point l = target->globalToLocal({x, y});
    auto e = std::make_shared<MouseEvent>(type, true, x, y, l.x, l.y, pointerDown_);
    e->setModifiers(shift_, ctrl_, alt_);
    target->dispatchEvent(e);
}

void Stage::updateHover(InteractiveObject* target) {
    std::vector<std::shared_ptr<DisplayObject>> newChain;
    // The chain runs from the target up to the child of the stage; the stage itself is left out.
    // Strong references keep the objects alive while handlers run.
    for (DisplayObject* p = target; p && p != this; p = p->parent()) {
        auto s = keep(p);
        if (s) newChain.push_back(std::move(s));
    }
    std::vector<std::shared_ptr<DisplayObject>> oldChain;
    // Destroyed objects drop out, so the old target may be the nearest ancestor that still lives.
    for (auto& w : hoverChain_)
        if (auto s = w.lock()) oldChain.push_back(std::move(s));
    DisplayObject* oldTarget = oldChain.empty() ? nullptr : oldChain.front().get();
    DisplayObject* newTarget = newChain.empty() ? nullptr : newChain.front().get();
    // Stored before any event is sent, so a handler that causes another hover update compares with
    // the new chain and does not repeat these events.
    hoverChain_.clear();
    for (auto& s : newChain) hoverChain_.push_back(s);
    if (oldTarget == newTarget) return;
    auto contains = [](const std::vector<std::shared_ptr<DisplayObject>>& chain, DisplayObject* o) {
        return std::any_of(chain.begin(), chain.end(), [&](auto& s) { return s.get() == o; });
    };
    auto event = [&](const char* type, DisplayObject* to, bool bubbles, DisplayObject* related) {
        Point l = to->globalToLocal(pointer_);
        auto e = std::make_shared<MouseEvent>(type, bubbles, pointer_.x, pointer_.y, l.x, l.y, pointerDown_);
        e->setModifiers(shift_, ctrl_, alt_);
        if (related && related->isInteractive()) e->setRelatedObject(static_cast<InteractiveObject*>(related));
        to->dispatchEvent(e);
    };
    // Leaving comes before entering; roll-outs run from the inside out and roll-overs from the
    // outside in. Going from A to B within P, A gets its out events and then B its over events,
    // while P gets no roll event, since it is in both chains.
    if (oldTarget) event(MouseEvent::MOUSE_OUT, oldTarget, true, newTarget);
    for (auto& o : oldChain)
        if (!contains(newChain, o.get())) event(MouseEvent::ROLL_OUT, o.get(), false, newTarget);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!contains(oldChain, it->get())) event(MouseEvent::ROLL_OVER, it->get(), false, oldTarget);
    if (newTarget) event(MouseEvent::MOUSE_OVER, newTarget, true, oldTarget);
}

void Stage::recordMotion(double x, double y) {
    double now = Clock::current().now();
    motion_.push_back({now, x, y});
    // Keep a little more than the swipe window.
    while (motion_.size() > 2 && motion_.front().t < now - 4 * swipeWindowMs_) motion_.erase(motion_.begin());
}

void Stage::maybeSwipe(double x, double y) {
    if (motion_.size() < 2) return;
    double now = motion_.back().t;
    size_t first = motion_.size() - 1;
    while (first > 0 && motion_[first - 1].t >= now - swipeWindowMs_) --first;
    // When the last sample is alone in the window, the one before it is used however old it is; a
    // pause before the release thus lowers the speed.
    if (first == motion_.size() - 1 && first > 0) --first;  // at least two samples
    const Sample& a = motion_[first];
    const Sample& b = motion_.back();
    double dt = b.t - a.t;
    // Samples with the same time give no speed, and dividing by zero is avoided.
    if (dt <= 0) return;
    // Times are in milliseconds and speeds in pixels per second: 60 pixels in 100 ms is 600.
    double vx = (b.x - a.x) / dt * 1000, vy = (b.y - a.y) / dt * 1000;
    // Distance counts from the press, speed from the last samples alone. The longer axis decides
    // the direction, and a tie counts as horizontal.
    double dx = x - pressPoint_.x, dy = y - pressPoint_.y;
    bool horizontal = std::abs(dx) >= std::abs(dy);
    double dist = horizontal ? dx : dy;
    double v = horizontal ? vx : vy;
    if (std::abs(dist) < swipeMinDistance_ || std::abs(v) < swipeMinVelocity_) return;
    if ((dist > 0) != (v > 0)) return;  // the motion turned back at the end
    double ox = horizontal ? (dx > 0 ? 1 : -1) : 0;
    double oy = horizontal ? 0 : (dy > 0 ? 1 : -1);
    // Sent from where the press began, so the object there gets the swipe even if the pointer
    // ended over another.
    gestureSwipe(pressPoint_.x, pressPoint_.y, ox, oy, vx, vy);
}

void Stage::setSwipeThresholds(double minDistance, double minVelocity, double windowMs) {
    swipeMinDistance_ = minDistance;
    swipeMinVelocity_ = minVelocity;
    // At least 1 ms, so that the window cannot be empty or negative.
    swipeWindowMs_ = std::max(1.0, windowMs);
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pointerInside_ = true;
    InteractiveObject* target = pointerTargetAt(x, y);
    // Runs before pointerDown_ is set, so hover events caused by the press still report the button
    // as up, while MOUSE_DOWN reports it as down.
    updateHover(target);
    pointerDown_ = true;
    pressTarget_ = keep(target);
    pressPoint_ = {x, y};
    // Each press starts its own record; samples of an earlier one would distort the swipe speed.
    motion_.clear();
    recordMotion(x, y);
    dispatchPointer(MouseEvent::MOUSE_DOWN, target, x, y);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    pointerInside_ = true;
    if (pointerDown_) recordMotion(x, y);
    // The dragged sprite moves before the target is looked up, so the search sees it at its new
    // place.
    updateDrag();
    InteractiveObject* target = pointerTargetAt(x, y);
    updateHover(target);
    dispatchPointer(MouseEvent::MOUSE_MOVE, target, x, y);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    if (pointerDown_) recordMotion(x, y);
    InteractiveObject* target = pointerTargetAt(x, y);
    updateHover(target);
    bool wasDown = pointerDown_;
    // Cleared before MOUSE_UP goes out, so that event and CLICK report the button as up; the old
    // value is kept for the checks below.
    pointerDown_ = false;
    auto hold = keep(target);
    dispatchPointer(MouseEvent::MOUSE_UP, target, x, y);
    auto press = pressTarget_.lock();
    pressTarget_.reset();
    // A click needs press and release on the same living object, still on this stage after the
    // MOUSE_UP handlers ran. `hold` keeps the target valid for this test.
    if (wasDown && press && press.get() == hold.get() && target->stage() == this)
        dispatchPointer(MouseEvent::CLICK, target, x, y);
    // Independent of the click: a swipe that starts and ends on one object sends both.
    if (wasDown) maybeSwipe(x, y);
    motion_.clear();
}

void Stage::pointerLeave() {
    pointerInside_ = false;
    // Sends the out events for the whole chain. The pressed state is kept, so a release that
    // arrives later still counts.
    updateHover(nullptr);
    auto e = std::make_shared<MouseEvent>(MouseEvent::MOUSE_LEAVE, false, pointer_.x, pointer_.y, pointer_.x,
                                          pointer_.y, pointerDown_);
    // Goes to the stage itself, with the last known position, as there is no new one.
    dispatchEvent(e);
}

void Stage::wheel(double x, double y, int delta) {
    // The position is stored, but neither the hover chain nor a running drag is updated until the
    // pointer moves, is pressed or is released.
    pointer_ = {x, y};
    InteractiveObject* target = pointerTargetAt(x, y);
    auto hold = keep(target);
    Point l = target->globalToLocal({x, y});
    auto e = std::make_shared<MouseEvent>(MouseEvent::MOUSE_WHEEL, true, x, y, l.x, l.y, pointerDown_);
    e->setModifiers(shift_, ctrl_, alt_);
    e->setDelta(delta);
    target->dispatchEvent(e);
}

void Stage::gestureZoom(const std::string& phase, double x, double y, double scaleX, double scaleY) {
    // Gestures leave pointer_ and the hover chain alone; the target is looked up anew for each
    // phase, so it may differ between them.
    InteractiveObject* target = pointerTargetAt(x, y);
    auto hold = keep(target);
    auto e = std::make_shared<TransformGestureEvent>(TransformGestureEvent::GESTURE_ZOOM, phase, x, y);
    Point l = target->globalToLocal({x, y});
    e->setLocal(l.x, l.y);
    e->setScale(scaleX, scaleY);
    target->dispatchEvent(e);
}

void Stage::gestureRotate(const std::string& phase, double x, double y, double degrees) {
    InteractiveObject* target = pointerTargetAt(x, y);
    auto hold = keep(target);
    auto e = std::make_shared<TransformGestureEvent>(TransformGestureEvent::GESTURE_ROTATE, phase, x, y);
    Point l = target->globalToLocal({x, y});
    e->setLocal(l.x, l.y);
    e->setRotation(degrees);
    target->dispatchEvent(e);
}

void Stage::gestureSwipe(double x, double y, double offsetX, double offsetY, double velocityX, double velocityY) {
    InteractiveObject* target = pointerTargetAt(x, y);
    auto hold = keep(target);
    auto e = std::make_shared<TransformGestureEvent>(TransformGestureEvent::GESTURE_SWIPE,
                                                     TransformGestureEvent::PHASE_ALL, x, y);
    Point l = target->globalToLocal({x, y});
    e->setLocal(l.x, l.y);
    e->setOffset(offsetX, offsetY);
    // The first value is the overall speed: 300 across and 400 down give 500.
    e->setVelocity(std::hypot(velocityX, velocityY), velocityX, velocityY);
    target->dispatchEvent(e);
}

bool Stage::keyDown(uint32_t keyCode, uint32_t charCode, bool shift, bool ctrl, bool alt) {
    std::shared_ptr<DisplayObject> target = focus_.lock();
    // Without a living focused object, the stage receives the key itself. `target` is a strong
    // reference, so the object survives its own handlers.
    EventDispatcher* d = target ? static_cast<EventDispatcher*>(target.get()) : this;
    auto e = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    e->setModifiers(shift, ctrl, alt);
    return d->dispatchEvent(e);
}

bool Stage::keyUp(uint32_t keyCode, uint32_t charCode, bool shift, bool ctrl, bool alt) {
    std::shared_ptr<DisplayObject> target = focus_.lock();
    EventDispatcher* d = target ? static_cast<EventDispatcher*>(target.get()) : this;
    auto e = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_UP, keyCode, charCode);
    e->setModifiers(shift, ctrl, alt);
    return d->dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
    if (utf8.empty()) return;
    std::shared_ptr<DisplayObject> target = focus_.lock();
    // Text takes the same way as keys: to the focused object, or else to the stage.
    EventDispatcher* d = target ? static_cast<EventDispatcher*>(target.get()) : this;
    d->dispatchEvent(std::make_shared<TextEvent>(TextEvent::TEXT_INPUT, utf8));
}

}  // namespace platform
