#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// Where each child of one container landed on the device at the renderer's
// last frame, so that a damaged frame passes over the children outside the
// damage without reading them (a child's own fields are spread over several
// cache lines; this list is contiguous).
//
// Usage, once per drawing of the container's children:
//   boxes.begin(containerToDevice, stageOffset, children.size());
//   for each child i: if (auto* b = boxes.box(i, child)) use *b, else work
//   it out and boxes.store(i, child, bounds, stable);
//   boxes.end();
//
// Rules the renderer relies on:
// - A box is given back only while the container is drawn under the same
//   transform and stage offset as when it was stored, the child is still the
//   one at that index, and no change of the child was noted since.
// - Every change of a child's drawing, transform, visibility or place in the
//   list is noted (DisplayObject::invalidate does it). Changes noted during a
//   pass count for the next one.
// - Noted children are compared by address only, never read: one may be gone.
// - A container that leaves or joins a stage forgets its boxes (its children
//   forget where they were drawn).
// - Past kMaxNoted changes between two passes everything is worked out anew.
class ChildBoxes {
public:
    static constexpr size_t kMaxNoted = 16;

    void noteChanged(const DisplayObject* child);
    void forget();

    void begin(const std::array<double, 9>& key, const Point& offset, size_t count);
    // Asked for every child of every frame: inline.
    const Rectangle* box(size_t index, const DisplayObject* child) const {
        if (!valid_ || index >= boxes_.size()) return nullptr;
        const Box& b = boxes_[index];
        if (b.child != child || !b.stable) return nullptr;
        return &b.bounds;
    }
    // `stable` false: the child's place depends on more than the container's
    // transform (3-D children); its box is never given back.
    void store(size_t index, const DisplayObject* child, const Rectangle& bounds, bool stable);
    void end();

private:
    struct Box {
        const DisplayObject* child = nullptr;
        Rectangle bounds;
        bool stable = false;
    };
    std::vector<Box> boxes_;
    std::vector<const DisplayObject*> noted_;  // since the last pass began
    bool overflow_ = false;
    bool passOpen_ = false;
    bool valid_ = false;
    std::array<double, 9> key_{};
    Point offset_;
};

}  // namespace platform
