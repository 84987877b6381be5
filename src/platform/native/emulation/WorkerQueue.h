#pragma once

#include "platform/core/WorkerThread.h"

namespace platform {

// The emulated native side runs its jobs on one background thread beside the
// application thread, as a phone's native side does; jobs report back only
// through NativeContextBase::postStatus.
using WorkerQueue = WorkerThread;

}  // namespace platform
