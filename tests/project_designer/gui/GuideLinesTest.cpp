/*
 * Checks dashed lines by the pixels they leave: coverage() renders a drawing and turns one row
 * into text, dashes() turns that text into runs, and the tests compare the runs with expected
 * intervals. The corrected rectangles are checked by their values alone. The fold shade is checked
 * by its two alphas, by identity after a second draw, and by two pixels of its first effect.
 */
#include "project_designer/gui/GuideLinesGraphic.h"

#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "project_designer/gui/FoldEffect.h"

namespace {

using project_designer::gui::FoldEffect;
using project_designer::gui::GuideLinesGraphic;
using project_designer::gui::LineStyle;

// Which of the columns 0..width-1 of row y a drawing covers, as a text of
// '#' and '.' (the line is drawn with the butt of a round cap, so the ends
// are read one pixel in).
std::string coverage(const GuideLinesGraphic& g, int width, int y) {
    platform::BitmapData canvas(width + 20, 20, true, 0);
    platform::Matrix m;
    // Puts drawing row y on canvas row 10 behind a margin of ten pixels, so parts that stick out
    // to the left or above are not lost at the edge.
    m.translate(10, 10 - y);
    canvas.draw(g, m);
    std::string row;
    // Only the alpha byte is read, so the colour plays no part: a pixel counts when it is more
    // than half opaque on the clear canvas.
    for (int x = 0; x < width; ++x) row += (canvas.getPixel32(x + 10, 10) >> 24) > 128 ? '#' : '.';
    return row;
}

// The dash intervals of one horizontal line: start and end of every run.
std::vector<std::pair<int, int>> dashes(const std::string& row) {
    std::vector<std::pair<int, int>> runs;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] != '#') continue;
        size_t j = i;
        while (j < row.size() && row[j] == '#') ++j;
        runs.push_back({static_cast<int>(i), static_cast<int>(j)});
        // Pixel j is a gap or the end, so the loop's own ++i may pass over it. Ends are exclusive:
        // "##.#" gives {0, 2} and {3, 4}.
        i = j;
    }
    return runs;
}

TEST(GuideLines, DashesAndGapsAreEquallyLongAndTheLastDashIsCut) {
    struct Row {
        double length;
        int dash;
        std::vector<std::pair<int, int>> runs;
    };
    LineStyle thin{1, 0x000000, -1, 20};
    // With length 90 the third dash starts at 80 and is cut at 90. A dash size of 0 falls back to
    // dashes of 5, and a length of 30 then ends in a gap.
    for (const Row& r : {Row{100, 20, {{0, 20}, {40, 60}, {80, 100}}}, Row{90, 20, {{0, 20}, {40, 60}, {80, 90}}},
                         Row{30, 0, {{0, 5}, {10, 15}, {20, 25}}}}) {
        GuideLinesGraphic g;
        LineStyle style = thin;
        style.dashSize = r.dash;
        // A line of thickness 1 centred on 0.5 fills pixel row 0 exactly; centred on 0 it would
        // straddle two rows.
        g.drawDashedLine(0, 0.5, r.length, true, style);
        auto runs = dashes(coverage(g, 110, 0));
        // Stops the test here on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(runs.size(), r.runs.size()) << r.length;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].first, r.runs[i].first, 1) << r.length << " dash " << i;
            EXPECT_NEAR(runs[i].second, r.runs[i].second, 1) << r.length << " dash " << i;
        }
    }
}

TEST(GuideLines, AnUnderlayShowsInTheGapsAndALengthOfZeroDrawsNoDash) {
    GuideLinesGraphic g;
    g.drawDashedLine(0, 0.5, 60, true, LineStyle{1, 0xFFFFFF, 0, 20});
    EXPECT_EQ(coverage(g, 60, 0), std::string(60, '#'));
    GuideLinesGraphic none;
    none.drawDashedLine(0, 0, 0, true, LineStyle{});
    EXPECT_EQ(dashes(coverage(none, 10, 0)).size(), 0u);
}

TEST(GuideLines, InnerAndOuterRectanglesAreCorrectedByTheThickness) {
    const platform::Rectangle r(0, 0, 100, 50);
    const LineStyle one{1, 0, -1, 20};
    auto inner = GuideLinesGraphic::correctedRect(r, one, true);
    // Each edge moves by half the thickness: 0.5 inwards on both sides takes 100 x 50 to 99 x 49,
    // and outwards to 101 x 51.
    EXPECT_EQ(inner, platform::Rectangle(0.5, 0.5, 99, 49));
    auto outer = GuideLinesGraphic::correctedRect(r, one, false);
    EXPECT_EQ(outer, platform::Rectangle(-0.5, -0.5, 101, 51));
}

TEST(FoldEffect, TheShadeIsSplitByThePageNumberAndEachDrawMakesANewPair) {
    FoldEffect first(100, 200, 0, 10);
    EXPECT_EQ(first.rightOrBottomAlpha(), 1);
    EXPECT_EQ(first.leftOrTopAlpha(), 0);
    FoldEffect last(100, 200, 10, 10, 0.35, false);
    EXPECT_DOUBLE_EQ(last.leftOrTopAlpha(), 0.35);
    EXPECT_EQ(last.rightOrBottomAlpha(), 0);
    EXPECT_FALSE(first.effects());
    first.draw();
    // A copy, because the second draw replaces what effects() gives while the first pair is still
    // compared and drawn below.
    auto pair = *first.effects();
    first.draw();
    EXPECT_NE((*first.effects())[0], pair[0]);
    // Effect 0 is darkest at its left edge and clear beyond 150/255 of the page.
    platform::BitmapData canvas(100, 10, true, 0);
    canvas.draw(*pair[0]);
    EXPECT_GT(canvas.getPixel32(0, 5) >> 24, 200u);
    // 150/255 of a width of 100 is 58.8, so column 70 lies in the clear part.
    EXPECT_EQ(canvas.getPixel32(70, 5) >> 24, 0u);
}

}  // namespace
