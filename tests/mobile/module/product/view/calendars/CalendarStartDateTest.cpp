/*
 * Checks the screen that sets a calendar's first month, year and weekday, once for each of two
 * devices. A test creates the CalendarDataVO, openOn gives it to the controller together with a
 * fixed clock, and the test then works the lists and buttons and reads its own calendar object
 * after the continue button. Months count from 0, so 11 is December; weekday 0 is Sunday and 1 is
 * Monday.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mobile/ui/ReviewPictures.h"

#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/view/calendars/CalendarStartDateController.h"
#include "mobile/module/ui/DateInputViews.h"
#include "mobile/module/ui/ScrollListAdapter.h"
#include "project_designer/views/containers/CalendarDataVO.h"

namespace mobile::module::product {
namespace {

// A few pictures are compared with their goldens, tests/data/review/<device>/designers/<name>.png.
void expectStartDateLikeGolden(const std::string& device, const std::string& name, const platform::BitmapDataPtr& picture) {
    // A fatal assertion returns from this helper, not from the calling test; it keeps a null
    // picture from being dereferenced below.
    ASSERT_TRUE(picture);
    ::mobile::ui::test::expectLikeGolden(*picture, ::mobile::ui::test::goldenPicture(device + "/designers/" + name + ".png"),
                                         std::filesystem::current_path() / "review" / device / "designers" / (name + ".png"));
}

using common::util::date::Date;
using project_designer::views::containers::CalendarDataVO;
using test::CatalogueScreens;
using test::ScreenFlow;
using view::calendars::CalendarStartDateController;

int number(const ::ui::view::AdapterItem& item) { return static_cast<int>(item.value().asDouble()); }

class CalendarStartDateTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // The screen for `calendar`, opened on the given local date.
    std::shared_ptr<CalendarStartDateController> openOn(const std::shared_ptr<CalendarDataVO>& calendar, int year,
                                                        int month) {
        composeFor(GetParam());
        return open<CalendarStartDateController>("CalendarStartDateController", [=](CalendarStartDateController& s) {
            s.init(calendar);
            // Noon on the 15th is far from both ends of the month, so no time zone can shift the
            // month or year. The clock copies its values, as the controller may call it after
            // openOn has returned.
            s.setNow([=] { return Date::fromLocal(year, month, 15, 12); });
        });
    }
};

TEST_P(CalendarStartDateTest, OpenedInDecemberChoosingJanuaryNextYear) {
    auto calendar = std::make_shared<CalendarDataVO>();
    auto screen = openOn(calendar, 2026, 11);
    ASSERT_TRUE(screen && screen->content());
    EXPECT_EQ(number(screen->months()->selectedItem()), 11);
    EXPECT_EQ(number(screen->years()->selectedItem()), 2026);
    EXPECT_TRUE(screen->mondaySelected());
    EXPECT_TRUE(screen->content()->mondayButton->selected());
    EXPECT_FALSE(screen->content()->sundayButton->selected());
    // Only this year and next can be chosen: the two filler rows below are empty.
    EXPECT_EQ(screen->years()->maxIndexSelectable(), 1);
    // 1 is the last index that can be chosen and 3 the last index in the list.
    EXPECT_EQ(screen->years()->items()->size(), 4u);
    EXPECT_EQ(ui::DateItemView::textFor(-1), "");
    // The picture is written on both devices, since the initialiser runs before the condition; the
    // comparison follows on the phone alone.
    if (auto picture = writeCatalogueReview("calendar-start-date", "designers"); GetParam().name == std::string("phone"))
        expectStartDateLikeGolden(GetParam().name, "calendar-start-date", picture);

    screen->months()->setSelectedItem(::ui::view::AdapterItem(0));
    screen->years()->setSelectedItem(::ui::view::AdapterItem(2027));
    tap(screen->content()->continueButton);
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    EXPECT_EQ(calendar->startYear(), 2027);
    EXPECT_EQ(calendar->startMonth(), 0);
    // 1 is Monday, which was preselected and not touched here.
    EXPECT_EQ(calendar->startDay(), 1);
}

TEST_P(CalendarStartDateTest, ComingBackShowsTheChosenStartAndTheWeekdaysActAsAPair) {
    auto calendar = std::make_shared<CalendarDataVO>();
    // Differs from the clock in month and year, so a screen that ignored the stored start would
    // show 11 and 2026.
    calendar->setStartDate(2027, 3, 0);
    auto screen = openOn(calendar, 2026, 11);
    ASSERT_TRUE(screen && screen->content());
    EXPECT_EQ(number(screen->months()->selectedItem()), 3);
    EXPECT_EQ(number(screen->years()->selectedItem()), 2027);
    auto& content = *screen->content();
    EXPECT_TRUE(content.sundayButton->selected());
    EXPECT_FALSE(content.mondayButton->selected());
    writeCatalogueReview("calendar-start-date-sunday", "designers");
    tap(content.sundayButton);
    EXPECT_TRUE(content.sundayButton->selected()) << "tapping the selected weekday keeps it";
    EXPECT_FALSE(content.mondayButton->selected());
    tap(content.mondayButton);
    EXPECT_TRUE(content.mondayButton->selected());
    EXPECT_FALSE(content.sundayButton->selected());
    // Sunday is restored before going on, so the weekday written is again 0.
    tap(content.sundayButton);
    tap(content.continueButton);
    EXPECT_EQ(calendar->startDay(), 0);
    EXPECT_EQ(calendar->startMonth(), 3);
}

INSTANTIATE_TEST_SUITE_P(Devices, CalendarStartDateTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
