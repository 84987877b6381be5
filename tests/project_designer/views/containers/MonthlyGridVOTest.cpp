/*
 * Checks a month calendar grid: which place holds which date, how places are sized, and what
 * reading, rescaling and cloning do to it. The helpers build stub settings, construct a grid from
 * them and call init() before any cell is read, and the tests then look up cells by index,
 * counting left to right from the top row. Months count from 0, weekdays count from 0 for Sunday,
 * and a date of -1 marks an empty place. Expected positions are worked out again in the tests from
 * the grid's width, height and scale.
 */
#include "project_designer/views/containers/MonthlyGridVO.h"

#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"

#include "project_designer/utils/DateUtil.h"
#include "project_designer/utils/XMLUtil.h"

using namespace project_designer::views::containers;
using project_designer::utils::DateUtil;
using project_designer::utils::XMLUtil;

namespace {

constexpr double kGridTol = 1e-9;

// Stub settings with fixed font sizes and mutable fields for the values the tests vary. The day
// and month texts carry their index, so a wrong index would show up in the text.
struct Settings : project_designer::model::IGridSettingsVO {
    int start = 0;
    int rows = 6;
    bool lines = true;
    bool minis = false;
    bool personalisation = true;
    double scale = 1;

    bool singleSide() const override { return false; }
    int startDay() const override { return start; }
    double gridX() const override { return 0; }
    double gridY() const override { return 0; }
    double outputScale() const override { return scale; }
    bool gridPersonalizationAllowed() const override { return personalisation; }
    double gridFontSize() const override { return 12; }
    double gridWeekdayFontSize() const override { return 8; }
    double gridPersonalizationFontSize() const override { return 4; }
    double headerFontSize() const override { return 20; }
    int gridRowCount() const override { return rows; }
    bool showGridMiniCalendar() const override { return minis; }
    bool showGridLines() const override { return lines; }
    std::string getDayText(int day) const override { return "day" + std::to_string(day); }
    std::string getShortDayText(int day) const override { return "d" + std::to_string(day); }
    std::string getMonthText(int month) const override { return "month" + std::to_string(month); }
};

// Scale and personalisation keep their defaults here. A test that needs other values changes them
// on the returned object before it builds the grid.
std::shared_ptr<Settings> settings(int start, int rows, bool minis = false, bool lines = true) {
    auto s = std::make_shared<Settings>();
    s->start = start;
    s->rows = rows;
    s->minis = minis;
    s->lines = lines;
    return s;
}

std::vector<int> datesOf(const std::vector<DateCellVOPtr>& cells) {
    std::vector<int> dates;
    for (const auto& c : cells) dates.push_back(c->date);
    return dates;
}

// The styles exist once the constructor has run, as the font size test shows, but the tests here
// read cells only after init().
MonthlyGridVOPtr grid(int year, int month, std::shared_ptr<Settings> s, double w = 700, double h = 500) {
    auto g = std::make_shared<MonthlyGridVO>(w, h, year, month, s);
    g->init();
    return g;
}

}  // namespace

TEST(DateUtil, StartDayAndDayCount) {
    EXPECT_EQ(DateUtil::getStartDay(2024, 1), 4);   // 1 February 2024, Thursday
    EXPECT_EQ(DateUtil::getStartDay(2024, 8), 0);   // 1 September 2024, Sunday
    EXPECT_EQ(DateUtil::getStartDay(2024, 2), 5);   // 1 March 2024, Friday
    EXPECT_EQ(DateUtil::getDayCount(2024, 1), 29);
    EXPECT_EQ(DateUtil::getDayCount(2023, 1), 28);
    // 2000 divides by 400 and is a leap year, while 1900 divides by 100 but not by 400 and is not.
    EXPECT_EQ(DateUtil::getDayCount(2000, 1), 29);
    EXPECT_EQ(DateUtil::getDayCount(1900, 1), 28);
    EXPECT_EQ(DateUtil::getDayCount(2024, 11), 31);
    // Months beyond the year count on.
    EXPECT_EQ(DateUtil::getDayCount(2023, 13), 29);
    // Month -1 counts back into the year before, so a caller can pass month - 1 for January
    // without borrowing a year itself.
    EXPECT_EQ(DateUtil::getStartDay(2024, -1), DateUtil::getStartDay(2023, 11));
}

