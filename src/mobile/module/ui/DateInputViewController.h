#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/util/date/Date.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"

namespace platform {
class Injector;
}
namespace mobile::ui::dialogues {
class AlertDialogue;
}
namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::ui {

class DateInputView;
class ScrollListAdapter;

// The date picker: an alert with day, month and year wheels and the buttons
// Cancel and Save, on which no day after today can be chosen. Made by the
// injector (a new one each time); the owning screen disposes it with itself.
//
//   picker->init("birthdate", customer's date or none for today);
//   picker->dateChanged().connect(tracker(), [](const Date& d) { ... });
//   picker->show();   // again and again; opens on the last saved date
//
// The years are the 150 up to the current one; a date outside them opens
// on the nearest of them, its month and day kept within that year's.
// While it shows, the month wheel stops at the current month of the
// current year and the day wheel at the month's last day (today in the
// current month). Save hands the picked day (at the time of day of the
// date before) to dateChanged; Cancel changes nothing, and the back key
// does not close it.
class DateInputViewController {
public:
    static constexpr int YEARS = 150;
    using Date = common::util::date::Date;

    explicit DateInputViewController(platform::Injector& injector);
    ~DateInputViewController();
    DateInputViewController(const DateInputViewController&) = delete;
    DateInputViewController& operator=(const DateInputViewController&) = delete;

    // Once; later calls are ignored. No date: today.
    void init(std::string titleLocale, std::optional<Date> selectedDate = std::nullopt);
    platform::Signal<const Date&>& dateChanged() { return dateChanged_.get(); }
    void show();
    void dispose();

    // The date it opens on: the initial one, or the last one saved.
    const Date& selectedDate() const { return selected_; }
    // Where "now" comes from (the application clock's date unless set).
    void setNow(std::function<Date()> now) { now_ = std::move(now); }

    // Its parts, once made (the adapters at construction, the rest at the first show).
    const std::shared_ptr<ScrollListAdapter>& dayAdapter() const { return days_; }
    const std::shared_ptr<ScrollListAdapter>& monthAdapter() const { return months_; }
    const std::shared_ptr<ScrollListAdapter>& yearAdapter() const { return years_; }
    const std::shared_ptr<DateInputView>& view() const { return view_; }
    const std::shared_ptr<mobile::ui::dialogues::AlertDialogue>& alert() const { return alert_; }

private:
    struct Day {
        int year, month, day;
    };
    void build();
    // The day kept within the year list and the limits of the last show.
    Day withinLimits(Day day) const;
    // The selection the wheels open on for the selected date.
    Day openingDay() const;
    void select(const Day& day);
    void applyLimits();
    void dismissed(const ::ui::view::AdapterItem& data);
    // The day the wheels show, kept within the limits.
    Day pickedDay() const;

    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<ScrollListAdapter> days_;
    std::shared_ptr<ScrollListAdapter> months_;
    std::shared_ptr<ScrollListAdapter> years_;
    std::shared_ptr<DateInputView> view_;
    std::shared_ptr<mobile::ui::dialogues::AlertDialogue> alert_;
    platform::LazySignal<const Date&> dateChanged_;
    std::function<Date()> now_;
    Date selected_;
    Date shownAt_;
    int firstYear_ = 0;
    std::string titleLocale_;
    bool setUp_ = false;
    bool disposed_ = false;
    platform::ScopedConnection yearChanged_;
    platform::ScopedConnection monthChanged_;
    platform::Lifetime life_;
};

}  // namespace mobile::module::ui
