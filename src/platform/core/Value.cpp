#include "platform/core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwo32 = 4294967296.0;
constexpr std::size_t kIndexThreshold = 8;
constexpr std::size_t kMaxJsonDepth = 512;

bool isSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Scans a decimal number at text[pos]: sign, digits, optional fraction,
// optional exponent (taken only when complete). Returns the end position, or
// `pos` when there is no number. `intDigits` counts the significant digits
// before the point, `expValue` the exponent (both for overflow decisions).
std::size_t scanDecimal(std::string_view text, std::size_t pos, long& magnitude) {
    std::size_t i = pos;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    std::size_t intEnd = i;
    std::size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < text.size() && isDigit(text[j])) ++j;
        fracDigits = j - i - 1;
        if (intEnd == intStart && fracDigits == 0) return pos;  // "." alone
        i = j;
    } else if (intEnd == intStart) {
        return pos;
    }
    // Order of magnitude: significant integer digits plus the exponent.
    long intSig = 0;
    {
        std::size_t k = intStart;
        while (k < intEnd && text[k] == '0') ++k;
        intSig = static_cast<long>(intEnd - k);
    }
    long exp = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool neg = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            neg = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                if (exp < 100000) exp = exp * 10 + (text[j] - '0');
                ++j;
            }
            if (neg) exp = -exp;
            i = j;
        }
    }
    magnitude = intSig + exp;
    return i;
}

// Converts a scanned decimal number (as validated by scanDecimal).
double convertDecimal(std::string_view num, long magnitude) {
    bool neg = false;
    if (!num.empty() && (num[0] == '+' || num[0] == '-')) {
        neg = num[0] == '-';
        num.remove_prefix(1);
    }
    double value = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc() || r.ptr != num.data() + num.size()) {
        return kNaN;
    }
    return neg ? -value : value;
}

bool matchInfinity(std::string_view text, std::size_t pos, bool& negative, std::size_t& end) {
    std::size_t i = pos;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (text.substr(i, 8) == "Infinity") {
        end = i + 8;
        return true;
    }
    return false;
}

// Civil date from days since 1970-01-01.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

struct DateParts {
    long long year;
    unsigned month, day, hour, minute, second, millis, weekday;
};

DateParts splitDate(double ms) {
    long long t = static_cast<long long>(ms);
    long long days = t >= 0 ? t / 86400000 : -((-t + 86399999) / 86400000);
    long long rest = t - days * 86400000;
    DateParts p{};
    civilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<unsigned>(rest / 3600000);
    p.minute = static_cast<unsigned>(rest / 60000 % 60);
    p.second = static_cast<unsigned>(rest / 1000 % 60);
    p.millis = static_cast<unsigned>(rest % 1000);
    p.weekday = static_cast<unsigned>(((days % 7) + 11) % 7);  // 0 = Sunday; day 0 was a Thursday
    return p;
}

bool validDate(double ms) { return std::isfinite(ms) && std::fabs(ms) <= 8.64e15; }

std::string dateText(double ms) {
    if (!validDate(ms)) return "Invalid Date";
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    DateParts p = splitDate(ms);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s %s %u %02u:%02u:%02u GMT+0000 %lld", days[p.weekday],
                  months[p.month - 1], p.day, p.hour, p.minute, p.second, p.year);
    return buf;
}

std::string dateIso(double ms) {
    if (!validDate(ms)) return "Invalid Date";
    DateParts p = splitDate(ms);
    char buf[80];
    if (p.year >= 0 && p.year <= 9999) {
        std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02u:%02u:%02u.%03uZ", p.year, p.month,
                      p.day, p.hour, p.minute, p.second, p.millis);
    } else {
        std::snprintf(buf, sizeof buf, "%c%06lld-%02u-%02uT%02u:%02u:%02u.%03uZ",
                      p.year < 0 ? '-' : '+', p.year < 0 ? -p.year : p.year, p.month, p.day,
                      p.hour, p.minute, p.second, p.millis);
    }
    return buf;
}

