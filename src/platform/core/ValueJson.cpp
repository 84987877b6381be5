/*
 * Converts values to and from JSON. Text is read by ValueBuilder, which takes the parser's events
 * and assembles the Value on a stack of open containers, while a document already parsed by
 * nlohmann is walked recursively by fromJsonImpl. In the other direction toJsonImpl builds a
 * document that keeps member order, and toJsonText prints it. The way back is not exact: dates and
 * bytes become strings, and numbers that are not finite become null.
 */
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ValueDates.h"

namespace platform {

using valuedates::dateIso;
using valuedates::validDate;

namespace {

// Counts containers open at the same time, so the 513th level is refused while any number of
// siblings is fine.
constexpr std::size_t kMaxJsonDepth = 512;

// Three bytes become four characters of six bits each, and one or two bytes left over are padded
// with '='. The bytes 77, 97, 110 give "TWFu"; 77 alone gives "TQ==".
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

// Builds a Value straight from the parser's events: no intermediate document,
// no recursion, and a bound on nesting.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Holds the root value once its last event has arrived; before that, or after a failure, it is
    // not a usable result.
    Value result;
    // Filled before a handler returns false, which makes the parser stop.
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
    // The name waits here until its value arrives: add uses it up, or open stores it if the value
    // is a container.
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
    // The innermost open container is at the back. A container joins its parent only when it
    // closes.
    std::vector<Frame> stack_;
    std::string key_;

    // Places a finished value: as the root when nothing is open, otherwise in the innermost
    // container. A repeated key overwrites the earlier value but keeps its position, so
    // {"a":1,"b":2,"a":3} yields a = 3, then b = 2.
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
    // Saves the name this container will have in its parent, because the keys inside it overwrite
    // key_.
    bool open(Value container) {
        if (stack_.size() >= kMaxJsonDepth) {
            error = "JSON nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        stack_.push_back(Frame{std::move(container), std::move(key_)});
        return true;
    }
    // The frame must leave the stack before add runs, so that the parent is on top again, and its
    // saved key must be back in key_. In {"a":{"b":1}} the inner close restores "a" and stores the
    // object under it; the outer close finds the stack empty and sets the result.
    bool close() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(f.key);
        return add(std::move(f.container));
    }
};

// Serves both document types, which share one value_t enumeration. Members arrive in the
// document's own order: sorted by key for json, as inserted for ordered_json.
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
            // Only the bytes carry over; a binary subtype is dropped.
            const auto& bin = j.get_binary();
            return Value::bytes(Value::Bytes(bin.begin(), bin.end()));
        }
        case nlohmann::json::value_t::discarded: return Value();
    }
    return Value();
}

// The path lists the containers from the root down to the current one. Each call that adds its
// container takes it off again before returning.
nlohmann::ordered_json toJsonImpl(const Value& v, std::vector<const void*>& path) {
    using J = nlohmann::ordered_json;
    switch (v.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null: return J(nullptr);
        case Value::Kind::Boolean: return J(v.asBool());
        case Value::Kind::Integer: return J(v.asInteger());
        case Value::Kind::Number: {
            double d = v.asDouble();
            // JSON has no form for NaN or the infinities.
            if (!std::isfinite(d)) return J(nullptr);
            // Whole numbers below 2^53 in size are written as integers, so 3.0 prints as 3 and
            // -0.0 as 0; larger ones stay floating point.
            if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
                return J(static_cast<std::int64_t>(d));
            return J(d);
        }
        case Value::Kind::Text: return J(v.asText());
        case Value::Kind::Date: {
            double ms = v.asDate();
            // Checked here because dateIso would answer with the words "Invalid Date", which a
            // reader could not tell from ordinary text.
            if (!validDate(ms)) return J(nullptr);
            return J(dateIso(ms));
        }
        case Value::Kind::Bytes: return J(base64(v.asBytes()));
        case Value::Kind::Array:
        case Value::Kind::Object: {
            const void* id = v.identity();
            // Compares with ancestors only, so a container reached through two separate branches
            // is written twice, while one that contains itself throws instead of recursing without
            // end.
            for (const void* p : path)
                if (p == id) throw std::logic_error("Value::toJson: the value holds a reference cycle");
            path.push_back(id);
            J out;
            if (v.isArray()) {
                out = J::array();
                for (const auto& e : v.asArray()) out.push_back(toJsonImpl(e, path));
            } else {
                out = J::object();
                // Undefined members are left out, whereas in an array they become null so that
                // later elements keep their positions.
                for (const auto& [k, e] : v.asObject())
                    if (!e.isUndefined()) out[k] = toJsonImpl(e, path);
            }
            path.pop_back();
            return out;
        }
    }
    return J(nullptr);
}

}  // namespace

// --- JSON ---------------------------------------------------------------------

std::optional<Value> Value::parseJson(std::string_view text, std::string* error) {
    ValueBuilder builder;
    bool ok = false;
    // Exceptions raised while values are being built are reported like syntax errors, so the
    // caller has one kind of failure to handle.
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    // The caller's error string is touched only on failure. Text that holds JSON null succeeds
    // with a null value, which differs from nullopt.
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
    // Invalid UTF-8 in a string is printed as the replacement character, where the default handler
    // would throw. A reference cycle still throws, from toJson.
    return toJson().dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
