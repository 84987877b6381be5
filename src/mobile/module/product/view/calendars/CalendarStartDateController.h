#pragma once

#include <functional>
#include <memory>

#include "common/util/date/Date.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/ui/NavScreenController.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ScrollPickerView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::ui {
class ScrollListAdapter;
}

namespace mobile::module::product::view::calendars {

// The start date's content (layout "CalendarStartDate"): the month and year
// pickers, the two first-weekday buttons and the continue button.
class CalendarStartDate : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    ::ui::view::ScrollPickerViewPtr monthListView;
    ::ui::view::ScrollPickerViewPtr yearListView;
    mobile::ui::controls::ButtonPtr mondayButton;
    mobile::ui::controls::ButtonPtr sundayButton;
    mobile::ui::controls::ButtonPtr continueButton;
};

// Where a new calendar starts: its first month (this year or next) and the
// weekday its weeks start with. Preselects the calendar's start, or this
// month and Monday for a calendar without one; continue writes the choice
// into the calendar and hands over to the flow. `init` comes before the
// view is built.
class CalendarStartDateController : public ui::NavScreenController,
                                    public ::mobile::controller::navDef::ICalendarScreenController {
public:
    BRISOLA_NAV_CLASS(CalendarStartDateController, NavScreenController)
    explicit CalendarStartDateController(platform::Injector& injector);

    void init(const std::shared_ptr<project_designer::views::containers::CalendarDataVO>& calendar) override {
        calendar_ = calendar;
    }
    // The device's date, replaceable for tests.
    void setNow(std::function<common::util::date::Date()> now) { now_ = std::move(now); }

    const std::shared_ptr<CalendarStartDate>& content() const { return content_; }
    const std::shared_ptr<ui::ScrollListAdapter>& months() const { return months_; }
    const std::shared_ptr<ui::ScrollListAdapter>& years() const { return years_; }
    bool mondaySelected() const { return monday_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("calendarStartDateScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void selectMonday(bool monday);
    void continueWithStart();

    std::shared_ptr<project_designer::views::containers::CalendarDataVO> calendar_;
    std::shared_ptr<ui::ScrollListAdapter> months_;
    std::shared_ptr<ui::ScrollListAdapter> years_;
    std::shared_ptr<CalendarStartDate> content_;
    std::function<common::util::date::Date()> now_;
    bool monday_ = true;
    std::vector<platform::ScopedConnection> clicks_;
};

void defineCalendarStartDateViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::calendars
