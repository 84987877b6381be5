#pragma once

#include <functional>

#include "platform/core/Value.h"

namespace platform {

class WorkerThread;

// The application's one background thread for work that is a pure function
// of what it is handed (decoding an answer's bytes, freeing a large value).
// Jobs run one at a time in the order handed in, so two answers decoded there
// reach the loop in the order they arrived. A job never touches the bus, the
// injector or anything else of the loop: it posts its result with
// FrameLoop::post, bound to the receiver's tracker so that a receiver gone
// meanwhile hears nothing. The thread lives until the process ends.
WorkerThread& backgroundWorker();

// Returns once every job handed to backgroundWorker() before the call has
// run (their results are then posted); for tests and command-line tools.
void drainBackgroundWorker();

// Lets go of `value` on the background thread, so that freeing a large
// received tree never holds a frame. Containers the loop still refers to
// stay alive there; only what nobody else holds is freed.
void releaseInBackground(Value value);

}  // namespace platform
