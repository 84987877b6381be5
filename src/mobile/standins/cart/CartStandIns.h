#pragma once

namespace platform {
class CommandMap;
class Injector;
}

// The cart and upload screens until they land: each continues with
// nothing or goes back.
namespace mobile::standins::cart {
void mapStandIns(platform::Injector& injector);
// The saved cart items' read-back (none), announced after start-up.
void mapCommands(platform::CommandMap& commands);
}
