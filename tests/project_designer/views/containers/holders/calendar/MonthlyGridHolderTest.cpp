/*
 * Checks a calendar month drawn as a grid: its dates, weekday cells, header, separating lines,
 * small neighbouring calendars and photos inside cells. A test takes a grid from a freshly built
 * calendar, which the fixture turns into a holder and draws while counting completion and error
 * events. Without photos the draw completes at once; with a photo it waits for the collector. The
 * counters and the calendar record belong to the fixture and carry over between calls within one
 * test.
 */
#include <gtest/gtest.h>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/calendar/MonthlyGridHolder.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders::calendar;
using project_designer::events::DesignerErrorEvent;
using project_designer::events::UtilEvent;

class MonthlyGridHolderTest : public DesignerTest {
protected:
    // The grid of the month (0: January) of a calendar starting in January 2026.
    MonthlyGridVOPtr grid(int month, bool mini = false, bool lines = true, bool single = false) {
        // All three flags are written on every call, so an argument left out goes back to its
        // default and does not keep the value of the previous grid.
        record.mini = mini;
        record.lines = lines;
        record.single = single;
        calendar = std::make_shared<CalendarDataVO>();
        calendar->setStartDate(2026, 0, 1);
        calendar->initBlank(record, 12);
        for (const auto& p : calendar->pages()) {
            // Pages of another kind, or without a grid, are passed over. If no page has the month,
            // the result is null.
            auto cp = std::dynamic_pointer_cast<CalendarPageVO>(p);
            if (cp && cp->grid() && cp->grid()->month() == month) return cp->grid();
        }
        return nullptr;
    }
    std::shared_ptr<MonthlyGridHolder> drawn(const MonthlyGridVOPtr& vo) {
        auto holder = std::dynamic_pointer_cast<MonthlyGridHolder>(factory->createPageHolder(vo));
        // The listeners must be in place before draw, because a grid without photos reports
        // completion during that very call.
        holder->addEventListener(UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { ++completes; });
        holder->addEventListener(DesignerErrorEvent::ERROR, [this](platform::Event&) { ++errors; });
        holder->draw();
        return holder;
    }
    // A date counts as shown if the grid draws its cell, the cell has a text and its view has a
    // parent. Checking the text alone would also count cells that are not on display.
    static int shownDates(const MonthlyGridHolder& h) {
        int n = 0;
        for (size_t i = 0; i < h.dateCellHolders().size(); ++i)
            if (h.drawsDateCell(i) && h.dateCellHolders()[i]->dateText() && h.dateCellHolders()[i]->view()->parent()) ++n;
        return n;
    }
    design_test::FakeCalendar record;
    std::shared_ptr<CalendarDataVO> calendar;
    int completes = 0, errors = 0;
};

TEST_F(MonthlyGridHolderTest, EveryDateOnceAndOneReport) {
    for (int month : {0, 1, 4}) {
        SCOPED_TRACE(month);
        // The counter keeps running across the months, so it is reset to check for one report per
        // grid.
        completes = 0;
        auto vo = grid(month);
        auto holder = drawn(vo);
        EXPECT_EQ(completes, 1);
        int withDate = 0;
        // Adds 1 for a cell with a date; places before the first and after the last day have a
        // date below 1.
        for (const auto& c : vo->dateCells()) withDate += c->date > 0;
        EXPECT_EQ(shownDates(*holder), withDate);
        EXPECT_EQ(holder->dayCellHolders().size(), 7u);
        EXPECT_EQ(holder->header()->text(), vo->settings()->getMonthText(month) + " 2026");
        for (size_t i = 0; i < vo->dateCells().size(); ++i)
            if (vo->dateCells()[i]->date < 1) {
                EXPECT_FALSE(holder->dateCellHolders()[i]->dateText());
            }
        holder->cleanUp();
    }
}