std::string base64(const Value::Bytes& in) {
    static const char* tbl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned n = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += tbl[n >> 18];
        out += tbl[(n >> 12) & 63];
        out += tbl[(n >> 6) & 63];
        out += tbl[n & 63];
    }
    if (i + 1 == in.size()) {
        unsigned n = in[i] << 16;
        out += tbl[n >> 18];
        out += tbl[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == in.size()) {
        unsigned n = (in[i] << 16) | (in[i + 1] << 8);
        out += tbl[n >> 18];
        out += tbl[(n >> 12) & 63];
        out += tbl[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string unqualified(const std::string& alias) {
    auto pos = alias.find_last_of(".:");
    return pos == std::string::npos ? alias : alias.substr(pos + 1);
}

// Numeric comparison of an integer and a real without losing precision.
bool intEqualsReal(std::int64_t i, double d) {
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    return static_cast<std::int64_t>(d) == i;
}

bool numbersEqual(const Value& a, const Value& b) {
    if (a.isInteger() && b.isInteger()) return a.asInteger() == b.asInteger();
    if (a.isInteger()) return intEqualsReal(a.asInteger(), b.asDouble());
    if (b.isInteger()) return intEqualsReal(b.asInteger(), a.asDouble());
    return a.asDouble() == b.asDouble();
}

// Builds a Value straight from the parser's events: no intermediate document,
// no recursion, and a bound on nesting.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value result;
    std::string error;

    bool null() override { return add(Value::null()); }
    bool boolean(bool v) override { return add(Value(v)); }
    bool number_integer(number_integer_t v) override { return add(Value(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(Value(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(Value(v)); }
    bool string(string_t& v) override { return add(Value(std::move(v))); }
    bool binary(binary_t&) override {
        error = "binary data is not JSON";
        return false;
    }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        error = std::string(ex.what()) + " (at byte " + std::to_string(position) + ", near '" +
                lastToken + "')";
        return false;
    }

private:
    struct Frame {
        Value container;
        std::string key;  // pending key of the parent object
    };
    std::vector<Frame> stack_;
    std::string key_;

    bool add(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Value& top = stack_.back().container;
        if (top.isArray())
            top.push(std::move(v));
        else
            top.asObject().set(std::move(key_), std::move(v));
        return true;
    }
    bool open(Value container) {
        if (stack_.size() >= kMaxJsonDepth) {
            error = "JSON nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        stack_.push_back(Frame{std::move(container), std::move(key_)});
        return true;
    }
    bool close() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(f.key);
        return add(std::move(f.container));
    }
};

template <class J>
Value fromJsonImpl(const J& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return Value::null();
        case nlohmann::json::value_t::boolean: return Value(j.template get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(j.template get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return Value(j.template get<std::uint64_t>());
        case nlohmann::json::value_t::number_float: return Value(j.template get<double>());
        case nlohmann::json::value_t::string: return Value(j.template get<std::string>());
        case nlohmann::json::value_t::array: {
            Value a = Value::array();
            auto& arr = a.asArray();
            arr.reserve(j.size());
            for (const auto& e : j) arr.push_back(fromJsonImpl(e));
            return a;
        }
        case nlohmann::json::value_t::object: {
            Value o = Value::object();
            auto& obj = o.asObject();
            for (auto it = j.begin(); it != j.end(); ++it) obj.set(it.key(), fromJsonImpl(it.value()));
            return o;
        }
        case nlohmann::json::value_t::binary: {
            const auto& bin = j.get_binary();
            return Value::bytes(Value::Bytes(bin.begin(), bin.end()));
        }
        case nlohmann::json::value_t::discarded: return Value();
    }
    return Value();
}

nlohmann::ordered_json toJsonImpl(const Value& v, std::vector<const void*>& path) {
    using J = nlohmann::ordered_json;
    switch (v.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return J(nullptr);
        case Value::Kind::Boolean: return J(v.asBool());
        case Value::Kind::Integer: return J(v.asInteger());
        case Value::Kind::Number: {
            double d = v.asDouble();
            if (!std::isfinite(d)) return J(nullptr);
            if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
                return J(static_cast<std::int64_t>(d));
            return J(d);
        }
        case Value::Kind::Text: return J(v.asText());
        case Value::Kind::Date: {
            double ms = v.asDate();
            if (!validDate(ms)) return J(nullptr);
            return J(dateIso(ms));
        }
        case Value::Kind::Bytes: return J(base64(v.asBytes()));
        case Value::Kind::Array:
        case Value::Kind::Object: {
            const void* id = v.identity();
            for (const void* p : path)
                if (p == id) throw std::logic_error("Value::toJson: the value holds a reference cycle");
            path.push_back(id);
            J out;
            if (v.isArray()) {
                out = J::array();
                for (const auto& e : v.asArray()) out.push_back(toJsonImpl(e, path));
            } else {
                out = J::object();
                for (const auto& [k, e] : v.asObject())
                    if (!e.isUndefined()) out[k] = toJsonImpl(e, path);
            }
            path.pop_back();
            return out;
        }
    }
    return J(nullptr);
}

Value cloneImpl(const Value& v, std::unordered_map<const void*, Value>& done) {
    switch (v.kind()) {
        case Value::Kind::Bytes:
        case Value::Kind::Array:
        case Value::Kind::Object: break;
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
            return d != 0 && !std::isnan(d);
        }
        case Kind::Text: return !asText().empty();
        default: return true;
    }
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Undefined: return kNaN;
        case Kind::Null: return 0;
        case Kind::Boolean: return asBool() ? 1 : 0;
        case Kind::Integer:
        case Kind::Number: return asDouble();
        case Kind::Text: return readNumber(asText());
        case Kind::Date: return asDate();
        default: return readNumber(toString());
    }
}

std::int32_t Value::toInt() const {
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
    if (d <= -9223372036854775808.0) return INT64_MIN;
    if (d >= 9223372036854775808.0) return INT64_MAX;
    return static_cast<std::int64_t>(d);
}

std::string Value::toString() const {
    std::vector<const void*> seen;
    return toStringImpl(seen);
}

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
    if (a.isNullish() || b.isNullish()) return false;
    // A boolean compares as its number.
    if (ka == Kind::Boolean) return looseEquals(Value(a.asBool() ? 1 : 0), b);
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
        default: return a.identity() == b.identity();
    }
}

bool operator==(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    if (a.isNumber() && b.isNumber()) {
        if (a.isReal() && b.isReal() && std::isnan(a.asDouble()) && std::isnan(b.asDouble()))
            return true;
        return numbersEqual(a, b);
    }
    if (a.kind() != b.kind()) return false;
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
                if (!y.has(k) || !(e == y.get(k))) return false;
            }
            return true;
        }
        default: return Value::strictEquals(a, b);
    }
}

