#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::checkout {

// The logistics module's mappings, the first of the sub-modules: the one
// LogisticChoices of the ordering mode (in-store or standard), also as the
// stock pipeline's view, and the three logistics selection screens.
class DoLogisticsMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::checkout
