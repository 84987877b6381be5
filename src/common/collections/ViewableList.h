#pragma once

#include <memory>

#include "common/collections/Filterable.h"
#include "common/collections/ObservableList.h"

namespace common::collections {

// A live, optionally filtered copy of another observable list. Every update
// of the source re-applies the predicate. The view listens to the source
// weakly: the source does not keep it alive and never calls a destroyed view.
template <class T>
class ViewableList : public ObservableList<T>, public Filterable<T> {
public:
    explicit ViewableList(std::shared_ptr<ObservableList<T>> list)
        : ObservableList<T>(list ? list->toArray() : typename List<T>::Items{}), list_(std::move(list)) {
        if (!list_) throw std::invalid_argument("Source array or List cannot be null");
        sourceUpdated_ = list_->subscribe(events::CollectionEvent::COLLECTION_DATA_UPDATED,
                                          [this](platform::Event&) { generateItems(true); });
    }

    // Stores the predicate and rebuilds the contents. With no predicate the
    // view is rebuilt at once to follow the whole source again.
    void filterBy(FilterPredicate<T> predicate = {}) override {
        bool cleared = filter_ && !predicate;
        filter_ = std::move(predicate);
        if (cleared) generateItems(true);
        else refresh();
    }

    void refresh() override { generateItems(false); }

    const std::shared_ptr<ObservableList<T>>& sourceList() const { return list_; }

protected:
    void generateItems(bool force) {
        if (!filter_ && !force) return;
        auto items = list_->toArray();
        if (filter_) {
            typename List<T>::Items kept;
            for (size_t i = 0; i < items.size(); ++i)
                if (filter_(items[i], i, items)) kept.push_back(items[i]);
            items = std::move(kept);
        }
        this->changeSource(std::make_shared<typename List<T>::Items>(std::move(items)));
    }

    FilterPredicate<T> filter_;
    std::shared_ptr<ObservableList<T>> list_;

private:
    platform::Subscription sourceUpdated_;
};

}  // namespace common::collections
