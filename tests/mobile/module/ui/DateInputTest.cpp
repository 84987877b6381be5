// The date picker over the running composition, with "now" pinned: what it
// opens on, the limits of the month and day wheels (month ends, leap years,
// today), Save, Cancel and the back key, the year list and the row texts,
// and its review pictures on both devices.
#include <gtest/gtest.h>

#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/DateInputViewController.h"
#include "mobile/module/ui/DateInputViews.h"
#include "mobile/module/ui/ScrollListAdapter.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/PromptOption.h"
#include "mobile/ui/ReviewPictures.h"

namespace mobile::module::ui::test {
namespace {

using common::util::date::Date;
using Item = ::ui::view::AdapterItem;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;

// The wheels' items carry their numbers as doubles; the cast drops any fraction, so whole days,
// months and years compare as ints.
int numberOf(const Item& item) { return static_cast<int>(item.value().asDouble()); }

class DateInput : public AppScreens {
protected:
    // Starts a fresh composition and shows the picker on it. Without a preset it opens on the
    // pinned now. A test that opens more than once disposes the picker in between, since this
    // replaces the only pointer that TearDown uses.
    void open(const Device& device, std::optional<Date> preset = std::nullopt) {
        start(device);
        // These are the endings of the text keys and the next table holds the texts: May's short
        // name is looked up as "monthShortMay", January's as "monthJan".
        const char* months[] = {"Jan", "Feb", "Mar", "Apr", "ShortMay", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (int m = 0; m < 12; ++m) texts->texts[std::string("month") + months[m]] = names[m];
        texts->texts["birthdate"] = "Date of birth";
        texts->texts["genericSave"] = "Save";
        picker = get<DateInputViewController>();
        // The lambda reads the member at each call, so a test moves the clock by assigning today
        // before it opens the picker.
        picker->setNow([this] { return today; });
        picker->init("birthdate", preset);
        // A test may open several pickers, and dates saved by an earlier one must not count for
        // the next.
        saved.clear();
        picker->dateChanged().connect([this](const Date& d) { saved.push_back(d); });
        picker->show();
        settle();
    }
    // The picker goes before the composition it was made from. It is null if a test never opened
    // one, and tests that dispose it in their loop make this a second dispose of the last picker.
    void TearDown() override {
        if (picker) picker->dispose();
        picker.reset();
        AppScreens::TearDown();
    }
    // Day, month (0 = January) and year the wheels stand on.
    std::array<int, 3> selection() const {
        return {numberOf(picker->dayAdapter()->selectedItem()), numberOf(picker->monthAdapter()->selectedItem()),
                numberOf(picker->yearAdapter()->selectedItem())};
    }
    // What a turn of the wheels does: a new selection in the adapter.
    void choose(int day, int month, int year) {
        // The year goes first and the day last: the month's limit hangs on the year, and the day's
        // on both. Nothing settles here, so a caller can look at the state before any wheel has
        // moved back.
        picker->yearAdapter()->setSelectedItem(Item(year));
        picker->monthAdapter()->setSelectedItem(Item(month));
        picker->dayAdapter()->setSelectedItem(Item(day));
    }
    // Finds the button by the option it carries, so the label's text does not matter. A missing
    // button fails the test, but the ASSERT returns only from this method and the caller goes on.
    void press(const PromptOptionPtr& option) {
        // A std::function with a written-out type, because the lambda calls itself while it walks
        // the alert depth first.
        std::function<std::shared_ptr<mobile::ui::controls::Button>(::ui::view::View&)> find =
            [&](::ui::view::View& v) -> std::shared_ptr<mobile::ui::controls::Button> {
            auto* container = dynamic_cast<::ui::view::ViewContainer*>(&v);
            if (!container) return nullptr;
            for (unsigned i = 0; i < container->numChildren(); ++i) {
                auto child = container->getViewAt(i);
                auto button = std::dynamic_pointer_cast<mobile::ui::controls::Button>(child);
                // The child is tested before its own children are searched, so a button that is
                // itself a container is still found.
                if (button && button->data.as<const PromptOption>() == option) return button;
                if (auto found = find(*child)) return found;
            }
            return nullptr;
        };
        auto button = find(*picker->alert());
        ASSERT_TRUE(button) << option->locale();
        tap(button);
        settle();
    }
    static Date local(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return Date::fromLocal(y, m, d, h, min, s); }

    Date today = local(2024, 4, 17, 10, 30);  // 17 May 2024
    std::shared_ptr<DateInputViewController> picker;
    // Each date the picker hands out, in order; an empty list means nothing was saved.
    std::vector<Date> saved;
};

TEST_F(DateInput, OpensOnTodayWithTheWheelsStoppingAtToday) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device);
        EXPECT_TRUE(picker->alert()->isShowing());
        EXPECT_EQ(selection(), (std::array<int, 3>{17, 4, 2024}));
        // Limits are indexes into the wheel's rows. Months count from 0, so May is index 4; days
        // count from 1, so the 17th is index 16.
        EXPECT_EQ(picker->monthAdapter()->maxIndexSelectable(), 4);
        EXPECT_EQ(picker->dayAdapter()->maxIndexSelectable(), 16);
        const std::string name = std::string("date-input-today-") + device.name;
        auto picture = writeReview(name);
        // Only the phone's picture is compared with a golden one; the tablet's is just written for
        // review.
        if (device.phone)
            mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("phone/date-input-today.png"), reviewFolder() / (name + ".png"));
        picker->dispose();
    }
}

