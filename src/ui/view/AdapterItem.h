#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Value.h"
#include "ui/localization/IReadable.h"

namespace ui::view {

// One item of an adapter (or any object a control carries as its data): an
// application object, compared by identity, or a plain value (a text, a
// number, a boolean), compared by value. Dynamic arrays and objects held as a
// platform::Value compare as the scripting runtime's === does, by identity.
// The default item is none (as are null and undefined values).
class AdapterItem {
public:
    AdapterItem() = default;
    AdapterItem(std::nullptr_t) {}  // NOLINT: implicit on purpose

    // An application object, by identity.
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, platform::Value>)
    AdapterItem(std::shared_ptr<T> object)  // NOLINT: implicit on purpose
        : object_(std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object))),
          type_(object ? std::type_index(typeid(T)) : std::type_index(typeid(void))) {
        if constexpr (std::is_convertible_v<T*, const localization::IReadable*>) readable_ = object;
    }

    // A plain value, by value (null and undefined give none).
    AdapterItem(platform::Value value) {  // NOLINT: implicit on purpose
        if (!value.isNullish()) {
            value_ = std::move(value);
            hasValue_ = true;
        }
    }
    AdapterItem(const char* text) : AdapterItem(platform::Value(text)) {}      // NOLINT
    AdapterItem(std::string text) : AdapterItem(platform::Value(std::move(text))) {}  // NOLINT
    template <class N>
        requires(std::is_arithmetic_v<N>)
    AdapterItem(N number) : AdapterItem(platform::Value(number)) {}  // NOLINT

    bool isNone() const { return !object_ && !hasValue_; }
    explicit operator bool() const { return !isNone(); }
    bool isObject() const { return static_cast<bool>(object_); }
    bool isValue() const { return hasValue_; }

    // The object as a T (exactly the type it was given as), or null.
    template <class T>
    std::shared_ptr<T> as() const {
        if (!object_ || type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    template <class T>
    bool is() const {
        return object_ && type_ == std::type_index(typeid(T));
    }
    // The object's address, or null for values and none.
    const void* identity() const { return object_.get(); }
    const std::shared_ptr<void>& object() const { return object_; }
    // The object as the text it gives of itself, when it gives one (an
    // IReadable at construction), else null.
    const std::shared_ptr<const localization::IReadable>& readable() const { return readable_; }
    // The value; undefined for objects and none.
    const platform::Value& value() const { return value_; }

    // The text form: a value's text, "[object]" for an object, "null" for none.
    std::string toString() const {
        if (hasValue_) return value_.toString();
        if (object_) return "[object]";
        return "null";
    }

    friend bool operator==(const AdapterItem& a, const AdapterItem& b) {
        if (a.object_ || b.object_) return a.object_ == b.object_;
        if (a.hasValue_ != b.hasValue_) return false;
        if (!a.hasValue_) return true;
        return platform::Value::strictEquals(a.value_, b.value_);
    }

    size_t hash() const {
        if (object_) return std::hash<const void*>()(object_.get());
        if (!hasValue_) return 0;
        if (value_.isText()) return std::hash<std::string>()(value_.asText());
        if (value_.isNumber()) {
            const double d = value_.asDouble();
            return d == 0 ? 1 : std::hash<double>()(d);  // 0 and -0 are strictly equal
        }
        if (value_.isBoolean()) return value_.asBool() ? 3 : 2;
        if (const void* id = value_.identity()) return std::hash<const void*>()(id);
        return static_cast<size_t>(value_.kind()) + 7;
    }

private:
    std::shared_ptr<void> object_;
    std::type_index type_{typeid(void)};
    std::shared_ptr<const localization::IReadable> readable_;
    platform::Value value_;
    bool hasValue_ = false;
};

struct AdapterItemHash {
    size_t operator()(const AdapterItem& item) const { return item.hash(); }
};

}  // namespace ui::view
