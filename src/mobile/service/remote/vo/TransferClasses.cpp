/*
 * Builds a catalogue of transfer classes from the compact spec table and uses it to give loosely
 * typed Values their declared fields and types. The catalogue is made once, on first use, and only
 * read after that. Received rows are matched by class alias and converted field by field, either
 * into a new object (coerceReceived) or within the row's own object (coerceInPlace), nested lists
 * and records included. Outgoing records are looked up by class name instead and must belong to a
 * class without an alias. Both directions share convert() for the rules on single values.
 */
#include "mobile/service/remote/vo/TransferClasses.h"

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "platform/net/amf/ClassAliasRegistry.h"

namespace mobile::service::remote::vo {

using platform::Value;

namespace {

// Reads one spec: "count:i=5" gives the name count, the type Integer and the unset value 5. The
// default is cut off first, so that a colon inside a default text is not taken for a type mark. A
// spec without a type mark is a text.
TransferField parseField(std::string_view spec) {
    TransferField f;
    std::string_view def;
    if (auto eq = spec.find('='); eq != std::string_view::npos) {
        f.hasDefault = true;
        def = spec.substr(eq + 1);
        spec = spec.substr(0, eq);
    }
    if (auto colon = spec.find(':'); colon != std::string_view::npos) {
        switch (spec[colon + 1]) {
        case 'i': f.type = FieldType::Integer; break;
        case 'd': f.type = FieldType::Real; break;
        case 'l': f.type = FieldType::List; break;
        case 'o': f.type = FieldType::Record; break;
        default: throw std::logic_error("Bad transfer field type");
        }
        spec = spec.substr(0, colon);
    }
    f.name = std::string(spec);
    switch (f.type) {
    // An unsent text is null, not "", so that the converters can tell it from
    // a sent blank (num of null is 0, of "" not-a-number).
    case FieldType::Text: f.unset = f.hasDefault ? Value(std::string(def)) : Value::null(); break;
    case FieldType::Integer: f.unset = def.empty() ? Value(0) : Value(Value::readNumber(def)).toInt(); break;
    case FieldType::Real: f.unset = std::nan(""); break;
    case FieldType::List: f.unset = Value::array(); break;
    case FieldType::Record: f.unset = Value::object(); break;
    }
    return f;
}

// An empty spec gives no fields, and a comma at the very end adds none, because the loop stops as
// soon as the rest is empty.
std::vector<TransferField> ownFields(const char* spec) {
    std::vector<TransferField> fields;
    std::string_view rest(spec);
    while (!rest.empty()) {
        auto comma = rest.find(',');
        fields.push_back(parseField(rest.substr(0, comma)));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return fields;
}

struct Catalogue {
    std::map<std::string, TransferClass, std::less<>> byName;
    std::map<std::string, const TransferClass*, std::less<>> byAlias;

    Catalogue() {
        for (const auto& spec : transferClassSpecs()) {
            TransferClass cls{spec.name, spec.alias, {}, nullptr, nullptr};
            if (*spec.alias) cls.sharedAlias = std::make_shared<const std::string>(spec.alias);
            // A base must stand earlier in the table than the classes built on it, or at() throws
            // std::out_of_range. Its list already includes what it inherited: base fields a,b and
            // own field c give a,b,c.
            if (*spec.base) cls.fields = byName.at(spec.base).fields;
            for (auto& f : ownFields(spec.fields)) cls.fields.push_back(std::move(f));
            std::vector<std::string> names;
            for (const auto& f : cls.fields) names.push_back(f.name);
            // Shared keys need distinct names. A class that declares a name twice, for instance
            // once more after its base, keeps null keys, and the coercions then set its fields by
            // name instead of appending them by position.
            if (platform::Value::ObjectKeys::distinct(names))
                cls.keys = std::make_shared<const platform::Value::ObjectKeys>(std::move(names));
            byName.emplace(cls.name, std::move(cls));
        }
        // The pointers stay valid because std::map does not move its nodes and byName is complete
        // by now. Classes without an alias are left out, so a lookup with an empty alias finds
        // nothing.
        for (const auto& [name, cls] : byName)
            if (!cls.alias.empty()) byAlias.emplace(cls.alias, &cls);
    }
};

const Catalogue& catalogue() {
    static const Catalogue c;
    return c;
}

// Whatever has no known alias comes back as it was, so a list may mix typed and plain items. A
// list directly inside a list is not entered.
Value nested(const Value& v) {
    if (v.isArray()) {
        Value out = Value::array();
        for (const auto& item : v.asArray()) {
            Value typed = item.isObject() ? coerceReceived(item) : Value();
            out.push(typed.isUndefined() ? item : typed);
        }
        return out;
    }
    if (v.isObject()) {
        Value typed = coerceReceived(v);
        return typed.isUndefined() ? v : typed;
    }
    return v;
}

// A number's text form, the same shared text for the same number: an
// answer repeats a few numbers (0, a size, a price) across its rows in
// fields that are texts, and each would otherwise be a text of its own.
// Coercion runs on one thread at a time (the background thread), each has
// its own cache, kept small.
Value numberText(const Value& v) {
    thread_local std::unordered_map<std::int64_t, Value> integers;
    thread_local std::unordered_map<std::uint64_t, Value> reals;
    auto remembered = [&v](auto& texts, auto key) {
        if (auto it = texts.find(key); it != texts.end()) return it->second;
        Value text(v.toString());
        if (texts.size() >= 4096) texts.clear();
        texts.emplace(key, text);
        return text;
    };
    if (v.isInteger()) return remembered(integers, v.asInteger());
    std::uint64_t bits;
    const double d = v.asDouble();
    // Reals are keyed by their bits: as a double, NaN is unequal to itself and would never be
    // found again.
    std::memcpy(&bits, &d, sizeof bits);
    return remembered(reals, bits);
}

Value convert(const Value& v, const TransferField& f) {
    // Null and undefined are treated alike here, before the type is looked at. List and record
    // fields also fall back to the unset value when something of another kind came, so the result
    // has the declared shape.
    if (v.isNullish()) return f.unset;
    switch (f.type) {
    case FieldType::Text:
        if (v.isText()) return v;
        return v.isNumber() ? numberText(v) : Value(v.toString());
    case FieldType::Integer: return Value(v.toInt());
    case FieldType::Real: return Value(v.toNumber());
    case FieldType::List: return v.isArray() ? nested(v) : f.unset;
    case FieldType::Record: return v.isObject() ? nested(v) : f.unset;
    }
    return f.unset;
}

}  // namespace

const TransferClass* transferClass(std::string_view name) {
    const auto& m = catalogue().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

const TransferClass* transferClassForAlias(std::string_view alias) {
    const auto& m = catalogue().byAlias;
    auto it = m.find(alias);
    return it == m.end() ? nullptr : it->second;
}

void registerRemoteVOAliases(platform::ClassAliasRegistry& registry) {
    for (const auto& alias : remoteAliasOrder()) registry.registerAlias(alias);
}

Value coerceReceived(const Value& row, const TransferClass& cls) {
    Value out = Value::object();
    auto& members = out.asObject();
    members.shareClassAlias(cls.sharedAlias);
    if (cls.keys) {
        // append() goes by position, so the values must follow the order of the keys; both come
        // from cls.fields.
        members.useKeys(cls.keys);
        for (const auto& f : cls.fields) members.append(convert(row.get(f.name), f));
    } else {
        for (const auto& f : cls.fields) members.set(f.name, convert(row.get(f.name), f));
    }
    return out;
}

Value coerceReceived(const Value& row) {
    if (!row.isObject()) return Value();
    const TransferClass* cls = transferClassForAlias(row.asObject().classAlias());
    return cls ? coerceReceived(row, *cls) : Value();
}

namespace {

void coerceItemsInPlace(const Value& v) {
    if (v.isArray())
        for (const auto& item : v.asArray()) coerceInPlace(item);
    else
        coerceInPlace(v);
}

// Counterpart of convert() for coerceInPlace(): a list or record is kept and its contents are
// changed, while single values go through convert().
Value convertInPlace(Value v, const TransferField& f) {
    if (v.isNullish()) return f.unset;
    switch (f.type) {
    case FieldType::List:
        if (!v.isArray()) return f.unset;
        coerceItemsInPlace(v);
        return v;
    case FieldType::Record:
        if (!v.isObject()) return f.unset;
        coerceInPlace(v);
        return v;
    default: return convert(v, f);
    }
}

}  // namespace

bool coerceInPlace(const Value& row) {
    if (!row.isObject()) return false;
    auto& members = row.asObject();
    const TransferClass* cls = transferClassForAlias(members.classAlias());
    if (!cls) return false;
    // With a name declared twice, the first field would move the value away from the second. Such
    // a class is built from copies instead, complete before the row's object is overwritten.
    if (!cls->keys) {
        members = coerceReceived(row, *cls).asObject();
        return true;
    }
    // Filled aside, because the values are still being moved out of members. The final assignment
    // also drops members that the class does not declare.
    Value::Object typed;
    typed.shareClassAlias(cls->sharedAlias);
    typed.useKeys(cls->keys);
    for (const auto& f : cls->fields) {
        Value* held = members.findValue(f.name);
        typed.append(convertInPlace(held ? std::move(*held) : Value(), f));
    }
    members = std::move(typed);
    return true;
}

Value outgoing(std::string_view className, const Value& fields) {
    const TransferClass* cls = transferClass(className);
    if (!cls || !cls->alias.empty()) throw std::logic_error("Not an outgoing transfer class: " + std::string(className));
    Value out = Value::object();
    for (const auto& f : cls->fields) {
        // Undefined and null differ here: an undefined field without a default is left out, while
        // null counts as set and goes out as the unset value, so null for "count:i" is sent as 0.
        Value v = fields.get(f.name);
        if (!v.isUndefined())
            out.set(f.name, convert(v, f));
        else if (f.hasDefault)
            out.set(f.name, f.unset);
    }
    if (className == "JobVO" || className == "JobDetailVO") {
        Value direct = fields.get("direct_to_instant_printer");
        if (!direct.isNullish() && !direct.toString().empty()) out.set("direct_to_instant_printer", direct);
    }
    if (className == "OrderVO") {
        // Set last, so these values win over anything the caller passed under the same names.
        out.set("object_name", "order");
        out.set("billing_address_book_id", 0);
    }
    return out;
}

}  // namespace mobile::service::remote::vo
