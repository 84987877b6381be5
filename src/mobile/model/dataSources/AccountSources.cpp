/*
 * Loads lists by an exchange of events: a load subscribes to its two possible answers, sends the
 * request and ends when one of them arrives. For addresses and orders the events only signal that
 * something happened; the list itself is read back from the shared Account, so a load that fails
 * can still deliver what was there. Retailers come inside the answer event and are held by the
 * source. Both paths drop their subscriptions before they report, so one request ends one load.
 */
#include "mobile/model/dataSources/AccountSources.h"

#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Clock.h"

namespace mobile::model::dataSources {

using model::events::RetailerSelectEvent;

AccountDataSource::AccountDataSource(platform::Injector& injector, Texts texts)
    : RemoteDataSource(injector),
      texts_(std::move(texts)),
      account_(injector.get<Account>()),
      services_(injector.get<IAccountSourceServices>()) {}

bool AccountDataSource::isDataSynchronized() {
    // Both must hold: a list in Account and an age under the limit. With lastUpdate_ at 1000000, a
    // check at 1299999 still counts as synchronized and one at 1300000 does not.
    return getDataFromAccountCache() && platform::Clock::current().now() - lastUpdate_ < LIFETIME_MS;
}

void AccountDataSource::onLoadRequested(bool fromRemote) {
    if (!fromRemote) {
        completeFromAccount();
        return;
    }
    // Subscribed first: the answer may come within the dispatch.
    update_ = eventDispatcher().subscribe(texts_.updateType, [this](platform::Event&) {
        // Only the update event renews the age; an error response leaves it alone, so a list kept
        // after an error stays as old as it was.
        lastUpdate_ = platform::Clock::current().now();
        completeFromAccount();
    }, 0, tracker());
    response_ = eventDispatcher().subscribe(texts_.responseType, [this](platform::Event& e) {
        // A response that is no error is passed over, because the update event ends the load in
        // that case.
        if (services_->isErrorResponse(e)) completeFromAccount();
    }, 0, tracker());
    services_->requestAccountData(texts_.requestType);
}

void AccountDataSource::completeFromAccount() {
    // Both go before the result is reported, so a second event cannot end the load again, and a
    // new load started from a callback keeps its own subscriptions.
    update_ = {};
    response_ = {};
    const ui::DataList data = getDataFromAccountCache();
    if (data) setDataLoaded(data, std::nullopt);
    else setDataLoaded({}, texts_.errorLocale);
}

AddressesSource::AddressesSource(platform::Injector& injector)
    : AccountDataSource(injector, {"getAddressesRequested", "getAddressesResponse",
                                   events::AccountEvent::ACCOUNT_ADDRESSES_POPULATED, "retrivingAddresses",
                                   "addressBookLoadError"}),
      injector_(injector) {}

void AddressesSource::init() {
    addDependency(injector_.get<CountriesSource>());
    addDependency(injector_.get<StatesSource>());
}

ui::DataList AddressesSource::getDataFromAccountCache() {
    return ui::DataList::of<std::shared_ptr<transient::Address>>(account().addresses());
}

OrdersSource::OrdersSource(platform::Injector& injector)
    : AccountDataSource(injector, {"getOrdersRequested", "getOrdersResponse", events::AccountEvent::ORDERS_POPULATED,
                                   "pleaseWaitWhileYourOrdersAreRetrieved", "couldNotLoadOrders"}) {}

ui::DataList OrdersSource::getDataFromAccountCache() {
    const auto& orders = account().orders();
    if (!orders) return {};
    // The order records as the account service returned them, one item each.
    std::vector<platform::Value> items;
    // A value that is not an array leaves items empty.
    if (orders->isArray())
        for (size_t i = 0; i < orders->size(); ++i) items.push_back(orders->at(i));
    return ui::DataList::of<platform::Value>(std::move(items));
}

void RetailersSource::onLoadRequested(bool fromRemote) {
    if (!fromRemote) {
        complete();
        return;
    }
    auto onAnswer = [this](platform::Event& e) { answered(e); };
    downloaded_ = eventDispatcher().subscribe(RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED, onAnswer, 0, tracker());
    failed_ = eventDispatcher().subscribe(RetailerSelectEvent::RETAILER_INFO_DOWNLOAD_ERROR, onAnswer, 0, tracker());
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::DOWNLOAD_RETAILER_DATA);
}

void RetailersSource::answered(platform::Event& event) {
    downloaded_ = {};
    failed_ = {};
    if (event.type() == RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED) {
        const auto* answer = dynamic_cast<const RetailerSelectEvent*>(&event);
        // An event of another class than expected counts as an answer without a list.
        retailers_ = answer ? answer->retailers : nullptr;
    }
    complete();
}

void RetailersSource::complete() {
    if (retailers_) setDataLoaded(ui::DataList::of<std::shared_ptr<domain::Retailer>>(retailers_), std::nullopt);
    else setDataLoaded({}, "genericProblemDownloadingData");
}

}  // namespace mobile::model::dataSources
