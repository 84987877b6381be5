#pragma once

#include <cstdint>

namespace platform {

// A count of the work the process has done: a command run, a database
// transaction, a step of a time-sliced task, a job of the background thread.
// Unattended runs (the data-build run) watch it: a count that stands still
// for long means that nothing moves. Safe from any thread.
void noteActivity();
std::uint64_t activityCount();

}  // namespace platform
