#pragma once

#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}

namespace mobile::module::retailers {

// The retailer module's mapping (a core module). It registers the code and
// list screens under their names (flows name what they push, whatever the
// build). Only while no user group is
// known (a generic build whose retailer is not chosen yet) it maps, each
// persistent, the retailer list, code check, generic languages and saving
// commands to their events and registers InitGenericCommand as the chain's
// step of that name; otherwise
// it logs "Retailer already selected, won't map Retailer module" and maps
// nothing.
class DoRetailersMappingCommand : public platform::Command {
public:
    void execute() override;

private:
    void mapCommands();
    void mapScreens();
};

// The three rows of the retailer list ("downloadRetailerData" and its two
// answers), which the mapping above maps with the others; for tests of the
// retailer data source, which run no start-up.
void mapRetailerListCommands(platform::CommandMap& commands);

}  // namespace mobile::module::retailers
