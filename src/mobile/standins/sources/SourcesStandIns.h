#pragma once

// The least of the photo sources (subsystem 16) not built yet that the
// flows use: the login web view of the social sign-ins, which shows
// nothing. The social module's provider replaces it and this folder goes.

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::standins::sources {

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::sources
