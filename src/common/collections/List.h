#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace common::collections {

namespace detail {
// Strict equality of list items: the same object for pointers, the same value
// for numbers and texts, the script's === for dynamic values.
template <class T>
bool strictEquals(const T& a, const T& b) {
    return a == b;
}
inline bool strictEquals(const platform::Value& a, const platform::Value& b) {
    return platform::Value::strictEquals(a, b);
}
}  // namespace detail

// A read-only list over a shared item array (the source). The list holds the
// array itself, not a copy: whoever holds the same array sees changes made in
// place.
template <class T>
class List {
public:
    using Items = std::vector<T>;
    using ItemsPtr = std::shared_ptr<Items>;

    // Takes the given array as its source; none gives a new empty array.
    explicit List(ItemsPtr items = nullptr) : items_(items ? std::move(items) : std::make_shared<Items>()) {}
    explicit List(Items items) : items_(std::make_shared<Items>(std::move(items))) {}
    virtual ~List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    // The live source array, without a copy, for utilities that only read it.
    static const Items& extractSource(const List& list) { return *list.items_; }

    uint32_t length() const { return static_cast<uint32_t>(items_->size()); }

    // Makes the given array the source. Throws std::invalid_argument for none;
    // the array already held changes nothing.
    virtual void changeSource(ItemsPtr array) {
        if (!array) throw std::invalid_argument("Source array or List cannot be null");
        if (array != items_) items_ = std::move(array);
    }
    void changeSource(Items array) { changeSource(std::make_shared<Items>(std::move(array))); }

    // Throws std::out_of_range("Index i is out of range.") outside 0..length-1.
    const T& getAt(int64_t index) const {
        checkIndexRange(index);
        return (*items_)[static_cast<size_t>(index)];
    }

    // The first index holding the value by strict equality, or -1.
    int64_t indexOf(const T& value) const {
        for (size_t i = 0; i < items_->size(); ++i)
            if (detail::strictEquals((*items_)[i], value)) return static_cast<int64_t>(i);
        return -1;
    }

    // A shallow copy of the source array.
    Items toArray() const { return *items_; }

    typename Items::const_iterator begin() const { return items_->begin(); }
    typename Items::const_iterator end() const { return items_->end(); }

protected:
    Items& items() { return *items_; }
    const Items& items() const { return *items_; }
    const ItemsPtr& itemsPtr() const { return items_; }

    void checkIndexRange(int64_t index) const {
        if (index < 0 || index >= static_cast<int64_t>(items_->size()))
            throw std::out_of_range("Index " + std::to_string(index) + " is out of range.");
    }

private:
    ItemsPtr items_;
};

}  // namespace common::collections
