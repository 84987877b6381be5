/*
 * Runs the address, order and retailer sources against a real Account and bus, with a virtual
 * clock in place of waiting. Requests and answers to callers go into one shared log, so each
 * expected list also fixes the order between them. A source asks the backend only if synchronize()
 * came before load(), and even then held addresses may be fresh enough to skip the request. The
 * test plays the backend by sending response events or by setting the data on Account itself.
 */
#include "mobile/model/dataSources/AccountSources.h"

#include <gtest/gtest.h>

#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/events/AccountEvent.h"
#include "platform/core/Clock.h"

namespace {

using namespace mobile::model::dataSources;
using mobile::model::Account;
using mobile::model::Stock;
using mobile::model::events::RetailerSelectEvent;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
namespace domain = mobile::model::domain;
using Address = mobile::model::transient::Address;
using Lines = std::vector<std::string>;

// Stock entities are all current and held; account requests are logged and
// answered by the test.
struct Services : IStockSourceServices, IAccountSourceServices {
    // Points at the fixture's own log, so requests land between the callers' answers in the order
    // they happened.
    std::shared_ptr<Lines> log;
    void requestFromBackend(const std::string& t, const Value&) override { log->push_back(t); }
    void requestFromDatabase(const std::string& t, const Value&) override { log->push_back(t); }
    bool hasLocalVersion(const std::string&, const Value&) const override { return true; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return true; }
    void requestAccountData(const std::string& t) override { log->push_back(t); }
    // Reads the flag that respond() sets on the plain events it sends; it has no other meaning
    // here.
    bool isErrorResponse(const platform::Event& e) const override { return e.cancelable(); }  // the test's mark
};

struct AccountSources : ::testing::Test {
    platform::ScopedVirtualClock clock{0};
    std::shared_ptr<Lines> log = std::make_shared<Lines>();
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<Services> services = std::make_shared<Services>();
    platform::Injector injector;

    AccountSources() {
        services->log = log;
        injector.mapValue(bus);
        // One object serves both interfaces. The explicit conversion decides the type it is mapped
        // under, so each interface needs its own line.
        injector.mapValue(std::shared_ptr<IStockSourceServices>(services));
        injector.mapValue(std::shared_ptr<IAccountSourceServices>(services));
        injector.mapValue(std::make_shared<StockLoadQueue>());
        injector.mapSingleton<Stock>();
        injector.mapSingleton<Account>();
        injector.mapSingleton<CountriesSource>();
        injector.mapSingleton<StatesSource>();
        // Countries and states start as empty lists rather than null, so Stock already holds
        // something for both.
        auto stock = injector.get<Stock>();
        stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>());
        stock->setStates(std::make_shared<const std::vector<std::shared_ptr<domain::State>>>());
    }
    // An answer becomes "A got 2" with the list size, or "A failed" and the locale key. An empty
    // list counts as a success, "A got 0".
    mobile::ui::LoadCallback caller(const std::string& name) {
        return mobile::ui::makeLoadCallback([this, name](const DataList& d, const ErrorLocale& e) {
            log->push_back(name + (d ? " got " + std::to_string(d.size()) : " failed " + e.value_or("none")));
        });
    }
    void respond(const std::string& type, bool error) { bus->dispatchEvent(std::make_shared<platform::Event>(type, false, error)); }
    Lines take() { return std::exchange(*log, {}); }
    Account& account() { return *injector.get<Account>(); }
    // Address ids run from 1 to n; n = 0 gives an empty list, which is not the same as null.
    std::shared_ptr<const Account::Addresses> addresses(int n) {
        Account::Addresses list;
        for (int i = 0; i < n; ++i) list.push_back(std::make_shared<Address>(i + 1));
        return std::make_shared<const Account::Addresses>(std::move(list));
    }
};

