/*
 * Lets the user pick a day up to the present one on three wheels in a dialogue. init() fills the
 * wheels, and show() builds the dialogue on first use, selects the opening day and sets the
 * limits. While it is open, each change of year or month sets the limits again. Dismissing it with
 * SAVE stores the picked day and emits it through dateChanged_. The year and day wheels hold plain
 * numbers, but months count from 0 throughout.
 */
#include "mobile/module/ui/DateInputViewController.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/date/DateUtil.h"
#include "mobile/module/ui/DateInputViews.h"
#include "mobile/module/ui/ScrollListAdapter.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::ui {

using common::util::date::DateUtil;
using mobile::ui::dialogues::PromptOption;
using Item = ::ui::view::AdapterItem;

namespace {

// An item that is empty or not a number yields the fallback, so callers need not check whether a
// wheel has a selection.
int numberOf(const Item& item, int fallback) {
    return item.isValue() && item.value().isNumber() ? static_cast<int>(item.value().asDouble()) : fallback;
}

// Both ends are included; a range with from above to gives an empty list.
mobile::ui::view::ItemListPtr numbers(int from, int to) {
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (int n = from; n <= to; ++n) items->emplace_back(n);
    return items;
}

}  // namespace

DateInputViewController::DateInputViewController(platform::Injector& injector)
    : inflater_(injector.get<mobile::ui::view::ViewInflater>()),
      days_(injector.get<ScrollListAdapter>()),
      months_(injector.get<ScrollListAdapter>()),
      years_(injector.get<ScrollListAdapter>()),
      now_([] { return Date::now(); }) {}

DateInputViewController::~DateInputViewController() { dispose(); }

void DateInputViewController::init(std::string titleLocale, std::optional<Date> selectedDate) {
    // Only the first call counts; later ones keep the title, date and wheels as they are.
    if (setUp_ || disposed_) return;
    setUp_ = true;
    titleLocale_ = std::move(titleLocale);
    const Date now = now_();
    // A missing or invalid date falls back to the present moment, time of day included.
    selected_ = selectedDate && selectedDate->isValid() ? *selectedDate : now;
    // The wheel covers YEARS years and ends with the current one, hence the minus 1.
    firstYear_ = now.fullYear() - (YEARS - 1);
    auto& registry = mobile::ui::view::ClassRegistry::shared();
    days_->setConfig(mobile::ui::view::ListConfig(registry.of<DateItemView>()));
    // The list holds 31 days for all months. Shorter months are handled by applyLimits(), which
    // limits the selectable index and leaves the items alone.
    days_->setItems(numbers(1, 31));
    months_->setConfig(mobile::ui::view::ListConfig(registry.of<MonthItemView>()));
    months_->setItems(numbers(0, 11));
    years_->setConfig(mobile::ui::view::ListConfig(registry.of<DateItemView>()));
    years_->setItems(numbers(firstYear_, firstYear_ + YEARS - 1));
}

void DateInputViewController::build() {
    view_ = inflater_->inflate<DateInputView>();
    // Checked before alert_ is set, so after this exception the next show() tries to build again.
    if (!view_ || !view_->dateListView || !view_->monthListView || !view_->yearListView)
        throw std::logic_error("The DateInputView layout needs dateListView, monthListView and yearListView");
    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(false);
    auto alive = life_.tracker();
    delegate->setDismissedCallback([this, alive](const Item& data) {
        // The dialogue can report its dismissal after this controller is gone, so the token is
        // checked before this is used.
        if (!alive.expired()) dismissed(data);
    });
    alert_ = mobile::ui::dialogues::AlertBuilder(*inflater_)
                 .setTitleLocale(titleLocale_)
                 .setView(view_)
                 .addPromptOptions({PromptOption::CANCEL, PromptOption::SAVE})
                 .setCancelable(false)
                 .create(delegate);
    view_->dateListView->setAdapter(days_);
    view_->monthListView->setAdapter(months_);
    view_->yearListView->setAdapter(years_);
}

void DateInputViewController::show() {
    if (disposed_) return;
    if (!setUp_) throw std::logic_error("DateInputViewController::init() must come before show()");
    if (!alert_) build();
    // Taken anew at each show, so a dialogue reopened on a later day allows that day too. It stays
    // fixed while the wheels turn.
    shownAt_ = now_();
    select(openingDay());
    applyLimits();
    auto alive = life_.tracker();
    // Connected after the opening selection, so that setting the three wheels one by one does not
    // apply limits to a half-set date.
    yearChanged_ = years_->selectionChanged().connect(alive, [this](const Item&) { applyLimits(); });
    monthChanged_ = months_->selectionChanged().connect(alive, [this](const Item&) { applyLimits(); });
    alert_->show();
}