TEST(MonthlyGridVO, LeadingPlacesWithWeeksFromMonday) {
    // February 2024 starts on weekday 4 and the week on weekday 1, so 4 - 1 = 3 places stay empty.
    // Date d then sits at index d + 2, which puts 29 at index 31. Six rows of seven give the 42
    // places.
    auto g = grid(2024, 1, settings(1, 6));
    ASSERT_EQ(g->dateCells().size(), 42u);
    auto dates = datesOf(g->dateCells());
    EXPECT_EQ(dates[0], -1);
    EXPECT_EQ(dates[2], -1);
    EXPECT_EQ(dates[3], 1);
    EXPECT_EQ(dates[31], 29);
    EXPECT_EQ(dates[32], -1);
    ASSERT_EQ(g->dayCells().size(), 7u);
    // Day cells carry weekday numbers, not column numbers. With a Monday start the last column
    // holds (1 + 6) % 7 = 0.
    EXPECT_EQ(g->dayCells()[0]->day, 1);
    EXPECT_EQ(g->dayCells()[6]->day, 0);  // after Saturday comes Sunday
}

TEST(MonthlyGridVO, NoLeadingPlaceWhenTheMonthStartsTheWeek) {
    // The month and the week both start on weekday 0, so date d sits at index d - 1. The 30 days
    // leave the last five of the 35 places empty.
    auto g = grid(2024, 8, settings(0, 5));
    EXPECT_EQ(g->dateCells()[0]->date, 1);
    EXPECT_EQ(g->dateCells()[29]->date, 30);
    EXPECT_EQ(g->dateCells()[30]->date, -1);
}

TEST(MonthlyGridVO, DatesWrapIntoTheFirstRowOfAShortGrid) {
    // March 2024: 31 days from a Friday, five rows from Sunday.
    auto g = grid(2024, 2, settings(0, 5));
    auto dates = datesOf(g->dateCells());
    ASSERT_EQ(dates.size(), 35u);
    // Five leading places plus 31 days need 36 places, one more than the grid has. Date 31 would
    // land at index 35 and wraps to 35 % 35 = 0, so no date is lost.
    EXPECT_EQ(dates[0], 31);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dates[i], -1) << i;
    for (int i = 5; i <= 34; ++i) EXPECT_EQ(dates[i], i - 4) << i;
}

