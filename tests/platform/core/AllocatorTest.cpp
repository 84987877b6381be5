#include "platform/core/Allocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// The tuning is made once, before any thread starts, as the program's main
// makes it: in a run of this whole program other tests start threads (the
// background worker) before the tests below, and each would keep its arena.
class TunedBeforeAnyThread : public ::testing::Environment {
public:
    void SetUp() override { platform::tuneAllocatorForFrames(); }
};
[[maybe_unused]] const auto* const tunedBeforeAnyThread = ::testing::AddGlobalTestEnvironment(new TunedBeforeAnyThread);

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

// A thread started after the tuning (the background worker, say) allocates
// from the one arena the loop's thread uses.
TEST(AllocatorTest, ThreadsStartedAfterTheTuningShareOneArena) {
    platform::tuneAllocatorForFrames();
    std::thread worker([] {
        std::vector<void*> blocks;
        for (int i = 0; i < 1000; ++i) blocks.push_back(std::malloc(200));
        for (void* b : blocks) std::free(b);
    });
    worker.join();
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string info(text, size);
    std::free(text);
    std::size_t heaps = 0;
    for (auto at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1)) ++heaps;
    EXPECT_EQ(heaps, 1u) << info.substr(0, 2000);
}
#endif

}  // namespace