TEST_F(MonthlyGridHolderTest, SmallCalendarsStandOnEmptyPlacesOnly) {
    for (int month = 0; month < 12; ++month) {
        auto vo = grid(month, true);
        auto holder = drawn(vo);
        int withDate = 0;
        for (const auto& c : vo->dateCells()) withDate += c->date > 0;
        EXPECT_EQ(shownDates(*holder), withDate) << "month " << month << ": no date is hidden";
        // The list of small grids may be null when the month has none, which counts as zero.
        const size_t minis = vo->miniGrids() ? vo->miniGrids()->size() : 0;
        EXPECT_EQ(holder->miniGridHolders().size(), minis);
        // A place taken by a small calendar must not draw its date cell too, or the two would lie
        // on top of each other.
        for (int place : vo->miniGridPlaces()) EXPECT_FALSE(holder->drawsDateCell(place));
        if (minis) {
            const auto& small = *holder->miniGridHolders()[0];
            EXPECT_EQ(small.header()->text(), vo->settings()->getMonthText(small.miniGridVO()->month()));
            // Texts and cells share their index, and a place without a date has a null text, so a
            // text must exist exactly where the date is above 0.
            for (size_t i = 0; i < small.dateTexts().size(); ++i)
                EXPECT_EQ(static_cast<bool>(small.dateTexts()[i]), small.miniGridVO()->dateCells()[i]->date > 0);
        }
        holder->cleanUp();
    }
}

TEST_F(MonthlyGridHolderTest, HeaderPlaces) {
    auto single = grid(2, false, true, true);
    auto h1 = drawn(single);
    // The header sits its own height above the grid but goes no higher than -gridY. With a height
    // of 30 and a gridY of 20 that is -20; with a gridY of 50 it is -30.
    EXPECT_DOUBLE_EQ(h1->header()->y(), std::max(-h1->header()->height(), -single->settings()->gridY()));
    auto twoSided = grid(2);
    auto h2 = drawn(twoSided);
    const auto& s = *twoSided->settings();
    // Here the header is centred in the space above, shifted by 5 scaled units, with the same
    // upper limit. With a scale of 1, a height of 15 and a gridY of 30 this gives (5 - 15 - 30) /
    // 2 = -20.
    const double expected = std::max((5 * s.outputScale() - h2->header()->height() - s.gridY()) / 2, -s.gridY());
    EXPECT_DOUBLE_EQ(h2->header()->y(), expected);
    h1->cleanUp();
    h2->cleanUp();
}

TEST_F(MonthlyGridHolderTest, LinesOrRules) {
    auto withLines = drawn(grid(3, false, true));
    auto without = drawn(grid(3, false, false));
    // Both bitmaps start fully transparent, so whatever is found in them was drawn by the grids.
    platform::BitmapData a(400, 300, true, 0), b(400, 300, true, 0);
    a.draw(*withLines->view());
    b.draw(*without->view());
    // A vertical separator between the first two columns, only with lines.
    const auto& cell = *withLines->gridVO()->dateCells()[7];
    const int x = static_cast<int>(cell.x() + cell.width());
    // Halfway down the cell, the sample stays clear of horizontal rules, which could be taken for
    // the separator.
    const int y = static_cast<int>(cell.y() + cell.height() / 2);
    // Asks for some opacity and a low blue value, so transparent and nearly white pixels do not
    // count as a line.
    auto dark = [](uint32_t argb) { return (argb >> 24) > 0x40 && (argb & 0xFF) < 0xC0; };
    bool lineFound = false, lineFoundWithout = false;
    // The edge was cut to a whole pixel, so its neighbours on both sides are searched as well.
    for (int dx = -1; dx <= 1; ++dx) {
        lineFound |= dark(a.getPixel32(x + dx, y));
        lineFoundWithout |= dark(b.getPixel32(x + dx, y));
    }
    EXPECT_TRUE(lineFound);
    EXPECT_FALSE(lineFoundWithout);
    withLines->cleanUp();
    without->cleanUp();
}

TEST_F(MonthlyGridHolderTest, FailedCellPhotoMakesTheGridFailOnceAndCleanUpSilences) {
    auto vo = grid(5);
    for (auto& c : vo->dateCells())
        if (c->date == 10) c->holderVO = photoFrame(7, 0, 0, c->width(), c->height());
    auto holder = drawn(vo);
    EXPECT_EQ(completes + errors, 0) << "waits for the photo";
    // One failed photo settles the whole grid: a single error and no completion beside it.
    factory->lastCollector()->fail("gone");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completes, 0);
    holder->draw();
    holder->cleanUp();
    factory->lastCollector()->complete(picture(10, 10));
    // The second draw was cleaned up while its photo was still loading, so the late answer adds
    // nothing and the sum stays at the 1 from the earlier failure.
    EXPECT_EQ(errors + completes, 1) << "a cleaned-up grid never reports that draw";
    EXPECT_THROW(holder->setElementVO(photoFrame(1)), std::invalid_argument);
}

}  // namespace
