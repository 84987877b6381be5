#pragma once

#include "demo/kiosk/SelfSignedTls.h"

namespace test_support {
using demo::kiosk::makeSelfSignedServerContext;
}
