#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::svg {

// The SVG module's mapping: the one template-text renderer, which the
// designer's factory gives every text holder.
class DoSVGMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::svg