TEST(MonthlyGridVO, GeometryWithAndWithoutLines) {
    auto g = grid(2024, 2, settings(0, 5));
    // Lines: column gap 1 (s), row gap 0.
    const double cellWidth = (700 - 6 * 1.0) / 7;
    // Ten units above the weekday row leave 500 - 10 = 490. The weekday row takes 5 % of that,
    // 24.5, and the five date rows share the other 465.5, which is 93.1 each.
    const double weekdayHeight = 0.05 * 490;
    const double dateHeight = (490 - weekdayHeight) / 5;
    // Index 8 is the second column of the second date row, so both its x and its y depend on the
    // cell size. Its y is 10 + 24.5 + 93.1 = 127.6.
    const auto& cell = g->dateCells()[8];
    EXPECT_NEAR(cell->x(), cellWidth + 1, kGridTol);
    EXPECT_NEAR(cell->y(), 10 + weekdayHeight + dateHeight, kGridTol);
    EXPECT_NEAR(cell->width(), cellWidth, kGridTol);
    EXPECT_NEAR(cell->height(), dateHeight, kGridTol);
    EXPECT_EQ(cell->paddingTop, 5);
    EXPECT_EQ(cell->paddingRight, 10);
    // This compares pointers: a cell refers to the grid's own style object, so a change to that
    // style shows in the cell without visiting it.
    EXPECT_EQ(cell->style, g->gridStyle());
    EXPECT_EQ(cell->personalisationStyle, g->personalisationStyle());
    EXPECT_NEAR(g->dayCells()[3]->x(), 3 * (cellWidth + 1), kGridTol);
    EXPECT_EQ(g->dayCells()[3]->y(), 10);
    EXPECT_NEAR(g->dayCells()[3]->height(), weekdayHeight, kGridTol);

    // No lines at scale 2: column gap 10, row gap 4.
    auto s = settings(0, 5, false, false);
    s->scale = 2;
    auto plain = grid(2024, 2, s);
    // The ten units at the top double to 20, and the weekday row plus five date rows have five
    // gaps of 4 between them. That leaves 460: 23 for the weekday row and 87.4 for each date row,
    // so cell 8 starts at 20 + 23 + 4 + 87.4 + 4 = 138.4.
    const double usableHeight = 500 - 5 * 4 - 20;
    const double w2 = (700 - 60) / 7.0;
    const double wh2 = 0.05 * usableHeight;
    const double dh2 = (usableHeight - wh2) / 5;
    EXPECT_NEAR(plain->dateCells()[8]->x(), w2 + 10, kGridTol);
    EXPECT_NEAR(plain->dateCells()[8]->y(), 20 + wh2 + 4 + dh2 + 4, kGridTol);
    EXPECT_EQ(plain->dateCells()[8]->paddingTop, 10);
}

TEST(MonthlyGridVO, FontSizesFromTheSettings) {
    auto s = settings(0, 6);
    s->scale = 0.5;
    MonthlyGridVO g(700, 500, 2024, 0, s);
    // With scale 0.5 the sizes come to 25 for the header, 10 for the weekdays and 15 for the
    // dates. The personalisation size divides by 25.4 instead of 72, which gives about 14.17, so
    // the two kinds of setting must not share one conversion.
    EXPECT_NEAR(g.headerStyle()->size, 0.5 * 20 * 180 / 72, kGridTol);
    EXPECT_NEAR(g.weekdayStyle()->size, 0.5 * 8 * 180 / 72, kGridTol);
    EXPECT_NEAR(g.gridStyle()->size, 0.5 * 12 * 180 / 72, kGridTol);
    EXPECT_NEAR(g.personalisationStyle()->size, 0.5 * 4 * 180 / 25.4, kGridTol);
    // The flag counts at construction. A grid built without personalisation has no such style at
    // all, so code using it has to check the pointer first.
    s->personalisation = false;
    MonthlyGridVO without(700, 500, 2024, 0, s);
    EXPECT_FALSE(without.personalisationStyle());
}

TEST(MonthlyGridVO, MiniCalendarsOfTheNeighbouringMonths) {
    // January 2024 starts on a Monday, so with weeks from Sunday its dates fill indices 1 to 31
    // and places 32 to 41 stay free. The mini calendars take the last two of these.
    auto january = grid(2024, 0, settings(0, 6, true));
    ASSERT_TRUE(january->miniGrids());
    ASSERT_EQ(january->miniGrids()->size(), 2u);
    // The month before January is month 11 of 2023: the year is carried along, and month() does
    // not return -1.
    EXPECT_EQ((*january->miniGrids())[0]->year(), 2023);
    EXPECT_EQ((*january->miniGrids())[0]->month(), 11);
    EXPECT_EQ((*january->miniGrids())[1]->year(), 2024);
    EXPECT_EQ((*january->miniGrids())[1]->month(), 1);
    EXPECT_EQ(january->miniGridPlaces(), (std::vector<int>{40, 41}));
    // A mini calendar takes its position and width from the date cell whose place it occupies.
    EXPECT_EQ((*january->miniGrids())[1]->x(), january->dateCells()[41]->x());
    EXPECT_EQ((*january->miniGrids())[1]->width(), january->dateCells()[41]->width());

    auto december = grid(2024, 11, settings(0, 6, true));
    EXPECT_EQ((*december->miniGrids())[0]->month(), 10);
    EXPECT_EQ((*december->miniGrids())[1]->year(), 2025);
    EXPECT_EQ((*december->miniGrids())[1]->month(), 0);

    // With the setting off the list itself is missing rather than empty, so callers must test it
    // before they dereference it.
    EXPECT_FALSE(grid(2024, 0, settings(0, 6, false))->miniGrids());
}

