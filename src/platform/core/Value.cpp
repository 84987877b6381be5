/*
 * Implements a dynamic value on top of a variant: construction, checked access, script-style
 * conversions, three kinds of equality, container access and deep copying. Scalars sit in the
 * variant itself, while texts, bytes, arrays and objects sit behind shared pointers, so copying a
 * Value copies a handle. The checked accessors guard the variant and throw on the wrong kind;
 * conversions and comparisons look at the kind first and then go through them. Container identity,
 * the address behind the handle, drives cycle detection in toString, sharing in clone and the
 * equality of containers.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ValueDates.h"

namespace platform {

using valuedates::dateText;

namespace {

// Cuts after the last dot or colon, so "app.model::Item" gives "Item"; an alias without either is
// returned whole.
std::string unqualified(const std::string& alias) {
    auto pos = alias.find_last_of(".:");
    return pos == std::string::npos ? alias : alias.substr(pos + 1);
}

// Numeric comparison of an integer and a real without losing precision.
bool intEqualsReal(std::int64_t i, double d) {
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // The upper bound is 2^63, one more than the largest int64, so it is excluded while -2^63 is
    // allowed. Casting a double outside this range is undefined behaviour, so the test must come
    // before the cast.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    return static_cast<std::int64_t>(d) == i;
}

// Two integers are compared as integers, and a mixed pair through intEqualsReal. Converting the
// integer to double instead would make 9007199254740993 equal to 9007199254740992.0.
bool numbersEqual(const Value& a, const Value& b) {
    if (a.isInteger() && b.isInteger()) return a.asInteger() == b.asInteger();
    if (a.isInteger()) return intEqualsReal(a.asInteger(), b.asDouble());
    if (b.isInteger()) return intEqualsReal(b.asInteger(), a.asDouble());
    return a.asDouble() == b.asDouble();
}

// The map leads from each original container to its copy, so a container reached twice is copied
// once and both places share the new one.
Value cloneImpl(const Value& v, std::unordered_map<const void*, Value>& done) {
    switch (v.kind()) {
        case Value::Kind::Bytes:
        case Value::Kind::Array:
        case Value::Kind::Object: break;
        // Scalars have no shared mutable state, and texts are immutable, so the handle itself can
        // serve as the copy.
        default: return v;
    }
    auto it = done.find(v.identity());
    if (it != done.end()) return it->second;
    if (v.isBytes()) {
        Value copy = Value::bytes(v.asBytes());
        done.emplace(v.identity(), copy);
        return copy;
    }
    if (v.isArray()) {
        Value copy = Value::array();
        // The still empty copy is registered before its elements are visited. An array that holds
        // itself then finds this entry and points to the copy; registered later, the recursion
        // would not end. The map's handle shares the container, so elements added below show
        // through it.
        done.emplace(v.identity(), copy);
        auto& dst = copy.asArray();
        const auto& src = v.asArray();
        dst.reserve(src.size());
        for (const auto& e : src) dst.push_back(cloneImpl(e, done));
        return copy;
    }
    Value copy = Value::object();
    done.emplace(v.identity(), copy);
    auto& dst = copy.asObject();
    const auto& src = v.asObject();
    // The alias string is const, so original and copy can hold the same one.
    dst.shareClassAlias(src.sharedClassAlias());
    for (const auto& [k, e] : src) dst.set(k, cloneImpl(e, done));
    return copy;
}

}  // namespace

// --- construction -------------------------------------------------------------

Value::Value(const char* s) {
    if (s)
        data_ = std::make_shared<const std::string>(s);
    else
        data_ = Null{};
}
Value::Value(std::string s) : data_(std::make_shared<const std::string>(std::move(s))) {}
Value::Value(std::string_view s) : data_(std::make_shared<const std::string>(s)) {}
Value::Value(Array a) : data_(std::make_shared<Array>(std::move(a))) {}
Value::Value(Object o) : data_(std::make_shared<Object>(std::move(o))) {}

// Goes through an undefined value because the constructor taking a double makes a Number, not a
// Date.
Value Value::date(double msSinceEpoch) {
    Value v;
    v.data_ = Date{msSinceEpoch};
    return v;
}

Value Value::bytes(Bytes b) {
    Value v;
    v.data_ = std::make_shared<Bytes>(std::move(b));
    return v;
}

Value Value::array(std::initializer_list<Value> items) { return Value(Array(items)); }

Value Value::object(std::initializer_list<Entry> entries) { return Value(Object(entries)); }

Value Value::typedObject(std::string classAlias, std::initializer_list<Entry> entries) {
    Object o(entries);
    o.setClassAlias(std::move(classAlias));
    return Value(std::move(o));
}

// --- kind ---------------------------------------------------------------------

bool Value::isPlainObject() const { return isObject() && asObject().classAlias().empty(); }

const char* Value::kindName(Kind k) {
    switch (k) {
        case Kind::Undefined: return "undefined";
        case Kind::Null: return "null";
        case Kind::Boolean: return "boolean";
        case Kind::Integer: return "integer";
        case Kind::Number: return "number";
        case Kind::Text: return "text";
        case Kind::Date: return "date";
        case Kind::Bytes: return "bytes";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "?";
}

const char* Value::kindName() const { return kindName(kind()); }

// Every checked accessor ends up here on a mismatch; asText() on an integer throws "Value is
// integer, not text".
void Value::wrongKind(const char* wanted) const {
    throw std::logic_error(std::string("Value is ") + kindName() + ", not " + wanted);
}

// --- checked access -----------------------------------------------------------

bool Value::asBool() const {
    if (!isBoolean()) wrongKind("boolean");
    return std::get<bool>(data_);
}

std::int64_t Value::asInteger() const {
    if (!isInteger()) wrongKind("integer");
    return std::get<std::int64_t>(data_);
}

double Value::asDouble() const {
    // Integers beyond 2^53 may be rounded here, so code that needs them exact must take
    // asInteger() instead.
    if (isInteger()) return static_cast<double>(std::get<std::int64_t>(data_));
    if (!isReal()) wrongKind("number");
    return std::get<double>(data_);
}

const std::string& Value::asText() const {
    if (!isText()) wrongKind("text");
    return *std::get<Text>(data_);
}

double Value::asDate() const {
    if (!isDate()) wrongKind("date");
    return std::get<Date>(data_).ms;
}

// Const covers the handle, not the container: the reference is writable, and changes show in every
// Value sharing it. It stays valid only while some Value still holds the container.
Value::Bytes& Value::asBytes() const {
    if (!isBytes()) wrongKind("bytes");
    return *std::get<std::shared_ptr<Bytes>>(data_);
}

Value::Array& Value::asArray() const {
    if (!isArray()) wrongKind("array");
    return *std::get<std::shared_ptr<Array>>(data_);
}

Value::Object& Value::asObject() const {
    if (!isObject()) wrongKind("object");
    return *std::get<std::shared_ptr<Object>>(data_);
}

// The address identifies a container only while that container is alive, since a later one may be
// given the same address.
const void* Value::identity() const {
    switch (kind()) {
        case Kind::Bytes: return std::get<std::shared_ptr<Bytes>>(data_).get();
        case Kind::Array: return std::get<std::shared_ptr<Array>>(data_).get();
        case Kind::Object: return std::get<std::shared_ptr<Object>>(data_).get();
        default: return nullptr;
    }
}

// --- conversions --------------------------------------------------------------

bool Value::toBoolean() const {
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null: return false;
        case Kind::Boolean: return asBool();
        case Kind::Integer: return asInteger() != 0;
        case Kind::Number: {
            double d = asDouble();
            // NaN differs from 0, so it needs its own test to count as false.
            return d != 0 && !std::isnan(d);
        }
        // Only emptiness counts, so the texts "0" and "false" are both true.
        case Kind::Text: return !asText().empty();
        default: return true;
    }
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Undefined: return std::numeric_limits<double>::quiet_NaN();
        case Kind::Null: return 0;
        case Kind::Boolean: return asBool() ? 1 : 0;
        case Kind::Integer:
        case Kind::Number: return asDouble();
        case Kind::Text: return readNumber(asText());
        case Kind::Date: return asDate();
        // An array holding just the integer 5 becomes the text "5" and is then read as a number.
        default: return readNumber(toString());
    }
}

std::int32_t Value::toInt() const {
    // Keeps the low 32 bits directly, so 4294967297 gives 1. Going through double would first
    // round large integers and lose those bits.
    if (isInteger()) return static_cast<std::int32_t>(static_cast<std::uint32_t>(asInteger()));
    return toInt32(toNumber());
}

std::uint32_t Value::toUint() const {
    if (isInteger()) return static_cast<std::uint32_t>(asInteger());
    return toUint32(toNumber());
}

std::int64_t Value::toInt64() const {
    if (isInteger()) return asInteger();
    double d = toNumber();
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    // The limits are handled before the cast, which is undefined outside the int64 range. The
    // largest int64 has no exact double, so the upper test uses 2^63.
    if (d <= -9223372036854775808.0) return INT64_MIN;
    if (d >= 9223372036854775808.0) return INT64_MAX;
    return static_cast<std::int64_t>(d);
}

std::string Value::toString() const {
    std::vector<const void*> seen;
    return toStringImpl(seen);
}

// The seen list holds the arrays currently being joined, from the outermost down to this one.
std::string Value::toStringImpl(std::vector<const void*>& seen) const {
    switch (kind()) {
        case Kind::Undefined: return "undefined";
        case Kind::Null: return "null";
        case Kind::Boolean: return asBool() ? "true" : "false";
        case Kind::Integer: return std::to_string(asInteger());
        case Kind::Number: return numberToText(asDouble());
        case Kind::Text: return asText();
        case Kind::Date: return dateText(asDate());
        case Kind::Bytes: {
            const auto& b = asBytes();
            // Drops a leading UTF-8 byte order mark; the other bytes are copied as they are.
            std::size_t skip = b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF ? 3 : 0;
            return std::string(b.begin() + static_cast<std::ptrdiff_t>(skip), b.end());
        }
        case Kind::Array: {
            for (const void* p : seen)
                if (p == identity()) return "";  // a cycle joins as empty, like the runtime
            seen.push_back(identity());
            std::string out;
            const auto& a = asArray();
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i) out += ',';
                if (!a[i].isNullish()) out += a[i].toStringImpl(seen);
            }
            // Removing the array again limits the check to real cycles: an array that appears
            // twice side by side is written out both times.
            seen.pop_back();
            return out;
        }
        case Kind::Object: {
            const auto& alias = asObject().classAlias();
            return "[object " + (alias.empty() ? std::string("Object") : unqualified(alias)) + "]";
        }
    }
    return "";
}

bool Value::looseEquals(const Value& a, const Value& b) {
    const Kind ka = a.kind(), kb = b.kind();
    if (a.isNumber() && b.isNumber()) return numbersEqual(a, b);
    if (ka == kb) return strictEquals(a, b);
    if (a.isNullish() && b.isNullish()) return true;
    // Must come before the boolean and number cases, so that null does not equal 0 or false.
    if (a.isNullish() || b.isNullish()) return false;
    // A boolean compares as its number.
    if (ka == Kind::Boolean) return looseEquals(Value(a.asBool() ? 1 : 0), b);
    // The boolean is replaced by an integer and the comparison starts again, so true against the
    // text "1" ends as 1 against the number read from it.
    if (kb == Kind::Boolean) return looseEquals(a, Value(b.asBool() ? 1 : 0));
    if (a.isNumber() && kb == Kind::Text) return a.asDouble() == readNumber(b.asText());
    if (ka == Kind::Text && b.isNumber()) return readNumber(a.asText()) == b.asDouble();
    if (ka == Kind::Date && b.isNumber()) return a.asDate() == b.asDouble();
    if (a.isNumber() && kb == Kind::Date) return a.asDouble() == b.asDate();
    if (ka == Kind::Date && kb == Kind::Text) return dateText(a.asDate()) == b.asText();
    if (ka == Kind::Text && kb == Kind::Date) return a.asText() == dateText(b.asDate());
    return false;
}

bool Value::strictEquals(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return numbersEqual(a, b);
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Kind::Undefined:
        case Kind::Null: return true;
        case Kind::Boolean: return a.asBool() == b.asBool();
        case Kind::Text: return a.asText() == b.asText();
        case Kind::Date: return a.asDate() == b.asDate();
        // Containers are equal only when both handles refer to the same one; two separate arrays
        // with equal elements differ.
        default: return a.identity() == b.identity();
    }
}

bool operator==(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    if (a.isNumber() && b.isNumber()) {
        // Unlike the script comparisons, NaN equals NaN here, so an unchanged NaN is not reported
        // as a change. Integer 1 and real 1.0 are also equal, although their kinds differ.
        if (a.isReal() && b.isReal() && std::isnan(a.asDouble()) && std::isnan(b.asDouble()))
            return true;
        return numbersEqual(a, b);
    }
    if (a.kind() != b.kind()) return false;
    // The null test matters because kinds without a container all have a null identity, and two
    // different texts would otherwise pass as equal.
    if (a.identity() && a.identity() == b.identity()) return true;
    switch (a.kind()) {
        case Kind::Date: {
            double x = a.asDate(), y = b.asDate();
            return x == y || (std::isnan(x) && std::isnan(y));
        }
        case Kind::Bytes: return a.asBytes() == b.asBytes();
        case Kind::Array: {
            const auto& x = a.asArray();
            const auto& y = b.asArray();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!(x[i] == y[i])) return false;
            return true;
        }
        case Kind::Object: {
            const auto& x = a.asObject();
            const auto& y = b.asObject();
            if (x.classAlias() != y.classAlias() || x.size() != y.size()) return false;
            for (const auto& [k, e] : x) {
                // The order of keys does not matter. has() is needed because get() gives undefined
                // for a missing key, which would match a member whose stored value is undefined.
                if (!y.has(k) || !(e == y.get(k))) return false;
            }
            return true;
        }
        default: return Value::strictEquals(a, b);
    }
}

// --- arrays and objects -------------------------------------------------------

std::size_t Value::size() const {
    switch (kind()) {
        case Kind::Array: return asArray().size();
        case Kind::Object: return asObject().size();
        case Kind::Bytes: return asBytes().size();
        // Counts the bytes of the UTF-8 text, not its characters, so "é" has size 2.
        case Kind::Text: return asText().size();
        default: return 0;
    }
}

Value Value::at(std::size_t index) const {
    if (!isArray()) return Value();
    const auto& a = asArray();
    // Returns a handle: replacing it leaves the array unchanged, but writing into a nested
    // container through it changes the shared one.
    return index < a.size() ? a[index] : Value();
}

Value Value::get(std::string_view key) const {
    if (!isObject()) return Value();
    return asObject().get(key);
}

// Tells a member stored as undefined from a missing one, which get() does not.
bool Value::has(std::string_view key) const { return isObject() && asObject().has(key); }

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    if (!isObject()) return out;
    for (const auto& [k, v] : asObject()) out.push_back(k);
    return out;
}

void Value::set(std::size_t index, Value v) {
    auto& a = asArray();
    // Writing index 5 of a two-element array grows it to six, with undefined at indexes 2 to 4.
    if (index >= a.size()) a.resize(index + 1);
    a[index] = std::move(v);
}

// The value is taken by copy, so pushing an element of the same array works even when the array
// reallocates.
void Value::push(Value v) { asArray().push_back(std::move(v)); }

void Value::set(std::string key, Value v) { asObject().set(std::move(key), std::move(v)); }

bool Value::remove(std::string_view key) { return asObject().remove(key); }

Value Value::clone() const {
    // The map lives for one call, so repeated clones share no containers with each other.
    std::unordered_map<const void*, Value> done;
    return cloneImpl(*this, done);
}

}  // namespace platform
