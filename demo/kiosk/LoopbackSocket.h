#pragma once

#include <cstdint>

namespace demo::kiosk {

// A listening TCP socket on 127.0.0.1 at a port the system picks (close-on-exec,
// address reuse on). Returns the socket and sets `port`, or -1 when it cannot listen.
int listenOnLoopback(uint16_t& port, int backlog = 16);

}  // namespace demo::kiosk
