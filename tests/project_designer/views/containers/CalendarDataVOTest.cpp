/*
 * Checks how a calendar builds its page list from a product record, finds the free area beside the
 * month grid, and writes and restores its module XML. A test fills a fake record, sets the start
 * date if it needs one, and then calls initBlank, which creates the plain and grid pages;
 * restoreFromXML is the other way to fill a calendar. Months are counted from 0, and each grid
 * page takes the month after the previous grid page, moving to the next year after month 11. Grid
 * pages refer back to their calendar, so several tests check what they read from it, even after it
 * is gone.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/containers/BackgroundConstant.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/MonthlyGridVO.h"
#include "project_designer/views/containers/TextStyleVO.h"

using namespace project_designer::views::containers;
using project_designer::utils::XMLUtil;
using namespace design_test;

namespace {

// "G" for a grid page (with the grid's month), "P" for a plain page, "x"
// appended when not editable, "C" when it has the cover background.
std::vector<std::string> sequence(const CalendarDataVO& calendar) {
    // The marks are added in a fixed order, so a page that is both locked and has the cover
    // background reads "PxC", never "PCx".
    std::vector<std::string> result;
    for (const auto& page : calendar.pages()) {
        std::string s;
        if (auto grid = std::dynamic_pointer_cast<CalendarPageVO>(page)) {
            s = "G" + std::to_string(grid->grid()->month());
        } else {
            s = "P";
        }
        if (!page->editable()) s += "x";
        if (page->background() == BackgroundConstant::DEFAULT_COVER_BG()) s += "C";
        result.push_back(s);
    }
    return result;
}

TEST(CalendarSequence, DoubleSidedWithFrontAndBack) {
    FakeCalendar record;
    CalendarDataVO calendar;
    // The start date is set before initBlank, because the grids take their months and years while
    // the pages are built.
    calendar.setStartDate(2025, 10, 1);  // November 2025
    calendar.initBlank(record, 12);
    const auto seq = sequence(calendar);
    // Front cover, twelve pairs of plain page and grid, and back cover: 1 + 24 + 1 = 26. The grid
    // of pair k, counted from 0, is at index 2 + 2k, so the last one is at 24 with month (10 + 11)
    // % 12 = 9.
    ASSERT_EQ(seq.size(), 26u);
    EXPECT_EQ(seq.front(), "PC");
    EXPECT_EQ(seq[1], "P");
    EXPECT_EQ(seq[2], "G10");
    EXPECT_EQ(seq[4], "G11");
    EXPECT_EQ(seq[6], "G0");  // January of the next year
    EXPECT_EQ(seq[24], "G9");
    EXPECT_EQ(seq.back(), "PC");
    // Month 0 is the third grid after a start in month 10, so the year has moved on by one from
    // 2025.
    auto jan = std::dynamic_pointer_cast<CalendarPageVO>(calendar.pages()[6]);
    EXPECT_EQ(jan->grid()->year(), 2026);
    for (size_t i = 0; i < calendar.pages().size(); ++i) EXPECT_EQ(calendar.pages()[i]->index(), int(i));
    EXPECT_EQ(calendar.designPosition(), CalendarDataVO::DESIGN_NONE);
}

TEST(CalendarSequence, SingleSidedWithoutFrontWithBack) {
    FakeCalendar record;
    record.single = true;
    record.front = false;
    CalendarDataVO calendar;
    calendar.setStartDate(2025, 0, 0);
    calendar.initBlank(record, 12);
    const auto seq = sequence(calendar);
    // Without a front page the list starts with a grid. Twelve grids with a locked page between
    // neighbours fill indexes 0 to 22, and the closing page, the back page and one more locked
    // page make 26.
    ASSERT_EQ(seq.size(), 26u);
    EXPECT_EQ(seq[0], "G0");
    EXPECT_EQ(seq[1], "Px");
    EXPECT_EQ(seq[2], "G1");
    EXPECT_EQ(seq[22], "G11");
    EXPECT_EQ(seq[23], "PxC");  // closing page
    EXPECT_EQ(seq[24], "PC");   // back page
    EXPECT_EQ(seq[25], "PxC");
}

TEST(CalendarSequence, DoubleSidedWithoutFrontOrBack) {
    FakeCalendar record;
    record.front = record.back = false;
    CalendarDataVO calendar;
    calendar.initBlank(record, 12);
    const auto seq = sequence(calendar);
    // With neither cover, twelve grids and the eleven pages between them are left: 12 + 11 = 23.
    // No start date was set, so the first grid has month 0.
    ASSERT_EQ(seq.size(), 23u);
    EXPECT_EQ(seq[0], "G0");
}

TEST(CalendarSequence, PagesAreCentredAndGridsPlaced) {
    FakeCalendar record;  // 300 x 200, bleed 3
    CalendarDataVO calendar;
    calendar.initBlank(record, 1);
    auto grid = std::dynamic_pointer_cast<CalendarPageVO>(calendar.pages()[2]);
    ASSERT_TRUE(grid);
    // The bleed is added on both sides: 300 + 2 * 3 = 306 wide and 200 + 2 * 3 = 206 high. The
    // page starts at -3, so the trimmed area begins at 0.
    EXPECT_DOUBLE_EQ(grid->displayWidth(), 306);
    EXPECT_DOUBLE_EQ(grid->printHeight(), 206);
    EXPECT_DOUBLE_EQ(grid->displayX(), -3);
    // The grid position is measured from the corner of the bleed, so the record's 30 and 100
    // become 33 and 103, while the width stays 240.
    EXPECT_DOUBLE_EQ(grid->grid()->x(), 33);
    EXPECT_DOUBLE_EQ(grid->grid()->y(), 103);
    EXPECT_DOUBLE_EQ(grid->grid()->width(), 240);
    EXPECT_TRUE(grid->hasContent());  // the grid counts as content
    // About 1700.8, worked out from the record's grid width of 240 without the bleed.
    EXPECT_DOUBLE_EQ(calendar.gridOutputWidth(), 180 * 240 / 25.4);
    EXPECT_EQ(calendar.gridFontSize(), 12);  // cut to a whole number
}

TEST(CalendarSequence, YearlyCalendarHasNoPages) {
    FakeCalendar record;
    CalendarDataVO calendar;
    calendar.initBlank(record, 12, CalendarDataVO::YEARLY_CALENDAR);
    // The twelve months asked for are ignored for this type. With no pages to write, the writer
    // throws instead of giving an empty module.
    EXPECT_TRUE(calendar.pages().empty());
    EXPECT_THROW(moduleXml(calendar), std::logic_error);
}

// --- design position ----------------------------------------------------------------

struct PositionCase {
    bool single;
    // The grid rectangle inside a 300 x 200 page. The test uses no bleed, so the free space on
    // each side can be read straight from these numbers.
    double gx, gy, gw, gh;
    // Written as a plain number: 0 is no position, 2 is right, 3 is top and 4 is bottom. 1 is the
    // result when left and right are equally wide.
    int expected;
};

class DesignPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(DesignPositionTest, Position) {
    const PositionCase& c = GetParam();
    FakeCalendar record(300, 200, 0);
    record.single = c.single;
    record.gx = c.gx;
    record.gy = c.gy;
    record.gw = c.gw;
    record.gh = c.gh;
    CalendarDataVO calendar;
    calendar.initBlank(record, 1);
    EXPECT_EQ(calendar.designPosition(), c.expected);
}

// The side with the most free space wins. In the first case 100 is free above, 10 below and 30 on
// either side, so the result is top. In the fourth the grid ends at x 110 and leaves 190 on the
// right. In the fifth it ends at y 60 and leaves 140 below. With 10 free on every side there is no
// position, and a double-sided calendar has none even with the grid of the first case.
INSTANTIATE_TEST_SUITE_P(Cases, DesignPositionTest,
                         ::testing::Values(PositionCase{true, 30, 100, 240, 90, 3},   // top
                                           PositionCase{false, 30, 100, 240, 90, 0},  // double-sided
                                           PositionCase{true, 100, 10, 100, 180, 1},  // equal left/right
                                           PositionCase{true, 10, 10, 100, 180, 2},   // right
                                           PositionCase{true, 10, 10, 280, 50, 4},    // bottom
                                           PositionCase{true, 10, 10, 280, 180, 0},   // grid covers the page
                                           PositionCase{true, 10, 10, 280, 90, 4}),
    [](const auto& info) {
        // GoogleTest needs a different name for each case, and the name is made from these values
        // only, so a new row must differ from the others in at least one of them.
        const auto& p = info.param;
        return test_support::caseName(p.single ? "single" : "double", "grid", p.gx, p.gy, p.gw, p.gh);
    });

TEST(CalendarViewableArea, PhotoAreaBesideTheGrid) {
    FakeCalendar record(300, 200, 3);
    record.single = true;
    record.gx = 10;
    record.gy = 10;
    record.gw = 100;
    record.gh = 180;
    CalendarDataVO right;
    right.initBlank(record, 1);
    ASSERT_EQ(right.designPosition(), CalendarDataVO::DESIGN_RIGHT);
    // The front cover and one plain page come first, so index 2 is the first grid page. The tests
    // below rely on the same order.
    auto page = std::dynamic_pointer_cast<CalendarPageVO>(right.pages()[2]);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isLayoutSupported());
    // The grid ends at 10 + 100 = 110, or 113 with the bleed. The area runs from there to the
    // trimmed right edge at 303, which gives a width of 190, and takes the full trimmed height of
    // 200.
    EXPECT_EQ(page->viewableArea(), platform::Rectangle(113, 3, 190, 200));
    // A plain page has no grid to avoid, so its area is the whole page without the bleed.
    EXPECT_EQ(right.pages()[0]->viewableArea(), platform::Rectangle(3, 3, 300, 200));

    record.gx = 30;
    record.gy = 100;
    record.gw = 240;
    record.gh = 90;
    CalendarDataVO top;
    top.initBlank(record, 1);
    ASSERT_EQ(top.designPosition(), CalendarDataVO::DESIGN_TOP);
    auto topPage = std::dynamic_pointer_cast<CalendarPageVO>(top.pages()[2]);
    // The header size is read from the grid because the area above has to leave room for the
    // header as well.
    const double header = topPage->grid()->headerStyle()->size;
    const platform::Rectangle area = topPage->viewableArea();
    EXPECT_DOUBLE_EQ(area.x, 3);
    EXPECT_DOUBLE_EQ(area.width, 300);
    // From the 100 above the grid, 4 and the header size are taken off, and nine tenths of the
    // rest are used. A header size of 20 would give 0.9 * 76 = 68.4.
    EXPECT_DOUBLE_EQ(area.height, 0.9 * (100 - (4 + header)));

    record.single = false;
    CalendarDataVO none;
    none.initBlank(record, 1);
    auto nonePage = std::dynamic_pointer_cast<CalendarPageVO>(none.pages()[2]);
    // The grid is the same as in the top case; being double-sided alone takes away the layout, and
    // the area is then an empty rectangle.
    EXPECT_FALSE(nonePage->isLayoutSupported());
    EXPECT_EQ(nonePage->viewableArea(), platform::Rectangle(0, 0, 0, 0));
}

TEST(CalendarGridPage, UpdateHoldersKeepsTheGridFirst) {
    FakeCalendar record;
    CalendarDataVO calendar;
    calendar.initBlank(record, 1);
    auto page = std::dynamic_pointer_cast<CalendarPageVO>(calendar.pages()[2]);
    auto grid = page->grid();
    auto holder = std::make_shared<HolderVO>();
    // The list passed in does not name the grid; the page puts its own grid back at index 0, so
    // one holder gives two entries.
    page->updateHolders({holder});
    ASSERT_EQ(page->holders().size(), 2u);
    EXPECT_EQ(page->holders()[0], grid);
    auto bg = std::make_shared<BackgroundHolderVO>("0x123456");
    // Each call replaces the earlier list, so the holder passed twice appears once. The background
    // is taken out of the list and becomes the page's background, which is why the size is still
    // 2.
    page->updateHolders({bg, holder});
    EXPECT_EQ(page->background(), bg);
    ASSERT_EQ(page->holders().size(), 2u);
    EXPECT_EQ(page->holders()[0], grid);
    EXPECT_EQ(page->holders()[1], holder);

    auto copy = std::dynamic_pointer_cast<CalendarPageVO>(page->clone());
    ASSERT_TRUE(copy);
    // The copy points to the same calendar object as the original page; cloning a page does not
    // clone its calendar.
    EXPECT_EQ(copy->calendar(), &calendar);
    EXPECT_TRUE(copy->grid());
}

// --- texts ----------------------------------------------------------------------------

TEST(CalendarTexts, LookupsOutOfRangeGiveEmptyText) {
    CalendarDataVO calendar;
    // No language has been set yet, so there is no month list at all; that gives the same empty
    // text as an index outside the list.
    EXPECT_EQ(calendar.getMonthText(0), "");
    std::vector<std::string> months;
    for (int i = 0; i < 12; ++i) months.push_back("M" + std::to_string(i));
    // A list given as nullopt stays absent, which is why the short day lookup below is empty
    // although index 0 would fit the full day names.
    calendar.setLanguage(4, months, std::vector<std::string>{"Sun", "Mon"}, std::nullopt);
    EXPECT_EQ(calendar.getMonthText(11), "M11");
    EXPECT_EQ(calendar.getMonthText(12), "");
    EXPECT_EQ(calendar.getMonthText(-1), "");
    EXPECT_EQ(calendar.getDayText(1), "Mon");
    EXPECT_EQ(calendar.getShortDayText(0), "");
}

// --- module XML -------------------------------------------------------------------------

TEST(CalendarModuleXml, AttributesTranslationsAndGridPages) {
    FakeCalendar record;
    record.personalization = true;
    CalendarDataVO calendar;
    calendar.setStartDate(2026, 1, 1);
    calendar.initBlank(record, 1);
    // The second day name holds the characters that end a CDATA section. The writer has to split
    // the text over two sections there, or the XML would break off in the middle of the name.
    calendar.setLanguage(7, std::nullopt, std::vector<std::string>{"Sunday", "Mon]]>day"}, std::nullopt);
    const std::string xml = moduleXml(calendar);
    // The comparison is of exact text up to the page list, so the order of the attributes counts
    // as well as their values. Lists that were not set are written as the JSON word null.
    EXPECT_EQ(xml.substr(0, xml.find("<pages>")),
              "<module calendarType=\"M\" width=\"300\" height=\"200\" startYear=\"2026\" startMonth=\"1\""
              " startDay=\"1\" hasFrontPage=\"true\" hasBackPage=\"true\" singleSide=\"false\" gridX=\"30\""
              " gridY=\"100\" gridWidth=\"240\" gridHeight=\"90\" gridRowCount=\"5\" gridFontSize=\"12\""
              " gridWeekdayFontSize=\"9\" gridPersonalizationFontSize=\"4\" headerFontSize=\"20\""
              " showGridMiniCalendar=\"false\" showGridLines=\"true\" gridPersonalization=\"true\">"
              "<translations language_id=\"7\"><days><![CDATA[[\"Sunday\",\"Mon]]]]><![CDATA[>day\"]]]></days>"
              "<days_short><![CDATA[null]]></days_short><months><![CDATA[null]]></months></translations>");
    auto doc = parseXml(xml);
    // Two steps on from the first page lead to index 2, the first grid page.
    pugi::xml_node gridPage = root(*doc).child("pages").first_child().next_sibling().next_sibling();
    EXPECT_EQ(std::string(gridPage.attribute("isGridPage").value()), "true");
    EXPECT_EQ(std::string(gridPage.last_attribute().name()), "isGridPage");
    EXPECT_EQ(std::string(gridPage.last_child().name()), "grid");
    EXPECT_FALSE(root(*doc).child("pages").first_child().attribute("isGridPage"));

    CalendarDataVO back;
    back.restoreFromXML(root(*doc));
    EXPECT_EQ(back.getDayText(1), "Mon]]>day");
    // The JSON null is read back as no list, not as an empty one.
    EXPECT_FALSE(back.monthTexts());
    EXPECT_EQ(back.languageId(), 7);
    EXPECT_EQ(back.pages().size(), calendar.pages().size());
    auto backGrid = std::dynamic_pointer_cast<CalendarPageVO>(back.pages()[2]);
    ASSERT_TRUE(backGrid);
    EXPECT_EQ(backGrid->grid()->month(), 1);
    EXPECT_EQ(backGrid->grid()->year(), 2026);
    // The module stores the grid at 30, but on the page it lies at 30 + 3 for the bleed, and
    // restoring must give the page position.
    EXPECT_DOUBLE_EQ(backGrid->grid()->x(), 33);
    // Writing the restored calendar must give the same text, so a value lost on reading shows up
    // here even if no check above names it.
    EXPECT_EQ(moduleXml(back), xml);
}

TEST(CalendarModuleXml, RescaledCalendarWritesStoredUnits) {
    FakeCalendar record;
    CalendarDataVO calendar;
    calendar.initBlank(record, 1);
    calendar.rescale(2);
    EXPECT_DOUBLE_EQ(calendar.gridX(), 60);
    // The rescaled grid width, 240 * 2 = 480, over the output width of about 1700.8 gives about
    // 0.282. The output width itself does not grow with the scale.
    EXPECT_DOUBLE_EQ(calendar.outputScale(), 480 / (180 * 240 / 25.4));
    auto doc = parseXml(moduleXml(calendar));
    // The writer divides the scale out again: 60 becomes 30, and the page width returns to 306.
    EXPECT_EQ(std::string(root(*doc).attribute("gridX").value()), "30");
    EXPECT_EQ(std::string(root(*doc).attribute("width").value()), "300");
    EXPECT_EQ(std::string(root(*doc).child("pages").first_child().attribute("displayWidth").value()), "306");
}

TEST(CalendarModuleXml, IgnorePagesKeepsThePageList) {
    FakeCalendar record;
    CalendarDataVO calendar;
    calendar.initBlank(record, 2);
    // The list is held by value, so that pages replaced by the restore would be noticed below.
    const auto before = calendar.pages();
    auto doc = parseXml(
        "<module startYear=\"2030\" startMonth=\"5\" startDay=\"1\"><translations language_id=\"3\">"
        "<days>[\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"]</days></translations><pages><page/></pages></module>");
    // The second argument makes the restore leave the pages alone. The one page in this XML is
    // skipped, while the start date and the day names are taken over.
    calendar.restoreFromXML(root(*doc), true);
    EXPECT_EQ(calendar.pages(), before);
    EXPECT_EQ(calendar.startYear(), 2030);
    EXPECT_EQ(calendar.startMonth(), 5);
    EXPECT_EQ(calendar.getDayText(6), "g");
    EXPECT_EQ(calendar.calendarType(), "M");  // missing type reads as monthly
}

// Grid pages count the year up from the start year, so a stored start year
// beyond four digits is refused with a warning rather than overflowing.
TEST(CalendarModuleXml, StartYearOutOfRangeIsRefused) {
    struct Case {
        const char* stored;
        int year;
        bool warned;
    };
    // "0" is a valid year that looks the same as a refused one, so only the warning tells them
    // apart. 2147483647 is the largest 32-bit int, where counting up by one would overflow, and
    // 1e300 does not fit an int at all.
    const Case cases[] = {{"9999", 9999, false}, {"0", 0, false},          {"10000", 0, true},
                          {"-1", 0, true},       {"2147483647", 0, true}, {"1e300", 0, true}};
    for (const auto& c : cases) {
        // A new recording log for each case keeps a warning from an earlier case from counting for
        // this one.
        ScopedRecordingLog rec;
        std::string pages;
        // The start month is 11, so the first grid takes the last month of the start year and the
        // other twelve fill the next year. The year is therefore counted up once, even for 9999.
        for (int i = 0; i < 13; ++i)
            pages += "<page isGridPage=\"true\" displayWidth=\"100\" displayHeight=\"100\"><grid/></page>";
        auto doc = parseXml(std::string("<module calendarType=\"M\" width=\"100\" height=\"100\" startMonth=\"11\"") +
                            " startYear=\"" + c.stored + "\"><pages>" + pages + "</pages></module>");
        CalendarDataVO calendar;
        calendar.restoreFromXML(root(*doc));
        EXPECT_EQ(calendar.startYear(), c.year) << c.stored;
        // Refusing the year does not stop the reading: all thirteen pages are still there.
        EXPECT_EQ(calendar.pages().size(), 13u) << c.stored;
        EXPECT_EQ(rec.log->contains("warn", "Calendar start year out of range"), c.warned) << c.stored;
    }
}

// A translation that is not JSON is no list, with a warning; the rest is read.
TEST(CalendarModuleXml, UnreadableTranslationIsNoListAndReadingGoesOn) {
    ScopedRecordingLog rec;
    auto doc = parseXml(
        "<module calendarType=\"M\" width=\"100\" height=\"100\" startMonth=\"11\" startYear=\"2024\">"
        "<translations language_id=\"2\"><days>[\"Sun\",</days><days_short></days_short>"
        "<months>{\"a\":1}</months></translations>"
        "<pages><page displayWidth=\"100\" displayHeight=\"100\"/>"
        "<page isGridPage=\"true\" displayWidth=\"100\" displayHeight=\"100\"><grid/></page>"
        "<page isGridPage=\"true\" displayWidth=\"100\" displayHeight=\"100\"><grid/></page></pages></module>");
    CalendarDataVO calendar;
    EXPECT_NO_THROW(calendar.restoreFromXML(root(*doc)));
    EXPECT_FALSE(calendar.dayTexts());
    EXPECT_FALSE(calendar.shortDayTexts());
    EXPECT_FALSE(calendar.monthTexts());  // an object is not a list
    EXPECT_EQ(calendar.languageId(), 2);
    EXPECT_TRUE(rec.log->contains("warn", "days"));
    ASSERT_EQ(calendar.pages().size(), 3u);
    auto dec = std::dynamic_pointer_cast<CalendarPageVO>(calendar.pages()[1]);
    auto jan = std::dynamic_pointer_cast<CalendarPageVO>(calendar.pages()[2]);
    ASSERT_TRUE(dec && jan);
    // The plain page in front does not use up a month, so the first grid gets the start month 11
    // and the second one month 0 of 2025.
    EXPECT_EQ(dec->grid()->month(), 11);
    EXPECT_EQ(jan->grid()->month(), 0);
    EXPECT_EQ(jan->grid()->year(), 2025);
}

TEST(CalendarModuleXml, NegativeSizeGivesInvalidDimensions) {
    auto doc = parseXml("<module width=\"-10\" height=\"5\"><pages><page/></pages></module>");
    CalendarDataVO calendar;
    try {
        calendar.restoreFromXML(root(*doc));
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The size is refused during the restore, with the same wording that the book's
        // constructor uses.
        EXPECT_STREQ(e.what(), "Invalid dimensions: -10x5");
    }
}

TEST(CalendarModuleXml, GridStylesSurviveAndMissingGridKeepsDefaults) {
    FakeCalendar record;
    CalendarDataVO calendar;
    calendar.initBlank(record, 1);
    auto page = std::dynamic_pointer_cast<CalendarPageVO>(calendar.pages()[2]);
    page->grid()->updateGridFontColor(0x112233);
    auto doc = parseXml(moduleXml(calendar));
    CalendarDataVO back;
    back.restoreFromXML(root(*doc));
    auto backPage = std::dynamic_pointer_cast<CalendarPageVO>(back.pages()[2]);
    EXPECT_EQ(backPage->grid()->gridStyle()->color, 0x112233u);

    // A page marked as a grid page but with no grid element must still get a grid object, filled
    // with its defaults, because a grid page is expected to have one.
    auto noGrid = parseXml(
        "<module width=\"100\" height=\"100\"><pages><page isGridPage=\"true\" displayWidth=\"100\""
        " displayHeight=\"100\"/></pages></module>");
    CalendarDataVO bare;
    bare.restoreFromXML(root(*noGrid));
    auto barePage = std::dynamic_pointer_cast<CalendarPageVO>(bare.pages()[0]);
    ASSERT_TRUE(barePage->grid());
    EXPECT_DOUBLE_EQ(barePage->grid()->backgroundAlpha, 0.05);
}

TEST(CalendarSettings, GridsOutlivingTheirCalendarReadDefaults) {
    // Declared outside the inner block so that it outlives the calendar and the record, which are
    // destroyed at the closing brace.
    std::shared_ptr<const project_designer::model::IGridSettingsVO> settings;
    {
        FakeCalendar record;
        CalendarDataVO calendar;
        calendar.initBlank(record, 1);
        settings = calendar.gridSettings();
        EXPECT_EQ(settings->gridRowCount(), 5);
    }
    // With the calendar gone, the settings must answer with 0 and empty text instead of reaching
    // into the destroyed object.
    EXPECT_EQ(settings->gridRowCount(), 0);
    EXPECT_EQ(settings->getMonthText(0), "");
}

}  // namespace
