/*
 * Feeds a list view with rows built from an item list, which is set directly or loaded through a
 * data source, and adds an optional title row and padding row. Loading and error states report a
 * count of zero and show a background view instead. Changes to the items go through updateItems()
 * or the single-item methods and reach the view by notifyDataChanged(), after which the view asks
 * getCount(), getItemViewType() and getView() for its rows. setConfig() must come before rows are
 * requested. Rows are recycled, and their expensive content moves through an LRU cache keyed by
 * item.
 */
#include "mobile/ui/view/ListAdapter.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/ui/view/ViewInflater.h"
#include "ui/UIEngine.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/view/AdapterView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {

using ::ui::view::AdapterView;
using ::ui::view::ViewPtr;

namespace {

// The item of every padding row.
const ListAdapter::Item& paddingMarker() {
    // One object shared by all adapters; as it is compared by identity, no item from the data can
    // equal it by accident.
    static const ListAdapter::Item marker(std::make_shared<int>(0));
    return marker;
}

::util::memory::CacheKey keyOf(const ListAdapter::Item& item) {
    // Objects are keyed by identity and plain values by value, so two equal strings share a cache
    // entry but two separate objects do not.
    if (item.isObject()) return ::util::memory::CacheKey(item.identity());
    return ::util::memory::CacheKey(item.value());
}

}  // namespace

ListAdapter::ListAdapter(ViewInflater& inflater) : inflater_(inflater), items_(noItems()) {
    // Made once and kept, because sources recognise a callback by identity: cancel() must be given
    // the same pointer that load() got.
    callback_ = makeLoadCallback(
        [this](const DataList& data, const ErrorLocale& error) { onDataLoadComplete(data, error); });
}

ListAdapter::~ListAdapter() {
    // The callback captures this adapter, so the source must drop it before the adapter goes.
    if (source_) source_->cancel(callback_);
}

const ItemListPtr& ListAdapter::noItems() {
    // This list is shared by all adapters and must stay empty; addItem() swaps it for a new list
    // before it adds anything.
    static const ItemListPtr empty = std::make_shared<ItemList>();
    return empty;
}

void ListAdapter::setConfig(ListConfig config, std::shared_ptr<ItemViewDragger> dragger) {
    if (config_) throw std::logic_error("A ListConfig was already set");
    dragger_ = std::move(dragger);
    if (dragger_) dragger_->registerView(view());
    // Counts the rows shown besides the items: 0, 1 or 2. getCount() and the view types build on
    // this number.
    extraRows_ = (config.titleLocale ? 1 : 0) + (config.hasPadding ? 1 : 0);
    config_ = std::move(config);
}

// ---- items --------------------------------------------------------------------------

void ListAdapter::setItems(ItemListPtr items, bool resetScrollPosition) {
    // Items set directly end the source's role. Without the cancel a late load could replace them,
    // and without the state change getCount() would stay at 0 after an interrupted load.
    if (source_) {
        source_->cancel(callback_);
        source_ = nullptr;
        forgetLoaded();
        changeLoadingState(false);
    }
    updateItems(std::move(items), resetScrollPosition);
}

void ListAdapter::updateItems(ItemListPtr items, bool resetScrollPosition, bool forceUpdate) {
    if (!items) items = noItems();
    // Lists are compared by pointer, not by content, except that two empty lists count as the
    // same. A list edited in place therefore needs forceUpdate or a direct notifyDataChanged().
    bool changed = items != items_ && !(items->empty() && items_->empty());
    items_ = std::move(items);
    // Runs even when nothing changed, because changeLoadingState(false) has just cleared the
    // background after a load and an empty list needs its message back.
    updateEmptyListView();
    if (!changed && !forceUpdate) return;
    if (AdapterView* list = view()) {
        if (!items_->empty() && !config_) throw std::logic_error("A ListConfig has not been set");
        if (resetScrollPosition && list->renderedView() && list->swipeManager())
            list->swipeManager()->scrollTo(0, false, false);
    }
    notifyDataChanged();
}

// Title and padding rows make a forced update necessary. With a title and no items, the start of a
// load takes the count from 1 to 0 although the item list itself stays the same.
void ListAdapter::emptyItems() { updateItems(noItems(), false, extraRows_ > 0); }

