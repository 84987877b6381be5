/*
 * Builds tweens, delayed calls and timelines and advances them once per frame. Tween creation ends
 * in make(), which files a keyed tween in registry_ and puts it in one of two root lists, one run
 * on clock seconds and one on a frame count. The root lists hold shared pointers and so keep their
 * animations alive, while the registry holds weak ones and serves lookups by target. tick()
 * renders both lists, and finished animations then drop out of them.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/Clock.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace platform {

TweenEngine::TweenEngine(FrameLoop& loop) : loop_(loop), defaultEase_(Ease::quadOut) {
    frameConnection_ = loop_.onFrame([this] { tick(); });
}

TweenEngine::~TweenEngine() = default;

TweenEngine& TweenEngine::main() {
    static TweenEngine engine(FrameLoop::main());
    return engine;
}

// An empty easing falls back to the quadratic ease-out, so defaultEase_ is never set to an empty
// one.
void TweenEngine::setDefaultEase(Easing ease) { defaultEase_ = ease ? std::move(ease) : Easing(Ease::quadOut); }

// The clock counts milliseconds, so a reading of 2500 becomes 2.5 seconds; frame time is the plain
// tick count.
double TweenEngine::rootTime(bool frames) const {
    return frames ? frames_ : Clock::current().now() / 1000.0;
}

// A PropertyTarget is filed under the key it reports, not its own address, so two wrappers with
// the same key share their tweens. A null target gives a null key.
const void* TweenEngine::keyOf(const NumericProperties* target) {
    if (auto* p = dynamic_cast<const PropertyTarget*>(target)) return p->key();
    return static_cast<const void*>(target);
}

TweenPtr TweenEngine::make(NumericProperties* target, std::shared_ptr<NumericProperties> owned, double duration,
                           const TweenVars& vars, bool from) {
    auto t = std::make_shared<Tween>(Tween::Passkey{}, *this, target, std::move(owned), duration, vars, from);
    if (t->key_ && t->overwrite_ == Tween::Overwrite::All) {
        // This runs before registerTween(), so the new tween is not among those killed. The list
        // is a copy with strong references, so callbacks and kills may change registry_ during the
        // loop.
        for (auto& other : liveTweens(t->key_)) {
            if (other->onOverwrite_) {
                // The local copy keeps the callable alive for the whole call, whatever the handler
                // does to its tween.
                auto fn = other->onOverwrite_;
                fn({});
            }
            other->kill();
        }
    }
    registerTween(t);
    attachToRoot(t);
    if (t->immediate_) {
        if (duration == 0 && t->delay_ == 0 && !t->paused_) {
            t->renderAt(0, false, false);  // a set: done at once
        } else {
            // A tween with a length, a delay or a pause gets just its ratio 0 state now; later
            // frames do the rest.
            t->init();
            t->apply(0);
        }
    }
    return t;
}

TweenPtr TweenEngine::to(NumericProperties& target, double duration, const TweenVars& vars) {
    return make(&target, nullptr, duration, vars, false);
}

TweenPtr TweenEngine::to(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars) {
    return makeShared(std::move(target), duration, vars, false);
}

TweenPtr TweenEngine::from(NumericProperties& target, double duration, const TweenVars& vars) {
    return make(&target, nullptr, duration, vars, true);
}

TweenPtr TweenEngine::from(std::shared_ptr<NumericProperties> target, double duration, const TweenVars& vars) {
    return makeShared(std::move(target), duration, vars, true);
}

TweenPtr TweenEngine::makeShared(std::shared_ptr<NumericProperties> target, double duration,
                                 const TweenVars& vars, bool from) {
    if (!target) throw std::invalid_argument("tween target is missing");
    // Taken before target is moved from below, since both branches still need the plain pointer.
    auto* raw = target.get();
    if (dynamic_cast<PropertyTarget*>(raw)) return make(raw, std::move(target), duration, vars, from);
    // The target parameter still holds the object here, so it stays alive through any immediate
    // render in make() before the guard is set.
    auto t = make(raw, nullptr, duration, vars, from);
    // A tween that comes back already guarded keeps that guard.
    if (!t->guarded_) {
        t->guard_ = target;
        t->guarded_ = true;
    }
    return t;
}

TweenPtr TweenEngine::set(NumericProperties& target, const TweenVars& vars) {
    TweenVars v = vars;
    // A value given by the caller, even false, wins over this default; the copy leaves the
    // caller's vars unchanged.
    if (!v.has("immediateRender")) v.set("immediateRender", true);
    return make(&target, nullptr, 0, v, false);
}

TweenPtr TweenEngine::wait(double duration, const TweenVars& vars) {
    return make(nullptr, nullptr, duration, vars, false);
}

TweenPtr TweenEngine::delayedCall(double delay, TweenCallback fn, TweenParams params, bool useFrames) {
    // The delay carries the whole wait and the tween itself has length 0: a delay of 2 means two
    // seconds, or two frames with useFrames.
    TweenVars vars{{"delay", delay},
                   {"onComplete", TweenValue(std::move(fn))},
                   {"onCompleteParams", TweenValue(std::move(params))},
                   {"useFrames", useFrames},
                   {"overwrite", "none"}};
    return make(nullptr, nullptr, 0, vars, false);
}

TimelinePtr TweenEngine::timeline(const TweenVars& vars) {
    for (auto& [name, value] : vars) {
        (void)value;
        // A timeline has no target to write to, so a name such as "x" is refused before anything
        // is built or attached.
        if (!TweenVars::isOption(name))
            throw std::invalid_argument("a timeline has no property \"" + name + "\"");
    }
    auto tl = std::make_shared<Timeline>(Timeline::Passkey{}, *this, vars);
    attachToRoot(tl);
    return tl;
}

void TweenEngine::attachToRoot(const std::shared_ptr<Animation>& a) {
    // An animation with a parent stays out of the root, which would otherwise render it as well.
    // The inRoot_ test prevents a duplicate entry.
    if (a->inRoot_ || a->parent_) return;
    a->inRoot_ = true;
    (a->useFrames_ ? frameRoot_ : timeRoot_).push_back(a);
}

void TweenEngine::detachFromRoot(Animation* a) {
    if (!a->inRoot_) return;
    a->inRoot_ = false;
    // Picks the list by the same flag as attachToRoot(), so useFrames_ must not change while the
    // animation is in the root.
    auto& list = a->useFrames_ ? frameRoot_ : timeRoot_;
    std::erase_if(list, [&](const std::shared_ptr<Animation>& x) { return x.get() == a; });
}

void TweenEngine::registerTween(const std::shared_ptr<Tween>& t) {
    if (t->key_) registry_[t->key_].push_back(t);
}

void TweenEngine::unregisterTween(const Tween* t) {
    if (!t->key_) return;
    auto it = registry_.find(t->key_);
    if (it == registry_.end()) return;
    std::erase_if(it->second, [&](const std::weak_ptr<Tween>& w) {
        auto s = w.lock();
        // Expired entries go too. This also covers a tween already being destroyed, whose weak
        // pointer no longer locks.
        return !s || s.get() == t;
    });
    if (it->second.empty()) registry_.erase(it);
}

// Returns strong references, so callers can kill tweens while looping over the result. Although
// const, it prunes expired entries from the mutable registry_.
std::vector<std::shared_ptr<Tween>> TweenEngine::liveTweens(const void* key) const {
    std::vector<std::shared_ptr<Tween>> out;
    auto it = registry_.find(key);
    if (it == registry_.end()) return out;
    std::erase_if(it->second, [](const std::weak_ptr<Tween>& w) { return w.expired(); });
    for (auto& w : it->second)
        if (auto s = w.lock(); s && !s->killed_) out.push_back(s);
    if (it->second.empty()) registry_.erase(it);
    return out;
}

void TweenEngine::killTweensOfKey(const void* key, bool complete) {
    for (auto& t : liveTweens(key)) {
        // A completed tween that someone still holds is not pushed to its end a second time.
        if (complete && !t->completed_) t->setProgress(1);
        t->kill();
    }
}

void TweenEngine::killPropertiesOfKey(const void* key, const std::vector<std::string>& properties) {
    for (auto& t : liveTweens(key)) t->kill(properties);
}

bool TweenEngine::isTweeningKey(const void* key) const {
    for (auto& t : liveTweens(key))
        if (t->isActive()) return true;
    return false;
}

bool TweenEngine::isMovingAnything() const {
    static const std::set<std::string> moving{"x",      "y",      "z",        "width",     "height",    "scaleX",
                                              "scaleY", "scaleZ", "rotation", "rotationX", "rotationY", "rotationZ"};
    for (const auto& [key, tweens] : registry_)
        for (const auto& w : tweens) {
            auto t = w.lock();
            // Killed or completed tweens can still be in the registry while someone holds them,
            // hence the explicit tests.
            if (!t || t->killed_ || t->completed_ || t->paused_ || (!t->started() && t->delay_ > 0)) continue;
            for (const auto& p : t->props_)
                if (moving.count(p.setName)) return true;
        }
    return false;
}

std::vector<TweenPtr> TweenEngine::tweensOfKey(const void* key) const { return liveTweens(key); }

void TweenEngine::killAll(bool complete) {
    for (auto* list : {&timeRoot_, &frameRoot_}) {
        // Completing or killing an animation can change the root lists, so the loop runs over a
        // copy.
        auto snapshot = *list;
        for (auto& a : snapshot) {
            if (complete && !a->completed_) a->setProgress(1);
            a->kill();
        }
    }
}

void TweenEngine::renderRoot(std::vector<std::shared_ptr<Animation>>& list, double time) {
    // Callbacks may add or remove animations during the pass. The copy keeps the loop valid and
    // its animations alive; one added to this list meanwhile waits for the next pass.
    auto snapshot = list;
    for (auto& a : snapshot) {
        // Tested at each turn, because a callback run earlier in this pass may have killed, paused
        // or detached this one.
        if (!a->inRoot_ || a->killed_ || a->paused_ || a->completed_) continue;
        // Root time becomes local time: at 12.5 with a start of 12, the animation is rendered at
        // 0.5.
        a->renderAt(time - a->startTime_, false, false);
    }
    // Finished ones leave the root; a restart puts them back.
    std::erase_if(list, [](const std::shared_ptr<Animation>& a) {
        bool done = a->killed_ || a->completed_ || !a->inRoot_;
        // Must be cleared along with the removal, or attachToRoot() would ignore a later restart.
        // Paused animations are not done and keep their place.
        if (done) a->inRoot_ = false;
        return done;
    });
}

void TweenEngine::tick() {
    // Counted before rendering, so an animation starting at frame 10 is rendered at local time 1
    // when the count reaches 11.
    frames_ += 1;
    renderRoot(timeRoot_, rootTime(false));
    renderRoot(frameRoot_, frames_);
}

}  // namespace platform
