#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The one dynamic value for untyped data: parsed JSON, transfer objects,
// request parameters, style states, native replies.
//
// Kinds: undefined (a missing key or element; distinct from null), null,
// boolean, integer (64-bit), number (64-bit real, NaN allowed), text (UTF-8),
// date (milliseconds since the epoch, NaN for an invalid date), bytes, array
// and object (text keys kept in insertion order, with an optional class alias
// for typed objects).
//
// Copies are cheap. Undefined, null, booleans, numbers, texts and dates behave
// as plain values (texts are shared immutable strings). Bytes, arrays and
// objects have reference semantics, as in the scripting runtime: a copy of a
// Value refers to the same container, so a change made through one copy is
// seen through all of them. clone() makes an independent deep copy.
// Reference cycles (an object holding itself) are allowed but are never freed
// while the cycle stands; break them before letting go.
//
// Conversions (toBoolean, toNumber, toInt, toUint, toString) and looseEquals /
// strictEquals follow the scripting runtime's rules; they never throw. The
// checked accessors (asText, asArray, ...) throw std::logic_error on the wrong
// kind. operator== is structural equality (same kinds, same contents, NaN equal
// to NaN; never used on values holding reference cycles), meant for tests and
// change detection, not the script's ==.
class Value {
public:
    enum class Kind { Undefined, Null, Boolean, Integer, Number, Text, Date, Bytes, Array, Object };

    using Array = std::vector<Value>;
    using Bytes = std::vector<std::uint8_t>;
    class Object;
    class ObjectKeys;
    using Entry = std::pair<std::string, Value>;

