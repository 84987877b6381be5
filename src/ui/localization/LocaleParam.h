#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "ui/localization/IReadable.h"

namespace ui::localization {

// One parameter of a locale key: nothing, a plain value (a text, a number, a
// boolean ...) or an object that gives its own text (an IReadable, ILocalizable
// or ILocalizableWithParams). The resolver turns each into text.
class LocaleParam {
public:
    LocaleParam() = default;                          // nothing
    LocaleParam(std::nullptr_t) {}                    // NOLINT: implicit on purpose
    LocaleParam(platform::Value v) : value_(std::move(v)) {}  // NOLINT
    LocaleParam(const char* s) : value_(s) {}         // NOLINT
    LocaleParam(std::string s) : value_(std::move(s)) {}      // NOLINT
    LocaleParam(std::string_view s) : value_(s) {}    // NOLINT
    LocaleParam(bool b) : value_(b) {}                // NOLINT
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    LocaleParam(T n) : value_(n) {}  // NOLINT
    template <class T>
        requires std::is_convertible_v<T*, const IReadable*>
    LocaleParam(std::shared_ptr<T> object) : object_(std::move(object)) {}  // NOLINT

    bool isNone() const { return !object_ && value_.isNullish(); }
    // The object, when the parameter is one (nullptr otherwise).
    const IReadable* object() const { return object_.get(); }
    const std::shared_ptr<const IReadable>& objectPtr() const { return object_; }
    // The plain value (undefined when the parameter is an object or nothing).
    const platform::Value& value() const { return value_; }

private:
    platform::Value value_;
    std::shared_ptr<const IReadable> object_;
};

using LocaleParams = std::vector<LocaleParam>;

}  // namespace ui::localization
