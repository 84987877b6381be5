/*
 * Runs isWindowCover() on a fake cover for four pairs of hole and type, and expects true only for
 * a hole whose type is WINDOW.
 */
#include <gtest/gtest.h>

#include "project_designer/support/FakeProducts.h"

namespace {

// Fills in the cover interface with fixed answers; only hole and type vary. isWindowCover() is not
// overridden, so the tests run the inherited rule on these answers.
struct FakeCover : public design_test::FakeDimensions, public project_designer::model::ICover {
    bool hole = false;
    std::string type;
    FakeCover() : FakeDimensions(100, 100) {}
    std::string colourCode() const override { return ""; }
    double spineWidth() const override { return 0; }
    bool hardCover() const override { return false; }
    bool hasHole() const override { return hole; }
    double holeX() const override { return 0; }
    double holeY() const override { return 0; }
    double holeWidth() const override { return 0; }
    double holeHeight() const override { return 0; }
    std::string holeType() const override { return type; }
    bool personalised() const override { return false; }
    std::string insideCoverColorCode() const override { return ""; }
};

TEST(ICoverWindow, NeedsHoleAndWindowType) {
    // Each half of the condition fails alone once: a hole of another type, the right type without
    // a hole, and a hole with no type.
    struct Case {
        bool hole;
        const char* type;
        bool window;
    } cases[] = {{true, "CUT_OUT", false}, {false, "WINDOW", false}, {true, "WINDOW", true}, {true, "", false}};
    for (const Case& c : cases) {
        FakeCover cover;
        cover.hole = c.hole;
        cover.type = c.type;
        EXPECT_EQ(cover.isWindowCover(), c.window) << c.hole << " " << c.type;
    }
}

}  // namespace
