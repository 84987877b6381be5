/*
 * Keeps a field's captions and text in step with the chosen option and opens the option list. The
 * adapter holds the selection: setSelection(), setOptions() and a tapped row all go through
 * choose(), which updates adapter, display and signal in that order. setDisplayData() bypasses the
 * adapter and changes only the display and its own stored item.
 */
#include "mobile/ui/components/DropDownMenu.h"

#include "mobile/ui/components/OpenPopUp.h"
#include "mobile/ui/view/AppRootBounds.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::ui::components {

::ui::localization::LocaleParam optionText(const ::ui::view::AdapterItem& option) {
    if (option.readable()) return ::ui::localization::LocaleParam(option.readable());
    if (option.isValue()) return option.value();
    return option.toString();
}

void DropDownMenu::init() {
    if (labelSmallView) labelSmallView->setVisible(false);
    if (textView) textView->setVisible(false);
}

void DropDownMenu::setLabel(const std::string& localeKey) {
    if (labelView) labelView->setLocale(localeKey);
    // Both captions get the text, since showChoice() and showCaptionOnly() merely switch between
    // them.
    if (labelSmallView) labelSmallView->setLocale(localeKey);
}

void DropDownMenu::setUnlocalizedLabel(const std::string& text) {
    if (labelView) labelView->setText(text);
    if (labelSmallView) labelSmallView->setText(text);
}

void DropDownMenu::setDisabled(bool value) {
    // A new menu counts as enabled, so setDisabled(false) on it touches neither the button nor the
    // state.
    if (value == disabled_) return;
    disabled_ = value;
    if (listButton) listButton->setDisabled(value);
    setState(value ? "disabled" : "");
}

void DropDownMenu::showCaptionOnly() {
    if (labelView) labelView->setVisible(true);
    if (labelSmallView) labelSmallView->setVisible(false);
    if (textView) textView->setVisible(false);
}

void DropDownMenu::showChoice(const Item& option) {
    if (option.isNone()) return showCaptionOnly();
    if (labelView) labelView->setVisible(false);
    if (labelSmallView) labelSmallView->setVisible(true);
    if (!textView) return;
    textView->setVisible(true);
    textView->setLocalizable(optionText(option));
}

void DropDownMenu::choose(const Item& option, bool dispatch) {
    // Without an adapter a choice has no effect. An equal option ends here too, so listeners hear
    // real changes only.
    if (!adapter_ || adapter_->selectedItem() == option) return;
    adapter_->setSelectedItem(option);
    showChoice(option);
    if (dispatch) selectionChanged_.emit(this);
}

void DropDownMenu::setOptions(view::ItemListPtr options, const Item& selected) {
    // Clearing first empties the field even when no new selection is given. It also lets an option
    // equal to the old one pass the equality check in choose(), so its text is set afresh.
    choose({}, false);
    if (adapter_) adapter_->setItems(std::move(options), true);
    if (selected) choose(selected, false);
}

void DropDownMenu::setAdapter(std::shared_ptr<view::ListAdapter> adapter) {
    adapter_ = std::move(adapter);
    // The click is connected only here, so listButton must be assigned before the adapter.
    if (listButton && listButton->clicked())
        clicks_ = platform::ScopedConnection(
            listButton->clicked()->connect([this](::ui::controls::BaseControl*) { openList(); }));
}

void DropDownMenu::setDisplayData(const Item& data, std::optional<std::string> dataLocale) {
    // With an adapter set, selection() still returns the adapter's selected item, not this one.
    displayData_ = data;
    if (data.isNone()) {
        showCaptionOnly();
    } else {
        if (labelView) labelView->setVisible(false);
        if (labelSmallView) labelSmallView->setVisible(true);
        if (textView) {
            textView->setVisible(true);
            // A given locale key takes precedence over the option's own text.
            if (dataLocale) textView->setLocale(*dataLocale);
            else textView->setLocalizable(optionText(data));
        }
    }
    selectionChanged_.emit(this);
}

void DropDownMenu::openList() {
    if (!adapter_ || adapter_->getCount() == 0) return;
    list_ = openPopUp<DropDownList>(adapter_->inflater(), [this](const Item& data) { onListDismissed(data); });
    // The bounds are taken at each opening, so the list follows a field that has moved since the
    // last one.
    if (list_) list_->showList(adapter_, view::boundsInAppRoot(*this));
}

void DropDownMenu::onListDismissed(const Item& data) {
    // Dismissal without a row, such as a tap outside, keeps the current choice.
    if (data.isNone()) return;
    // If the clear data is "All", tapping "All" chooses the empty item: the large caption returns
    // and the signal fires, unless nothing was chosen before.
    choose(clearData_ && data == clearData_ ? Item() : data, true);
}

void DropDownMenu::onDispose() {
    clicks_.disconnect();
    // Clicks are cut first so that no new list opens. The list goes before the adapter because an
    // open one still shows the adapter's rows.
    if (list_) list_->dispose();
    list_ = nullptr;
    // The menu disposes the adapter it was given, so an adapter must not be shared with another
    // menu that outlives this one.
    if (adapter_) adapter_->dispose();
    selectionChanged_.dispose();
    ViewContainer::onDispose();
}

}  // namespace mobile::ui::components
