#pragma once

namespace ui {

// An access token: a parameter of this type can only be passed by T (which
// alone can make one), so an entry point taking Badge<T> is callable from T
// alone, without making T a friend of the whole class. T may hand a badge to
// the classes it trusts.
template <class T>
class Badge {
    friend T;
    Badge() = default;

public:
    Badge(const Badge&) = default;
};

}  // namespace ui
