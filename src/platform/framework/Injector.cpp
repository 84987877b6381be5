#include "platform/framework/Injector.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

namespace detail {
std::string typeName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    std::free(name);
    return out;
}

std::string typeName(const std::type_info& t) { return typeName(t.name()); }
}  // namespace detail

namespace {
std::string describe(const std::type_index& type, const std::string& name) {
    std::string out = detail::typeName(type.name());
    if (!name.empty()) out += " named \"" + name + "\"";
    return out;
}

// Everything runs on the loop's thread: one recorder for every injector.
Injector::MissRecorder* missRecorder = nullptr;
}  // namespace

Injector::MissRecorder::MissRecorder(std::function<void(const std::string&)> onNew) : onNew_(std::move(onNew)) {
    if (missRecorder) throw InjectorError("Injector: a second recorder of lookups that find nothing");
    missRecorder = this;
}

Injector::MissRecorder::~MissRecorder() { missRecorder = nullptr; }

void Injector::MissRecorder::note(const std::string& miss) {
    if (misses_.insert(miss).second && onNew_) onNew_(miss);
}

Injector::Injector() {
    // The injector hands itself out without owning itself.
    mapValue(std::shared_ptr<Injector>(this, [](Injector*) {}));
}

Injector::~Injector() { clear(); }

void Injector::setRule(Key key, std::shared_ptr<Rule> rule) { rules_[std::move(key)] = std::move(rule); }

std::shared_ptr<void> Injector::resolve(const Key& key, bool required, bool noted) {
    auto it = rules_.find(key);
    if (it == rules_.end()) {
        if (!required) {
            if (missRecorder && noted) missRecorder->note(describe(key.type, key.name));
            return nullptr;
        }
        throw InjectorError("Injector: nothing is mapped for " + describe(key.type, key.name));
    }
    // Hold the rule: a mapping made while this one is being resolved may
    // replace it.
    std::shared_ptr<Rule> rule = it->second;
    if (rule->kind == Kind::Value) return rule->instance;
    if (rule->kind == Kind::Singleton && rule->instance) return rule->instance;
    if (rule->creating)
        throw InjectorError("Injector: cyclic dependency while making the object for " +
                            describe(key.type, key.name));
    struct Guard {
        Rule& r;
        ~Guard() { r.creating = false; }
    } guard{*rule};
    rule->creating = true;
    return rule->make(*this, *rule);
}

Injector::ScopedValue Injector::scoped(Key key, std::shared_ptr<Rule> rule) {
    std::shared_ptr<Rule> previous;
    auto it = rules_.find(key);
    if (it != rules_.end()) previous = it->second;
    rules_[key] = rule;
    return ScopedValue(this, ScopedValue::KeyCopy{key.type, key.name}, std::move(previous), std::move(rule));
}

Injector::ScopedValue::~ScopedValue() {
    if (!in_) return;
    Key key{key_.type, key_.name};
    auto it = in_->rules_.find(key);
    if (it == in_->rules_.end() || it->second != mine_) return;  // mapped anew meanwhile
    if (previous_)
        it->second = std::static_pointer_cast<Rule>(previous_);
    else
        in_->rules_.erase(it);
}

void Injector::clear() {
    std::map<Key, std::shared_ptr<Rule>> rules;
    rules.swap(rules_);
    rules.clear();
    std::vector<std::shared_ptr<void>> created;
    created.swap(created_);
    while (!created.empty()) created.pop_back();
    mapValue(std::shared_ptr<Injector>(this, [](Injector*) {}));
}

}  // namespace platform
