#pragma once

#include "common/collections/List.h"
#include "common/events/CollectionEvent.h"
#include "platform/core/EventDispatcher.h"

namespace common::collections {

// A list that announces every change of its contents with a
// "collectionDataUpdated" CollectionEvent (dispatched with the list as the
// target, synchronously). While events are inactive, changes only leave one
// pending announcement, made when events become active again.
template <class T>
class ObservableList : public List<T>, public platform::EventDispatcher {
public:
    using typename List<T>::Items;
    using typename List<T>::ItemsPtr;

    explicit ObservableList(ItemsPtr items = nullptr) : List<T>(std::move(items)) {}
    explicit ObservableList(Items items) : List<T>(std::move(items)) {}

    void setEventsActive(bool value) {
        if (value == eventsActive_) return;
        eventsActive_ = value;
        if (eventsActive_ && hasPendingUpdateEvent_) {
            hasPendingUpdateEvent_ = false;
            dispatchUpdateEvent();
        }
    }
    bool getEventsActive() const { return eventsActive_; }

    // Announces an update every time, also for the array already held.
    void changeSource(ItemsPtr array) override {
        List<T>::changeSource(std::move(array));
        dispatchUpdateEvent();
    }
    using List<T>::changeSource;

protected:
    void dispatchUpdateEvent() {
        if (!eventsActive_) {
            hasPendingUpdateEvent_ = true;
            return;
        }
        if (hasEventListener(events::CollectionEvent::COLLECTION_DATA_UPDATED))
            dispatchEvent(std::make_shared<events::CollectionEvent>());
    }

private:
    bool eventsActive_ = true;
    bool hasPendingUpdateEvent_ = false;
};

}  // namespace common::collections
