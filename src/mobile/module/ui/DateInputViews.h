#pragma once

#include <memory>
#include <string>

#include "mobile/module/ui/UIListAdapter.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ScrollPickerView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::ui {

// The date picker's content (layout "DateInputView"): three scroll pickers
// side by side, for the day, the month and the year.
class DateInputView : public ::ui::view::LinearContainer {
public:
    DateInputView(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    ::ui::view::ScrollPickerViewPtr dateListView;
    ::ui::view::ScrollPickerViewPtr monthListView;
    ::ui::view::ScrollPickerViewPtr yearListView;
};

// A row of the day and year pickers (layout "DateItemView"): its number
// with two digits at least ("01".."09", "10", "2024"), nothing for a
// negative one (a filler row).
class DateItemView : public UIItemView {
public:
    DateItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::TextView> titleView;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    static std::string textFor(double number);
};

// A month row (0 is January): the month's name by its locale key ("monthJan"
// in the short format, the default; "monthJanuary" in the full one);
// nothing for a number outside 0..11. It has no layout of its own: it takes
// the DateItemView layout.
class MonthItemView : public DateItemView {
public:
    MonthItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style, int format = 1)
        : DateItemView(std::move(layout), std::move(style)), format_(format) {}

    int format() const { return format_; }
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

private:
    int format_;
};

// A month row with the full name.
class MonthFullItemView : public MonthItemView {
public:
    MonthFullItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : MonthItemView(std::move(layout), std::move(style), 0) {}
};

void defineDateInputViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::ui
