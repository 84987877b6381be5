#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Signal.h"
#include "ui/controls/BaseControl.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::controls {

// A row of tabs: its children that are controls with a clicked signal,
// keyed by their `data` (compared by value). init() binds them; a tap
// selects a tab (or, with deselectEnabled, deselects the selected one) and
// tells selectionChanged; code writing `selection` tells nobody.
class TabMenu : public ::ui::view::LinearContainer {
public:
    using Item = ::ui::view::AdapterItem;

    TabMenu(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    platform::Signal<TabMenu*>& selectionChanged() { return selectionChanged_.get(); }
    // A callback given the tapped tab's data; false keeps the selection.
    std::function<bool(const Item&)> onValidateSelectionChange;
    bool deselectEnabled = false;

    // Binds the tabs (from the last child to the first); tabs whose data is
    // not in `validTabs` are hidden and take no taps.
    void init(const Item& selectedData, std::optional<std::vector<Item>> validTabs = std::nullopt);
    Item selection() const;
    void setSelection(const Item& data);
    ::ui::controls::BaseControl* getTab(const Item& data) const;

protected:
    void onDispose() override;

private:
    bool isValid(const Item& data) const;
    void onTabClicked(::ui::controls::BaseControl* tab);

    ::ui::controls::BaseControl* selected_ = nullptr;
    std::optional<std::vector<Item>> validTabs_;
    platform::LazySignal<TabMenu*> selectionChanged_;
    std::vector<platform::ScopedConnection> taps_;
};

}  // namespace mobile::ui::controls
