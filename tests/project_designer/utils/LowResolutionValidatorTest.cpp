#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "project_designer/utils/LowResolutionValidator.h"

using project_designer::utils::LowResolutionValidator;
using project_designer::views::containers::ResolutionInfo;

namespace {

const ResolutionInfo standard(180, 100, 75);
const ResolutionInfo canvas(180, 60, 45);

struct LevelCase {
    double sourceW, sourceH, outputW, outputH;
    const ResolutionInfo* info;
    int level;
};

class ResolutionLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ResolutionLevelTest, Level) {
    const LevelCase& c = GetParam();
    EXPECT_EQ(LowResolutionValidator::isValid(c.sourceW, c.sourceH, c.outputW, c.outputH, *c.info),
              c.level)
        << c.sourceW << "x" << c.sourceH << " over " << c.outputW << "x" << c.outputH;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolutionLevelTest,
    ::testing::Values(
        // More pixels than the output on both axes: always 0.
        LevelCase{4000, 3000, 1000, 1000, &standard, 0},
        LevelCase{1000, 1000, 1000, 1000, &standard, 0},
        // Exactly at level1 (180 * 1000 / 1800 = 100) is fine; at level2 it warns.
        LevelCase{1000, 5000, 1800, 1000, &standard, 0},
        LevelCase{750, 5000, 1800, 1000, &standard, 1},
        LevelCase{749, 5000, 1800, 1000, &standard, 2},
        // One axis short: the other still compared, but lies above dpi.
        LevelCase{5000, 500, 1000, 1000, &standard, 1},
        LevelCase{5000, 400, 1000, 1000, &standard, 2},
        LevelCase{5000, 600, 1000, 1000, &standard, 0},
        // A tall output: the height is measured against the output's height.
        LevelCase{5000, 1000, 1000, 1800, &standard, 0},
        LevelCase{5000, 999, 1000, 1800, &standard, 1},
        LevelCase{5000, 750, 1000, 1800, &standard, 1},
        LevelCase{5000, 749, 1000, 1800, &standard, 2},
        // A wide output: the width against the output's width.
        LevelCase{999, 5000, 1800, 1000, &standard, 1},
        LevelCase{1000, 600, 1800, 1000, &standard, 0},
        // Canvas thresholds.
        LevelCase{600, 600, 1800, 1800, &canvas, 0},
        LevelCase{500, 500, 1800, 1800, &canvas, 1},
        LevelCase{400, 400, 1800, 1800, &canvas, 2}),
    [](const auto& info) {
        const auto& p = info.param;
        return test_support::caseName(p.sourceW, p.sourceH, "on", p.outputW, p.outputH, p.info == &canvas ? "canvas" : "standard");
    });

TEST(ResolutionLevelInHolder, ExampleAt180_100_75) {
    // A page 200 mm wide shown 500 units wide, a photo shown 500 units wide:
    // 1417.3 output pixels across.
    auto level = [](double photoWidth) {
        return LowResolutionValidator::getResolutionLevel(photoWidth, photoWidth, 500, 500, standard,
                                                          200, 500);
    };
    EXPECT_EQ(level(1000), 0);  // 127 dpi
    EXPECT_EQ(level(600), 1);   // 76.2 dpi
    EXPECT_EQ(level(500), 2);   // 63.5 dpi
    EXPECT_TRUE(LowResolutionValidator::isResolutionValid(1000, 1000, 500, 500, standard, 200, 500));
    EXPECT_FALSE(LowResolutionValidator::isResolutionValid(600, 600, 500, 500, standard, 200, 500));
    EXPECT_FALSE(LowResolutionValidator::isResolutionValid(500, 500, 500, 500, standard, 200, 500));
}

}  // namespace
