#pragma once

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class Injector;

// A mapping that is missing, cyclic or of the wrong type.
class InjectorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
std::string typeName(const std::type_info& t);
std::string typeName(const char* mangled);

// How the injector builds an object: with a constructor taking the injector
// when there is one, else with the default constructor; afterwards an
// `inject(Injector&)` member, when there is one, pulls further dependencies.
template <class T>
std::shared_ptr<T> constructWith(Injector& in) {
    if constexpr (std::is_constructible_v<T, Injector&>)
        return std::make_shared<T>(in);
    else
        return std::make_shared<T>();
}

template <class T>
void callInjectHook(T& obj, Injector& in) {
    if constexpr (requires { obj.inject(in); }) obj.inject(in);
}
}  // namespace detail

// The dependency injector of a context.
//
// Every mapping is keyed by the requested type and an optional name; a later
// mapping of the same key replaces the earlier one (an instance already handed
// out stays with whoever holds it). Kinds of mapping:
//   mapSingleton<T>()             one shared T, made on first request
//   mapSingletonOf<I, Impl>()     requests for I get one shared Impl
//   mapClass<I, Impl>()           every request makes a new Impl
//   mapFactory<I>(fn)             every request calls fn
//   mapValue<I>(ptr)              every request gets this existing object
//   mapAlias<I, Target>()         requests for I resolve through the mapping of
//                                 Target (same instance; cross-casts allowed)
// Each takes an optional name; a named mapping serves only requests with that
// name.
//
// Registration is explicit. A class declares what it needs in one of two ways:
//   struct A { explicit A(Injector& in) : b(in.get<B>()) {} std::shared_ptr<B> b; };
//   struct C { void inject(Injector& in) { b = in.get<B>(); } std::shared_ptr<B> b; };
// The inject hook runs after construction; a singleton is registered before its
// hook runs, so two singletons may refer to each other through hooks (through
// constructors that is a cycle and throws).
//
// Singletons belong to the injector: clear() and the destructor let go of them
// in the reverse order of their creation. Values are only referred to.
class Injector {
public:
    Injector();
    ~Injector();
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    template <class T>
    void mapSingleton(std::string name = {}) {
        mapSingletonOf<T, T>(std::move(name));
    }

    template <class I, class Impl>
    void mapSingletonOf(std::string name = {}) {
        static_assert(std::is_convertible_v<Impl*, I*>, "the implementation must derive from the interface");
        auto rule = std::make_shared<Rule>();
        rule->kind = Kind::Singleton;
        rule->make = [](Injector& in, Rule& r) -> std::shared_ptr<void> {
            std::shared_ptr<Impl> obj = detail::constructWith<Impl>(in);
            std::shared_ptr<I> asI = obj;
            r.instance = asI;
            in.created_.push_back(asI);
            detail::callInjectHook(*obj, in);
            return asI;
        };
        setRule(Key{typeid(I), std::move(name)}, std::move(rule));
    }

    template <class I, class Impl = I>
    void mapClass(std::string name = {}) {
        static_assert(std::is_convertible_v<Impl*, I*>, "the implementation must derive from the interface");
        auto rule = std::make_shared<Rule>();
        rule->kind = Kind::PerInjection;
        rule->make = [](Injector& in, Rule&) -> std::shared_ptr<void> {
            std::shared_ptr<Impl> obj = detail::constructWith<Impl>(in);
            detail::callInjectHook(*obj, in);
            return std::shared_ptr<I>(std::move(obj));
        };
        setRule(Key{typeid(I), std::move(name)}, std::move(rule));
    }

    template <class I>
    void mapFactory(std::function<std::shared_ptr<I>(Injector&)> make, std::string name = {}) {
        auto rule = std::make_shared<Rule>();
        rule->kind = Kind::PerInjection;
        rule->make = [make = std::move(make)](Injector& in, Rule&) -> std::shared_ptr<void> {
            return make(in);
        };
        setRule(Key{typeid(I), std::move(name)}, std::move(rule));
    }

    template <class I>
    void mapValue(std::shared_ptr<I> value, std::string name = {}) {
        setRule(Key{typeid(I), std::move(name)}, valueRule(std::move(value)));
    }

    template <class I, class Target>
    void mapAlias(std::string targetName = {}, std::string name = {}) {
        auto rule = std::make_shared<Rule>();
        rule->kind = Kind::Alias;
        rule->make = [targetName](Injector& in, Rule&) -> std::shared_ptr<void> {
            std::shared_ptr<Target> target = in.get<Target>(targetName);
            std::shared_ptr<I> asI;
            if constexpr (std::is_convertible_v<Target*, I*>)
                asI = target;
            else
                asI = std::dynamic_pointer_cast<I>(target);
            if (!asI)
                throw InjectorError("Injector: the object mapped for " + detail::typeName(typeid(Target)) +
                                    " is not a " + detail::typeName(typeid(I)));
            return asI;
        };
        setRule(Key{typeid(I), std::move(name)}, std::move(rule));
    }

