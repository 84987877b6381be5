// The preview's answer to a drag: dead zone, quarter threshold, neighbours.
#include "mobile/module/selectMedia/PreviewSwipe.h"

#include <gtest/gtest.h>

using mobile::module::selectMedia::PreviewSwipe;

namespace {

TEST(PreviewSwipeTest, DragsAreAnsweredByDistanceAndNeighbour) {
    const double width = 800, deadZone = 9;  // 1.5 mm at 6 px/mm
    EXPECT_FALSE(PreviewSwipe::isMoving(8.9, deadZone));
    EXPECT_TRUE(PreviewSwipe::isMoving(-9, deadZone));
    auto fivePhotos = [](int i) { return i < 5; };
    struct Case {
        double offset;
        int index;
        int next;  // -1: springs back
        double target, seconds;
    } cases[] = {
        {200, 2, -1, 0, 0.2},         // exactly a quarter springs back
        {201, 2, 1, 800, 0.35 * 599 / 800},  // to the right: the previous photo
        {-400, 2, 3, -800, 0.175},    // to the left: the next
        {400, 0, -1, 0, 0.2},         // nothing before the first
        {-400, 4, -1, 0, 0.2},        // nothing after the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        auto out = PreviewSwipe::released(c.offset, width, c.index, fivePhotos);
        EXPECT_EQ(out.nextIndex.value_or(-1), c.next);
        EXPECT_DOUBLE_EQ(out.targetX, c.target);
        EXPECT_DOUBLE_EQ(out.seconds, c.seconds);
    }
}

}  // namespace
