#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <string_view>
#include <vector>

#include "common/collections/List.h"
#include "platform/core/Value.h"

namespace common::util::collections {

// Searching lists by the value of a named property.
//
// The dynamic forms take an array Value, a vector of Values or a
// List<Value> (read in place) and read each item's property by name; a
// missing list counts as empty. The typed forms take a vector or List of
// any items and a projection (a member pointer or a callable) in place of
// the property name.
class ListUtil {
public:
    ListUtil() = delete;

    // The items of a dynamic list, read in place.
    class Items {
    public:
        Items() = default;
        Items(const platform::Value& array)  // NOLINT: implicit on purpose
            : span_(array.isArray() ? std::span<const platform::Value>(array.asArray())
                                    : std::span<const platform::Value>()) {}
        Items(const std::vector<platform::Value>& v) : span_(v) {}  // NOLINT
        Items(const common::collections::List<platform::Value>& list)  // NOLINT
            : span_(common::collections::List<platform::Value>::extractSource(list)) {}
        std::span<const platform::Value> span() const { return span_; }

    private:
        std::span<const platform::Value> span_;
    };

    // Null for null/undefined; an array itself; else a new array of the value.
    static platform::Value anythingToArray(const platform::Value& value);
    static platform::Value vectorToArray(const std::vector<platform::Value>& vector);

    // Items whose property loosely equals the value, in list order.
    static platform::Value collectFrom(Items list, std::string_view propertyName, const platform::Value& propertyValue);
    // Distinct values of the property (strict equality), in order of appearance.
    static platform::Value collectUniqueValuesFrom(Items list, std::string_view propertyName);
    // Without a property name: the first index of the value itself (strict).
    // Else the highest index whose property loosely equals the value. -1 if none.
    static int64_t indexIn(Items list, std::string_view propertyName, const platform::Value& propertyValue);
    static bool existsIn(Items list, std::string_view propertyName, const platform::Value& propertyValue) {
        return indexIn(list, propertyName, propertyValue) >= 0;
    }
    // The item at indexIn (the last match), or undefined.
    static platform::Value findIn(Items list, std::string_view propertyName, const platform::Value& propertyValue);
    // Binary search of a list sorted ascending by an integer property.
    static int64_t binaryIndexIn(Items list, std::string_view propertyName, int32_t propertyValue,
                                 int64_t startIndex = 0, int64_t endIndex = -1);
    static platform::Value binaryFindIn(Items list, std::string_view propertyName, int32_t propertyValue,
                                        int64_t startIndex = 0, int64_t endIndex = -1);
    // True for null/undefined and values without a length; else length == 0.
    static bool isEmpty(const platform::Value& list = platform::Value());
    // Removes the item at indexIn (the last match) from the array and returns
    // it; undefined when nothing matches.
    static platform::Value removeFromArray(const platform::Value& array, std::string_view propertyName,
                                           const platform::Value& propertyValue);

    // --- typed lists ---------------------------------------------------------

    // A projection is anything but a property name.
    template <class P>
    static constexpr bool Projection = !std::is_convertible_v<P, std::string_view>;

    template <class T>
    static const std::vector<T>& itemsOf(const std::vector<T>& v) {
        return v;
    }
    template <class T>
    static const std::vector<T>& itemsOf(const common::collections::List<T>& list) {
        return common::collections::List<T>::extractSource(list);
    }

    // The highest index whose projected value equals `value`, or -1.
    template <class L, class Proj, class V>
        requires Projection<Proj>
    static int64_t indexIn(const L& list, Proj proj, const V& value) {
        const auto& items = itemsOf(list);
        for (size_t i = items.size(); i-- > 0;)
            if (std::invoke(proj, items[i]) == value) return static_cast<int64_t>(i);
        return -1;
    }
    // A pointer to the last match, or nullptr.
    template <class L, class Proj, class V>
        requires Projection<Proj>
    static auto findIn(const L& list, Proj proj, const V& value) -> decltype(&itemsOf(list)[0]) {
        int64_t i = indexIn(list, proj, value);
        return i < 0 ? nullptr : &itemsOf(list)[static_cast<size_t>(i)];
    }
    // Binary search by an integer key (ascending).
    template <class L, class Proj>
        requires Projection<Proj>
    static int64_t binaryIndexIn(const L& list, Proj proj, int32_t value, int64_t startIndex = 0,
                                 int64_t endIndex = -1) {
        const auto& items = itemsOf(list);
        if (endIndex < 0) endIndex = static_cast<int64_t>(items.size()) - 1;
        while (startIndex <= endIndex) {
            int64_t middle = startIndex + ((endIndex - startIndex) >> 1);
            if (middle < 0 || middle >= static_cast<int64_t>(items.size())) return -1;
            auto key = static_cast<int32_t>(std::invoke(proj, items[static_cast<size_t>(middle)]));
            if (key == value) return middle;
            if (key > value) endIndex = middle - 1;
            else startIndex = middle + 1;
        }
        return -1;
    }
    template <class L, class Proj>
        requires Projection<Proj>
    static auto binaryFindIn(const L& list, Proj proj, int32_t value, int64_t startIndex = 0, int64_t endIndex = -1)
        -> decltype(&itemsOf(list)[0]) {
        int64_t i = binaryIndexIn(list, proj, value, startIndex, endIndex);
        return i < 0 ? nullptr : &itemsOf(list)[static_cast<size_t>(i)];
    }
};

}  // namespace common::util::collections
