/*
 * Holds a fixed width and height and compares them with those of another size. The reference and
 * optional overloads forward to the pointer versions, where null stands for having no other size.
 */
#pragma once

#include <cstdint>
#include <optional>

namespace common::geometry {

// An immutable width and height in pixels.
class Dimensions {
public:
    constexpr Dimensions(int32_t width, int32_t height) : width_(width), height_(height) {}

    constexpr int32_t width() const { return width_; }
    constexpr int32_t height() const { return height_; }

    // True when there is no other; strictly: both sides greater, otherwise
    // both greater or equal.
    constexpr bool isBigger(const Dimensions* other, bool strictCheck = true) const {
        if (!other) return true;
        // Both sides must pass, so two sizes can each fail to be bigger than the other, as 200x50
        // and 100x100 do.
        if (strictCheck) return width_ > other->width_ && height_ > other->height_;
        // Identical sizes pass here but fail the strict check.
        return width_ >= other->width_ && height_ >= other->height_;
    }
    constexpr bool isBigger(const Dimensions& other, bool strictCheck = true) const {
        return isBigger(&other, strictCheck);
    }
    constexpr bool isBigger(const std::optional<Dimensions>& other, bool strictCheck = true) const {
        return isBigger(other ? &*other : nullptr, strictCheck);
    }

    // Null equals nothing, although isBigger answers true for it.
    constexpr bool equals(const Dimensions* other) const {
        return other && width_ == other->width_ && height_ == other->height_;
    }
    constexpr bool equals(const Dimensions& other) const { return equals(&other); }
    constexpr bool operator==(const Dimensions& other) const { return equals(other); }

private:
    int32_t width_;
    int32_t height_;
};

}  // namespace common::geometry