void ListAdapter::notifyDataChanged() {
    // A selection whose item has left the list is dropped before the view rebuilds its rows.
    if (!selectedItem_.isNone() && !hasItem(selectedItem_)) selectedItem_ = {};
    Adapter::notifyDataChanged();
}

void ListAdapter::addItem(const Item& item, bool updateView) {
    if (loading_) return;
    // Adding to the shared empty list would make the item appear in the other empty adapters too.
    // Any other list is edited in place, so whoever holds the pointer sees the change.
    if (items_ == noItems()) items_ = std::make_shared<ItemList>();
    items_->push_back(item);
    updateEmptyListView();
    if (updateView) notifyDataChanged();
}

void ListAdapter::addItemAt(const Item& item, std::size_t index, bool updateView) {
    if (loading_) return;
    // An index past the end appends: index 5 in a list of 3 puts the item at index 3. An empty
    // list takes this path as well, so the insert below never touches the shared empty list.
    if (index >= items_->size()) return addItem(item, updateView);
    items_->insert(items_->begin() + static_cast<std::ptrdiff_t>(index), item);
    if (updateView) notifyDataChanged();
}

void ListAdapter::replaceItemAt(const Item& item, std::size_t index, bool updateView) {
    if (loading_ || index >= items_->size() || (*items_)[index] == item) return;
    (*items_)[index] = item;
    if (updateView) notifyDataChanged();
}

ListAdapter::Item ListAdapter::removeItem(const Item& item, bool updateView) {
    if (loading_) return {};
    auto found = std::find(items_->begin(), items_->end(), item);
    if (found == items_->end()) return {};
    // Copied before the erase, which would leave the iterator invalid and may destroy the element
    // that the argument refers to.
    Item removed = *found;
    items_->erase(found);
    updateEmptyListView();
    if (updateView) notifyDataChanged();
    return removed;
}

int ListAdapter::getItemIndex(const Item& item) const {
    auto found = std::find(items_->begin(), items_->end(), item);
    return found == items_->end() ? -1 : static_cast<int>(found - items_->begin());
}

// ---- sources ------------------------------------------------------------------------

void ListAdapter::setSource(std::shared_ptr<IDataSource> source) {
    // Setting the current source again reloads it, unless a load is running, and keeps the items
    // already made from its data. Another source starts with nothing remembered.
    if (source && source == source_) {
        if (loading_) return;
    } else {
        if (source_) source_->cancel(callback_);
        source_ = std::move(source);
        forgetLoaded();
    }
    if (!source_) {
        changeLoadingState(false);
        emptyItems();
        return;
    }
    loadSource();
}

void ListAdapter::loadSource() {
    auto source = source_;
    // A false result means the callback has already run and set the state, so nothing is left to
    // do. The local pointer keeps the source alive during the call and shows whether the source
    // was replaced meanwhile.
    if (source->load(callback_) && source_ == source) {
        // The loading state is set first, so that emptyItems() does not put the empty-list message
        // over the loading row.
        changeLoadingState(true);
        emptyItems();
    }
}

void ListAdapter::onDataLoadComplete(const DataList& data, const ErrorLocale& errorLocale) {
    if (!source_) return;
    if (!errorLocale) {
        // Must precede the update: while loading_ is set, getCount() answers 0 and the new items
        // would not be shown.
        changeLoadingState(false);
        updateItems(itemsOf(data), false, extraRows_ > 0);
        return;
    }
    changeLoadingState(false, errorLocale);
    if (extraRows_ > 0) emptyItems();
}

ItemListPtr ListAdapter::itemsOf(const DataList& data) {
    if (!data) return noItems();
    // The same array again: the items made of it, with the adapter's changes.
    if (data.identity() == loaded_.identity() && loadedItems_) return loadedItems_;
    // Remembered so that the next delivery of the same array can be recognised by its identity.
    loaded_ = data;
    loadedItems_ = std::make_shared<ItemList>(data.adapterItems());
    return loadedItems_;
}

void ListAdapter::forgetLoaded() {
    loaded_ = {};
    loadedItems_ = nullptr;
}