    // --- construction -------------------------------------------------------
    Value() = default;                                    // undefined
    Value(std::nullptr_t) : data_(Null{}) {}              // NOLINT: implicit on purpose
    Value(bool b) : data_(b) {}                           // NOLINT
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    Value(T i) {  // NOLINT
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (i > static_cast<T>(INT64_MAX)) {
                data_ = static_cast<double>(i);
                return;
            }
        }
        data_ = static_cast<std::int64_t>(i);
    }
    Value(double d) : data_(d) {}                         // NOLINT
    Value(float f) : data_(static_cast<double>(f)) {}     // NOLINT
    Value(const char* s);                                 // NOLINT; nullptr gives null
    Value(std::string s);                                 // NOLINT
    Value(std::string_view s);                            // NOLINT
    Value(Array a);                                       // NOLINT; wraps into a new array
    Value(Object o);                                      // NOLINT; wraps into a new object

    static Value undefined() { return Value(); }
    static Value null() { return Value(nullptr); }
    static Value date(double msSinceEpoch);
    static Value bytes(Bytes b = {});
    static Value array(std::initializer_list<Value> items = {});
    static Value object(std::initializer_list<Entry> entries = {});
    // A typed object registered under a class alias (e.g. a transfer object).
    static Value typedObject(std::string classAlias, std::initializer_list<Entry> entries = {});

    // --- kind ---------------------------------------------------------------
    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }  // null or undefined
    bool isBoolean() const { return kind() == Kind::Boolean; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Number; }
    bool isNumber() const { return isInteger() || isReal(); }  // either numeric kind
    bool isText() const { return kind() == Kind::Text; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    // An object without a class alias (what JSON parsing and Value::object make).
    bool isPlainObject() const;
    // "undefined", "null", "boolean", "integer", "number", "text", "date", "bytes",
    // "array", "object".
    const char* kindName() const;
    static const char* kindName(Kind k);

    // --- checked access (std::logic_error on the wrong kind) ----------------
    bool asBool() const;
    std::int64_t asInteger() const;
    double asDouble() const;  // either numeric kind
    const std::string& asText() const;
    double asDate() const;  // milliseconds since the epoch
    Bytes& asBytes() const;
    Array& asArray() const;
    Object& asObject() const;

    // --- conversions of the scripting runtime (never throw) -----------------
    // false for undefined, null, false, 0, NaN and ""; true for everything else.
    bool toBoolean() const;
    // true 1, false 0, null 0, undefined NaN, a date its time; texts by the
    // strict reading (readNumber); arrays, objects and bytes by their text form.
    double toNumber() const;
    // toNumber() wrapped into the signed / unsigned 32-bit range.
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    // toNumber() with the fraction cut; NaN and the infinities give 0; beyond
    // the 64-bit range it is clamped. Integers are returned exactly.
    std::int64_t toInt64() const;
    // "undefined", "null", "true"/"false", numbers in shortest form
    // (numberToText), texts as they are, dates as in "Thu Jan 1 00:00:00
    // GMT+0000 1970" (UTC), bytes as UTF-8 text, arrays joined with "," (null and
    // undefined elements empty), objects "[object Object]" ("[object Name]" for
    // a typed object, Name being the alias without its package).
    std::string toString() const;

    // The script's == : undefined == null; a number equals its text; a boolean
    // compares as 0 or 1; a date compares as its time with a number and as its
    // text with a text; bytes, arrays and objects equal only themselves.
    static bool looseEquals(const Value& a, const Value& b);
    // The script's === : no conversion between kinds (integer and number are one
    // numeric kind); bytes, arrays and objects equal only themselves.
    static bool strictEquals(const Value& a, const Value& b);
    // Structural equality, see the class comment.
    friend bool operator==(const Value& a, const Value& b);
    // Same container (bytes, array, object) or strictly equal otherwise.
    bool sameAs(const Value& other) const { return strictEquals(*this, other); }

    // --- number helpers shared with the conversion utilities ----------------
    // Strict reading of a text: white space around the number is ignored; an
    // empty or blank text is 0; a decimal number, "0x"/"0X" and hexadecimal
    // digits, or Infinity with an optional sign; anything else NaN.
    static double readNumber(std::string_view text);
    // Lenient reading: leading white space skipped, then the longest prefix that
    // is a decimal number or Infinity; NaN when there is none.
    static double readNumberPrefix(std::string_view text);
    // Wrapping modulo 2^32; NaN and the infinities give 0.
    static std::int32_t toInt32(double d);
    static std::uint32_t toUint32(double d);
    // The shortest text that reads back as the same number, in the script's
    // form: "1", "0.1", "1.5e+21", "1e-7", "NaN", "Infinity", "-Infinity".
    static std::string numberToText(double d);

    // --- arrays and objects (reading never throws) --------------------------
    // Array length, object key count, bytes count, text length; 0 otherwise.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Element of an array (undefined outside its bounds or for other kinds).
    Value at(std::size_t index) const;
    template <class I>
        requires std::is_integral_v<I>
    Value operator[](I index) const {  // a negative index gives undefined
        if constexpr (std::is_signed_v<I>)
            if (index < 0) return Value();
        return at(static_cast<std::size_t>(index));
    }
    // Member of an object (undefined when missing or for other kinds).
    Value get(std::string_view key) const;
    Value operator[](std::string_view key) const { return get(key); }
    Value operator[](const char* key) const { return get(key); }
    bool has(std::string_view key) const;
    // Keys of an object in insertion order (empty for other kinds).
    std::vector<std::string> keys() const;

    // Writing (std::logic_error when this is not an array / object).
    // set(index) beyond the end fills the gap with undefined.
    void set(std::size_t index, Value v);
    void push(Value v);
    void set(std::string key, Value v);
    bool remove(std::string_view key);

    // A deep copy: new arrays, objects and bytes all the way down (shared
    // sub-structures and cycles are reproduced as such in the copy).
    Value clone() const;

    // --- JSON ---------------------------------------------------------------
    // Parses JSON text. On malformed input (or nesting deeper than 512) it
    // returns nothing and, when `error` is given, writes a message with the
    // position into it. Integers become Integer (beyond 64 bits: Number),
    // other numbers Number, null Null.
    static std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);
    static Value fromJson(const nlohmann::json& j);
    static Value fromJson(const nlohmann::ordered_json& j);
    // To JSON (object keys in insertion order). Undefined object members are
    // left out and undefined array elements written as null, NaN and the
    // infinities as null, integral numbers as integers, dates as ISO 8601 UTC
    // text ("1970-01-01T00:00:00.000Z"), bytes as Base64 text, the class alias
    // is not written. A top-level undefined gives null. A reference cycle
    // throws std::logic_error.
    nlohmann::ordered_json toJson() const;
    // JSON text; indent < 0 gives the compact form. Invalid UTF-8 in texts is
    // replaced by U+FFFD.
    std::string toJsonText(int indent = -1) const;

    // The identity of a bytes/array/object container (nullptr for other kinds),
    // for maps keyed by container.
    const void* identity() const;

