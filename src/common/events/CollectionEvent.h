#pragma once

#include <memory>

#include "platform/core/Event.h"

namespace common::events {

// Announces that the contents of an observable list changed.
class CollectionEvent : public platform::Event {
public:
    static constexpr const char* COLLECTION_DATA_UPDATED = "collectionDataUpdated";

    explicit CollectionEvent(std::string type = COLLECTION_DATA_UPDATED) : platform::Event(std::move(type)) {}

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<CollectionEvent>(*this); }
};

}  // namespace common::events
