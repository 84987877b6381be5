/*
 * Tracks the selected tab through the unowned pointer selected_. init() hides the invalid tabs and
 * connects the others to onTabClicked(); taps and setSelection() both clear the old tab's flag
 * before setting the new one, and a tap then emits.
 */
#include "mobile/ui/controls/TabMenu.h"

#include <algorithm>

namespace mobile::ui::controls {

using ::ui::controls::BaseControl;

bool TabMenu::isValid(const Item& data) const {
    // No list accepts every tab, while an empty list accepts none.
    return !validTabs_ || std::find(validTabs_->begin(), validTabs_->end(), data) != validTabs_->end();
}

void TabMenu::init(const Item& selectedData, std::optional<std::vector<Item>> validTabs) {
    validTabs_ = std::move(validTabs);
    taps_.clear();
    for (int i = static_cast<int>(numChildren()) - 1; i >= 0; --i) {
        auto* tab = dynamic_cast<BaseControl*>(getViewAt(i).get());
        if (!tab || !tab->clicked()) continue;
        if (!isValid(tab->data)) {
            tab->setVisible(false);
            continue;
        }
        taps_.emplace_back(tab->clicked()->connect([this](BaseControl* clicked) { onTabClicked(clicked); }));
        if (!selectedData.isNone() && tab->data == selectedData) {
            tab->setSelected(true);
            selected_ = tab;  // walking backwards, the one nearest the start stays
        }
    }
}

TabMenu::Item TabMenu::selection() const { return selected_ ? selected_->data : Item(); }

void TabMenu::setSelection(const Item& data) {
    if (selected_ ? selected_->data == data : data.isNone()) return;
    if (selected_) selected_->setSelected(false);
    selected_ = nullptr;
    // The old tab is already cleared here, so data that is none, not valid or without a tab leaves
    // nothing selected.
    if (data.isNone() || !isValid(data)) return;
    if ((selected_ = getTab(data))) selected_->setSelected(true);
}

// Searching from the end means that of two tabs with equal data the later one is returned.
BaseControl* TabMenu::getTab(const Item& data) const {
    for (int i = static_cast<int>(numChildren()) - 1; i >= 0; --i) {
        auto* tab = dynamic_cast<BaseControl*>(getViewAt(i).get());
        if (tab && tab->data == data) return tab;
    }
    return nullptr;
}

void TabMenu::onTabClicked(BaseControl* tab) {
    if (tab == selected_) {
        if (!deselectEnabled) return;
        tab->setSelected(false);
        selected_ = nullptr;
    } else {
        // Asked before anything changes, so a refusal leaves both tabs as they were; deselecting
        // does not ask.
        if (onValidateSelectionChange && !onValidateSelectionChange(tab->data)) return;
        if (selected_) selected_->setSelected(false);
        tab->setSelected(true);
        selected_ = tab;
    }
    selectionChanged_.emit(this);
}

void TabMenu::onDispose() {
    selectionChanged_.dispose();
    onValidateSelectionChange = nullptr;
    taps_.clear();
    selected_ = nullptr;
    LinearContainer::onDispose();
}

}  // namespace mobile::ui::controls