TEST(MonthlyGridVO, MiniCalendarsNeverCoverARealDate) {
    // March 2024 in five rows from Sunday: the last two places hold 29 and 30.
    auto g = grid(2024, 2, settings(0, 5, true));
    ASSERT_TRUE(g->miniGrids());
    // Date 31 has wrapped to index 0 and dates 1 to 30 fill indices 5 to 34, so 1 to 4 are the
    // free places. The last two of those are used, not the last two of the grid.
    EXPECT_EQ(g->miniGridPlaces(), (std::vector<int>{3, 4}));
    for (int place : g->miniGridPlaces()) EXPECT_EQ(g->dateCells()[place]->date, -1);
    EXPECT_EQ((*g->miniGrids())[0]->month(), 1);  // previous month first
    EXPECT_EQ((*g->miniGrids())[0]->x(), g->dateCells()[3]->x());
    EXPECT_EQ((*g->miniGrids())[0]->y(), g->dateCells()[3]->y());

    // Four rows leave no free place at all for a 28-day February starting the week.
    auto full = grid(2015, 1, settings(0, 4, true));  // 1 February 2015, Sunday
    for (int d : datesOf(full->dateCells())) EXPECT_NE(d, -1);
    // The setting asks for mini calendars, but 28 dates fill all 28 places. The list is then
    // missing just as if the setting were off.
    EXPECT_FALSE(full->miniGrids());
}

TEST(MiniGridVO, FortyTwoPlacesAndNoWrap) {
    // The settings ask for five rows, yet the mini grid keeps its 42 places, so 4 leading places
    // plus 31 days fit without wrapping.
    auto s = settings(1, 5);
    MiniGridVO mini(300, 300, 2024, 2, s);  // March 2024 from Monday: four leading places
    mini.init(1);
    ASSERT_EQ(mini.dateCells().size(), 42u);
    auto dates = datesOf(mini.dateCells());
    EXPECT_EQ(dates[3], -1);
    EXPECT_EQ(dates[4], 1);
    EXPECT_EQ(dates[34], 31);
    for (size_t i = 35; i < 42; ++i) EXPECT_EQ(dates[i], -1);
    EXPECT_EQ(mini.headerY(), 0);
    // Six column gaps of 12 and a margin of 10 on either side leave 208 of the 300 units, about
    // 29.7 for each of the seven columns.
    const double cellWidth = (300 - 72 - 20) / 7.0;
    const double cellHeight = (300 - 84 - 15 - 5) / 8.0;  // 24.5
    EXPECT_NEAR(mini.gridStyle()->size, cellHeight, kGridTol);
    EXPECT_NEAR(mini.dayCells()[1]->x(), 10 + cellWidth + 12, kGridTol);
    EXPECT_NEAR(mini.dateCells()[7]->x(), 10, kGridTol);  // rows restart at the margin
    // Index 7 opens the second date row, with the weekday row and one date row above it: 15 + 24.5
    // + 12 + 24.5 + 12 = 88.
    EXPECT_NEAR(mini.dateCells()[7]->y(), 15 + cellHeight + 12 + cellHeight + 12, kGridTol);
    EXPECT_EQ(mini.dateCells()[7]->paddingTop, 0);
    // The settings allow personalisation, but the cells of a mini grid get no style for it.
    EXPECT_FALSE(mini.dateCells()[7]->personalisationStyle);

    // Rescaling a mini grid also scales its font, here from 24.5 to 49. The monthly grid's own
    // font behaves differently and stays as it was.
    mini.rescale(2);
    EXPECT_NEAR(mini.gridStyle()->size, 2 * cellHeight, kGridTol);
    EXPECT_NEAR(mini.dateCells()[7]->x(), 20, kGridTol);
    auto noLines = settings(1, 5, false, false);
    MiniGridVO spaced(120, 100, 2024, 2, noLines);
    spaced.init(1);
    EXPECT_EQ(spaced.headerY(), 10);
}

