/*
 * Keeps an ordered list of children in step with each child's parent and stage pointers. Additions
 * end in attach() and removals in detachAt(), after the public methods have checked their
 * arguments. Both dispatch events partway through, and a listener may change the tree again, so
 * each checks where the child is before going on. Reordering only moves list entries and asks for
 * a redraw, without events.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.h"

namespace platform {

namespace {

// Lists an object before its descendants, so events sent in this order reach parents first. The
// shared pointers keep the objects alive while listeners rearrange the tree.
void collectSubtree(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o);
    if (!o->isContainer()) return;
    for (auto& c : static_cast<DisplayObjectContainer&>(*o).children()) collectSubtree(c, out);
}

std::out_of_range badIndex() {
    return std::out_of_range("The supplied index is out of bounds.");
}

}  // namespace

// Children held elsewhere outlive the container, so their plain parent pointer must be cleared
// here. Unlike detachAt(), this dispatches no events itself.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) {
        c->setParentInternal(nullptr);
        if (c->stage_ && c->stage_ != this) {
            // The stage is going away with us, or we were on it: leave quietly.
            std::vector<DisplayObjectPtr> sub;
            collectSubtree(c, sub);
            for (auto& s : sub) s->setStageInternal(nullptr);
        }
    }
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    // A child already here only moves to the end: among three children that is index 2, while a
    // newcomer goes in at 3.
    int index = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), index);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) throw std::invalid_argument("Parameter child must be non-null.");
    if (child.get() == this) throw std::invalid_argument("An object cannot be added as a child of itself.");
    // Such a child would close a cycle, and walks up the parents or down the children would never
    // end.
    if (child->isContainer() &&
        static_cast<DisplayObjectContainer&>(*child).contains(this))
        throw std::invalid_argument(
            "An object cannot be added as a child to one of it's children (or children's children, etc.).");
    if (child->parent_ == this) {
        if (index < 0 || index >= numChildren()) throw badIndex();
        setChildIndex(child.get(), index);
        return child;
    }
    // Checked before the child leaves its old parent, so a bad index changes neither container.
    if (index < 0 || index > numChildren()) throw badIndex();
    if (child->parent_) child->parent_->removeChild(child.get());
    // Listeners told of the removal may have taken children out of this container since the check.
    if (index > numChildren()) index = numChildren();
    attach(child, index);
    return child;
}

void DisplayObjectContainer::attach(const DisplayObjectPtr& child, int index) {
    children_.insert(children_.begin() + index, child);
    child->setParentInternal(this);
    Stage* st = stage_;
    child->dispatchEvent(std::make_shared<Event>(Event::ADDED, true));
    // An "added" listener may already have moved the child elsewhere.
    if (st && child->parent_ == this) {
        std::vector<DisplayObjectPtr> sub;
        collectSubtree(child, sub);
        // The whole subtree gets its stage pointer before the first "addedToStage", so no listener
        // sees it half joined. Objects that an earlier listener took off the stage are skipped
        // below.
        for (auto& s : sub) s->setStageInternal(st);
        child->invalidate();
        for (auto& s : sub)
            if (s->stage_ == st) s->dispatchEvent(std::make_shared<Event>(Event::ADDED_TO_STAGE));
    } else {
        child->invalidate();
    }
}

void DisplayObjectContainer::detachAt(int index) {
    DisplayObjectPtr child = children_[index];
    // Dispatched while the child is still linked, because bubbling needs its parent.
    child->dispatchEvent(std::make_shared<Event>(Event::REMOVED, true));
    if (child->stage_ && child->stage_ != child.get()) {
        std::vector<DisplayObjectPtr> sub;
        collectSubtree(child, sub);
        for (auto& s : sub)
            if (s->stage_) s->dispatchEvent(std::make_shared<Event>(Event::REMOVED_FROM_STAGE));
    }
    // Listeners may have moved the child already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Must come before the links are cut, since invalidate() also works up the tree.
    child->invalidate();
    children_.erase(it);
    child->setParentInternal(nullptr);
    std::vector<DisplayObjectPtr> sub;
    collectSubtree(child, sub);
    for (auto& s : sub) s->setStageInternal(nullptr);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    return removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw badIndex();
    DisplayObjectPtr child = children_[index];
    detachAt(index);
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    if (begin < 0 || (begin > end && numChildren() > 0)) throw badIndex();
    // Going backwards keeps the lower indices valid: of five children, (1, 3) removes 3, 2 and 1.
    // The test inside covers listeners that remove more. An empty container gives end = -1 and no
    // pass.
    for (int i = end; i >= begin; --i)
        if (i < numChildren()) removeChildAt(i);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw badIndex();
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    throw std::invalid_argument("The supplied DisplayObject must be a child of the caller.");
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw badIndex();
    if (from == index) return;
    DisplayObjectPtr c = children_[from];
    children_.erase(children_.begin() + from);
    // The index counts after the erase: moving A to 2 in A B C D gives B C A D.
    children_.insert(children_.begin() + index, c);
    c->invalidate();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || a >= numChildren() || b < 0 || b >= numChildren()) throw badIndex();
    if (a == b) return;
    std::swap(children_[a], children_[b]);
    children_[a]->invalidate();
    children_[b]->invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->parent())
        if (p == this) return true;
    return false;
}

size_t DisplayObjectContainer::memorySize() const {
    return DisplayObject::memorySize() + children_.capacity() * sizeof(DisplayObjectPtr);
}

}  // namespace platform
