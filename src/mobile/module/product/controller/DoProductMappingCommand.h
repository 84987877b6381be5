#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::product::controller {

// The product module's mapping, run once per context among the sub-modules
// (after the SVG and design modules): print collation on read-back, and the
// one product populator, which the stock reload also reaches to cancel.
class DoProductMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::product::controller
