#include "platform/display/ChildBoxes.h"

#include <algorithm>

namespace platform {

void ChildBoxes::noteChanged(const DisplayObject* child) {
    if (overflow_ || std::find(noted_.begin(), noted_.end(), child) != noted_.end()) return;
    if (noted_.size() == kMaxNoted) {
        overflow_ = true;
        noted_.clear();
        return;
    }
    noted_.push_back(child);
}

void ChildBoxes::forget() {
    valid_ = false;
    boxes_.clear();
}

void ChildBoxes::begin(const std::array<double, 9>& key, const Point& offset, size_t count) {
    // A pass that never ended (an exception while drawing) lost track of what
    // it was told: start over.
    bool same = valid_ && !overflow_ && !passOpen_ && key == key_ && offset == offset_;
    if (!same) forget();
    // A noted child's box is dropped here once, rather than looked up for
    // every child; changes noted from now on count for the next pass.
    for (const DisplayObject* changed : noted_)
        for (Box& b : boxes_)
            if (b.child == changed) b.child = nullptr;
    noted_.clear();
    overflow_ = false;
    key_ = key;
    offset_ = offset;
    boxes_.resize(count);
    passOpen_ = true;
}

void ChildBoxes::store(size_t index, const DisplayObject* child, const Rectangle& bounds, bool stable) {
    if (index >= boxes_.size()) boxes_.resize(index + 1);
    boxes_[index] = {child, bounds, stable};
}

void ChildBoxes::end() {
    passOpen_ = false;
    valid_ = true;
}

}  // namespace platform
