#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::design::controller {

// The design module's start-up mapping (run when the sub-modules map
// themselves): the application's designer factory as the context's one
// ComponentFactory (made on first request; a mapping already there stays)
// and the designer's animation durations (0.25 s for display updates,
// 0.35 s for effects). The page editing's drag handler joins here with its
// part.
class DoDesignMappingCommand : public platform::Command {
public:
    static constexpr double VIEW_UPDATE_DURATION = 0.25;
    static constexpr double EFFECT_ANIMATION_DURATION = 0.35;

    void execute() override;
};

}  // namespace mobile::module::design::controller
