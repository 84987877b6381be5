#pragma once

#include <cstdint>

namespace mobile::model::transient {

// The box sizes of online photos in pixels: "small" (also the request size
// when an image request names neither width nor height), "medium" and
// "large". Read by all; set only through setSizes from the retailer's
// general settings, where a value of 0 or below keeps its default.
class OnlineSizes {
public:
    OnlineSizes() = delete;
    static constexpr int32_t DEFAULT_SMALL = 160;
    static constexpr int32_t DEFAULT_MEDIUM = 400;
    static constexpr int32_t DEFAULT_LARGE = 600;

    static void setSizes(int32_t s, int32_t m, int32_t l) {
        small_ = s > 0 ? s : DEFAULT_SMALL;
        medium_ = m > 0 ? m : DEFAULT_MEDIUM;
        large_ = l > 0 ? l : DEFAULT_LARGE;
    }

private:
    static inline int32_t small_ = DEFAULT_SMALL;
    static inline int32_t medium_ = DEFAULT_MEDIUM;
    static inline int32_t large_ = DEFAULT_LARGE;

public:
    static inline const int32_t& small = small_;
    static inline const int32_t& medium = medium_;
    static inline const int32_t& large = large_;
};

// The device photo's thumbnail (small) and design (large) sizes in pixels:
// 0 until start-up sets them from the screen (written twice there; the later
// write wins).
class DeviceSizes {
public:
    DeviceSizes() = delete;
    static inline int32_t small = 0;
    static inline int32_t large = 0;
};

}  // namespace mobile::model::transient
