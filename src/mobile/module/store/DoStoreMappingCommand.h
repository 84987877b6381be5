#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::store {

// The store module's mapping (a sub-module). It maps nothing: its screens
// are bases of other modules' screens, made by the flows through the
// injector under those names. It only makes its view classes known to the
// inflater.
class DoStoreMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::store
