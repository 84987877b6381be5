#pragma once

#include <vector>

#include "common/collections/ObservableList.h"

namespace common::collections {

// An observable list with editing operations. add, remove and setAt change
// the present array in place; addArray and clear replace it.
template <class T>
class MutableList : public ObservableList<T> {
public:
    using typename List<T>::Items;
    using typename List<T>::ItemsPtr;

    explicit MutableList(ItemsPtr items = nullptr) : ObservableList<T>(std::move(items)) {}
    explicit MutableList(Items items) : ObservableList<T>(std::move(items)) {}

    // The live array.
    const ItemsPtr& source() const { return this->itemsPtr(); }
    void setSource(ItemsPtr array) { this->changeSource(std::move(array)); }

    // An index below 0 or equal to length appends; any other index must be
    // within the list (std::out_of_range otherwise) and the element is
    // inserted there.
    void add(T element, int64_t index = -1) {
        auto& items = this->items();
        if (index < 0 || index == static_cast<int64_t>(items.size())) {
            items.push_back(std::move(element));
        } else {
            this->checkIndexRange(index);
            items.insert(items.begin() + index, std::move(element));
        }
        this->dispatchUpdateEvent();
    }

    void clear() {
        if (this->items().empty()) return;
        this->changeSource(std::make_shared<Items>());
    }

    T remove(int64_t index) {
        this->checkIndexRange(index);
        auto& items = this->items();
        T item = std::move(items[static_cast<size_t>(index)]);
        items.erase(items.begin() + index);
        this->dispatchUpdateEvent();
        return item;
    }

    // Replaces the item and announces, also when the value is the same.
    void setAt(int64_t index, T value) {
        this->checkIndexRange(index);
        this->items()[static_cast<size_t>(index)] = std::move(value);
        this->dispatchUpdateEvent();
    }

    // Adds the elements (with preventDuplicates only those the list does not
    // hold yet; repeats within `elements` are kept) at the end, or at the start
    // with addAtStart, announcing once. Nothing to add: no announcement.
    void addArray(const std::vector<T>& elements, bool preventDuplicates = true, bool addAtStart = false) {
        if (elements.empty()) return;
        std::vector<T> kept;
        if (preventDuplicates) {
            for (const T& e : elements)
                if (this->indexOf(e) < 0) kept.push_back(e);
            if (kept.empty()) return;
        } else {
            kept = elements;
        }
        auto next = std::make_shared<Items>();
        const auto& present = this->items();
        next->reserve(present.size() + kept.size());
        if (addAtStart) {
            next->insert(next->end(), kept.begin(), kept.end());
            next->insert(next->end(), present.begin(), present.end());
        } else {
            next->insert(next->end(), present.begin(), present.end());
            next->insert(next->end(), kept.begin(), kept.end());
        }
        this->changeSource(std::move(next));
    }
};

}  // namespace common::collections