// ---- backgrounds --------------------------------------------------------------------

void ListAdapter::changeLoadingState(bool isLoading, std::optional<std::string> errorLocale) {
    loading_ = isLoading;
    errorLocale_ = std::move(errorLocale);
    if (AdapterView* list = view()) {
        if (errorLocale_) {
            // A state's row is made only on entering that state and dropped on leaving it.
            // Repeating the state keeps the row on screen, while a failure after a retry gets a
            // new row with a new one-time click connection.
            if (!errorRow_) {
                errorRow_ = std::dynamic_pointer_cast<ListErrorView>(inflater_.inflate<ListErrorView>());
                if (errorRow_->messageView) errorRow_->messageView->setLocale(*errorLocale_);
                if (errorRow_->retryButton && errorRow_->retryButton->clicked())
                    retryClick_ = platform::ScopedConnection(errorRow_->retryButton->clicked()->connectOnce(
                        [this](::ui::controls::BaseControl*) {
                            // Only a pending load switches to the loading row here; when load()
                            // returns false, the callback has already set the outcome.
                            if (source_ && source_->load(callback_)) {
                                changeLoadingState(true);
                                if (extraRows_ > 0) emptyItems();
                            }
                        }));
                loadingRow_ = nullptr;
                list->setBackgroundView(errorRow_);
            }
        } else if (loading_) {
            if (!loadingRow_) {
                loadingRow_ = inflater_.inflate<ListLoadingView>();
                if (loadingRow_->messageView && source_)
                    if (auto locale = source_->loadingLocale()) loadingRow_->messageView->setLocale(*locale);
                errorRow_ = nullptr;
                list->setBackgroundView(loadingRow_);
            }
        } else {
            loadingRow_ = nullptr;
            errorRow_ = nullptr;
            list->setBackgroundView(nullptr);
        }
    }
    if (addItemButton_) addItemButton_->setDisabled(loading_ || errorLocale_.has_value());
}

void ListAdapter::updateEmptyListView() {
    AdapterView* list = view();
    // The loading and error rows own the background while their state lasts.
    if (!list || loading_ || errorLocale_) return;
    if (!items_->empty()) {
        list->setBackgroundView(nullptr);
    } else if (emptyListLocale_) {
        auto message = inflater_.inflate<ListMessageView>();
        message->setLocale(*emptyListLocale_);
        list->setBackgroundView(message);
    }
}

void ListAdapter::onViewUpdated(AdapterView* previousView) {
    if (dragger_) dragger_->registerView(view());
    // The state rows belonged to the old view's background. Dropping them makes the call below
    // inflate new ones for the new view.
    if (previousView) {
        loadingRow_ = nullptr;
        errorRow_ = nullptr;
        previousView->setBackgroundView(nullptr);
    }
    if (source_) changeLoadingState(loading_, errorLocale_);
    updateEmptyListView();
}

void ListAdapter::setAddItemButton(const controls::ButtonPtr& button) {
    addItemClick_.disconnect();
    addItemButton_ = button;
    if (!button || !button->clicked()) return;
    addItemClick_ = platform::ScopedConnection(button->clicked()->connect([this](::ui::controls::BaseControl* b) {
        addItemClicked_.emit(static_cast<controls::Button*>(b));
    }));
    button->setDisabled(loading_ || errorLocale_.has_value());
}

// ---- the adapter contract -----------------------------------------------------------

unsigned ListAdapter::getCount() const {
    // With 3 items, a title and padding the count is 5: position 0 is the title, 1 to 3 are the
    // items and 4 is the padding.
    if (loading_ || errorLocale_) return 0;
    return static_cast<unsigned>(items_->size()) + extraRows_;
}

ListAdapter::Item ListAdapter::getItem(int position) const {
    bool title = config_ && config_->titleLocale;
    // The title row's item is its locale key. A position outside title, items and padding gives an
    // empty item.
    if (title && position == 0) return Item(*config_->titleLocale);
    int index = position - (title ? 1 : 0);
    if (index >= 0 && index < static_cast<int>(items_->size())) return (*items_)[index];
    if (config_ && config_->hasPadding && index == static_cast<int>(items_->size())) return paddingMarker();
    return {};
}

