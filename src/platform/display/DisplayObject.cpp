/*
 * Implements the node of the display list: its transform, appearance, bounds, hit tests, damage
 * and frame event. Setters that change the picture call invalidate() before they store the new
 * value; it climbs the parents to drop cached bounds, reports the place last drawn to the stage
 * and queues the object there. Bounds and hit tests recurse through the children, carrying a
 * transform or a point along. One registry shared by all objects feeds the frame event to those
 * that listen. Parent, stage and mask owner are plain pointers, so the code that ends such a link
 * must clear it.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/FrameLoop.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

// The display objects that added an "enterFrame" listener, in creation order
// (the broadcast's order), keyed by their serial. An entry whose listeners
// are all gone leaves at the next broadcast; a destroyed object's entry is
// null until then. The registry is never destroyed: display objects held by
// other statics may be destroyed after it would have been.
struct Registry {
    // Stays sorted by serial, which findListening's binary search depends on.
    std::vector<std::pair<uint64_t, DisplayObject*>> listening;
    uint64_t nextSerial = 1;
    ScopedConnection frame;
};

Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

// Gives the first entry whose serial is not below the one asked for. That is the insertion point
// when the serial is missing, so a caller looking for an existing entry must check what it got.
auto findListening(Registry& r, uint64_t serial) {
    return std::lower_bound(r.listening.begin(), r.listening.end(), serial,
                            [](const auto& entry, uint64_t s) { return entry.first < s; });
}

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, and -180
// becomes 180. Infinity and NaN come back unchanged.
double normaliseDegrees(double d) {
    if (!std::isfinite(d)) return d;
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

DisplayObject::DisplayObject() {
    Registry& r = registry();
    // One connection to the frame loop serves all objects; it is made by the first object, and
    // again by a later one if it has been lost.
    if (!r.frame.connected()) r.frame = FrameLoop::main().onFrame([] { broadcastEnterFrame(); });
    serial_ = r.nextSerial++;
}

DisplayObject::~DisplayObject() {
    if (frameListed_) {
        Registry& r = registry();
        auto it = findListening(r, serial_);
        // Clearing the entry in place leaves the order and the other entries untouched; the next
        // broadcast removes it.
        if (it != r.listening.end() && it->second == this) it->second = nullptr;
    }
    // The mask can outlive this object and would otherwise keep a dangling pointer to it.
    if (mask_) mask_->maskOwner_ = nullptr;
    // A stage is its own stage_. When this destructor runs for one, its Stage part is already
    // destroyed and must not be called.
    if (stage_ && stage_ != this) stage_->forgetObject(this);
}

void DisplayObject::listenerAdded(const std::string& type) {
    // One entry serves any number of listeners. The flag stays set after the last one is removed
    // until a broadcast drops the entry, so removing and adding again between two frames does not
    // insert it twice.
    if (frameListed_ || type != Event::ENTER_FRAME) return;
    Registry& r = registry();
    // Serials only grow, so a new object's entry usually goes at the end.
    r.listening.insert(findListening(r, serial_), {serial_, this});
    frameListed_ = true;
}

void DisplayObject::broadcastEnterFrame() {
    Registry& r = registry();
    // Drop the entries of destroyed objects and of objects that stopped
    // listening, then take the listeners: the frame costs what listens.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    size_t kept = 0;
    for (auto& entry : r.listening) {
        DisplayObject* o = entry.second;
        if (!o) continue;
        if (!o->hasEventListener(Event::ENTER_FRAME)) {
            o->frameListed_ = false;
            continue;
        }
        // Compacts in place: kept never runs ahead of the entry being read, so nothing unread is
        // overwritten.
        r.listening[kept++] = entry;
        // The shared pointer keeps the target alive if an earlier listener releases it. An object
        // that no shared pointer owns stays listed but receives no event.
        if (auto sp = o->weak_from_this().lock()) targets.push_back(std::move(sp));
    }
    r.listening.resize(kept);
    // Dispatching waits until the registry is settled, because listeners may create, destroy or
    // subscribe objects and so change it. An object that starts listening during this loop is
    // first called at the next frame.
    for (auto& t : targets) t->dispatchEvent(std::make_shared<Event>(Event::ENTER_FRAME));
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::sharedParent() const {
    if (!parent_) return nullptr;
    // Null also when the parent is not owned by a shared pointer.
    return std::static_pointer_cast<DisplayObjectContainer>(parent_->weak_from_this().lock());
}

// On a stage this is the stage's direct child above the object, or the stage when asked of itself;
// off stage it is the topmost ancestor.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* t = this;
    if (stage_) {
        if (t == stage_) return stage_;
        while (t->parent_ && t->parent_ != stage_) t = t->parent_;
        return const_cast<DisplayObject*>(t);
    }
    while (t->parent_) t = t->parent_;
    return const_cast<DisplayObject*>(t);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

// --- transform

void DisplayObject::rebuildMatrix() {
    double r = rotation_ * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Right angles get exact values, since the computed cosine of 90 degrees is about 6e-17 rather
    // than 0. There is no case for -180 because normaliseDegrees turns it into 180.
    if (rotation_ == 0) {
        cs = 1;
        sn = 0;
    } else if (rotation_ == 90) {
        cs = 0;
        sn = 1;
    } else if (rotation_ == -90) {
        cs = 0;
        sn = -1;
    } else if (rotation_ == 180) {
        cs = -1;
        sn = 0;
    }
    // Only the four linear values are rewritten; the position lives in tx and ty. A shear given
    // through setMatrix does not survive this step. With rotation 90, scaleX 2 and scaleY 3 the
    // result is a = 0, b = 2, c = -3, d = 0.
    matrix_.a = cs * scaleX_;
    matrix_.b = sn * scaleX_;
    matrix_.c = -sn * scaleY_;
    matrix_.d = cs * scaleY_;
}

void DisplayObject::setX(double v) {
    if (matrix_.tx == v) return;
    invalidate();
    matrix_.tx = v;
}

void DisplayObject::setY(double v) {
    if (matrix_.ty == v) return;
    invalidate();
    matrix_.ty = v;
}

void DisplayObject::setScaleX(double v) {
    if (scaleX_ == v) return;
    invalidate();
    scaleX_ = v;
    rebuildMatrix();
}

void DisplayObject::setScaleY(double v) {
    if (scaleY_ == v) return;
    invalidate();
    scaleY_ = v;
    rebuildMatrix();
}

void DisplayObject::setRotation(double degrees) {
    // Normalising comes before the comparison, so 450 on an object already at 90 changes nothing
    // and causes no damage.
    degrees = normaliseDegrees(degrees);
    if (rotation_ == degrees) return;
    invalidate();
    rotation_ = degrees;
    rebuildMatrix();
}

void DisplayObject::setRotationX(double degrees) {
    if (rotationX_ == degrees) return;
    invalidate();
    // The 2-D matrix needs no rebuild: localToParent3D reads this angle, like rotationY, z and
    // scaleZ, straight from the property.
    rotationX_ = degrees;
}

void DisplayObject::setRotationY(double degrees) {
    if (rotationY_ == degrees) return;
    invalidate();
    rotationY_ = degrees;
}

void DisplayObject::setZ(double v) {
    if (z_ == v) return;
    invalidate();
    z_ = v;
}

void DisplayObject::setScaleZ(double v) {
    if (scaleZ_ == v) return;
    invalidate();
    scaleZ_ = v;
}

void DisplayObject::setMatrix(const Matrix& m) {
    if (matrix_ == m) return;
    invalidate();
    matrix_ = m;
    // Scales and rotation are read back from the matrix, and a mirroring is booked on scaleY. For
    // a = -1, d = 1 and b = c = 0 this gives scaleX 1, scaleY -1 and rotation 180, from which
    // rebuildMatrix makes the same matrix again.
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    if (m.determinant() < 0) scaleY_ = -scaleY_;
    // An x axis of zero length has no direction, so the rotation is set to 0.
    rotation_ = (m.a == 0 && m.b == 0) ? 0 : normaliseDegrees(std::atan2(m.b, m.a) * 180.0 / M_PI);
}

Matrix DisplayObject::localToParent() const {
    Matrix m;
    if (scrollRect_) m.translate(-scrollRect_->x, -scrollRect_->y);
    m.concat(matrix_);
    return m;
}

// Multiplies the flat matrices only, without 3-D turns or projection; localToGlobal goes through
// displaymath::toTop, which includes them.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m;
    for (const DisplayObject* p = this; p; p = p->parent_) m.concat(p->localToParent());
    return m;
}

void DisplayObject::setPerspectiveProjection(std::optional<PerspectiveProjection> p) {
    if (projection_ == p) return;
    // Only what is turned in 3-D below (masks included) is seen through the
    // projection; the rest looks the same through any: a card starting a
    // flip redraws its turning panel, not the whole scene.
    const auto invalidateTurnedBelow = [](const auto& self, const DisplayObject& o) -> void {
        // A mask need not be among the children, so it is followed separately.
        if (const auto& mask = o.mask_) {
            if (mask->is3D()) mask->invalidate();
            self(self, *mask);
        }
        if (!o.isContainer()) return;
        for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
            if (child->is3D()) child->invalidate();
            self(self, *child);
        }
    };
    // The lambda receives itself as an argument in order to recurse. This object is not tested,
    // because a projection applies only to 3-D objects below its holder.
    invalidateTurnedBelow(invalidateTurnedBelow, *this);
    projection_ = std::move(p);
}

// The size is measured in the parent's space, strokes included, so turning an object changes it.
// Without a parent, the local box is mapped through the object's own matrix.
double DisplayObject::width() const {
    if (parent_) return getBounds(parent_).width;
    return displaymath::mapRect(Homography::fromMatrix(localToParent()), getBounds(this)).width;
}

double DisplayObject::height() const {
    if (parent_) return getBounds(parent_).height;
    return displaymath::mapRect(Homography::fromMatrix(localToParent()), getBounds(this)).height;
}

namespace {

// The scale along one axis that gives the wanted size: turned objects scale
// their current size; others scale the local size, keeping a mirroring.
double scaleForSize(double wanted, double current, double local, double scale, double rotation) {
    // A turned object of current size 50 and scale 1 that should become 100 gets scale 2. In the
    // other branch, local size 40, scale -1 and wanted 80 give -2.
    if (current > 0 && scale != 0 && rotation != 0) return scale * wanted / current;
    return (scale < 0 ? -1 : 1) * wanted / local;
}

}  // namespace

void DisplayObject::setWidth(double w) {
    Rectangle local = getBounds(this);
    // Without a local width no scale can produce the wanted size, and the division would be by
    // zero. Written as a negation, the test catches NaN too.
    if (!(local.width > 0)) return;
    setScaleX(scaleForSize(w, width(), local.width, scaleX_, rotation_));
}

void DisplayObject::setHeight(double h) {
    Rectangle local = getBounds(this);
    if (!(local.height > 0)) return;
    setScaleY(scaleForSize(h, height(), local.height, scaleY_, rotation_));
}

// --- appearance

void DisplayObject::setAlpha(double a) {
    // NaN never equals itself, so storing it would make each later call look like a change. Other
    // values are kept without clamping.
    if (std::isnan(a)) a = 0;
    if (alpha_ == a) return;
    invalidate();
    alpha_ = a;
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    invalidate();
    visible_ = v;
    // A turned object hidden (the face a card turns away) lets its flat
    // picture go, so that its pixels serve the next one drawn (the other face).
    if (!v) flatPicture_.reset();
}

ColorTransform DisplayObject::colorTransform() const {
    ColorTransform ct = colorTransform_;
    // The alpha multiplier is held in alpha_ alone and put in on reading; setColorTransform keeps
    // the stored one at 1 so that there is a single source for it.
    ct.alphaMultiplier = alpha_;
    return ct;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (colorTransform() == ct) return;
    invalidate();
    colorTransform_ = ct;
    colorTransform_.alphaMultiplier = 1;
    alpha_ = ct.alphaMultiplier;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform();
    for (const DisplayObject* p = parent_; p; p = p->parent_) ct.concat(p->colorTransform());
    return ct;
}

void DisplayObject::setBlendMode(BlendMode m) {
    if (blendMode_ == m) return;
    invalidate();
    blendMode_ = m;
}

FilterList DisplayObject::filters() const {
    FilterList out;
    for (auto& f : filters_)
        if (f) out.push_back(f->clone());
    return out;
}

void DisplayObject::setFilters(const FilterList& filters) {
    // The lists are not compared, so even setting equal filters causes damage.
    invalidate();
    filters_.clear();
    for (auto& f : filters)
        if (f) filters_.push_back(f->clone());
}

void DisplayObject::setScrollRect(std::optional<Rectangle> r) {
    if (scrollRect_ == r) return;
    invalidate();
    scrollRect_ = r;
}

// Keeps the link the same from both ends: a mask has at most one owner, and mask_ and maskOwner_
// change together. Null just removes the mask.
void DisplayObject::setMask(DisplayObjectPtr mask) {
    if (mask.get() == this) throw std::invalid_argument("A display object cannot mask itself.");
    if (mask_ == mask) return;
    invalidate();
    if (mask_) {
        // Must come before maskOwner_ is cleared, since invalidate() follows that pointer to the
        // masked object.
        mask_->invalidate();
        mask_->maskOwner_ = nullptr;
    }
    if (mask) {
        if (mask->maskOwner_ && mask->maskOwner_ != this) {
            DisplayObject* previous = mask->maskOwner_;
            previous->invalidate();
            // Taking a mask over leaves its previous owner unmasked. The parameter still holds a
            // reference, so the mask survives this reset.
            previous->mask_.reset();
        }
        mask->invalidate();
        mask->maskOwner_ = this;
    }
    mask_ = std::move(mask);
}

void DisplayObject::setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

// --- damage

void DisplayObject::invalidate() {
    // A change inside a mask changes what the masked object shows; any change
    // can change the bounds of this subtree and of every one it is part of.
    for (DisplayObject* p = this; p; p = p->parent_) {
        // The loop also runs off stage, because cached bounds and noted child boxes must be
        // dropped there as well.
        p->boundsCached_ = false;
        if (p->parent_) p->parent_->childBoxes_.noteChanged(p);
        // The masked object may sit in another branch, so it starts a climb of its own through its
        // parents.
        if (p->maskOwner_) p->maskOwner_->invalidate();
        if (p == this) continue;
        // Counts changes below an object only; the object that changed is skipped just above.
        ++p->descendantChanges_;
        // The places recorded below a 3-D object are those of the last time
        // its flat picture was drawn, not where the picture shows now.
        if (stage_ && p->is3D()) stage_->addDamage(p->lastDeviceBounds_);
    }
    if (!stage_) return;
    if (stage_ == this) {
        stage_->invalidateAll();
        return;
    }
    // These are the bounds recorded at the last drawing, so the old place is damaged whether the
    // new value is stored before or after.
    stage_->addDamageAround(lastDeviceBounds_, lastDeviceHollow_);
    // The flag keeps an object from being queued again for each further change while it is
    // waiting.
    if (!dirtyQueued_) {
        dirtyQueued_ = true;
        stage_->queueDirty(this);
    }
}

void DisplayObject::invalidateContent() { invalidate(); }

void DisplayObject::setParentInternal(DisplayObjectContainer* parent) { parent_ = parent; }

void DisplayObject::setStageInternal(Stage* stage) {
    // The old stage is told before the recorded bounds are wiped and while stage_ still points to
    // it.
    if (stage_ && stage_ != stage && stage_ != this) stage_->objectLeftStage(this);
    stage_ = stage;
    // Where the children were drawn is forgotten below: so is their list of places.
    if (isContainer()) static_cast<DisplayObjectContainer*>(this)->childBoxes_.forget();
    lastDeviceBounds_ = Rectangle();
    lastDeviceHollow_ = Rectangle();
    // A flag left over from the old stage would stop the object from being queued on the new one.
    dirtyQueued_ = false;
}

// --- geometry

namespace {

using displaymath::accumulate;
using displaymath::hasExtent;

// Own content and children, mapped by `h` (local to the wanted space).
void collectBounds(const DisplayObject& o, const Homography& h, bool strokes, Rectangle& out, bool& has) {
    // A scroll rectangle is a window: its own size counts, whatever the content and children
    // behind it measure.
    if (auto& sr = o.scrollRect()) {
        accumulate(out, has, displaymath::mapRect(h, *sr));
        return;
    }
    Rectangle own = o.contentBounds(strokes);
    if (hasExtent(own)) accumulate(out, has, displaymath::mapRect(h, own));
    if (!o.isContainer()) return;
    auto& c = static_cast<const DisplayObjectContainer&>(o);
    // Neither visibility nor masks are looked at, so a hidden child still enlarges the bounds.
    for (auto& child : c.children()) {
        Homography ch;
        if (child->is3D()) {
            // A 3-D child may need a perspective mapping, which relative() works out; a flat one
            // needs just its scroll shift and matrix.
            ch = displaymath::relative(*child, &o).then(h);
        } else {
            Matrix m = child->matrix();
            Matrix l;
            if (auto& sr = child->scrollRect()) l.translate(-sr->x, -sr->y);
            l.concat(m);
            ch = Homography::fromMatrix(l).then(h);
        }
        collectBounds(*child, ch, strokes, out, has);
    }
}

Rectangle boundsIn(const DisplayObject& o, const DisplayObject* target, bool strokes) {
    // A null target means the object's own space here, whereas relative() would take null for the
    // top space.
    Homography h = displaymath::relative(o, target ? target : &o);
    Rectangle out;
    bool has = false;
    collectBounds(o, h, strokes, out, has);
    return has ? out : Rectangle();
}

}  // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsIn(*this, targetSpace, true);
}

Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const {
    return boundsIn(*this, targetSpace, false);
}

Point DisplayObject::localToGlobal(const Point& p) const { return displaymath::toTop(*this).apply(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    Homography inv;
    // Where the transform cannot be inverted, for instance at scale 0, a default Point is
    // returned.
    if (!displaymath::toTop(*this).invert(inv)) return {};
    return inv.apply(p);
}

namespace {

bool hitShape(const DisplayObject& o, const Point& local, const Point& global);

bool insideMask(const DisplayObject& o, const Point& global) {
    const DisplayObject* m = o.mask().get();
    if (!m) return true;
    // The mask is tested from the global point because it can hang elsewhere in the display list,
    // with a different chain of parents.
    return hitShape(*m, m->globalToLocal(global), global);
}

bool hitShape(const DisplayObject& o, const Point& local, const Point& global) {
    // The scroll window and the mask limit the children too, so a miss here ends the search of the
    // whole subtree.
    if (auto& sr = o.scrollRect())
        if (!sr->contains(local.x, local.y)) return false;
    if (!insideMask(o, global)) return false;
    if (o.hitTestContent(local)) return true;
    if (!o.isContainer()) return false;
    auto& c = static_cast<const DisplayObjectContainer&>(o);
    for (auto it = c.children().rbegin(); it != c.children().rend(); ++it) {
        const DisplayObject& child = **it;
        if (child.maskedObject()) continue;  // masks are not drawn
        Point cl;
        if (child.is3D()) {
            cl = child.globalToLocal(global);
        } else {
            Matrix inv = child.matrix();
            Matrix l;
            if (auto& sr = child.scrollRect()) l.translate(-sr->x, -sr->y);
            l.concat(inv);
            // Here l maps the child's space to this one, so its inverse brings the point down: for
            // an unscaled child at x = 100, a point at 130 becomes 30.
            cl = l.inverted().transformPoint(local);
        }
        if (hitShape(child, cl, global)) return true;
    }
    return false;
}

}  // namespace

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    Point g(stageX, stageY);
    // Without shapeFlag the bounding box in the top space decides, so empty corners count as hits
    // and masks are ignored.
    if (!shapeFlag) return getBounds(displaymath::top(*this)).containsPoint(g);
    return hitShape(*this, globalToLocal(g), g);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    const DisplayObject* t = displaymath::top(*this);
    // Compares bounding boxes, each in the space of its own topmost ancestor, so the answer is
    // meaningful when both objects share one.
    return getBounds(t).intersects(other.getBounds(displaymath::top(other)));
}

double DisplayObject::mouseX() const {
    if (!stage_) return 0;
    return globalToLocal(stage_->pointerPosition()).x;
}

double DisplayObject::mouseY() const {
    if (!stage_) return 0;
    return globalToLocal(stage_->pointerPosition()).y;
}

size_t DisplayObject::memorySize() const { return sizeof(DisplayObject) + filters_.size() * 64; }

// --- content defaults

void DisplayObject::drawContent(cairo_t*, const RenderContext&) const {}

// The empty default adds nothing to the bounds and, through hitTestContent, is never hit.
Rectangle DisplayObject::contentBounds(bool) const { return {}; }

bool DisplayObject::hitTestContent(const Point& local) const {
    Rectangle b = contentBounds(true);
    return !b.isEmpty() && b.containsPoint(local);
}

// --- numeric properties

namespace {
enum class Prop { None, X, Y, Z, Width, Height, ScaleX, ScaleY, ScaleZ, Rotation, RotationX, RotationY, Alpha, Visible };

// The single table of names behind the three methods below, so they accept the same ones. Matching
// is case-sensitive, and "rotationZ" is an alias of "rotation".
Prop propOf(const std::string& n) {
    if (n == "x") return Prop::X;
    if (n == "y") return Prop::Y;
    if (n == "z") return Prop::Z;
    if (n == "width") return Prop::Width;
    if (n == "height") return Prop::Height;
    if (n == "scaleX") return Prop::ScaleX;
    if (n == "scaleY") return Prop::ScaleY;
    if (n == "scaleZ") return Prop::ScaleZ;
    if (n == "rotation" || n == "rotationZ") return Prop::Rotation;
    if (n == "rotationX") return Prop::RotationX;
    if (n == "rotationY") return Prop::RotationY;
    if (n == "alpha") return Prop::Alpha;
    if (n == "visible") return Prop::Visible;
    return Prop::None;
}
}  // namespace

bool DisplayObject::hasNumericProperty(const std::string& name) const { return propOf(name) != Prop::None; }

double DisplayObject::getNumericProperty(const std::string& name) const {
    switch (propOf(name)) {
        case Prop::X: return x();
        case Prop::Y: return y();
        case Prop::Z: return z();
        case Prop::Width: return width();
        case Prop::Height: return height();
        case Prop::ScaleX: return scaleX();
        case Prop::ScaleY: return scaleY();
        case Prop::ScaleZ: return scaleZ();
        case Prop::Rotation: return rotation();
        case Prop::RotationX: return rotationX();
        case Prop::RotationY: return rotationY();
        case Prop::Alpha: return alpha();
        case Prop::Visible: return visible() ? 1 : 0;
        case Prop::None: break;
    }
    throw std::invalid_argument("No numeric property \"" + name + "\" on a display object.");
}

void DisplayObject::setNumericProperty(const std::string& name, double value) {
    switch (propOf(name)) {
        // Values go through the ordinary setters, so the damage, normalising and NaN handling
        // found there apply here too.
        case Prop::X: return setX(value);
        case Prop::Y: return setY(value);
        case Prop::Z: return setZ(value);
        case Prop::Width: return setWidth(value);
        case Prop::Height: return setHeight(value);
        case Prop::ScaleX: return setScaleX(value);
        case Prop::ScaleY: return setScaleY(value);
        case Prop::ScaleZ: return setScaleZ(value);
        case Prop::Rotation: return setRotation(value);
        case Prop::RotationX: return setRotationX(value);
        case Prop::RotationY: return setRotationY(value);
        case Prop::Alpha: return setAlpha(value);
        // Only exactly 0 hides the object: a value running from 1 down to 0 leaves it visible at
        // 0.01.
        case Prop::Visible: return setVisible(value != 0);
        case Prop::None: break;
    }
    throw std::invalid_argument("No numeric property \"" + name + "\" on a display object.");
}

}  // namespace platform