// The limit is 300000 ms, counted from when the addresses arrived. At an age of 299999 the held
// list is answered at once and load() returns false; one millisecond later a request goes out and
// load() returns true. C has no line because its request is never answered.
TEST_F(AccountSources, SynchronisedAddressesAreFetchedOnceWithinFiveMinutes) {
    clock.advance(400000);  // past the first five minutes of the run
    AddressesSource source(injector);
    source.synchronize();
    EXPECT_TRUE(source.load(caller("A")));
    EXPECT_EQ(take(), (Lines{"getAddressesRequested"}));
    respond("getAddressesResponse", false);  // success waits for the update event
    // Setting the addresses on Account is what completes A's load; the response alone did not.
    account().setAddresses(addresses(0));
    clock.advance(299999);
    source.synchronize();
    EXPECT_FALSE(source.load(caller("B")));
    clock.advance(1);
    source.synchronize();
    EXPECT_TRUE(source.load(caller("C")));
    EXPECT_EQ(take(), (Lines{"A got 0", "B got 0", "getAddressesRequested"}));
}

// After an error the caller still gets the two addresses Account holds, and a failure only when
// there are none. Addresses set outside a load do not count as freshly fetched, so the first load
// sends a request although the list is there.
TEST_F(AccountSources, AnErrorResponseAnswersWhatAccountStillHolds) {
    clock.advance(400000);
    AddressesSource source(injector);
    account().setAddresses(addresses(2));
    source.synchronize();
    source.load(caller("A"));
    respond("getAddressesResponse", true);
    account().setAddresses(nullptr);
    source.synchronize();
    source.load(caller("B"));
    respond("getAddressesResponse", true);
    EXPECT_EQ(take(), (Lines{"getAddressesRequested", "A got 2", "getAddressesRequested", "B failed addressBookLoadError"}));
}

// The clock stands at 0, so fewer than five minutes have passed since the start of the run and the
// held address is used without a request. The other address tests first advance to 400000 to get
// past this.
TEST_F(AccountSources, EarlyInTheRunHeldAddressesCountAsFresh) {
    account().addAddress(std::make_shared<Address>(9));
    AddressesSource source(injector);
    source.synchronize();
    EXPECT_FALSE(source.load(caller("A")));
    EXPECT_EQ(take(), (Lines{"A got 1"}));
}

// Without synchronize() the source only reports what Account has: a failure while orders are
// missing, then the two entries. Neither load adds a request to the log.
TEST_F(AccountSources, OrdersWithoutSynchronizeAnswerAccountWithoutARequest) {
    OrdersSource source(injector);
    EXPECT_FALSE(source.load(caller("A")));
    account().setOrders(platform::Value::array({platform::Value(1), platform::Value(2)}));
    EXPECT_FALSE(source.load(caller("B")));
    EXPECT_EQ(take(), (Lines{"A failed couldNotLoadOrders", "B got 2"}));
}

// An error event leaves the three retailers in place, so B still gets them. A success event that
// carries no list replaces them with nothing, and C fails.
TEST_F(AccountSources, RetailersKeepTheirListOnErrorAndLoseItOnAnEmptyAnswer) {
    RetailersSource source(injector);
    std::vector<std::string> requests;
    // Retailer requests travel as bus events instead of service calls, so they are counted here
    // and do not show up in the log.
    auto sub = bus->subscribe(RetailerSelectEvent::DOWNLOAD_RETAILER_DATA,
                              [&](platform::Event& e) { requests.push_back(e.type()); });
    auto three = std::make_shared<const RetailersSource::Retailers>(RetailersSource::Retailers{
        std::make_shared<domain::Retailer>(), std::make_shared<domain::Retailer>(), std::make_shared<domain::Retailer>()});
    source.synchronize();
    source.load(caller("A"));
    bus->dispatchEvent(std::make_shared<RetailerSelectEvent>(RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED, three));
    source.synchronize();
    source.load(caller("B"));
    bus->dispatchEvent(std::make_shared<RetailerSelectEvent>(RetailerSelectEvent::RETAILER_INFO_DOWNLOAD_ERROR));
    source.synchronize();
    source.load(caller("C"));
    bus->dispatchEvent(std::make_shared<RetailerSelectEvent>(RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED));
    EXPECT_EQ(take(), (Lines{"A got 3", "B got 3", "C failed genericProblemDownloadingData"}));
    // One request for each synchronised load: the retailers have no freshness period that would
    // save the second or third.
    EXPECT_EQ(requests.size(), 3u);
}

}  // namespace