// --- number helpers -----------------------------------------------------------

double Value::readNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpaceChar(text[b])) ++b;
    while (e > b && isSpaceChar(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    if (t.empty()) return 0;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        double v = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            int d = hexDigit(t[i]);
            if (d < 0) return kNaN;
            v = v * 16 + d;
        }
        return v;
    }
    bool neg = false;
    std::size_t end = 0;
    if (matchInfinity(t, 0, neg, end))
        return end == t.size() ? (neg ? -1 : 1) * std::numeric_limits<double>::infinity() : kNaN;
    long magnitude = 0;
    end = scanDecimal(t, 0, magnitude);
    if (end == 0 || end != t.size()) return kNaN;
    return convertDecimal(t, magnitude);
}

double Value::readNumberPrefix(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && isSpaceChar(text[b])) ++b;
    bool neg = false;
    std::size_t end = 0;
    if (matchInfinity(text, b, neg, end)) return (neg ? -1 : 1) * std::numeric_limits<double>::infinity();
    long magnitude = 0;
    end = scanDecimal(text, b, magnitude);
    if (end == b) return kNaN;
    return convertDecimal(text.substr(b, end - b), magnitude);
}

std::int32_t Value::toInt32(double d) { return static_cast<std::int32_t>(toUint32(d)); }

std::uint32_t Value::toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), kTwo32);
    if (m < 0) m += kTwo32;
    return static_cast<std::uint32_t>(m);
}

std::string Value::numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
    if (d == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    std::string out;
    if (sci[0] == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    auto epos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, epos))
        if (c != '.') digits += c;
    int exp = 0;
    std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp);
    const int k = static_cast<int>(digits.size());
    const int n = exp + 1;
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

// --- arrays and objects -------------------------------------------------------

std::size_t Value::size() const {
    switch (kind()) {
        case Kind::Array: return asArray().size();
        case Kind::Object: return asObject().size();
        case Kind::Bytes: return asBytes().size();
        case Kind::Text: return asText().size();
        default: return 0;
    }
}

Value Value::at(std::size_t index) const {
    if (!isArray()) return Value();
    const auto& a = asArray();
    return index < a.size() ? a[index] : Value();
}

Value Value::get(std::string_view key) const {
    if (!isObject()) return Value();
    return asObject().get(key);
}

bool Value::has(std::string_view key) const { return isObject() && asObject().has(key); }

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    if (!isObject()) return out;
    for (const auto& [k, v] : asObject()) out.push_back(k);
    return out;
}

void Value::set(std::size_t index, Value v) {
    auto& a = asArray();
    if (index >= a.size()) a.resize(index + 1);
    a[index] = std::move(v);
}

void Value::push(Value v) { asArray().push_back(std::move(v)); }

void Value::set(std::string key, Value v) { asObject().set(std::move(key), std::move(v)); }

bool Value::remove(std::string_view key) { return asObject().remove(key); }

Value Value::clone() const {
    std::unordered_map<const void*, Value> done;
    return cloneImpl(*this, done);
}

// --- JSON ---------------------------------------------------------------------

