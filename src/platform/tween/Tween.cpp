/*
 * Moves numeric properties of a target from begin to end values as the playhead advances. The
 * constructor checks options and property names but reads no values; init does that at the first
 * render, so the tween works from what the target holds then. Each later render eases the time
 * into a ratio, which apply writes to the properties. In auto mode init also takes shared
 * properties away from other tweens filed under the same key.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/Trackable.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

namespace {

// A property target: an absolute number, or a text with an absolute number or
// a relative change ("+=12", "-=0.5").
void parseTarget(const std::string& name, const TweenValue& v, bool& relative, double& amount) {
    if (v.isNumber()) {
        relative = false;
        amount = v.number();
        return;
    }
    if (!v.isText()) throw std::invalid_argument("tween value of \"" + name + "\" is not a number");
    const std::string& s = v.text();
    std::string body = s;
    double sign = 1;
    relative = false;
    // "+=12" is relative with amount 12 and "-=0.5" relative with -0.5, while "-5" has no equals
    // sign and stays an absolute -5.
    if (s.size() >= 2 && s[1] == '=' && (s[0] == '+' || s[0] == '-')) {
        relative = true;
        sign = s[0] == '-' ? -1 : 1;
        body = s.substr(2);
    }
    char* end = nullptr;
    const char* start = body.c_str();
    while (*start == ' ') ++start;
    double n = std::strtod(start, &end);
    while (end && *end == ' ') ++end;
    // Refuses text without a number and text with something after it, such as "12px"; spaces
    // before and after are passed over.
    if (end == start || !end || *end != '\0')
        throw std::invalid_argument("tween value of \"" + name + "\" is not a number: \"" + s + "\"");
    amount = sign * n;
}

Tween::Overwrite parseOverwrite(const TweenValue& v) {
    using O = Tween::Overwrite;
    switch (v.kind()) {
        case TweenValue::Kind::Boolean: return v.boolean() ? O::All : O::None;
        case TweenValue::Kind::Number: {
            // The number is cut toward zero, so 0.5 counts as None, 1.9 as All and 2 as Auto.
            int n = static_cast<int>(v.number());
            if (n == 0) return O::None;
            if (n == 1) return O::All;
            return O::Auto;
        }
        case TweenValue::Kind::Text: {
            const std::string& s = v.text();
            if (s == "none" || s == "false" || s == "0") return O::None;
            if (s == "all" || s == "true" || s == "1") return O::All;
            if (s == "auto" || s == "2") return O::Auto;
            throw std::invalid_argument("unknown overwrite mode \"" + s + "\"");
        }
        default: throw std::invalid_argument("overwrite must be a mode name, number or boolean");
    }
}

}  // namespace

Tween::Tween(Passkey, TweenEngine& engine, NumericProperties* target, std::shared_ptr<NumericProperties> owned,
             double duration, const TweenVars& vars, bool from)
    : Animation(engine, duration, vars),
      target_(target),
      owned_(std::move(owned)),
      key_(target ? TweenEngine::keyOf(target) : nullptr),
      vars_(vars),
      from_(from) {
    static uint64_t nextOrder = 1;
    // Tells init later which of two overlapping tweens was made first.
    order_ = nextOrder++;
    // Tweens built as from-tweens render immediately by default, and an explicit immediateRender
    // replaces that. Setting runBackwards changes the direction but not this default.
    bool immediate = from;
    for (auto& [name, value] : vars) {
        if (name == "ease") {
            ease_ = value.easing();
        } else if (name == "overwrite") {
            overwrite_ = parseOverwrite(value);
        } else if (name == "immediateRender") {
            immediate = value.boolean();
        } else if (name == "runBackwards") {
            from_ = value.boolean();
        } else if (name == "onOverwrite") {
            onOverwrite_ = value.callback();
        } else if (!TweenVars::isOption(name)) {
            Prop p;
            p.name = name;
            // autoAlpha is written to the target as alpha, so the two count as one property when
            // duplicates are dropped and when tweens compete.
            p.setName = name == "autoAlpha" ? "alpha" : name;
            parseTarget(name, value, p.relative, p.amount);
            if (!target_)
                throw std::invalid_argument("a tween without a target cannot tween \"" + name + "\"");
            if (!target_->hasNumericProperty(p.setName))
                throw std::invalid_argument("tween target has no numeric property \"" + p.setName + "\"");
            if (name == "autoAlpha") visibleProp_ = target_->hasNumericProperty("visible");
            // A later value of the same property wins.
            std::erase_if(props_, [&](const Prop& q) { return q.setName == p.setName; });
            props_.push_back(std::move(p));
        }
    }
    if (!ease_) ease_ = engine.defaultEase();
    // owned_ keeps its target alive. A target held only by raw pointer is watched through its
    // tracker when it has one; without a tracker it must outlive the tween's use of it.
    if (target_ && !owned_) {
        if (auto* t = dynamic_cast<const Trackable*>(target_)) {
            guard_ = t->tracker();
            guarded_ = true;
        }
    }
    immediate_ = immediate;
}

Tween::~Tween() = default;

NumericProperties* Tween::target() const { return targetGone() ? nullptr : target_; }

// Without guarded_ set, guard_ was never given a tracker and says nothing about the target.
bool Tween::targetGone() const { return guarded_ && guard_.expired(); }

std::vector<std::string> Tween::propertyNames() const {
    std::vector<std::string> names;
    for (auto& p : props_) names.push_back(p.name);
    return names;
}

bool Tween::hasProperty(const std::string& name) const {
    return std::any_of(props_.begin(), props_.end(),
                       [&](const Prop& p) { return p.name == name || p.setName == name; });
}

void Tween::init() {
    // Set first and left set, so the values are read once and later renders keep the same begin
    // and end.
    initted_ = true;
    if (!target_ || targetGone()) return;
    for (auto& p : props_) {
        double current = target_->getNumericProperty(p.setName);
        // With a current value of 10, "+=5" gives 15: a normal tween runs from 10 to 15, a
        // from-tween from 15 back to 10.
        double given = p.relative ? current + p.amount : p.amount;
        if (from_) {
            p.begin = given;
            p.end = current;
        } else {
            p.begin = current;
            p.end = given;
        }
    }
    // Comes after the values are read, so an onOverwrite callback of another tween cannot change
    // this one's begin and end.
    if (overwrite_ == Overwrite::Auto && !props_.empty()) {
        for (auto& other : engine_.liveTweens(key_)) {
            if (other.get() == this || other->killed_) continue;
            bool running = other->isActive();
            // An older one made for the same moment on the same parent, not rendered yet.
            bool overlapping = other->order_ < order_ && !other->started() && !other->paused_ && other->parent_ == parent_ &&
                               other->startTime_ <= startTime_ &&
                               startTime_ < other->startTime_ + other->duration_;
            if (running || overlapping) other->takeOverFrom(*this);
        }
    }
}

// `winner` takes over the properties this tween shares with it.
void Tween::takeOverFrom(Tween& winner) {
    std::vector<std::string> lost;
    for (auto& p : props_)
        if (winner.hasProperty(p.setName)) lost.push_back(p.setName);
    if (lost.empty()) return;
    // The callback runs while the properties are still in place. It may kill this tween itself,
    // hence the second look at killed_.
    if (onOverwrite_) {
        auto fn = onOverwrite_;
        fn({});
        if (killed_) return;
    }
    kill(lost);
}

void Tween::kill(const std::vector<std::string>& properties) {
    if (killed_) return;
    std::erase_if(props_, [&](const Prop& p) {
        return std::find(properties.begin(), properties.end(), p.name) != properties.end() ||
               std::find(properties.begin(), properties.end(), p.setName) != properties.end();
    });
    // A tween that has lost its last property is killed as a whole, which also fires onKill.
    if (props_.empty()) kill();
}

void Tween::apply(double ratio) {
    if (!target_) return;
    for (auto& p : props_) {
        double v = ratio >= 1 ? p.end : p.begin + (p.end - p.begin) * ratio;
        target_->setNumericProperty(p.setName, v);
        // The visible property follows the alpha just written: 1 for a value above 0, otherwise 0.
        if (p.name == "autoAlpha" && visibleProp_) target_->setNumericProperty("visible", v > 0 ? 1 : 0);
    }
}

void Tween::renderContent(double t, double, bool, bool) {
    // Must come before anything uses target_, which dangles once the watched object is gone.
    if (targetGone()) {
        kill();
        return;
    }
    if (!initted_) init();
    // init may have run an onOverwrite callback that killed this tween.
    if (killed_) return;
    // Testing for the end first gives a zero-length tween the ratio 1 without dividing by 0. At 1
    // second of 4 the curve is asked for 0.25.
    double ratio = t >= duration_ ? 1 : ease_(t / duration_);
    apply(ratio);
}

void Tween::rewindContent(double) {
    // Ratio 0 writes the begin values back. Before init there are none, and this tween has not yet
    // written to the target.
    if (initted_ && !targetGone()) apply(0);
}

// Reached through Animation::kill, whether the kill was asked for, the target went away or the
// last property was lost.
void Tween::onKilled() { engine_.unregisterTween(this); }

}  // namespace platform
