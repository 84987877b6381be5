#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "common/collections/Refreshable.h"

namespace common::collections {

// A predicate over an item, its index and the whole array.
template <class T>
using FilterPredicate = std::function<bool(const T& item, size_t index, const std::vector<T>& array)>;

template <class T>
class Filterable : public Refreshable {
public:
    virtual void filterBy(FilterPredicate<T> predicate = {}) = 0;
};

}  // namespace common::collections
