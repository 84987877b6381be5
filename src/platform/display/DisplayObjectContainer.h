#pragma once

#include <memory>
#include <vector>

#include "platform/display/ChildBoxes.h"
#include "platform/display/InteractiveObject.h"

namespace platform {

// A display object with children. Child order is drawing order: index 0 is at
// the bottom. Adding a child that has a parent first removes it there.
//
// Misuse throws: adding null, the container itself or one of its ancestors,
// or an index out of range; removing or indexing an object that is not a
// child.
class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Typed forms, so `auto s = c.addChild(std::make_shared<Sprite>())` keeps
    // its type.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChild(DisplayObjectPtr(child));
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        addChildAt(DisplayObjectPtr(child), index);
        return child;
    }

    // Returns the removed child (keeping it alive for the caller).
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children from `begin` to `end` inclusive (-1: the last).
    void removeChildren(int begin = 0, int end = -1);

    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const DisplayObjectPtr& child, int index) { setChildIndex(child.get(), index); }
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);

    // True for the container itself and every descendant.
    bool contains(const DisplayObject* object) const;
    bool contains(const DisplayObjectPtr& object) const { return contains(object.get()); }

    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // With mouseChildren false, pointer input that would reach a child goes
    // to this container instead (or nowhere when it is not mouse-enabled).
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    bool isContainer() const override { return true; }
    size_t memorySize() const override;

private:
    friend class Stage;
    friend class DisplayObject;
    friend class Renderer;
    void attach(const DisplayObjectPtr& child, int index);
    void detachAt(int index);

    std::vector<DisplayObjectPtr> children_;
    // The renderer's places of the children at its last frame.
    mutable ChildBoxes childBoxes_;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
};

}  // namespace platform
