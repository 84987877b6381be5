#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tween/Ease.h"

namespace platform {

// Arguments handed to a tween callback ("onCompleteParams" and the like).
using TweenParams = std::vector<std::any>;
// A tween callback; it receives the parameters given with it.
using TweenCallback = std::function<void(const TweenParams&)>;

// Any callable taken without arguments or with the parameters, as a TweenCallback.
template <class F>
    requires(std::is_invocable_v<F> || std::is_invocable_v<F, const TweenParams&>)
TweenCallback tweenCallback(F fn) {
    if constexpr (std::is_invocable_v<F, const TweenParams&>) {
        return TweenCallback(std::move(fn));
    } else {
        return [fn = std::move(fn)](const TweenParams&) mutable { fn(); };
    }
}

// One value of a tween's named values: a number, a text (a relative target
// such as "+=10" or "-=2.5", or an option word such as "auto"), a boolean, an
// easing, a callback or a list of callback parameters.
class TweenValue {
public:
    enum class Kind { Number, Text, Boolean, Easing, Callback, Params };

    template <class N>
        requires(std::is_arithmetic_v<N> && !std::same_as<N, bool>)
    TweenValue(N n) : v_(static_cast<double>(n)) {}  // NOLINT: implicit on purpose
    TweenValue(const char* text) : v_(std::string(text)) {}  // NOLINT
    TweenValue(std::string text) : v_(std::move(text)) {}    // NOLINT
    template <class B>
        requires std::same_as<B, bool>
    TweenValue(B b) : v_(b) {}  // NOLINT
    TweenValue(TweenParams params) : v_(std::move(params)) {}  // NOLINT
    TweenValue(Easing easing) : v_(std::move(easing)) {}        // NOLINT
    TweenValue(double (*easing)(double)) : v_(Easing(easing)) {}  // NOLINT
    template <class F>
        requires(!std::is_arithmetic_v<std::decay_t<F>> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_r_v<double, F, double>)
    TweenValue(F fn) : v_(Easing(std::move(fn))) {}  // NOLINT
    // A callback without arguments, or one taking the parameters.
    template <class F>
        requires(!std::is_arithmetic_v<std::decay_t<F>> && !std::is_convertible_v<F, std::string> &&
                 !std::is_invocable_r_v<double, F, double> &&
                 (std::is_invocable_v<F> || std::is_invocable_v<F, const TweenParams&>))
    TweenValue(F fn) : v_(tweenCallback(std::move(fn))) {}  // NOLINT

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }

    double number() const;               // throws std::invalid_argument for other kinds
    const std::string& text() const;     // likewise
    bool boolean() const;                // a boolean, or a number other than 0
    const Easing& easing() const;
    const TweenCallback& callback() const;
    const TweenParams& params() const;

private:
    std::variant<double, std::string, bool, Easing, TweenCallback, TweenParams> v_;
};

// The named values of one tween, in the order given: property targets mixed
// with the engine's options, as the runtime's tweening engine takes them:
//
//   {{"x", 100}, {"alpha", "-=0.5"}, {"delay", 0.2}, {"ease", Ease::quadInOut},
//    {"onComplete", [&] { ... }}}
//
// Options: "delay" (seconds, or frames with "useFrames"), "ease", "onStart",
// "onUpdate", "onComplete" and their "...Params", "onOverwrite" (told when another
// tween takes over properties of this one), "onKill" (told when the tween is
// killed, by any means), "overwrite" ("none"/0/false, "all"/1/true, "auto"/2),
// "immediateRender", "useFrames", "paused", "runBackwards". Every other name is a
// property: a number is an absolute target, a text "+=n" or "-=n" a relative one.
// "autoAlpha" tweens "alpha" and sets "visible" to 0 at alpha 0 and to 1 above.
class TweenVars {
public:
    using Entry = std::pair<std::string, TweenValue>;

    TweenVars() = default;
    TweenVars(std::initializer_list<Entry> entries);

    // Replaces a value of that name in place, or appends it.
    TweenVars& set(const std::string& name, TweenValue value);
    bool has(const std::string& name) const;
    const TweenValue* find(const std::string& name) const;
    bool remove(const std::string& name);

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // True for the names the engine reads as options rather than properties.
    static bool isOption(const std::string& name);

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