// The order matters: the month's limit depends on the year, and the day's on both. If today is 15
// March 2024, {2024, 7, 31} first gets month 2 (March) and then day 15, while {2023, 1, 31} keeps
// its month and gets day 28. The month is clamped before getDayCount() needs it.
DateInputViewController::Day DateInputViewController::withinLimits(Day d) const {
    const int lastYear = firstYear_ + YEARS - 1;
    d.year = std::clamp(d.year, firstYear_, lastYear);
    d.month = std::clamp(d.month, 0, 11);
    const bool thisYear = d.year == shownAt_.fullYear();
    if (thisYear) d.month = std::min(d.month, shownAt_.month());
    d.day = std::clamp(d.day, 1, DateUtil::getDayCount(d.year, d.month));
    if (thisYear && d.month == shownAt_.month()) d.day = std::min(d.day, shownAt_.date());
    return d;
}

DateInputViewController::Day DateInputViewController::openingDay() const {
    return withinLimits({selected_.fullYear(), selected_.month(), selected_.date()});
}

// Items are found by value, not by position, so the month passed is the number from 0. The views
// are scrolled as well as selected, and must exist, which is why show() calls build() first.
void DateInputViewController::select(const Day& d) {
    days_->setSelectedItem(Item(d.day));
    months_->setSelectedItem(Item(d.month));
    years_->setSelectedItem(Item(d.year));
    view_->dateListView->scrollToItem(Item(d.day));
    view_->monthListView->scrollToItem(Item(d.month));
    view_->yearListView->scrollToItem(Item(d.year));
}

void DateInputViewController::applyLimits() {
    // Without a selected year the current one is assumed, which is the stricter case. Limits are
    // indexes, not values: month 2 is index 2, but day 15 is index 14. Other years pass -1, so
    // that all twelve months can be chosen.
    const int year = numberOf(years_->selectedItem(), shownAt_.fullYear());
    // The month is read after its limit is set: a new limit can move the
    // month wheel back, whose change applies the limits again, and the day
    // limit set here must be that of the month the wheel then stands on.
    if (year == shownAt_.fullYear()) months_->setMaxIndexSelectable(shownAt_.month());
    else months_->setMaxIndexSelectable(-1);
    const int month = numberOf(months_->selectedItem(), 0);
    if (year == shownAt_.fullYear()) {
        if (month == shownAt_.month()) {
            days_->setMaxIndexSelectable(shownAt_.date() - 1);
            return;
        }
    }
    // For a past month the limit is its last day; with 30 days that is index 29.
    days_->setMaxIndexSelectable(DateUtil::getDayCount(year, month) - 1);
}

DateInputViewController::Day DateInputViewController::pickedDay() const {
    // The wheels hold their selections within the limits; one they have not
    // moved back yet is kept within them here, so no later day and no day
    // past the month's end is ever handed out.
    return withinLimits({numberOf(years_->selectedItem(), shownAt_.fullYear()), numberOf(months_->selectedItem(), 0),
                         numberOf(days_->selectedItem(), 1)});
}

void DateInputViewController::dismissed(const Item& data) {
    // Done for every option, since show() connects again. Any answer but SAVE leaves selected_
    // unchanged, so the next show() opens on the same date.
    yearChanged_.disconnect();
    monthChanged_.disconnect();
    if (data.as<const PromptOption>() != PromptOption::SAVE) return;
    const Day d = pickedDay();
    // Only the day is replaced; the time of day of the earlier selection is carried over.
    // selected_ is stored before the signal, so listeners that show the dialogue again start from
    // the new date.
    selected_ = Date::fromLocal(d.year, d.month, d.day, selected_.hours(), selected_.minutes(), selected_.seconds(),
                                selected_.milliseconds());
    dateChanged_.emit(selected_);
}

void DateInputViewController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Expires the token before the dialogue is disposed, so a dismissal reported during disposal
    // no longer reaches dismissed(). Disposal is final: init() and show() do nothing afterwards.
    life_.expire();
    yearChanged_.disconnect();
    monthChanged_.disconnect();
    if (alert_) alert_->dispose();
    if (setUp_) {
        days_->dispose();
        months_->dispose();
        years_->dispose();
    }
    dateChanged_.dispose();
}

}  // namespace mobile::module::ui
