#pragma once

// The loopback FTP server lives with the demo's kiosk, which serves it too.
#include "demo/kiosk/LoopbackFtpServer.h"

namespace test_support {
using demo::kiosk::LoopbackFtpServer;
}
