#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mobile/ui/view/ItemView.h"
#include "mobile/ui/view/ViewClass.h"

namespace mobile::ui::view {

// How one list shows its items: the row class (an ItemView, inflated from
// the layout of its name), an optional title row with an optional add-item
// button, an optional padding row after the items, and callbacks on each
// new row and on each row bound to an item.
struct ListConfig {
    using RowCallback = std::function<void(ItemView&)>;

    explicit ListConfig(const ViewClass& itemViewType, RowCallback onItemCreated = {}, RowCallback onItemAdded = {})
        : itemViewType(&itemViewType), onItemCreated(std::move(onItemCreated)), onItemAdded(std::move(onItemAdded)) {}

    const ViewClass* itemViewType;
    std::optional<std::string> titleLocale;
    std::optional<std::string> addItemLocale;
    bool hasPadding = false;
    RowCallback onItemCreated;
    RowCallback onItemAdded;
};

// Which states the rows' style defines, read from the first row.
struct ItemDisplayConfig {
    bool hasOddEvenState = false;
    bool hasFirstLastState = false;
    bool hasSelectedState = false;
};

}  // namespace mobile::ui::view