unsigned ListAdapter::getItemViewType(int position) const {
    if (extraRows_ == 0) return 0;
    bool title = config_->titleLocale.has_value();
    if (title && position == 0) return 1;
    int index = position - (title ? 1 : 0);
    // Types stay contiguous: items are 0, a title is 1, and padding is 2 beside a title or 1
    // without one.
    if (config_->hasPadding && index == static_cast<int>(items_->size())) return extraRows_;
    return 0;
}

ViewPtr ListAdapter::getView(int position, const ViewPtr& convertView, AdapterView&) {
    if (!config_) throw std::logic_error("A ListConfig has not been set");
    int index = position - (config_->titleLocale ? 1 : 0);
    // Only position 0 of a list with a title gives -1.
    if (index == -1) return titleRow(convertView);
    if (config_->hasPadding && index == static_cast<int>(items_->size()))
        return convertView ? convertView : inflater_.inflate<ListPaddingView>();
    return itemRow(index, convertView);
}

namespace {
// Letters reaching above and below the line, the digits and a price's signs.
void giveSampleTexts(const ViewPtr& view) {
    if (auto text = std::dynamic_pointer_cast<::ui::view::TextView>(view)) text->setText("Ag 0123456789 $.,");
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i) giveSampleTexts(container->getViewAt(static_cast<int>(i)));
}
}  // namespace

void ListAdapter::prepareRowFonts() {
    if (!config_) throw std::logic_error("A ListConfig has not been set");
    // Inflated directly rather than by newItemRow(), so this throwaway row gets no click
    // connection, dragger or config callback before it is disposed.
    auto row = inflater_.inflate(*config_->itemViewType);
    if (!row) return;
    giveSampleTexts(row);
    auto& engine = ::ui::UIEngine::sharedEngine();
    row->measure(engine.width(), engine.height());
    row->dispose();
}

ViewPtr ListAdapter::titleRow(const ViewPtr& convertView) {
    // The title's texts come from the config, which does not change while it is set, so a recycled
    // title row needs no refilling.
    if (convertView) return convertView;
    auto row = inflater_.inflate<ListTitleView>();
    if (row->titleView) row->titleView->setLocale(*config_->titleLocale);
    if (row->addItemButton) {
        if (config_->addItemLocale) {
            row->addItemButton->setLabel(*config_->addItemLocale);
            setAddItemButton(row->addItemButton);
        } else {
            row->addItemButton->setVisible(false);
        }
    }
    return row;
}

::util::memory::LruCache& ListAdapter::cache() {
    if (!cache_) {
        auto& engine = ::ui::UIEngine::sharedEngine();
        // The limit is four times the engine's area: 1080 x 1920 gives 8,294,400.
        cache_ = std::make_unique<::util::memory::LruCache>(static_cast<double>(engine.width()) * engine.height() * 4);
    }
    return *cache_;
}

std::shared_ptr<ItemView> ListAdapter::newItemRow() {
    auto row = std::dynamic_pointer_cast<ItemView>(inflater_.inflate(*config_->itemViewType));
    if (!row) throw std::logic_error(config_->itemViewType->printed() + " does not extend ItemView");
    // The first row made decides which states the adapter applies; later rows are taken to have
    // the same ones.
    if (!displayDetected_) detectStates(*row);
    initItemView(*row);
    if (config_->onItemCreated) config_->onItemCreated(*row);
    if (auto* clicked = row->clicked()) {
        rowClicks_.emplace_back(clicked->connect([this](::ui::controls::BaseControl* r) {
            itemClicked_.emit(static_cast<ItemView*>(r));
        }));
    }
    if (dragger_) dragger_->registerDraggable(*row);
    return row;
}

