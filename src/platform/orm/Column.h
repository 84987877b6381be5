#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform::orm {

class Record;
class StatementBinder;

// The kind of a stored column. Integers are 32 or 64-bit signed, reals 64-bit
// floating point (NaN for "unset"), booleans 0 or 1, dates milliseconds since
// the epoch (UTC) that sort in time order; epoch 0 is "never".
enum class ColumnType { Integer, Real, Text, Boolean, Date };

const char* columnTypeName(ColumnType type);  // "INTEGER", "REAL", "TEXT", "BOOLEAN", "DATE"

// Where the mapper hands a column's value as it writes a row: straight into
// the statement, with no Value in between. A text is a view that stays valid
// until the row is written (a member of the record); booleans and dates come
// as integers; a NaN real is unset.
class ParameterSink {
public:
    virtual void integer(std::int64_t value) = 0;
    virtual void real(double value) = 0;
    virtual void text(std::string_view value) = 0;
    virtual void null() = 0;

protected:
    ~ParameterSink() = default;
};

// One column of a record class: its name, its kind, and how the mapper reads
// the member from a record and writes a stored value back into it.
//
// `read` gives, by kind: an integer value; a number (NaN for unset); a text,
// or null for an absent text; a boolean; a date value (Value::date), or null
// for an absent date. `write` accepts what a row holds for the column (the
// same kinds, null for SQL NULL) and converts it as the member needs. `put`,
// where set, hands what `read` gives to a sink without making a Value
// (members and properties of plain kinds have it).
struct Column {
    std::string name;
    ColumnType type = ColumnType::Text;
    bool primaryKey = false;
    std::function<Value(const Record&)> read;
    std::function<void(Record&, const Value&)> write;
    // Takes the concrete sink, so that the traits' put (a template on the
    // sink) calls the binder directly rather than through ParameterSink.
    std::function<void(const Record&, StatementBinder&)> put;
    // The key column's member as an integer, read and written with no Value
    // in between (a key that does not fit the member is written as 0, as
    // `write` does); the mapper reads and sets keys once or more per row.
    std::function<std::int64_t(const Record&)> readKey;
    std::function<void(Record&, std::int64_t)> writeKey;

    // The key of a record of this column's table, and setting it: through
    // readKey/writeKey where the column has them, else through a Value.
    std::int64_t keyOf(const Record& r) const { return readKey ? readKey(r) : read(r).toInt64(); }
    void setKey(Record& r, std::int64_t key) const {
        if (writeKey)
            writeKey(r, key);
        else
            write(r, Value(key));
    }
};

// How a member type maps to a column. Specialise it for further member types
// (common/util/date/DateColumn.h does so for dates).
template <class T>
struct ColumnTraits;

template <>
struct ColumnTraits<std::int32_t> {
    static constexpr ColumnType type = ColumnType::Integer;
    static Value toValue(std::int32_t v) { return Value(v); }
    template <class Sink>
    static void put(std::int32_t v, Sink& s) { s.integer(v); }
    static std::int32_t fromValue(const Value& v);
};

template <>
struct ColumnTraits<std::int64_t> {
    static constexpr ColumnType type = ColumnType::Integer;
    static Value toValue(std::int64_t v) { return Value(v); }
    template <class Sink>
    static void put(std::int64_t v, Sink& s) { s.integer(v); }
    static std::int64_t fromValue(const Value& v);
};

template <>
struct ColumnTraits<double> {
    static constexpr ColumnType type = ColumnType::Real;
    static Value toValue(double v) { return Value(v); }
    template <class Sink>
    static void put(double v, Sink& s) { s.real(v); }
    // SQL NULL reads back as NaN: an unset number stays unset.
    static double fromValue(const Value& v);
};

template <>
struct ColumnTraits<bool> {
    static constexpr ColumnType type = ColumnType::Boolean;
    static Value toValue(bool v) { return Value(v); }
    template <class Sink>
    static void put(bool v, Sink& s) { s.integer(v ? 1 : 0); }
    static bool fromValue(const Value& v);
};

template <>
struct ColumnTraits<std::string> {
    static constexpr ColumnType type = ColumnType::Text;
    static Value toValue(const std::string& v) { return Value(v); }
    template <class Sink>
    static void put(const std::string& v, Sink& s) { s.text(v); }
    static std::string fromValue(const Value& v);  // null reads as ""
};

template <>
struct ColumnTraits<std::optional<std::string>> {
    static constexpr ColumnType type = ColumnType::Text;
    static Value toValue(const std::optional<std::string>& v) { return v ? Value(*v) : Value::null(); }
    template <class Sink>
    static void put(const std::optional<std::string>& v, Sink& s) {
        if (v)
            s.text(*v);
        else
            s.null();
    }
    static std::optional<std::string> fromValue(const Value& v);  // null reads as none
};

}  // namespace platform::orm
