#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/NumericProperties.h"

namespace platform {

// The identity under which the engine files the tweens of a target, so that
// killTweensOf and overwriting find them: the address of the target's
// NumericProperties part, or the object itself for anything else.
template <class T>
const void* tweenKey(const T* object) {
    if constexpr (std::is_base_of_v<NumericProperties, T>)
        return static_cast<const void*>(static_cast<const NumericProperties*>(object));
    else
        return static_cast<const void*>(object);
}

// A tween target made of getter and setter functions, for values that are not
// properties of a NumericProperties object (a scroll position, an effect's
// progress). It can stand for another object, whose key it then takes, so that
// killTweensOf(thatObject) finds its tweens too.
class PropertyTarget : public NumericProperties {
public:
    using Getter = std::function<double()>;
    using Setter = std::function<void(double)>;

    PropertyTarget() = default;
    template <class T>
    explicit PropertyTarget(const T* standsFor) : key_(tweenKey(standsFor)) {}

    // One property named "value".
    static std::shared_ptr<PropertyTarget> single(Getter get, Setter set);

    PropertyTarget& add(const std::string& name, Getter get, Setter set);

    bool hasNumericProperty(const std::string& name) const override;
    double getNumericProperty(const std::string& name) const override;
    void setNumericProperty(const std::string& name, double value) override;

    // The key tweens of this target are filed under.
    const void* key() const {
        return key_ ? key_ : static_cast<const void*>(static_cast<const NumericProperties*>(this));
    }

private:
    struct Accessor {
        Getter get;
        Setter set;
    };
    std::map<std::string, Accessor> props_;
    const void* key_ = nullptr;
};

// A getter/setter target is filed under the object it stands for.
inline const void* tweenKey(const PropertyTarget* target) { return target->key(); }

}  // namespace platform