    // The object for T (and name); throws InjectorError when nothing is mapped.
    template <class T>
    std::shared_ptr<T> get(const std::string& name = {}) {
        return std::static_pointer_cast<T>(resolve(Key{typeid(T), name}, true));
    }
    // Like get, but nullptr when nothing is mapped.
    template <class T>
    std::shared_ptr<T> tryGet(const std::string& name = {}) {
        return std::static_pointer_cast<T>(resolve(Key{typeid(T), name}, false));
    }
    template <class T>
    bool hasMapping(const std::string& name = {}) const {
        return rules_.count(Key{typeid(T), name}) != 0;
    }
    // Removes the mapping; nothing happens when there is none.
    template <class T>
    void unmap(const std::string& name = {}) {
        rules_.erase(Key{typeid(T), name});
    }

    // The mapped T when there is one (a later mapping may replace the class),
    // else a new T made as instantiate makes it; never a miss.
    template <class T>
    std::shared_ptr<T> getOrMake() {
        if (auto mapped = resolve(Key{typeid(T), {}}, false, false)) return std::static_pointer_cast<T>(mapped);
        return instantiate<T>();
    }
    // Makes a T that is not mapped, injecting into it the same way.
    template <class T>
    std::shared_ptr<T> instantiate() {
        std::shared_ptr<T> obj = detail::constructWith<T>(*this);
        detail::callInjectHook(*obj, *this);
        return obj;
    }
    // Runs the inject hook of an existing object.
    template <class T>
    void injectInto(T& target) {
        detail::callInjectHook(target, *this);
    }

    // A value mapping that lasts for the guard's lifetime; the mapping it
    // covered comes back afterwards (unless somebody mapped the key anew).
    class ScopedValue {
    public:
        ScopedValue(ScopedValue&& o) noexcept
            : in_(std::exchange(o.in_, nullptr)), key_(std::move(o.key_)),
              previous_(std::move(o.previous_)), mine_(std::move(o.mine_)) {}
        ScopedValue(const ScopedValue&) = delete;
        ScopedValue& operator=(const ScopedValue&) = delete;
        ScopedValue& operator=(ScopedValue&&) = delete;
        ~ScopedValue();

    private:
        friend class Injector;
        struct KeyCopy {
            std::type_index type;
            std::string name;
        };
        ScopedValue(Injector* in, KeyCopy key, std::shared_ptr<void> previous, std::shared_ptr<void> mine)
            : in_(in), key_(std::move(key)), previous_(std::move(previous)), mine_(std::move(mine)) {}
        Injector* in_;
        KeyCopy key_;
        std::shared_ptr<void> previous_;  // the Rule that was there (type-erased)
        std::shared_ptr<void> mine_;
    };

    template <class I>
    [[nodiscard]] ScopedValue mapValueScoped(std::shared_ptr<I> value, std::string name = {}) {
        return scoped(Key{typeid(I), std::move(name)}, valueRule(std::move(value)));
    }

    // Drops every mapping and lets go of the singletons, newest first.
    void clear();

    // While one lives, every tryGet of any injector that finds nothing is
    // noted as the type's name, followed by ` named "N"` for a named request
    // (hasMapping, the question asked before mapping a default, is not a
    // request). One recorder at a time; a second one in its life throws.
    // The composition tests and the program (when asked) list what is asked
    // for and never mapped.
    class MissRecorder {
    public:
        // `onNew`, when given, is called with each name the first time it is noted.
        explicit MissRecorder(std::function<void(const std::string&)> onNew = nullptr);
        ~MissRecorder();
        MissRecorder(const MissRecorder&) = delete;
        MissRecorder& operator=(const MissRecorder&) = delete;
        const std::set<std::string>& misses() const { return misses_; }

    private:
        friend class Injector;
        void note(const std::string& miss);
        std::set<std::string> misses_;
        std::function<void(const std::string&)> onNew_;
    };

private:
    enum class Kind { Singleton, PerInjection, Value, Alias };
    struct Rule {
        Kind kind = Kind::Value;
        std::function<std::shared_ptr<void>(Injector&, Rule&)> make;
        std::shared_ptr<void> instance;  // singleton once made, or the value
        bool creating = false;
    };
    struct Key {
        std::type_index type;
        std::string name;
        bool operator<(const Key& o) const {
            if (type != o.type) return type < o.type;
            return name < o.name;
        }
    };

    template <class I>
    static std::shared_ptr<Rule> valueRule(std::shared_ptr<I> value) {
        auto rule = std::make_shared<Rule>();
        rule->kind = Kind::Value;
        rule->instance = std::shared_ptr<I>(std::move(value));
        return rule;
    }

    void setRule(Key key, std::shared_ptr<Rule> rule);
    // `noted`: a lookup that finds nothing is told to the MissRecorder.
    std::shared_ptr<void> resolve(const Key& key, bool required, bool noted = true);
    ScopedValue scoped(Key key, std::shared_ptr<Rule> rule);

    std::map<Key, std::shared_ptr<Rule>> rules_;
    std::vector<std::shared_ptr<void>> created_;  // singletons, oldest first
};

}  // namespace platform
