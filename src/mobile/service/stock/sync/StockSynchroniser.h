#pragma once

namespace mobile::service::stock::sync {

// Reads the data-check answers: records every entity's latest version, and
// queues the out-of-date entities fetched at once (settings, texts,
// languages, assets, skins); the others are fetched by their data sources.
// - initialise() builds the service-name table for the modes of that moment
//   and starts listening; once.
// - updateEntities() fetches the queue (the mode settings first when out of
//   date) and ends with "localStockDataUpdated" or "updateAllProcessFailed";
//   ignored during a run. A data-check answer during a run waits for its end.
// - updateModeSettings() throws std::logic_error "No update available for
//   mode settings" unless they are out of date.
// - clear() empties the queue and drops a held answer.
class StockSynchroniser {
public:
    virtual ~StockSynchroniser() = default;
    virtual bool hasEntitiesToUpdate() const = 0;
    virtual bool isModeSettingsUpdateRequired() const = 0;
    virtual void initialise() = 0;
    virtual void updateEntities() = 0;
    virtual void updateModeSettings() = 0;
    virtual void clear() = 0;
};

}  // namespace mobile::service::stock::sync
