#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/IStockSourceServices.h"
#include "mobile/model/dataSources/RemoteDataSource.h"
#include "mobile/model/dataSources/StockLoadQueue.h"

namespace mobile::model::dataSources {

// The events and version key of one stock entity.
struct StockEntity {
    std::string entity;  // record class name: keys the data version
    std::string serviceEventType;
    std::optional<std::string> localRequestEventType;  // none: unversioned
    std::string serviceFailureEventType;
    std::string updateEventType;  // the stock model's StockEvent type
};

// A source of one stock entity's list as the stock model holds it. It asks
// for the data through the pipeline's request events and waits for the stock
// model's update event (or the entity's failure event):
// - from the backend when synchronised and not current; a failure falls back
//   to the held list, the database or "loadStockSourceError";
// - otherwise from what the stock model holds (versioned: once cached and
//   with a local version), else from the database when a local version
//   exists, else "loadStockSourceError". A failed database read (the
//   entity's failure event) ends with "loadStockSourceError" too.
// - A per-category source answers only to update events of its own code.
// - "stockCleared" (heard once cached) ends a running load without calling
//   back and forgets the cached state.
// A caller's cancel never stops the source's own turn.
class StockDataSource : public RemoteDataSource {
public:
    static constexpr const char* LOAD_ERROR = "loadStockSourceError";
    static constexpr double UNVERSIONED_LIFETIME_MS = 300000;

    StockDataSource(platform::Injector& injector, StockEntity entity, std::optional<std::string> value = std::nullopt);

    std::optional<std::string> loadingLocale() const override { return "loadingStockSource"; }
    const std::string& entity() const { return entity_.entity; }
    const std::optional<std::string>& value() const { return value_; }

    // For the queue only.
    void processLoading();
    void abandon();

protected:
    virtual ui::DataList getDataFromStockCache() { return {}; }
    virtual void clearCache() {}
    virtual void onRemoteDataLoaded() {}
    void flagCached();
    Stock& stock() { return *stock_; }

    bool isDataSynchronized() final;
    void onLoadRequested(bool fromRemote) final;
    void onLoadComplete(bool isCanceled) final;

private:
    bool isVersioned() const { return entity_.localRequestEventType.has_value(); }
    void localPath();
    void databasePath();
    void answered(platform::Event& event);
    bool isForMe(platform::Event& event) const;
    void stockCleared();

    StockEntity entity_;
    std::optional<std::string> value_;
    std::shared_ptr<StockLoadQueue> queue_;
    std::shared_ptr<Stock> stock_;
    std::shared_ptr<IStockSourceServices> services_;
    bool isRemoteLoading_ = false;
    bool isCached_ = false;
    double lastUpdated_ = 0;
    platform::Subscription update_, failure_, cleared_;
};

}  // namespace mobile::model::dataSources
