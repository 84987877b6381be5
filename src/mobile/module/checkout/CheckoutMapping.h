#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::checkout {

// The summary module's mappings: the order creator of the ordering mode, a
// new one for each request (a later mapping, an edition's, replaces it).
class DoSummaryMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::checkout
