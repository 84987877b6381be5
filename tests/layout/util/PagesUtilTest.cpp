/*
 * Checks how photos are counted into pages and pages back into photos, and how lists of indices
 * are made and shuffled. The counting functions work on their arguments alone and are tested with
 * tables. Shuffling draws its numbers from RandomSource, which a ScopedRandomSource replaces for
 * as long as it lives, so a test can dictate the draws.
 */
#include "layout/util/PagesUtil.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <algorithm>
#include <deque>

#include "layout/util/RandomSource.h"

using layout::util::PagesUtil;
using layout::util::ScopedRandomSource;

namespace {

// Without "single" the expected page counts are even: 10 photos at 2 a page fill 5 pages and give
// 6. With a window, 14 photos leave 13 to count, which need 7 single pages or 8 in pairs. The hole
// can bring the count down instead: 9 photos give 5 single pages, but 4 otherwise.
struct PagesCase {
    int images, perPage;
    bool single, hole, window;
    int pages;
};

class NumOfPages : public testing::TestWithParam<PagesCase> {};

TEST_P(NumOfPages, Table) {
    const auto& c = GetParam();
    EXPECT_EQ(PagesUtil::getNumOfPages(c.images, c.perPage, c.single, c.hole, c.window), c.pages);
}

INSTANTIATE_TEST_SUITE_P(PagesUtil, NumOfPages,
                         testing::Values(PagesCase{10, 2, false, false, false, 6},
                                         PagesCase{10, 2, false, true, false, 6},
                                         PagesCase{9, 2, false, true, false, 4},
                                         PagesCase{9, 2, true, true, false, 5},
                                         PagesCase{8, 2, false, false, false, 4},
                                         PagesCase{7, 2, true, false, false, 4},
                                         // The window takes one photo, then plain counting.
                                         PagesCase{11, 2, false, true, true, 6},
                                         PagesCase{12, 2, false, false, true, 6},
                                         PagesCase{13, 2, false, false, true, 6},
                                         PagesCase{14, 2, false, false, true, 8},
                                         PagesCase{13, 2, true, false, true, 6},
                                         PagesCase{14, 2, true, false, true, 7},
                                         PagesCase{13, 3, false, false, true, 4},
                                         PagesCase{0, 2, false, false, false, 0}),
    [](const auto& info) {
        // The names come from the inputs alone, so two rows with the same inputs would get the
        // same test name, which GoogleTest does not accept.
        const auto& p = info.param;
        return test_support::caseName(p.images, "per", p.perPage, p.single ? "single" : "", p.hole ? "hole" : "", p.window ? "window" : "");
    });

// Six pages of 2 hold 12 photos. A hole costs one place, giving 11, and a window adds one, giving
// 13. With both the answer is still 13, so the hole costs nothing when there is a window.
struct ImagesCase {
    int pages, perPage;
    bool hole, window;
    int images;
};

class NumOfImages : public testing::TestWithParam<ImagesCase> {};

TEST_P(NumOfImages, Table) {
    const auto& c = GetParam();
    EXPECT_EQ(PagesUtil::getNumOfImages(c.pages, c.perPage, c.hole, c.window), c.images);
}

INSTANTIATE_TEST_SUITE_P(PagesUtil, NumOfImages,
                         testing::Values(ImagesCase{6, 2, true, false, 11}, ImagesCase{6, 2, true, true, 13},
                                         ImagesCase{6, 2, false, false, 12}, ImagesCase{6, 2, false, true, 13}),
    [](const auto& info) {
        const auto& p = info.param;
        return test_support::caseName("pages", p.pages, "per", p.perPage, p.hole ? "hole" : "", p.window ? "window" : "");
    });

// The number per page is a divisor, so zero is refused before it is used.
TEST(PagesUtil, ZeroImagesPerPageIsRefused) {
    EXPECT_THROW(PagesUtil::getNumOfPages(4, 0, false), std::invalid_argument);
}

TEST(PagesUtil, AscendingOrder) {
    EXPECT_EQ(PagesUtil::generateAscendingOrder(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(PagesUtil::generateAscendingOrder(0).empty());
}

TEST(PagesUtil, ShuffleDrawsFromTheInjectedSource) {
    // i = 3: j = floor(4 * 0.0) = 0; i = 2: j = floor(3 * 0.99) = 2 (kept); i = 1: j = floor(2 * 0.5) = 1.
    std::deque<double> draws = {0.0, 0.99, 0.5};
    // The function holds a reference to the draws, so they are declared first and outlive the
    // source. Four elements take exactly three draws; a fourth would read the front of an empty
    // deque, which is undefined.
    ScopedRandomSource source([&] {
        double v = draws.front();
        draws.pop_front();
        return v;
    });
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    PagesUtil::shuffleArray(list);
    // Only the first draw moves anything: it swaps the elements at 3 and 0. The other two swap an
    // element with itself.
    EXPECT_EQ(list, (std::vector<char>{'d', 'b', 'c', 'a'}));
    EXPECT_TRUE(draws.empty());
}

// Runs on the default source, whose order cannot be predicted, so the sorted result is compared to
// show that nothing was lost or doubled.
TEST(PagesUtil, ShuffleKeepsEveryElement) {
    std::vector<int> list = PagesUtil::generateAscendingOrder(50);
    PagesUtil::shuffleArray(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, PagesUtil::generateAscendingOrder(50));
}

TEST(RandomSource, ScopedSourceRestoresThePreviousOne) {
    {
        ScopedRandomSource outer([] { return 0.25; });
        {
            ScopedRandomSource inner([] { return 0.75; });
            EXPECT_DOUBLE_EQ(layout::util::RandomSource::next(), 0.75);
        }
        // The inner source ended with its block and handed back to the outer one. Sources must end
        // in the reverse order of their creation, which nested scopes ensure.
        EXPECT_DOUBLE_EQ(layout::util::RandomSource::next(), 0.25);
        // Out-of-range values from a test generator stay inside [0, 1).
        ScopedRandomSource bad([] { return 1.0; });
        // A draw of exactly 1 would break the shuffle: floor(4 * 1.0) = 4 is one past the last of
        // four elements.
        EXPECT_LT(layout::util::RandomSource::next(), 1.0);
    }
    // With the scoped sources gone the default source is back, so only the range of its value can
    // be checked.
    double v = layout::util::RandomSource::next();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
}

}  // namespace