private:
    struct Null {};
    struct Undefined {};
    struct Date {
        double ms;
    };
    using Text = std::shared_ptr<const std::string>;
    // The order of alternatives follows Kind.
    std::variant<Undefined, Null, bool, std::int64_t, double, Text, Date, std::shared_ptr<Bytes>,
                 std::shared_ptr<Array>, std::shared_ptr<Object>>
        data_;

    [[noreturn]] void wrongKind(const char* wanted) const;
    std::string toStringImpl(std::vector<const void*>& seen) const;
};

// The keys of objects that all begin with the same keys in the same order
// (the members of one AMF traits, the fields of one transfer class), made
// once and shared by every object made with them: such an object needs no
// key index of its own. The names must differ from each other.
class Value::ObjectKeys {
public:
    explicit ObjectKeys(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }
    // The position of `key`, or size() when it is not one of them.
    std::size_t find(std::string_view key) const;
    // Whether no name is given twice.
    static bool distinct(const std::vector<std::string>& names);

private:
    std::vector<std::string> names_;
    std::map<std::string_view, std::size_t, std::less<>> index_;  // views of names_
};

// The member store of an object value: text keys in insertion order, with an
// optional class alias. Setting an existing key keeps its position. An object
// made with shared keys (useKeys) holds only its values for them.
class Value::Object {
public:
    Object() = default;
    Object(std::initializer_list<Entry> entries);
    Object(const Object& other);
    Object& operator=(const Object& other);
    Object(Object&&) noexcept = default;
    Object& operator=(Object&&) noexcept = default;

    // Makes an empty object one whose first members are `keys`, in their
    // order: append() gives each its value in turn. Lookups use the shared
    // keys; members set later follow them.
    void useKeys(std::shared_ptr<const ObjectKeys> keys);
    // The value of the next of the shared keys (std::logic_error when all have one).
    void append(Value v);

    const std::string& classAlias() const;
    void setClassAlias(std::string alias);
    // The alias of many objects (one AMF traits, one transfer class), held
    // once by all of them; nullptr for none.
    void shareClassAlias(std::shared_ptr<const std::string> alias) { alias_ = std::move(alias); }
    const std::shared_ptr<const std::string>& sharedClassAlias() const { return alias_; }

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    bool has(std::string_view key) const { return find(key) != npos; }
    Value get(std::string_view key) const;  // undefined when missing
    // Pointer to the stored value, nullptr when missing.
    Value* findValue(std::string_view key);
    void set(std::string key, Value v);
    bool remove(std::string_view key);
    void clear();

    // The key and the value of the member at `index` (< size()), in order.
    const std::string& keyAt(std::size_t index) const {
        return index < sharedCount() ? shared_->names()[index] : keys_[index - sharedCount()];
    }
    const Value& valueAt(std::size_t index) const { return values_[index]; }

    // A member as iteration gives it: `for (const auto& [key, value] : object)`.
    struct EntryRef {
        const std::string& first;
        const Value& second;
    };
    class const_iterator {
    public:
        const_iterator(const Object* object, std::size_t index) : object_(object), index_(index) {}
        EntryRef operator*() const { return {object_->keyAt(index_), object_->valueAt(index_)}; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const Object* object_;
        std::size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, values_.size()}; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t find(std::string_view key) const;
    std::size_t sharedCount() const { return shared_ ? shared_->size() : 0; }
    // Gives every member a key of its own and lets the shared keys go.
    void ownKeys();
    void reindex();

    std::shared_ptr<const std::string> alias_;
    std::vector<Value> values_;
    // The shared keys of the first members, when made with them.
    std::shared_ptr<const ObjectKeys> shared_;
    // The keys of the members after the shared ones (of all without them).
    std::vector<std::string> keys_;
    // Key positions, kept once an object without shared keys grows beyond a
    // handful of keys (most objects have none: a pointer, not a map).
    using Index = std::map<std::string, std::size_t, std::less<>>;
    std::unique_ptr<Index> index_;
};

}  // namespace platform
