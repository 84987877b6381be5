#include "platform/core/Allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// Small blocks freed in a row, the way a released list of records goes: with
// fast bins on they would wait there unmerged for the next large allocation.
TEST(AllocatorTest, SmallBlocksFreedAfterTheTuningWaitInNoFastBin) {
    platform::tuneAllocatorForFrames();
    std::vector<void*> blocks;
    for (int i = 0; i < 20000; ++i) blocks.push_back(std::malloc(48));
    for (std::size_t i = 0; i < blocks.size(); i += 2) std::free(blocks[i]);
    const auto info = mallinfo2();
    for (std::size_t i = 1; i < blocks.size(); i += 2) std::free(blocks[i]);
    EXPECT_EQ(info.smblks, 0u);
    EXPECT_EQ(info.fsmblks, 0u);
}
#endif

}  // namespace
