#pragma once

namespace platform {
class CommandMap;
}

// The account module until it lands: its screens (login, my account),
// and "logoutRequest", which clears the session and makes HomeProcess
// current.
namespace mobile::standins::account {
void mapStandIns(platform::CommandMap& commands);
}
