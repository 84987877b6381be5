/*
 * Answers numeric property calls by running the getter or setter stored under the name. Reading or
 * writing an unknown name throws, so callers ask hasNumericProperty first when unsure.
 */
#include "platform/tween/PropertyTarget.h"

#include <stdexcept>

namespace platform {

std::shared_ptr<PropertyTarget> PropertyTarget::single(Getter get, Setter set) {
    auto t = std::make_shared<PropertyTarget>();
    t->add("value", std::move(get), std::move(set));
    return t;
}

PropertyTarget& PropertyTarget::add(const std::string& name, Getter get, Setter set) {
    if (!get || !set) throw std::invalid_argument("PropertyTarget needs a getter and a setter for " + name);
    // Adding a name again replaces its pair. Both functions are required, since a tween reads the
    // current value before it writes new ones.
    props_[name] = Accessor{std::move(get), std::move(set)};
    return *this;
}

bool PropertyTarget::hasNumericProperty(const std::string& name) const { return props_.count(name) != 0; }

double PropertyTarget::getNumericProperty(const std::string& name) const {
    auto it = props_.find(name);
    if (it == props_.end()) throw std::invalid_argument("PropertyTarget has no property " + name);
    return it->second.get();
}

void PropertyTarget::setNumericProperty(const std::string& name, double value) {
    auto it = props_.find(name);
    if (it == props_.end()) throw std::invalid_argument("PropertyTarget has no property " + name);
    it->second.set(value);
}

}  // namespace platform
