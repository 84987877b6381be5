#pragma once

#include <functional>
#include <string>

namespace platform {

// An easing curve: maps the linear progress of a tween (0 to 1) to the eased
// progress. Every curve gives 0 at 0 and 1 at 1; some overshoot in between.
using Easing = std::function<double(double)>;

namespace Ease {

double linear(double t);

double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);
// Quintic curves; the runtime also calls them "strong".
double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

// Overshooting curves with the usual overshoot of 1.70158.
double backIn(double t);
double backOut(double t);
double backInOut(double t);
Easing backInWith(double overshoot);
Easing backOutWith(double overshoot);
Easing backInOutWith(double overshoot);

// Springy curves: amplitude 1, period 0.3 (0.45 for in-out).
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);

// Looks a curve up by the runtime's names, e.g. "Quad.easeInOut", "Linear.easeNone",
// "Strong.easeOut", or the short forms "quadInOut", "linear". Empty when unknown.
Easing named(const std::string& name);

}  // namespace Ease

}  // namespace platform
