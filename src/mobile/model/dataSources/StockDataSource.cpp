/*
 * Loads one entity's list by sending a request event and waiting for the update or failure event
 * that answers it. onLoadRequested() hands the source to the queue, which calls processLoading()
 * now or later. That asks the backend or goes straight to localPath(), where a backend answer also
 * ends up, and localPath() delivers the held list, turns to the database or reports the error. The
 * end of a load passes through onLoadComplete(), which frees the source's place in the queue.
 */
#include "mobile/model/dataSources/StockDataSource.h"

#include "mobile/model/events/StockEvent.h"
#include "platform/core/Clock.h"

namespace mobile::model::dataSources {

StockDataSource::StockDataSource(platform::Injector& injector, StockEntity entity, std::optional<std::string> value)
    : RemoteDataSource(injector),
      entity_(std::move(entity)),
      value_(std::move(value)),
      queue_(injector.get<StockLoadQueue>()),
      stock_(injector.get<Stock>()),
      services_(injector.get<IStockSourceServices>()) {}

bool StockDataSource::isDataSynchronized() {
    if (isVersioned()) return services_->isEntityUpToDate(entity_.entity, value_);
    // An unversioned list stays current for 300000 ms after a backend answer: stamped at 1000000,
    // it is current at 1299999 and no longer at 1300000.
    return getDataFromStockCache() && platform::Clock::current().now() - lastUpdated_ < UNVERSIONED_LIFETIME_MS;
}

void StockDataSource::onLoadRequested(bool fromRemote) {
    // Kept in a member because the queue may call processLoading() only later.
    isRemoteLoading_ = fromRemote;
    queue_->add(*this);
}

void StockDataSource::onLoadComplete(bool) { queue_->remove(*this); }

void StockDataSource::processLoading() {
    if (!isRemoteLoading_) {
        localPath();
        return;
    }
    // Subscribed first: the answer may come within the dispatch.
    auto onAnswer = [this](platform::Event& e) { answered(e); };
    update_ = eventDispatcher().subscribe(entity_.updateEventType, onAnswer, 0, tracker());
    failure_ = eventDispatcher().subscribe(entity_.serviceFailureEventType, onAnswer, 0, tracker());
    services_->requestFromBackend(entity_.serviceEventType, value_);
}

void StockDataSource::localPath() {
    const bool hasLocal = isVersioned() && services_->hasLocalVersion(entity_.entity, value_);
    ui::DataList data;
    if (!isVersioned() || (isCached_ && hasLocal)) data = getDataFromStockCache();
    if (data) {
        setDataLoaded(data, std::nullopt);
    } else if (hasLocal) {
        // The database's answer must not pass for a backend one, or answered() would renew
        // lastUpdated_ and call onRemoteDataLoaded().
        isRemoteLoading_ = false;
        databasePath();
    } else {
        setDataLoaded({}, LOAD_ERROR);
    }
}

void StockDataSource::databasePath() {
    update_ = eventDispatcher().subscribe(entity_.updateEventType, [this](platform::Event& e) { answered(e); }, 0,
                                          tracker());
    // A read that fails is told by the entity's failure event; without it the
    // list would wait for ever.
    failure_ = eventDispatcher().subscribe(entity_.serviceFailureEventType, [this](platform::Event&) {
        update_ = {};
        failure_ = {};
        setDataLoaded({}, LOAD_ERROR);
    }, 0, tracker());
    // Reached only when hasLocal is true, which needs isVersioned(), so the optional event type
    // has a value here.
    services_->requestFromDatabase(*entity_.localRequestEventType, value_);
}

bool StockDataSource::isForMe(platform::Event& event) const {
    if (!value_) return true;
    const auto* stockEvent = dynamic_cast<events::StockEvent*>(&event);
    return !stockEvent || !stockEvent->maincatCode() || *stockEvent->maincatCode() == *value_;
}

void StockDataSource::answered(platform::Event& event) {
    // An update for another category leaves both subscriptions in place, and the wait goes on.
    if (event.type() == entity_.updateEventType && !isForMe(event)) return;
    update_ = {};
    failure_ = {};
    if (event.type() == entity_.updateEventType) {
        flagCached();
        if (isRemoteLoading_) {
            lastUpdated_ = platform::Clock::current().now();
            onRemoteDataLoaded();
        }
    }
    localPath();
}

void StockDataSource::flagCached() {
    // One STOCK_CLEARED listener is enough. stockCleared() drops it together with the flag, so the
    // next update subscribes anew.
    if (isCached_) return;
    isCached_ = true;
    cleared_ = eventDispatcher().subscribe(events::StockEvent::STOCK_CLEARED, [this](platform::Event&) { stockCleared(); },
                                           0, tracker());
}

void StockDataSource::stockCleared() {
    // Dropped first: setDataLoaded after the load ended would be an error.
    update_ = {};
    failure_ = {};
    cleared_ = {};
    isCached_ = false;
    lastUpdated_ = 0;
    // If a load is running, this also reaches onLoadComplete(), so the queue can start the next
    // source of the entity.
    cancelAll();
    clearCache();
}

void StockDataSource::abandon() {
    // setDataLoaded() throws when no load is running.
    if (!isLoading()) return;
    update_ = {};
    failure_ = {};
    setDataLoaded({}, LOAD_ERROR);
}

}  // namespace mobile::model::dataSources
