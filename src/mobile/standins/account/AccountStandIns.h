#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// The account module until it lands: its screens (login, my account),
// and "logoutRequest", which clears the session and makes HomeProcess
// current.
namespace mobile::standins::account {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
