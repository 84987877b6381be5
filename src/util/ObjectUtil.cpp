/*
 * Treats dynamic values as key-value objects, with arrays taking part under their indexes as
 * string keys.
 */
#include "util/ObjectUtil.h"

namespace util {

using platform::Value;

// Recurses into plain objects only, so they must not contain themselves. A top-level array comes
// back as an object: [7, 8] gives {"0": 7, "1": 8}. A true value that is neither object nor array
// gives an empty object.
Value ObjectUtil::clone(const Value& target) {
    if (!target.toBoolean()) return Value::null();
    Value out = Value::object();
    if (target.isObject()) {
        for (const auto& [key, value] : target.asObject()) out.set(key, value.isPlainObject() ? clone(value) : value);
    } else if (target.isArray()) {
        const auto& items = target.asArray();
        for (size_t i = 0; i < items.size(); ++i)
            out.set(std::to_string(i), items[i].isPlainObject() ? clone(items[i]) : items[i]);
    }
    return out;
}

// Keys already in the destination are overwritten and its others stay: {a: 1, b: 2} with source
// {b: 3} becomes {a: 1, b: 3}. A source without keys, such as a number, leaves it unchanged.
Value ObjectUtil::copy(const Value& destination, const Value& source) {
    if (destination.isNullish() || source.isNullish() || !destination.isObject()) return Value::null();
    Value dest = destination;  // the same object (reference semantics)
    if (source.isObject()) {
        for (const auto& [key, value] : source.asObject()) dest.set(key, value);
    } else if (source.isArray()) {
        const auto& items = source.asArray();
        for (size_t i = 0; i < items.size(); ++i) dest.set(std::to_string(i), items[i]);
    }
    return dest;
}

std::optional<std::vector<std::string>> ObjectUtil::getProperties(const Value& target) {
    if (target.isNullish()) return std::nullopt;
    if (target.isObject()) return target.keys();
    // A number or string yields an empty list, which callers can tell from the missing list for
    // null.
    std::vector<std::string> keys;
    if (target.isArray())
        for (size_t i = 0; i < target.size(); ++i) keys.push_back(std::to_string(i));
    return keys;
}

// Loose equality settles scalars first. The object branch walks only the keys of `a`, so the order
// of arguments matters: {x: 1} against {x: 1, y: 2} is true, the reverse false.
bool ObjectUtil::compare(const Value& a, const Value& b) {
    if (Value::looseEquals(a, b)) return true;
    if (a.isNullish() || b.isNullish()) return false;
    if (a.isArray() && b.isArray()) {
        if (a.size() != b.size()) return false;
        for (size_t i = a.size(); i-- > 0;)
            if (!compare(a.at(i), b.at(i))) return false;
        return true;
    }
    if (a.isPlainObject()) {
        for (const auto& [key, value] : a.asObject()) {
            if (!b.isObject() || !b.has(key)) return false;
            if (!compare(value, b.get(key))) return false;
        }
        return true;
    }
    return false;
}

}  // namespace util