TEST(MonthlyGridVO, GoldenXMLAndLenientReading) {
    auto g = grid(2024, 0, settings(0, 6));
    // The golden text holds fonts, colours and the alpha but no sizes, so the scale of 3 leaves no
    // trace in it.
    EXPECT_EQ(design_test::writtenBothWays([&](auto node) { g->getDataXML(node, 3); }),
              "<grid><grid_text_font><![CDATA[Verdana_Latin]]></grid_text_font><grid_text_color>0</grid_text_color>"
              "<grid_background_color>0</grid_background_color><grid_background_alpha>0.05</grid_background_alpha>"
              "<grid_line_color>0</grid_line_color><grid_header_text_font><![CDATA[Verdana_Latin]]>"
              "</grid_header_text_font><grid_header_text_color>0</grid_header_text_color></grid>");

    // This input leaves out the alpha and the header font, has a header colour that is no number,
    // and lists an item with id 500, far beyond the 42 places. Reading has to get through all of
    // it.
    auto stored = XMLUtil::parse(
        "<grid><grid_text_font><![CDATA[Arial]]></grid_text_font><grid_text_color>16711680</grid_text_color>"
        "<grid_background_color>255</grid_background_color><grid_line_color>42</grid_line_color>"
        "<grid_header_text_color>x</grid_header_text_color><grid_items><item><id>3</id></item>"
        "<item><id>500</id></item></grid_items></grid>");
    g->restoreFromXML(stored->document_element());
    EXPECT_EQ(g->gridStyle()->fontFamily, "Arial");
    EXPECT_EQ(g->gridStyle()->color, 0xFF0000u);
    EXPECT_EQ(g->lineColor(), 0xFF0000u);  // follows the text colour, not the stored line colour
    EXPECT_EQ(g->backgroundColor, 255u);
    // An absent alpha reads as 0.5, which differs from the 0.05 that a fresh grid writes.
    EXPECT_EQ(g->backgroundAlpha, 0.5);
    // The unreadable colour becomes 0, and the absent header font becomes an empty string instead
    // of keeping Verdana_Latin.
    EXPECT_EQ(g->headerStyle()->color, 0u);
    EXPECT_EQ(g->headerStyle()->fontFamily, "");
    EXPECT_EQ(g->type(), "grid");
}

TEST(MonthlyGridVO, RescaleKeepsFontSizes) {
    auto g = grid(2024, 0, settings(0, 6, true));
    const double font = g->gridStyle()->size;
    const double x = g->dateCells()[9]->x();
    const double padding = g->dateCells()[9]->paddingRight;
    const double miniX = (*g->miniGrids())[0]->x();
    // Positions, padding, overall width and the mini calendars scale together. The font size must
    // stay, so it cannot simply be multiplied with the rest.
    g->rescale(2);
    EXPECT_NEAR(g->dateCells()[9]->x(), 2 * x, kGridTol);
    EXPECT_NEAR(g->dateCells()[9]->paddingRight, 2 * padding, kGridTol);
    EXPECT_NEAR((*g->miniGrids())[0]->x(), 2 * miniX, kGridTol);
    EXPECT_EQ(g->gridStyle()->size, font);
    EXPECT_EQ(g->width(), 1400);
}

