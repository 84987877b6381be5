/*
 * Carries the synchroniser's check results and run endings, and the monitor's findings, over the
 * bus as an event identified by its type string alone.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::service::stock::sync {

// Announcements of the update monitor and the stock synchroniser; no payload.
class SynchronisationEvent : public platform::Event {
public:
    static constexpr const char* UPDATES_AVAILABLE = "updatesAvailable";
    static constexpr const char* LOCAL_STOCK_DATA_ALREADY_UP_TO_DATE = "localStockDataAlreadyUpToDate";
    static constexpr const char* LOCAL_STOCK_DATA_UPDATED = "localStockDataUpdated";
    static constexpr const char* UPDATE_ALL_REQUESTED = "updateAllRequested";
    static constexpr const char* UPDATE_ALL_PROCESS_FAILED = "updateAllProcessFailed";
    // Says that an answer was processed, not that anything is out of date; the synchroniser's
    // queue tells that.
    static constexpr const char* UPDATES_CHECK_COMPLETE = "updatesCheckComplete";
    static constexpr const char* UPDATES_CHECK_FAILED = "updatesCheckFailed";

    explicit SynchronisationEvent(std::string type) : Event(std::move(type)) {}
    // Copies as the concrete class, so the clone keeps its type.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<SynchronisationEvent>(*this); }
};

}  // namespace mobile::service::stock::sync
