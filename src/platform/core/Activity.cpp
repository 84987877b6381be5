/*
 * Keeps one process-wide atomic counter; relaxed order is enough because it guards no other data.
 */
#include "platform/core/Activity.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<std::uint64_t> count{0};
}

void noteActivity() { count.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t activityCount() { return count.load(std::memory_order_relaxed); }

}  // namespace platform