TEST(MonthlyGridVO, FontColourAndClone) {
    auto g = grid(2024, 0, settings(0, 6, true));
    // One call recolours the date, weekday and personalisation styles and leaves the header alone.
    g->updateGridFontColor(0x123456);
    EXPECT_EQ(g->gridStyle()->color, 0x123456u);
    EXPECT_EQ(g->weekdayStyle()->color, 0x123456u);
    EXPECT_EQ(g->personalisationStyle()->color, 0x123456u);
    EXPECT_EQ(g->headerStyle()->color, 0u);
    g->setId(5);
    g->backgroundAlpha = 0.3;
    auto photo = std::make_shared<HolderVO>();
    g->dateCells()[10]->holderVO = photo;

    auto copy = std::dynamic_pointer_cast<MonthlyGridVO>(g->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->id(), 5);
    EXPECT_EQ(copy->backgroundAlpha, 0.3);
    EXPECT_NE(copy->gridStyle(), g->gridStyle());
    EXPECT_EQ(copy->gridStyle()->color, 0x123456u);
    // The cloned cells must point at the clone's styles. If they still pointed at the source's,
    // recolouring the clone would not reach its own cells.
    EXPECT_EQ(copy->dateCells()[10]->style, copy->gridStyle());
    EXPECT_EQ(copy->dayCells()[0]->style, copy->weekdayStyle());
    EXPECT_EQ(copy->dateCells()[10]->date, g->dateCells()[10]->date);
    ASSERT_TRUE(copy->dateCells()[10]->holderVO);
    // The holder in a cell is copied, so the two grids do not share one photo holder.
    EXPECT_NE(copy->dateCells()[10]->holderVO, photo);
    // The mini calendars are the same objects in both grids, so a change made to one through the
    // clone is seen by the source too.
    EXPECT_EQ((*copy->miniGrids())[0], (*g->miniGrids())[0]);  // shared
    copy->updateGridFontColor(1);
    EXPECT_EQ(g->gridStyle()->color, 0x123456u);
}

TEST(DateCellVO, WritesNothingAndCopies) {
    DateCellVO cell(10, 20, 7);
    pugi::xml_document doc;
    // A date cell adds no node and returns an empty one, so a caller must not write into the
    // result.
    EXPECT_FALSE(cell.getDataXML(doc, 1));
    EXPECT_FALSE(doc.first_child());
    EXPECT_STREQ(cell.type(), "grid_item");
    EXPECT_EQ(cell.personalisationBackground, 0xFF0000u);
    EXPECT_EQ(cell.personalisationAlpha, 0.5);
}

TEST(TextStyleVO, CopyAndTextFormat) {
    TextStyleVO from;
    from.size = 14;
    from.color = 0xABCDEF;
    from.fontFamily = "Arial";
    TextStyleVO to;
    TextStyleVO::copy(&from, &to);
    EXPECT_EQ(to.size, 14);
    EXPECT_EQ(to.color, 0xABCDEFu);
    EXPECT_EQ(to.fontFamily, "Arial");
    // A null source or target makes the copy a no-op, and the target keeps the values it had.
    TextStyleVO::copy(nullptr, &to);  // nothing happens
    TextStyleVO::copy(&from, nullptr);
    EXPECT_EQ(to.fontFamily, "Arial");
    // NaN stands for a size not yet given. It does not equal itself, so the check needs isnan.
    EXPECT_TRUE(std::isnan(TextStyleVO().size));
    EXPECT_EQ(TextStyleVO().fontFamily, "Verdana_Latin");

    platform::TextFormat format = from.toTextFortmat();
    EXPECT_EQ(format.font, "Arial");
    EXPECT_EQ(format.size, 14);
    EXPECT_EQ(format.color, 0xABCDEFu);
    // Without an argument the text is centred. The name passed in the next call picks another
    // alignment.
    EXPECT_EQ(format.align, platform::TextAlign::Center);
    EXPECT_EQ(from.toTextFortmat("right").align, platform::TextAlign::Right);
}