std::optional<Value> Value::parseJson(std::string_view text, std::string* error) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (!ok) {
        if (error) *error = builder.error.empty() ? "malformed JSON" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.result);
}

Value Value::fromJson(const nlohmann::json& j) { return fromJsonImpl(j); }
Value Value::fromJson(const nlohmann::ordered_json& j) { return fromJsonImpl(j); }

nlohmann::ordered_json Value::toJson() const {
    std::vector<const void*> path;
    return toJsonImpl(*this, path);
}

std::string Value::toJsonText(int indent) const {
    return toJson().dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// --- ObjectKeys -----------------------------------------------------------------

Value::ObjectKeys::ObjectKeys(std::vector<std::string> names) : names_(std::move(names)) {
    if (!distinct(names_)) throw std::logic_error("shared object keys must differ from each other");
    if (names_.size() > kIndexThreshold)
        for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
}

std::size_t Value::ObjectKeys::find(std::string_view key) const {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? names_.size() : it->second;
    }
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == key) return i;
    return names_.size();
}

bool Value::ObjectKeys::distinct(const std::vector<std::string>& names) {
    std::vector<std::string_view> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// --- Object -------------------------------------------------------------------

Value::Object::Object(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

Value::Object::Object(const Object& other)
    : alias_(other.alias_),
      values_(other.values_),
      shared_(other.shared_),
      keys_(other.keys_),
      index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}

Value::Object& Value::Object::operator=(const Object& other) {
    if (this != &other) *this = Object(other);
    return *this;
}

const std::string& Value::Object::classAlias() const {
    static const std::string none;
    return alias_ ? *alias_ : none;
}

void Value::Object::setClassAlias(std::string alias) {
    alias_ = alias.empty() ? nullptr : std::make_shared<const std::string>(std::move(alias));
}

void Value::Object::useKeys(std::shared_ptr<const ObjectKeys> keys) {
    if (!values_.empty()) throw std::logic_error("shared keys are for an empty object");
    shared_ = std::move(keys);
    keys_.clear();
    index_.reset();
    if (shared_) values_.reserve(shared_->size());
}

void Value::Object::append(Value v) {
    if (!shared_ || values_.size() >= shared_->size()) throw std::logic_error("no shared key left to append to");
    values_.push_back(std::move(v));
}

std::size_t Value::Object::find(std::string_view key) const {
    if (shared_) {
        const std::size_t i = shared_->find(key);
        if (i < shared_->size()) return i < values_.size() ? i : npos;
        // Members set after the shared ones: a few at most.
        for (std::size_t j = 0; j < keys_.size(); ++j)
            if (keys_[j] == key) return shared_->size() + j;
        return npos;
    }
    if (index_) {
        auto it = index_->find(key);
        return it == index_->end() ? npos : it->second;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return i;
    return npos;
}

void Value::Object::ownKeys() {
    if (!shared_) return;
    std::vector<std::string> all;
    all.reserve(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) all.push_back(keyAt(i));
    keys_ = std::move(all);
    shared_.reset();
    reindex();
}

void Value::Object::reindex() {
    index_.reset();
    if (shared_ || keys_.size() <= kIndexThreshold) return;
    index_ = std::make_unique<Index>();
    for (std::size_t i = 0; i < keys_.size(); ++i) index_->emplace(keys_[i], i);
}

Value Value::Object::get(std::string_view key) const {
    std::size_t i = find(key);
    return i == npos ? Value() : values_[i];
}

Value* Value::Object::findValue(std::string_view key) {
    std::size_t i = find(key);
    return i == npos ? nullptr : &values_[i];
}

void Value::Object::set(std::string key, Value v) {
    std::size_t i = find(key);
    if (i != npos) {
        values_[i] = std::move(v);
        return;
    }
    // A member outside the shared keys before all of them have a value: the
    // object keeps keys of its own from now on.
    if (shared_ && values_.size() < shared_->size()) ownKeys();
    keys_.push_back(std::move(key));
    values_.push_back(std::move(v));
    if (shared_) {
        // Many members after the shared ones: an index of its own finds them.
        if (keys_.size() > kIndexThreshold) ownKeys();
        return;
    }
    if (index_)
        index_->emplace(keys_.back(), keys_.size() - 1);
    else if (keys_.size() > kIndexThreshold)
        reindex();
}

bool Value::Object::remove(std::string_view key) {
    std::size_t i = find(key);
    if (i == npos) return false;
    // The members no longer begin with the shared keys.
    ownKeys();
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(i));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
    reindex();
    return true;
}

void Value::Object::clear() {
    values_.clear();
    keys_.clear();
    shared_.reset();
    index_.reset();
}

}  // namespace platform
