#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/view/AdapterItem.h"

namespace mobile::ui::view {

using ItemList = std::vector<::ui::view::AdapterItem>;
using ItemListPtr = std::shared_ptr<ItemList>;

// What a loading source hands back: the items, or none and the locale key
// of the error. Callbacks are known by identity.
using DataCallback = std::shared_ptr<std::function<void(ItemListPtr data, std::optional<std::string> errorLocale)>>;

// Where lists load their items from (the session's data sources implement it).
class IDataSource {
public:
    virtual ~IDataSource() = default;
    virtual std::string loadingLocale() const = 0;
    // Registers the callback (once) and starts loading unless a load runs.
    // True: pending, the callback comes later; false: already called.
    virtual bool load(const DataCallback& callback) = 0;
    // The callback is not called afterwards.
    virtual void cancel(const DataCallback& callback) = 0;
};

}  // namespace mobile::ui::view
