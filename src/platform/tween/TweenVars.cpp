/*
 * Implements the typed values and the ordered name list that describe a tween. Each getter returns
 * the stored kind or throws through wrongKind(), with boolean() also taking numbers. Names are
 * kept unique by set(), which the list constructor uses too.
 */
#include "platform/tween/TweenVars.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace platform {

namespace {
const char* kindName(TweenValue::Kind k) {
    switch (k) {
        case TweenValue::Kind::Number: return "a number";
        case TweenValue::Kind::Text: return "a text";
        case TweenValue::Kind::Boolean: return "a boolean";
        case TweenValue::Kind::Easing: return "an easing";
        case TweenValue::Kind::Callback: return "a callback";
        case TweenValue::Kind::Params: return "a parameter list";
    }
    // Reached just for a value outside the enumerators, as kind() may give for a variant left
    // without a value.
    return "a value";
}
// Being noreturn, it lets the getters end without a return. Calling number() on "auto" reports
// "tween value is a text, not a number".
[[noreturn]] void wrongKind(TweenValue::Kind have, const char* want) {
    throw std::invalid_argument(std::string("tween value is ") + kindName(have) + ", not " + want);
}
}  // namespace

// Nothing is parsed: the text "10" throws here.
double TweenValue::number() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    wrongKind(kind(), "a number");
}

const std::string& TweenValue::text() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    wrongKind(kind(), "a text");
}

bool TweenValue::boolean() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    // Lets options be given as 0 or 1; a text such as "true" still throws.
    if (auto* d = std::get_if<double>(&v_)) return *d != 0;
    wrongKind(kind(), "a boolean");
}

const Easing& TweenValue::easing() const {
    if (auto* e = std::get_if<Easing>(&v_)) return *e;
    wrongKind(kind(), "an easing");
}

const TweenCallback& TweenValue::callback() const {
    if (auto* c = std::get_if<TweenCallback>(&v_)) return *c;
    wrongKind(kind(), "a callback");
}

const TweenParams& TweenValue::params() const {
    if (auto* p = std::get_if<TweenParams>(&v_)) return *p;
    wrongKind(kind(), "a parameter list");
}

TweenVars::TweenVars(std::initializer_list<Entry> entries) {
    // A repeated name keeps its first place and takes the last value: x=1, y=2, x=3 gives x=3,
    // y=2.
    for (auto& e : entries) set(e.first, e.second);
}

TweenVars& TweenVars::set(const std::string& name, TweenValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.first == name; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(name, std::move(value));
    return *this;
}

bool TweenVars::has(const std::string& name) const { return find(name) != nullptr; }

// The pointer refers into entries_, so a later set() or remove() can invalidate it.
const TweenValue* TweenVars::find(const std::string& name) const {
    for (auto& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

bool TweenVars::remove(const std::string& name) {
    auto n = std::erase_if(entries_, [&](auto& e) { return e.first == name; });
    return n > 0;
}

// The match is exact and case-sensitive, so a misspelt option counts as a property. "autoAlpha" is
// not listed because it is tweened.
bool TweenVars::isOption(const std::string& name) {
    static const std::set<std::string> options = {
        "delay",          "ease",           "onStart",  "onStartParams", "onUpdate",
        "onUpdateParams", "onComplete",     "onCompleteParams",          "onOverwrite",
        "onKill",         "overwrite",      "immediateRender",           "useFrames",
        "paused",         "runBackwards",
    };
    return options.count(name) != 0;
}

}  // namespace platform
