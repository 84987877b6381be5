#include "util/concurrency/GradualRelease.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

using util::concurrency::AsyncTaskExecutor;
using util::concurrency::releaseGradually;

namespace {

using List = std::vector<std::shared_ptr<int>>;

std::shared_ptr<List> listOf(std::size_t n) {
    auto list = std::make_shared<List>();
    for (std::size_t i = 0; i < n; ++i) list->push_back(std::make_shared<int>(static_cast<int>(i)));
    return list;
}

class GradualReleaseTest : public ::testing::Test {
protected:
    void TearDown() override {
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
        platform::FrameLoop::main().runFrame();
    }
    void frame() {
        clock.advance(40);
        platform::FrameLoop::main().runFrame();
    }
    platform::ScopedVirtualClock clock{1000};
};

// A long list of its own goes a slice a frame, its elements on the loop's
// thread, none of them before the frames after the call.
TEST_F(GradualReleaseTest, ALongListOfItsOwnGoesASliceAFrame) {
    AsyncTaskExecutor::setExecutionTime(0);  // one slice a frame
    auto list = listOf(3000);
    std::weak_ptr<int> first = list->front(), last = list->back();
    releaseGradually<int>(std::move(list));
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(last.expired());
    frame();
    EXPECT_TRUE(last.expired()) << "released from the back";
    EXPECT_FALSE(first.expired());
    for (int i = 0; i < 20 && !first.expired(); ++i) frame();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

// A list someone else holds, and a short one, are only let go of: the
// holder keeps its list whole, the short one goes at once.
TEST_F(GradualReleaseTest, AListHeldElsewhereStaysWholeAndAShortOneGoesAtOnce) {
    auto held = listOf(3000);
    releaseGradually<int>(std::shared_ptr<const List>(held));
    frame();
    EXPECT_EQ(held->size(), 3000u);
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());

    auto shortList = listOf(10);
    std::weak_ptr<int> element = shortList->front();
    releaseGradually<int>(std::move(shortList));
    EXPECT_TRUE(element.expired());
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

}  // namespace
