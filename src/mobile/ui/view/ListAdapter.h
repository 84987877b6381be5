#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/IDataSource.h"
#include "mobile/ui/view/ItemViewDragger.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ListRows.h"
#include "platform/core/Signal.h"
#include "ui/view/Adapter.h"
#include "util/memory/LruCache.h"

namespace mobile::ui::view {

class ViewInflater;

using ItemList = std::vector<::ui::view::AdapterItem>;
using ItemListPtr = std::shared_ptr<ItemList>;

// Feeds a list or grid: items from an array (held, not copied, so the
// adapter's changes reach the caller's array) or from an IDataSource, whose
// lists it turns into adapter items (a source handing out the same array
// again keeps the adapter's items and their changes), with
// a loading row, an error row with retry, or an empty-list message as the
// list's background meanwhile. Optional title and padding rows frame the
// items (row types: items 0, title 1, padding last). Rows get the default
// states odd/even/first/last their style defines, or follow the selection
// when it defines only "selected". Content of recycled rows stays in an LRU
// cache of one screen of 32-bit pixels.
//
//   adapter->setConfig(ListConfig(ClassRegistry::shared().of<OrderRow>()));
//   adapter->setSource(ordersSource);   // or setItems(items)
//   list->setAdapter(adapter);
//
// Errors (std::logic_error): "A ListConfig was already set", "A ListConfig
// has not been set" (items reach a view before the config), "[class X]
// does not extend ItemView".
class ListAdapter : public ::ui::view::Adapter {
public:
    using Item = ::ui::view::AdapterItem;

    explicit ListAdapter(ViewInflater& inflater);
    ~ListAdapter() override;

    // The dragger, when given, watches the rows for drags out of the list.
    void setConfig(ListConfig config, std::shared_ptr<ItemViewDragger> dragger = nullptr);
    void setItems(ItemListPtr items, bool resetScrollPosition = false);
    void setSource(IDataSourcePtr source);
    // Lays out one row of the configured type, with a sample text in each of
    // its text views, and drops it. The text engine matches a text format's
    // font the first time it lays that format out, and the frame doing so
    // waits for it: a screen that fills a long list in one frame calls this
    // while it opens, so that frame finds the rows' fonts ready.
    void prepareRowFonts();
    const ItemListPtr& items() const { return items_; }
    // The inflater of the rows (and of pop-ups showing this adapter's items).
    ViewInflater& inflater() const { return inflater_; }

    const Item& selectedItem() const { return selectedItem_; }
    virtual void setSelectedItem(const Item& item);
    void setEmptyListMessageLocale(std::optional<std::string> locale) { emptyListLocale_ = std::move(locale); }
    void setAddItemButton(const controls::ButtonPtr& button);

    platform::Signal<ItemView*>& itemClicked() { return itemClicked_.get(); }
    platform::Signal<controls::Button*>& addItemClicked() { return addItemClicked_.get(); }

    void addItem(const Item& item, bool updateView = true);
    void addItemAt(const Item& item, std::size_t index, bool updateView = true);
    void replaceItemAt(const Item& item, std::size_t index, bool updateView = true);
    Item removeItem(const Item& item, bool updateView = true);
    bool hasItem(const Item& item) const { return getItemIndex(item) >= 0; }
    bool isLoading() const { return loading_; }
    const std::optional<std::string>& errorLocale() const { return errorLocale_; }
    const ItemDisplayConfig& displayConfig() const { return display_; }

    void notifyDataChanged();
    virtual void dispose();

    unsigned getCount() const override;
    Item getItem(int position) const override;
    ::ui::view::ViewPtr getView(int position, const ::ui::view::ViewPtr& convertView,
                                ::ui::view::AdapterView& parent) override;
    unsigned getViewTypeCount() const override { return extraRows_ + 1; }
    unsigned getItemViewType(int position) const override;
    int getItemIndex(const Item& item) const override;

protected:
    virtual void initItemView(ItemView& itemView) { (void)itemView; }
    void onViewUpdated(::ui::view::AdapterView* previousView) override;

private:
    void updateItems(ItemListPtr items, bool resetScrollPosition, bool forceUpdate = false);
    void emptyItems();
    void loadSource();
    void onDataLoadComplete(const DataList& data, const ErrorLocale& errorLocale);
    ItemListPtr itemsOf(const DataList& data);
    void forgetLoaded();
    void changeLoadingState(bool isLoading, std::optional<std::string> errorLocale = std::nullopt);
    void updateEmptyListView();
    ::ui::view::ViewPtr titleRow(const ::ui::view::ViewPtr& convertView);
    ::ui::view::ViewPtr itemRow(int index, const ::ui::view::ViewPtr& convertView);
    std::shared_ptr<ItemView> newItemRow();
    void detectStates(const ItemView& row);
    void applyDefaultState(ItemView& row, int index) const;
    ::util::memory::LruCache& cache();
    static const ItemListPtr& noItems();

    ViewInflater& inflater_;
    ItemListPtr items_;
    Item selectedItem_;
    std::optional<ListConfig> config_;
    std::shared_ptr<ItemViewDragger> dragger_;
    std::optional<ItemDisplayConfig> displayDetected_;
    ItemDisplayConfig display_;
    unsigned extraRows_ = 0;
    IDataSourcePtr source_;
    LoadCallback callback_;
    // The source's last list and the items made of it, to know it again.
    DataList loaded_;
    ItemListPtr loadedItems_;
    bool loading_ = false;
    std::optional<std::string> errorLocale_;
    std::shared_ptr<ListLoadingView> loadingRow_;
    std::shared_ptr<ListErrorView> errorRow_;
    controls::ButtonPtr addItemButton_;
    std::optional<std::string> emptyListLocale_;
    std::unique_ptr<::util::memory::LruCache> cache_;
    platform::LazySignal<ItemView*> itemClicked_;
    platform::LazySignal<controls::Button*> addItemClicked_;
    platform::ScopedConnection addItemClick_;
    platform::ScopedConnection retryClick_;
    std::vector<platform::ScopedConnection> rowClicks_;
};

}  // namespace mobile::ui::view
