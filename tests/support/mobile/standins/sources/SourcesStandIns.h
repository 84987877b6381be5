#pragma once

// For compositions without the social module (the start-up tests' module
// list): a login web view of the social sign-ins that shows nothing and is
// always dismissed.

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::standins::sources {

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::sources
