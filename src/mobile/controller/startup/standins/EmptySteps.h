#pragma once

// Start-up steps whose work belongs to subsystems not in this build yet.
// Each dispatches what the chain waits for, so start-up runs through; the
// comment names who fills it. Replaced class by class as those land.

#include "mobile/controller/startup/PhaseStep.h"
#include "mobile/controller/startup/standins/StandInEvents.h"

namespace mobile::controller::startup::standins {

using events::StartupEvent;

// Does nothing in this application either.
class PreloadAlbumsCommand : public PhaseStep {};
// The generic screens' device photo source of subsystem 21.
class InitGenericCommand : public PhaseStep {};
// Album sources of subsystem 16.
class InitSourcesCommand : public PhaseStep {};

}  // namespace mobile::controller::startup::standins