TEST_F(DateInput, TheDayWheelEndsAtTheMonthsLastDayByTheSelectedYear) {
    open(PHONE, local(1990, 0, 31));
    struct Case {
        int month, year;
        // Both are row indexes: a dayLimit of 27 lets the wheel reach the 28th. A monthLimit of -1
        // stands for a year before this one, where the wheel runs to December, index 11.
        int dayLimit, monthLimit;
    };
    // February gives 28 days in 2023, 29 in 2020, 29 in 2000 (divisible by 400) and 28 in 1900
    // (divisible by 100 only).
    const Case cases[] = {
        {1, 2023, 27, -1}, {1, 2020, 28, -1}, {1, 2000, 28, -1}, {1, 1900, 27, -1}, {3, 1990, 29, -1},
        {11, 2023, 30, -1}, {2, 2024, 30, 4},  // an earlier month of this year: to its end
        {4, 2024, 16, 4},                      // this month of this year: to today
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        // Day 1 exists and is allowed in every case, so only the limits are under test. They are
        // read without settling and must therefore follow the selection at once.
        choose(1, c.month, c.year);
        EXPECT_EQ(picker->dayAdapter()->maxIndexSelectable(), c.dayLimit);
        const int months = picker->monthAdapter()->maxIndexSelectable();
        EXPECT_EQ(months, c.monthLimit == -1 ? 11 : c.monthLimit);
    }
}

TEST_F(DateInput, TurningTheYearToThisYearFromALaterMonthStopsTheDayAtToday) {
    // Moved before open, because the year list ends at today's year and the wheel has to hold
    // 2026.
    today = local(2026, 4, 14, 9, 0);  // 14 May 2026
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device, local(2019, 11, 5));
        EXPECT_EQ(picker->dayAdapter()->maxIndexSelectable(), 30);
        // The month wheel is held back to May, and the day wheel follows it.
        picker->yearAdapter()->setSelectedItem(Item(2026));
        // Gives the month wheel time to go back from December to May. The day limit then drops
        // from index 30 to 13, the 14th, while the chosen 5th lies within it and stays.
        settle();
        EXPECT_EQ(picker->monthAdapter()->maxIndexSelectable(), 4);
        EXPECT_EQ(numberOf(picker->monthAdapter()->selectedItem()), 4);
        EXPECT_EQ(picker->dayAdapter()->maxIndexSelectable(), 13);
        EXPECT_EQ(selection(), (std::array<int, 3>{5, 4, 2026}));
        picker->dispose();
    }
}

TEST_F(DateInput, ChoosingFebruaryFromThe31stOfJanuaryBringsTheDayBack) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device, local(2023, 0, 31));
        EXPECT_EQ(selection(), (std::array<int, 3>{31, 0, 2023}));
        // Turns the wheel's view itself instead of setting the adapter, so the list's own path to
        // a new selection is covered too. February 2023 ends at index 27, which takes the 31st
        // back to the 28th.
        picker->view()->monthListView->scrollToItem(Item(1));
        settle();
        EXPECT_EQ(picker->dayAdapter()->maxIndexSelectable(), 27);
        EXPECT_EQ(selection(), (std::array<int, 3>{28, 1, 2023}));
        const std::string name = std::string("date-input-february-") + device.name;
        auto picture = writeReview(name);
        if (!device.phone)
            mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("tablet/date-input-february.png"), reviewFolder() / (name + ".png"));
        picker->dispose();
    }
}