ViewPtr ListAdapter::itemRow(int index, const ViewPtr& convertView) {
    const Item& item = (*items_)[index];
    auto row = std::dynamic_pointer_cast<ItemView>(convertView);
    bool keepsItem = row && row->data == item;
    // Content is saved under the old item before the row's data is overwritten below; afterwards
    // its key would be lost.
    if (row && !keepsItem && !row->data.isNone())
        if (auto content = row->getContentForCaching()) cache().put(keyOf(row->data), content);
    if (!row) row = newItemRow();
    // Applied to a kept item too, since an insertion or removal elsewhere can change its parity or
    // make it the last row.
    applyDefaultState(*row, index);
    if (display_.hasSelectedState) row->setSelected(!selectedItem_.isNone() && item == selectedItem_);
    if (keepsItem) {
        row->refresh();
    } else {
        row->data = item;
        // Reads the member instead of calling cache(), so no cache is created until a row has
        // content to store.
        row->update(item, cache_ ? cache_->take(keyOf(item)) : nullptr);
    }
    if (config_->onItemAdded) config_->onItemAdded(*row);
    return row;
}

void ListAdapter::detectStates(const ItemView& row) {
    display_ = {};
    // The groups exclude each other in this order: a row with odd or even states, or with first or
    // last ones, is not treated as selectable here.
    if (row.hasSate("even") || row.hasSate("odd")) {
        display_.hasOddEvenState = true;
        display_.hasFirstLastState = row.hasSate("oddLast") || row.hasSate("evenLast") || row.hasSate("evenFirst");
    } else if (row.hasSate("first") || row.hasSate("last")) {
        display_.hasFirstLastState = true;
    } else if (row.hasSate("selected")) {
        display_.hasSelectedState = true;
    }
    displayDetected_ = display_;
}

void ListAdapter::applyDefaultState(ItemView& row, int i) const {
    int n = static_cast<int>(items_->size());
    bool last = i == n - 1;
    // Three items get evenFirst, odd and evenLast; two get evenFirst and oddLast; a single one
    // gets evenFirstLast. Indexes count items only, so a title row does not shift the parity.
    if (display_.hasOddEvenState && display_.hasFirstLastState) {
        if (i % 2 == 1) row.setDefaultState(last ? "oddLast" : "odd");
        else if (i == 0) row.setDefaultState(n == 1 ? "evenFirstLast" : "evenFirst");
        else row.setDefaultState(last ? "evenLast" : "even");
    } else if (display_.hasOddEvenState) {
        row.setDefaultState(i % 2 == 1 ? "odd" : "even");
    } else if (display_.hasFirstLastState) {
        if (i == 0) row.setDefaultState(n == 1 ? "firstLast" : "first");
        else row.setDefaultState(last ? "last" : "");
    }
}

void ListAdapter::setSelectedItem(const Item& item) {
    if (item == selectedItem_) return;
    Item previous = selectedItem_;
    selectedItem_ = item;
    AdapterView* list = view();
    if (!list || list->numChildren() == 0 || !displayDetected_ || !display_.hasSelectedState) return;
    // An empty item counts as done from the start, and the walk ends once both rows are found.
    // Items without a row in the list get their selected state from itemRow() when they are shown.
    bool previousDone = previous.isNone(), nextDone = item.isNone();
    for (int i = static_cast<int>(list->numChildren()) - 1; i >= 0 && !(previousDone && nextDone); --i) {
        auto* row = dynamic_cast<ItemView*>(list->getViewAt(i).get());
        if (!row) continue;
        if (!previousDone && row->data == previous) {
            row->setSelected(false);
            previousDone = true;
        } else if (!nextDone && row->data == item) {
            row->setSelected(true);
            nextDone = true;
        }
    }
}

void ListAdapter::dispose() {
    if (cache_) cache_->dispose();
    itemClicked_.dispose();
    addItemClicked_.dispose();
    if (source_) {
        source_->cancel(callback_);
        if (errorRow_) errorRow_->dispose();
    }
    // Content held by rows still in the list is not in the cache, so disposing the cache does not
    // reach it.
    if (AdapterView* list = view())
        for (int i = static_cast<int>(list->numChildren()) - 1; i >= 0; --i)
            if (auto* row = dynamic_cast<ItemView*>(list->getViewAt(i).get()))
                if (auto content = row->getContentForCaching()) content->dispose();
    rowClicks_.clear();
    if (dragger_) dragger_->registerView(nullptr);
    dragger_ = nullptr;
    // From here on getView() throws until a new config is set.
    config_.reset();
}

}  // namespace mobile::ui::view
