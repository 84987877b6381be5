#pragma once

// The start-up step that starts the data services at the end of the chain,
// mapped once to "finaliseStartupRequested" (after InitSourcesCommand) by
// BrisolaMobileContext.

#include "platform/framework/Command.h"

namespace mobile::controller::startup {

// In this order: initialises the stock synchroniser, starts the update
// monitor and, outside the BrisolaAir transfer mode, initialises the session
// restorer and the push-notification registration. Everything it starts
// belongs to the context and stops with it (the monitor stops on the
// context's shutdown, the restorer and the push service leave the bus when
// their bindings go). The monitor needs the stock's general settings, which
// a complete stock holds.
class InitDataServicesCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::startup
