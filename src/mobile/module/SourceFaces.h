#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::module {

// Binds what other modules ask of the photo sources to the photo sources'
// manager and modules (the modules see only their own narrow interfaces):
// the retailer module's registration of the generic build's device source,
// and the new album's name for the account module.
void mapSourceFaces(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::module
