/*
 * Computes easing curves over progress from 0 to 1, keeping no state between calls. Many families
 * are written once as an ease-in, from which outOf and inOut derive the other forms by mirroring;
 * bounce starts from its out form instead. named reduces a name to lower case and picks the
 * function from a static table.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

namespace platform::Ease {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kOvershoot = 1.70158;

// The first half is the in curve at double speed and half height, the second half the same turned
// about the midpoint. With quadIn, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 0.875.
double inOut(double (*in)(double), double t) {
    return t < 0.5 ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}
// With quadIn, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
double outOf(double (*in)(double), double t) { return 1 - in(1 - t); }
}  // namespace

double linear(double t) { return t; }

double quadIn(double t) { return t * t; }
double quadOut(double t) { return outOf(quadIn, t); }
double quadInOut(double t) { return inOut(quadIn, t); }
double cubicIn(double t) { return t * t * t; }
double cubicOut(double t) { return outOf(cubicIn, t); }
double cubicInOut(double t) { return inOut(cubicIn, t); }
double quartIn(double t) { return t * t * t * t; }
double quartOut(double t) { return outOf(quartIn, t); }
double quartInOut(double t) { return inOut(quartIn, t); }
double quintIn(double t) { return t * t * t * t * t; }
double quintOut(double t) { return outOf(quintIn, t); }
double quintInOut(double t) { return inOut(quintIn, t); }

double sineIn(double t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
double sineOut(double t) { return t >= 1 ? 1 : std::sin(t * kPi / 2); }
double sineInOut(double t) { return t >= 1 ? 1 : -(std::cos(kPi * t) - 1) / 2; }

// At 0 the power would still be 2^-10, about 0.001, so 0 is returned outright.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return inOut(expoIn, t);
}

// The clamp keeps a t slightly past 1 from giving the root of a negative number, which is NaN.
double circIn(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double circOut(double t) { return outOf(circIn, t); }
double circInOut(double t) { return inOut(circIn, t); }

// Four parabolas of equal steepness that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1
// at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and come back to 1.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return inOut(bounceIn, t); }

// The bracket is negative below about 0.63 (1.70158 / 2.70158), so the curve dips under 0 before
// it rises to 1.
double backIn(double t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
double backOut(double t) { return outOf(backIn, t); }
double backInOut(double t) { return inOut(backIn, t); }

Easing backInWith(double s) {
    return [s](double t) { return t * t * ((s + 1) * t - s); };
}
Easing backOutWith(double s) {
    return [s](double t) {
        double u = 1 - t;
        return 1 - u * u * ((s + 1) * u - s);
    };
}
Easing backInOutWith(double s) {
    return [s](double t) {
        // Repeats the sum of inOut, which takes a plain function pointer and so cannot accept a
        // lambda that captures s.
        auto in = [s](double u) { return u * u * ((s + 1) * u - s); };
        return t < 0.5 ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
    };
}

namespace {
double elastic(double t, double period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period of shift puts the sine at -1 when u is 0, so the negated product arrives at
    // 1. The swing grows with 2^(10u) on the way there.
    double s = period / 4;  // amplitude 1
    double u = t - 1;
    return -(std::pow(2, 10 * u) * std::sin((u - s) * (2 * kPi) / period));
}
}  // namespace

double elasticIn(double t) { return elastic(t, 0.3); }
double elasticOut(double t) { return 1 - elastic(1 - t, 0.3); }
double elasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? elastic(t * 2, 0.45) / 2 : 1 - elastic((1 - t) * 2, 0.45) / 2;
}

Easing named(const std::string& name) {
    using Fn = double (*)(double);
    struct Family {
        Fn in, out, inOut;
    };
    static const std::map<std::string, Family> families = {
        {"linear", {linear, linear, linear}},
        {"quad", {quadIn, quadOut, quadInOut}},
        {"cubic", {cubicIn, cubicOut, cubicInOut}},
        {"quart", {quartIn, quartOut, quartInOut}},
        {"quint", {quintIn, quintOut, quintInOut}},
        {"strong", {quintIn, quintOut, quintInOut}},
        {"sine", {sineIn, sineOut, sineInOut}},
        {"expo", {expoIn, expoOut, expoInOut}},
        {"circ", {circIn, circOut, circInOut}},
        {"bounce", {bounceIn, bounceOut, bounceInOut}},
        {"back", {backIn, backOut, backInOut}},
        {"elastic", {elasticIn, elasticOut, elasticInOut}},
    };
    // "Quad.easeInOut" becomes "quadeaseinout"; taking off the family and "ease" leaves "inout". A
    // bare "quad" leaves no direction, matches nothing and ends at the empty result.
    std::string lower;
    for (char c : name)
        if (c != '.' && c != '_' && c != ' ') lower += static_cast<char>(std::tolower((unsigned char)c));
    if (lower.rfind("linear", 0) == 0) return linear;  // "Linear.easeNone", "linear", ...
    for (auto& [family, fns] : families) {
        if (lower.rfind(family, 0) != 0) continue;
        std::string rest = lower.substr(family.size());
        if (rest.rfind("ease", 0) == 0) rest = rest.substr(4);
        if (rest == "in") return fns.in;
        if (rest == "out") return fns.out;
        if (rest == "inout") return fns.inOut;
    }
    return {};
}

}  // namespace platform::Ease
