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
    inPass_.swap(noted_);
    noted_.clear();
    overflow_ = false;
    key_ = key;
    offset_ = offset;
    boxes_.resize(count);
    passOpen_ = true;
}

bool ChildBoxes::changedInPass(const DisplayObject* child) const {
    return std::find(inPass_.begin(), inPass_.end(), child) != inPass_.end();
}

void ChildBoxes::store(size_t index, const DisplayObject* child, const Rectangle& bounds, bool stable) {
    if (index >= boxes_.size()) boxes_.resize(index + 1);
    boxes_[index] = {child, bounds, stable};
}

void ChildBoxes::end() {
    inPass_.clear();
    passOpen_ = false;
    valid_ = true;
}

}  // namespace platform
