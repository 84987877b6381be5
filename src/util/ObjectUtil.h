#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace util {

// Cloning, copying, listing and comparing plain key-value objects.
class ObjectUtil {
public:
    ObjectUtil() = delete;

    // Null for a value that counts as false; else a new plain object with every
    // key of the target, nested plain objects cloned in turn and everything
    // else (arrays and typed objects included) shared with the source.
    static platform::Value clone(const platform::Value& target);
    // Writes every key of `source` into the object `destination` (shallow) and
    // returns it; null when either is missing or `destination` is no object.
    static platform::Value copy(const platform::Value& destination, const platform::Value& source);
    // The keys of an object (indexes of an array); none for null or undefined.
    static std::optional<std::vector<std::string>> getProperties(const platform::Value& target);
    // Loosely equal values; arrays element by element; a plain object `a`
    // whose every key `b` has with a value comparing equal (one-sided).
    static bool compare(const platform::Value& a, const platform::Value& b);
};

}  // namespace util