TEST_F(DateInput, SaveHandsOverThePickedDayAtTheTimeOfDayBefore) {
    open(PHONE, local(1990, 0, 31, 14, 25, 10));
    choose(15, 1, 1990);
    press(PromptOption::SAVE);
    // An ASSERT, since the next line would read past the end of an empty list.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], local(1990, 1, 15, 14, 25, 10));
    EXPECT_EQ(picker->selectedDate(), saved[0]);
    EXPECT_FALSE(picker->alert()->isShowing());
    // The next show opens on the saved date.
    picker->show();
    settle();
    EXPECT_EQ(selection(), (std::array<int, 3>{15, 1, 1990}));
}

TEST_F(DateInput, CancelAndTheBackKeyChangeNothing) {
    open(PHONE, local(1990, 0, 31));
    // Moves all three wheels away from the preset, so a date leaking out through either way of
    // leaving would differ from 31 January 1990.
    choose(3, 2, 1991);
    EXPECT_FALSE(manager->handleKeyDown(navigation::NavManager::ANDROID_BACK_KEY));  // taken, not closing
    settle();
    EXPECT_TRUE(picker->alert()->isShowing());
    press(PromptOption::CANCEL);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(picker->selectedDate(), local(1990, 0, 31));
}

TEST_F(DateInput, NoDayAfterTodayIsEverHandedOut) {
    open(PHONE);
    choose(31, 4, 2024);  // the wheel has not moved back yet
    // Save is pressed while the day still stands on 31, so the limit has to hold in the saved date
    // as well as on the wheel: 31 May becomes 17 May, at the pinned 10:30.
    press(PromptOption::SAVE);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], local(2024, 4, 17, 10, 30));
}

TEST_F(DateInput, ADateOutsideTheYearsOpensOnTheNearestYearWithinItsLimits) {
    struct Case {
        Date preset;
        std::array<int, 3> opens;
    };
    // With today in 2024 the years run from 1875 to 2024. June 1800 keeps its day and month in
    // 1875; December 2031 falls to 2024 and then to today; 29 February 1872 becomes the 28th, as
    // 1875 is no leap year.
    const Case cases[] = {{local(1800, 5, 15), {15, 5, 1875}}, {local(2031, 11, 31), {17, 4, 2024}},
                          {local(1872, 1, 29), {28, 1, 1875}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset.fullYear());
        open(PHONE, c.preset);
        EXPECT_EQ(selection(), c.opens);
        picker->dispose();
    }
}

TEST_F(DateInput, TheYearsAreTheLast150AndTheRowsReadAsNumbersAndMonthNames) {
    open(PHONE);
    const auto& years = *picker->yearAdapter()->items();
    // Today's year is included, so the first is 2024 - 149 = 1875.
    ASSERT_EQ(years.size(), 150u);
    EXPECT_EQ(numberOf(years.front()), 1875);
    EXPECT_EQ(numberOf(years.back()), 2024);
    // The day wheel has all 31 rows even in a shorter month; only the selectable limit changes.
    EXPECT_EQ(picker->dayAdapter()->items()->size(), 31u);
    for (auto [n, text] : std::vector<std::pair<double, const char*>>{
             {-1, ""}, {1, "01"}, {9, "09"}, {10, "10"}, {31, "31"}, {2024, "2024"}})
        EXPECT_EQ(DateItemView::textFor(n), text);
    // The rows on the wheels.
    auto firstRow = [](const ::ui::view::ScrollPickerViewPtr& list) {
        // Collects the titles of all the date rows the list holds at this moment and skips
        // children of other kinds. The checks ask only for the selected row's text, so the number
        // of rows around it does not matter.
        std::vector<std::string> shown;
        for (unsigned i = 0; i < list->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<DateItemView>(list->getViewAt(i)))
                shown.push_back(row->titleView->text());
        return shown;
    };
    auto months = firstRow(picker->view()->monthListView);
    EXPECT_NE(std::find(months.begin(), months.end(), "May"), months.end());
    auto days = firstRow(picker->view()->dateListView);
    EXPECT_NE(std::find(days.begin(), days.end(), "17"), days.end());
    // Inflated on its own, as the picker's month wheel shows the short names. Month number 1 has
    // to read the key "monthFebruary", which is added just before the update.
    auto full = get<mobile::ui::view::ViewInflater>()->inflate<MonthFullItemView>();
    ASSERT_TRUE(full && full->titleView) << "month rows take the DateItemView layout";
    texts->texts["monthFebruary"] = "February";
    full->update(Item(1), nullptr);
    EXPECT_EQ(full->titleView->text(), "February");
}

}  // namespace
}  // namespace mobile::module::ui::test
