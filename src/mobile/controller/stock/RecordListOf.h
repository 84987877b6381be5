#pragma once

#include <memory>
#include <vector>

#include "mobile/model/IStoreStock.h"
#include "mobile/service/local/LocalPersistence.h"

namespace mobile::controller::stock {

// The records of one class out of a list read or converted for that class,
// as the read-only list the stock model keeps; records of another class are
// left out.
template <class R>
model::RecordList<R> recordListOf(const service::local::Records& records) {
    auto list = std::make_shared<std::vector<std::shared_ptr<R>>>();
    list->reserve(records.size());
    for (const auto& record : records)
        if (auto typed = std::dynamic_pointer_cast<R>(record)) list->push_back(std::move(typed));
    return list;
}

}  // namespace mobile::controller::stock
