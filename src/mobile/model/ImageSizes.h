#pragma once

#include <cstdint>

namespace mobile::model {

// The box sizes of online album pictures in pixels: 160, 400 and 600 until
// the retailer's settings give their own (only values above 0 replace them).
class OnlineSizes {
public:
    OnlineSizes() = delete;
    static inline int32_t small = 160;
    static inline int32_t medium = 400;
    static inline int32_t large = 600;
    static void setSizes(int32_t s, int32_t m, int32_t l) {
        small = s > 0 ? s : 160;
        medium = m > 0 ? m : 400;
        large = l > 0 ? l : 600;
    }
};

// The device's thumbnail (small) and design (large) sizes in pixels, set at
// start-up from the screen.
class DeviceSizes {
public:
    DeviceSizes() = delete;
    static inline int32_t small = 200;
    static inline int32_t large = 1024;
};

}  // namespace mobile::model
