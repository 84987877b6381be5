#pragma once

#include <memory>
#include <string>

namespace ui::geom {

// Four integer sides, for margins, padding and borders. Constructed in the
// order top, bottom, left, right. Records shared between layouts and styles
// are held as BoundsPtr (immutable); replace a record instead of changing it.
struct Bounds {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    Bounds() = default;
    Bounds(int t, int b = 0, int l = 0, int r = 0) : top(t), bottom(b), left(l), right(r) {}

    bool equals(const Bounds& other) const {
        return this == &other ||
               (top == other.top && bottom == other.bottom && left == other.left && right == other.right);
    }
    bool operator==(const Bounds& other) const { return equals(other); }

    std::string toString() const {
        return "Bounds(" + std::to_string(top) + "," + std::to_string(bottom) + "," + std::to_string(left) +
               "," + std::to_string(right) + ")";
    }
};

using BoundsPtr = std::shared_ptr<const Bounds>;

inline BoundsPtr makeBounds(int top = 0, int bottom = 0, int left = 0, int right = 0) {
    return std::make_shared<const Bounds>(top, bottom, left, right);
}

// Value equality of two records (a null record equals nothing but null).
inline bool sameBounds(const BoundsPtr& a, const BoundsPtr& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return a->equals(*b);
}

}  // namespace ui::geom
