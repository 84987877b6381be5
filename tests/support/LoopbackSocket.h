#pragma once

#include "demo/kiosk/LoopbackSocket.h"

namespace test_support {
using demo::kiosk::listenOnLoopback;
}
