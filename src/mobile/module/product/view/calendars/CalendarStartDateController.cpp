/*
 * Lets the user pick a start month, a year and a first weekday and writes them into the calendar.
 * createContentView fills the two pickers and preselects a start, the buttons are connected only
 * while the controller is enabled, and continueWithStart reads the choice back from the adapters.
 * The weekday is kept in monday_, which the two buttons merely show. The current date comes from
 * now_, so a replacement has to be set before the view is built to affect the years on offer.
 */
#include "mobile/module/product/view/calendars/CalendarStartDateController.h"

#include <stdexcept>

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/DateInputViews.h"
#include "mobile/module/ui/ScrollListAdapter.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/CalendarDataVO.h"

namespace mobile::module::product::view::calendars {

using common::util::date::Date;
using mobile::ui::view::ClassRegistry;
using Item = ::ui::view::AdapterItem;

namespace {

// An item that holds no number, such as an empty selection, gives the fallback; a fractional value
// is cut to its whole part.
int numberOf(const Item& item, int fallback) {
    return item.isValue() && item.value().isNumber() ? static_cast<int>(item.value().asDouble()) : fallback;
}

}  // namespace

CalendarStartDateController::CalendarStartDateController(platform::Injector& injector)
    : NavScreenController(injector),
      months_(injector.get<ui::ScrollListAdapter>()),
      years_(injector.get<ui::ScrollListAdapter>()),
      now_([] { return Date::now(); }) {}

::ui::view::ViewPtr CalendarStartDateController::createContentView() {
    content_ = inflater->inflate<CalendarStartDate>();
    if (!content_ || !content_->monthListView || !content_->yearListView || !content_->mondayButton ||
        !content_->sundayButton || !content_->continueButton)
        throw std::logic_error("The CalendarStartDate layout needs both pickers and the three buttons");
    const Date today = now_();
    const int year = today.fullYear();
    auto& registry = ClassRegistry::shared();
    // Two years to choose from; the negative items are empty filler rows so
    // that next year can sit in the middle row.
    years_->setConfig(mobile::ui::view::ListConfig(registry.of<ui::DateItemView>()));
    auto yearItems = std::make_shared<mobile::ui::view::ItemList>();
    // If this year is 2030, the rows are 2030, 2031, -1 and -2.
    for (int y : {year, year + 1, -1, -2}) yearItems->emplace_back(y);
    years_->setItems(yearItems);
    // Indices 0 and 1 are the real years; the limit keeps the filler rows at 2 and 3 from being
    // chosen.
    years_->setMaxIndexSelectable(1);
    months_->setConfig(mobile::ui::view::ListConfig(registry.of<ui::MonthFullItemView>()));
    auto monthItems = std::make_shared<mobile::ui::view::ItemList>();
    // Months count from zero, so January is 0 and December is 11, both in the items and in the
    // stored start month.
    for (int m = 0; m < 12; ++m) monthItems->emplace_back(m);
    months_->setItems(monthItems);

    // A start year of 0 marks a calendar whose start has not been chosen; a missing calendar is
    // treated the same way.
    const bool chosen = calendar_ && calendar_->startYear() != 0;
    const int startYear = chosen ? calendar_->startYear() : year;
    const int startMonth = chosen ? calendar_->startMonth() : today.month();
    years_->setSelectedItem(Item(startYear));
    months_->setSelectedItem(Item(startMonth));
    // The calendar is read only when chosen is true, which implies it exists. A start day of 0
    // selects Sunday, any other value Monday.
    selectMonday(!chosen || calendar_->startDay() != 0);

    content_->yearListView->setAdapter(years_);
    content_->monthListView->setAdapter(months_);
    // Scrolling names an item, so it follows setAdapter, which gives the picker its rows.
    content_->yearListView->scrollToItem(Item(startYear));
    content_->monthListView->scrollToItem(Item(startMonth));
    return content_;
}

// Before the content exists only the value is remembered. Afterwards exactly one of the two
// buttons is selected.
void CalendarStartDateController::selectMonday(bool monday) {
    monday_ = monday;
    if (!content_) return;
    content_->mondayButton->setSelected(monday);
    content_->sundayButton->setSelected(!monday);
}

void CalendarStartDateController::enableController() {
    if (!content_) return;
    auto connect = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        // A button without a click signal is simply left unconnected.
        if (auto* signal = button->clicked())
            clicks_.emplace_back(signal->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    connect(content_->mondayButton, [this] { selectMonday(true); });
    connect(content_->sundayButton, [this] { selectMonday(false); });
    connect(content_->continueButton, [this] { continueWithStart(); });
}

// With 2031, month index 2 and Sunday selected, the calendar receives (2031, 2, 0). Without a
// calendar nothing is stored, but the flow still moves on.
void CalendarStartDateController::continueWithStart() {
    const Date today = now_();
    if (calendar_)
        calendar_->setStartDate(numberOf(years_->selectedItem(), today.fullYear()),
                                numberOf(months_->selectedItem(), today.month()), monday_ ? 1 : 0);
    if (auto process = navProcess()) process->continueWithData({});
}

void CalendarStartDateController::disableController() { clicks_.clear(); }

void CalendarStartDateController::onDispose() {
    // The click handlers use the adapters, so their connections go before the adapters are
    // disposed.
    clicks_.clear();
    months_->dispose();
    years_->dispose();
    NavScreenController::onDispose();
}

// The property names tie a layout's children to the fields; createContentView throws if one of the
// five stays unset.
void defineCalendarStartDateViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<CalendarStartDate>("CalendarStartDate", &registry.of<::ui::view::LinearContainer>(),
                                   mobile::ui::view::LayoutKind::Linear,
                                   mobile::ui::view::linearViewFactory<CalendarStartDate>())
        .property("monthListView", childProperty(&CalendarStartDate::monthListView))
        .property("yearListView", childProperty(&CalendarStartDate::yearListView))
        .property("mondayButton", childProperty(&CalendarStartDate::mondayButton))
        .property("sundayButton", childProperty(&CalendarStartDate::sundayButton))
        .property("continueButton", childProperty(&CalendarStartDate::continueButton));
}

}  // namespace mobile::module::product::view::calendars
