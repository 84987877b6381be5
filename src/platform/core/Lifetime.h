#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// The one way to say "this receiver is gone". An object that is called back
// later holds a Lifetime (or derives from Trackable, which holds one) and
// hands out tracker(); bus listeners, signal slots, timers, tweens and posted
// tasks bound to that tracker are never called once it expired, which happens
// at expire() or when the Lifetime is destroyed. A copy is a new life.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<void> tracker() const { return token_; }
    bool alive() const { return static_cast<bool>(token_); }
    // Every callback bound to the tracker goes quiet; idempotent.
    void expire() { token_.reset(); }
    // `fn` (taking any arguments) as a callback that runs only while this
    // lifetime lasts: for completion slots that take a plain function.
    template <class F>
    auto bound(F fn) const {
        return [tracker = tracker(), fn = std::move(fn)](auto&&... args) {
            if (!tracker.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<char> token_;
};

// A callback that runs only while `tracker` is alive (for callback slots that
// take a plain function: posted tasks, loader and worker completions).
template <class... Args>
std::function<void(Args...)> whileAlive(std::weak_ptr<void> tracker, std::function<void(Args...)> fn) {
    return [tracker = std::move(tracker), fn = std::move(fn)](Args... args) {
        if (tracker.expired()) return;
        fn(std::forward<Args>(args)...);
    };
}
inline std::function<void()> whileAlive(std::weak_ptr<void> tracker, std::function<void()> fn) {
    return whileAlive<>(std::move(tracker), std::move(fn));
}

}  // namespace platform
