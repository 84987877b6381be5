#pragma once

namespace review_test {

// The pinned screen facts under which review pictures are made: the screen's
// diagonal in inches and the UI module's reference sizes (ScopedScreen).
struct Device {
    const char* name;
    double inches;
    double small;
    double large;
};
inline constexpr Device PHONE{"phone", 4.5, 4, 5};
inline constexpr Device TABLET{"tablet", 10, 6.7, 15};

}  // namespace review_test
