#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace util::memory {

// A static per-class pool of reusable objects. take() gives the most recently
// put idle instance, or a new one made with no arguments. The caller resets
// objects; the pool neither checks nor limits what it is given.
class ObjectPool {
public:
    ObjectPool() = delete;

    template <class T>
    static std::shared_ptr<T> take() {
        auto& list = pools()[std::type_index(typeid(T))];
        if (list.empty()) return std::make_shared<T>();
        auto obj = std::static_pointer_cast<T>(list.back());
        list.pop_back();
        return obj;
    }

    template <class T>
    static void put(std::shared_ptr<T> obj) {
        if (!obj) return;
        pools()[std::type_index(typeid(T))].push_back(std::move(obj));
    }

    template <class T>
    static size_t idleCount() {
        auto it = pools().find(std::type_index(typeid(T)));
        return it == pools().end() ? 0 : it->second.size();
    }

    template <class T>
    static void clear() {
        pools().erase(std::type_index(typeid(T)));
    }

private:
    static std::map<std::type_index, std::vector<std::shared_ptr<void>>>& pools() {
        static std::map<std::type_index, std::vector<std::shared_ptr<void>>> p;
        return p;
    }
};

}  // namespace util::memory
