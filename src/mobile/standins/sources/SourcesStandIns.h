#pragma once

// The least of the photo sources (subsystem 16) not built yet that the
// flows and the account use: the login web view of the social sign-ins,
// which shows nothing; and the Facebook service of single sign-on (the
// stored token only, no sign-in page). The social module replaces these and
// this folder goes.

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

namespace mobile::standins::sources {

void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);

}  // namespace mobile::standins::sources
