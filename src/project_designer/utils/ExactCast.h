#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace project_designer::utils {

// The object as a T when it is exactly a T (T is final, so nothing else can
// be one), or null. The design elements sit behind virtual interface bases,
// where a dynamic cast walks the whole class graph on every call; reading
// and writing a page asks this of each element, so the type is compared
// instead and the object found from its vtable.
template <class T, class From>
const T* exactCast(const From* from) {
    static_assert(std::is_final_v<T>, "exactCast needs a final class");
    if (!from || typeid(*from) != typeid(T)) return nullptr;
    return static_cast<const T*>(dynamic_cast<const void*>(from));
}

// The same for a shared pointer: the result shares from's ownership.
template <class T, class From>
std::shared_ptr<T> exactPointerCast(const std::shared_ptr<From>& from) {
    const T* object = exactCast<T>(from.get());
    if (!object) return nullptr;
    return std::shared_ptr<T>(from, const_cast<T*>(object));
}

}  // namespace project_designer::utils
