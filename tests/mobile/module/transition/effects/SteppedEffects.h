#pragma once

#include "mobile/module/transition/effects/AdjustLevelsEffect.h"
#include "mobile/module/transition/effects/GenieEffect.h"

namespace effects_test {

// The effects with their step open, so that a test or a benchmark draws a
// given progress directly.
struct SteppedAdjustLevels : mobile::module::transition::effects::AdjustLevelsEffect {
    using AdjustLevelsEffect::AdjustLevelsEffect;
    using AdjustLevelsEffect::interpolate;
};
struct SteppedGenie : mobile::module::transition::effects::GenieEffect {
    using GenieEffect::GenieEffect;
    using GenieEffect::interpolate;
};

}  // namespace effects_test
