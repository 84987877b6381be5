/*
 * Turns the server's ranking of category codes and product ids into priced entries. A load fetches
 * the ranking unless it is fresh, queues the categories it names, and then loads their priced
 * products one category at a time, nextCategory() and onProducts() calling each other until the
 * queue is empty. Each category fills its products into the slots of their ranks, and listeners
 * get the growing list when categories arrive later than the call that asked for them. The ranking
 * is kept between loads and dropped when the stock is cleared.
 */
#include "mobile/model/dataSources/BestSellersSource.h"

#include <algorithm>

#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/StockServiceEvent.h"
#include "platform/core/Clock.h"

namespace mobile::model::dataSources {

using service::events::StockServiceEvent;

BestSellersSource::BestSellersSource(platform::Injector& injector)
    : RemoteDataSource(injector),
      stock_(injector.get<Stock>()),
      maincatsSource_(injector.get<MaincatsSource>()),
      pricedSources_(injector.get<ProductPricesLksSources>()),
      stockService_(injector.get<service::remote::StockService>()) {
    std::weak_ptr<void> alive = tracker();
    // One callback object serves all category loads, because stopLoading() has to pass the same
    // one to cancel().
    onProducts_ = ui::makeLoadCallback([this, alive](const ui::DataList& data, const ui::ErrorLocale&) {
        if (!alive.expired()) onProducts(data);
    });
}

void BestSellersSource::init() {
    addDependency(maincatsSource_);
    auto& bus = eventDispatcher();
    listen(bus.subscribe(StockServiceEvent::BEST_SELLERS_RESPONSE, [this](platform::Event& e) { onResponse(e); }));
    listen(bus.subscribe(events::StockEvent::STOCK_CLEARED, [this](platform::Event&) { onStockCleared(); }));
}

// Without general settings the interval is 0, and no elapsed time is below that, so the ranking is
// fetched anew.
bool BestSellersSource::isFresh() const {
    const auto& settings = stock_->generalSettings();
    const double interval = settings ? settings->updateCheckInterval : 0;
    return bestSellersData_ && platform::Clock::current().now() - lastUpdated_ < interval;
}

void BestSellersSource::onLoadRequested(bool fromRemote) {
    if (fromRemote && !isFresh()) {
        isRequestingData_ = true;
        request_ = stockService_->loadBestSellingProducts();
        return;
    }
    resolve(fromRemote);
}

void BestSellersSource::onResponse(platform::Event& event) {
    if (!isRequestingData_) return;
    isRequestingData_ = false;
    request_.reset();
    const auto& answer = static_cast<StockServiceEvent&>(event);
    // A ranking that arrives when nobody waits any more is still stored for the next load; only
    // the resolving is left out.
    const bool waiting = isLoading() && hasCallbacks();
    if (answer.isErrorResponse()) {
        if (!waiting) return;
        // After an error the ranking held from before is used, without synchronising its category
        // sources.
        if (bestSellersData_) return resolve(false);
        return setDataLoaded({}, StockDataSource::LOAD_ERROR);
    }
    bestSellersData_.emplace();
    if (answer.result().isArray())
        for (const auto& entry : answer.result().asArray())
            bestSellersData_->push_back({entry["maincatCode"].isNullish() ? "" : entry["maincatCode"].toString(),
                                         entry["productId"].toInt()});
    lastUpdated_ = platform::Clock::current().now();
    if (waiting) resolve(true);
}

// Queues each category once, in order of first appearance, and leaves out codes the stock does not
// know: a ranking of D, F, D gives the queue D, F.
void BestSellersSource::resolve(bool synchronise) {
    bestSellers_.reset();
    maincats_.emplace();
    for (const auto& entry : bestSellersData_.value_or(std::vector<BestSeller>{})) {
        if (std::find(maincats_->begin(), maincats_->end(), entry.maincatCode) != maincats_->end()) continue;
        if (!stock_->getMaincatByCode(entry.maincatCode)) continue;
        maincats_->push_back(entry.maincatCode);
        if (synchronise) pricedSources_->getSourceForMaincat(entry.maincatCode)->synchronize();
    }
    nextCategory();
}

void BestSellersSource::nextCategory() {
    // stopLoading() and a stock clearing reset the queue, which ends the chain here.
    if (!maincats_ || !isLoading()) return;
    if (maincats_->empty()) {
        maincats_.reset();
        const auto list = ui::DataList::of<transient::ProductPriceBreaksLksPtr>(availableBestSellers_);
        // bestSellers_ exists as soon as one category delivered data, so the error is reported
        // only if none did.
        return setDataLoaded(list, bestSellers_ ? std::nullopt : ui::ErrorLocale(StockDataSource::LOAD_ERROR));
    }
    pendingProducts_ = pricedSources_->getSourceForMaincat(maincats_->front());
    maincats_->pop_front();
    // Set while load() runs: a callback within the call publishes nothing, as the end of the load
    // brings the list, while a later one emits the partial list.
    isSyncLoad_ = true;
    // onProducts() resets pendingProducts_, possibly within load(); the local pointer keeps the
    // source alive until the call returns.
    auto pending = pendingProducts_;
    pending->load(onProducts_);  // the callback goes on, now or later
    isSyncLoad_ = false;
}

void BestSellersSource::onProducts(const ui::DataList& data) {
    if (!pendingProducts_) return;
    const std::string code = pendingProducts_->maincatCode();
    if (data) {
        const auto& data_ = *bestSellersData_;
        // One slot per rank keeps the ranking's order whichever category comes first. For the
        // ranking D/5, F/9, D/7, category D fills slots 0 and 2 and the list is 5, 7; after F it
        // is 5, 9, 7.
        if (!bestSellers_) bestSellers_.emplace(data_.size());
        const auto entries = data.as<transient::ProductPriceBreaksLksPtr>();
        bool contributed = false;
        for (size_t i = 0; i < data_.size(); ++i) {
            if (data_[i].maincatCode != code) continue;
            // The binary search needs the category's entries in ascending remote id.
            const auto it = std::lower_bound(
                entries->begin(), entries->end(), data_[i].productId,
                [](const transient::ProductPriceBreaksLksPtr& e, int32_t id) { return e->getRemoteId() < id; });
            // A ranked product its category does not offer leaves its slot empty, and the list
            // closes the gap.
            if (it == entries->end() || (*it)->getRemoteId() != data_[i].productId) continue;
            (*bestSellers_)[i] = *it;
            contributed = true;
        }
        if (contributed) {
            // A new list each time, so one already handed out does not change under its reader.
            auto compact = std::make_shared<Entries>();
            for (const auto& entry : *bestSellers_)
                if (entry) compact->push_back(entry);
            availableBestSellers_ = compact;
            if (!isSyncLoad_) productsUpdated_.emit(availableBestSellers_);
        }
    }
    pendingProducts_.reset();
    nextCategory();
}

bool BestSellersSource::stopLoading() {
    maincats_.reset();
    if (pendingProducts_) {
        // Cleared before cancel(), so that a callback arriving during the cancellation finds
        // nothing pending and returns.
        auto pending = std::exchange(pendingProducts_, nullptr);
        pending->cancel(onProducts_);
    }
    return true;
}

void BestSellersSource::onStockCleared() {
    // Makes onResponse() ignore an answer still under way, which would otherwise bring back a
    // ranking from before the clearing.
    isRequestingData_ = false;
    lastUpdated_ = 0;
    bestSellers_.reset();
    availableBestSellers_.reset();
    bestSellersData_.reset();
    maincats_.reset();
    pendingProducts_.reset();
    cancelAll();
}

}  // namespace mobile::model::dataSources
