#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/components/DropDownList.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/IUIControl.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Signal.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::components {

// A field that shows a caption and the chosen option and opens a
// DropDownList of its adapter's options over itself. With nothing chosen the
// large caption shows; with an option, the small caption and the option's
// text (an IReadable option's own text, a value's localised text).
//
//   menu->setAdapter(adapter);          // the adapter has its ListConfig
//   menu->setOptions(options, current); // silent
//   menu->selectionChanged().connect(...);
//
// selectionChanged fires for choices made by a `setSelection` write or from
// the list, only when the choice changed; choosing the clear data empties
// the field. A screen that fills the field itself uses setDisplayData, which
// always fires. A click opens nothing while the adapter has no rows.
class DropDownMenu : public ::ui::view::ViewContainer, public controls::IUIControl {
public:
    using Item = ::ui::view::AdapterItem;

    using ViewContainer::ViewContainer;

    controls::ButtonPtr listButton;
    std::shared_ptr<::ui::view::TextView> labelView;
    std::shared_ptr<::ui::view::TextView> labelSmallView;
    std::shared_ptr<::ui::view::TextView> textView;
    // Whatever the owning screen attaches.
    Item data;

    std::string label() const { return labelView ? labelView->text() : ""; }
    void setLabel(const std::string& localeKey);
    void setUnlocalizedLabel(const std::string& text);
    bool disabled() const { return disabled_; }
    void setDisabled(bool value);
    platform::Signal<DropDownMenu*>& selectionChanged() { return selectionChanged_.get(); }

    Item selection() const { return adapter_ ? adapter_->selectedItem() : displayData_; }
    void setSelection(const Item& option) { choose(option, true); }
    void init() override;

    void setClearData(const Item& data) { clearData_ = data; }
    void setDisplayData(const Item& data, std::optional<std::string> dataLocale = std::nullopt);
    void setAdapter(std::shared_ptr<view::ListAdapter> adapter);
    const std::shared_ptr<view::ListAdapter>& adapter() const { return adapter_; }
    void setOptions(view::ItemListPtr options, const Item& selected = {});

    // The list open now, or the last one (disposed once dismissed).
    const std::shared_ptr<DropDownList>& openedList() const { return list_; }

protected:
    void onDispose() override;

private:
    void choose(const Item& option, bool dispatch);
    void showChoice(const Item& option);
    void showCaptionOnly();
    void openList();
    void onListDismissed(const Item& data);

    bool disabled_ = false;
    std::shared_ptr<view::ListAdapter> adapter_;
    Item displayData_;
    Item clearData_;
    std::shared_ptr<DropDownList> list_;
    platform::LazySignal<DropDownMenu*> selectionChanged_;
    platform::ScopedConnection clicks_;
};

// How an option shows as text: its own text when it gives one, else the
// value (texts as locale keys that are their own default).
::ui::localization::LocaleParam optionText(const ::ui::view::AdapterItem& option);

}  // namespace mobile::ui::components
