#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ui/view/AdapterItem.h"

namespace mobile::ui {

// The items a source hands to a list: none (a failure) or a shared array of
// one item type. The array is shared, not copied, so a source can hand out
// the list its model holds; readers must not change it.
class DataList {
public:
    DataList() = default;

    template <class T>
    static DataList of(std::shared_ptr<const std::vector<T>> items) {
        if (!items) return {};
        DataList list;
        list.size_ = items->size();
        list.type_ = &typeid(T);
        list.items_ = std::move(items);
        if constexpr (std::is_constructible_v<::ui::view::AdapterItem, const T&>)
            list.toAdapterItems_ = &adapterItemsOf<T>;
        return list;
    }
    template <class T>
    static DataList of(std::vector<T> items) {
        return of<T>(std::make_shared<const std::vector<T>>(std::move(items)));
    }

    // Not none: the load succeeded (the list may be empty).
    explicit operator bool() const { return static_cast<bool>(items_); }
    std::size_t size() const { return size_; }

    // The array itself; asking for another item type than it holds is a
    // programming error.
    template <class T>
    std::shared_ptr<const std::vector<T>> as() const {
        if (!items_) return nullptr;
        if (*type_ != typeid(T)) throw std::logic_error("DataList: the list holds another item type");
        return std::static_pointer_cast<const std::vector<T>>(items_);
    }
    // Identity of the shared array (two lists handing out the same one).
    const void* identity() const { return items_.get(); }

    // The items as a list shows them, in order (none gives none). Items that
    // are neither shared objects nor plain values cannot be shown: asking is
    // a programming error.
    std::vector<::ui::view::AdapterItem> adapterItems() const {
        if (!items_) return {};
        if (!toAdapterItems_) throw std::logic_error("DataList: the items cannot be shown in a list");
        return toAdapterItems_(items_.get());
    }

private:
    template <class T>
    static std::vector<::ui::view::AdapterItem> adapterItemsOf(const void* items) {
        const auto& typed = *static_cast<const std::vector<T>*>(items);
        return std::vector<::ui::view::AdapterItem>(typed.begin(), typed.end());
    }


    std::shared_ptr<const void> items_;
    const std::type_info* type_ = nullptr;
    std::size_t size_ = 0;
    std::vector<::ui::view::AdapterItem> (*toAdapterItems_)(const void*) = nullptr;
};

using ErrorLocale = std::optional<std::string>;
using LoadFunction = std::function<void(const DataList& data, const ErrorLocale& errorLocale)>;
// A caller is known by its callback object: passing the same one again joins
// or cancels, a new one is a new caller.
using LoadCallback = std::shared_ptr<const LoadFunction>;

inline LoadCallback makeLoadCallback(LoadFunction fn) {
    return std::make_shared<const LoadFunction>(std::move(fn));
}

// The contract of every list source:
//   auto done = makeLoadCallback([](const DataList& d, const ErrorLocale& e) { ... });
//   bool waiting = source.load(done);   // false: `done` was already called
// - load() starts or joins a load and answers true while it is still under
//   way (the callback comes later) or false when it ended within the call.
// - cancel(cb): cb is not called for the running load.
// - Data that is not none is success; none is a failure with the locale key
//   of its message, which may itself be none (nothing to show).
class IDataSource {
public:
    virtual ~IDataSource() = default;
    virtual std::optional<std::string> loadingLocale() const = 0;
    virtual bool load(const LoadCallback& onComplete) = 0;
    virtual void cancel(const LoadCallback& onComplete) = 0;
};

using IDataSourcePtr = std::shared_ptr<IDataSource>;

}  // namespace mobile::ui
