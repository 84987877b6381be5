/*
 * Turns picker row numbers into text and registers the date picker's view classes with their
 * parents and factories. Each row update reads its number through one helper, and anything that is
 * not a number becomes -1, which the rows show as empty text. The registration names each class
 * after the parent it refers to.
 */
#include "mobile/module/ui/DateInputViews.h"

#include <cmath>

#include "common/util/date/DateUtil.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::ui {

using namespace mobile::ui::view;

namespace {
// The kind is checked before the value is read.
double itemNumber(const ::ui::view::AdapterItem& item) {
    return item.isValue() && item.value().isNumber() ? item.value().asDouble() : -1;
}
}  // namespace

// The negated test also catches NaN, which a plain "less than zero" would let through to the
// integer cast. Fractions are cut: 7.9 gives "07", and 0 gives "00".
std::string DateItemView::textFor(double number) {
    if (!(number >= 0)) return "";
    const auto whole = static_cast<long long>(std::floor(number));
    return (whole < 10 ? "0" : "") + std::to_string(whole);
}

void DateItemView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    if (titleView) titleView->setText(textFor(itemNumber(item)));
}

// The sign is tested before the cast, because -0.5 would be cut to 0 and show as January.
void MonthItemView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    if (!titleView) return;
    const double month = itemNumber(item);
    const std::string key =
        month >= 0 ? common::util::date::DateUtil::getMonthLocale(static_cast<int>(month), format_) : std::string();
    // Setting the empty text clears a month the row showed before.
    if (key.empty()) titleView->setText("");
    else titleView->setLocale(key);
}

void defineDateInputViews(ClassRegistry& registry) {
    registry
        .define<DateInputView>("DateInputView", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                               mobile::ui::view::linearViewFactory<DateInputView>())
        .property("dateListView", childProperty(&DateInputView::dateListView))
        .property("monthListView", childProperty(&DateInputView::monthListView))
        .property("yearListView", childProperty(&DateInputView::yearListView));
    registry
        .define<DateItemView>("DateItemView", &registry.of<UIItemView>(), LayoutKind::Plain,
                              [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                  return std::make_shared<DateItemView>(l, s);
                              })
        .property("titleView", childProperty(&DateItemView::titleView));
    // The factory leaves the format argument out, so these rows get the default of 1. titleView is
    // declared on the parent class.
    registry.define<MonthItemView>("MonthItemView", &registry.of<DateItemView>(), LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<MonthItemView>(l, s);
                                   });
    registry.define<MonthFullItemView>("MonthFullItemView", &registry.of<MonthItemView>(), LayoutKind::Plain,
                                       [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                           return std::make_shared<MonthFullItemView>(l, s);
                                       });
}

}  // namespace mobile::module::ui
