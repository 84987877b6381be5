// The account and retailer data sources against the real demo backend,
// composed as the application composes them: the sources ask the account
// and retailer modules over the bus, whose commands call the real services;
// a customer registers and logs in through the real account service.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "mobile/controller/startup/MapDataSourcesCommand.h"
#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/Account.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/StockDataSource.h"
#include "mobile/module/account/AccountDataCommands.h"
#include "mobile/module/retailers/DoRetailersMappingCommand.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/AccountServiceImpl.h"
#include "mobile/service/remote/GenericServiceImpl.h"
#include "mobile/service/remote/OrderServiceImpl.h"
#include "platform/core/Clock.h"

namespace remote = mobile::service::remote;
using namespace mobile::model::dataSources;
using mobile::model::Account;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::events::ServiceResponseEvent;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using nlohmann::json;
using platform::Value;

namespace {

// Reads the demo's own data from the source tree, so expected values follow that data and are not
// repeated in the tests. A missing or malformed file makes the parse throw, which fails the test
// at once.
json demoData(const std::string& file) {
    std::ifstream in(std::string(BRISOLA_SOURCE_DIR) + "/demo/data/" + file);
    return json::parse(in);
}

// Tests log in, create what they need through the helpers below, and then call load() on a source
// taken from the injector. `account` is shared by the services, the sources and the tests, and
// holds the session and the lists already loaded.
class AccountSourcesDemo : public stock_test::StockPipelineDemoFixture {
protected:
    // The order matters: the base supplies the bus, connection, properties and injector, the
    // account is needed to build its service, and the services and module commands are in place
    // before the data sources are mapped.
    void SetUp() override {
        StockPipelineDemoFixture::SetUp();
        account = std::make_shared<Account>(injector);
        injector.mapValue(account);
        // The service gets the same Account that is mapped for everyone else, so the session set
        // by logIn() or replaced by expireSession() is the one its requests use.
        accounts = std::make_shared<remote::AccountServiceImpl>(remote::AccountServiceImpl::Dependencies{
            bus, *connection, props, *account, remote::FormAnalytics::none(), "7093"});
        injector.mapValue<remote::AccountService>(accounts);
        injector.mapValue<remote::GenericService>(std::make_shared<remote::GenericServiceImpl>(bus, *connection, props));
        mobile::module::account::mapAccountData(injector, commands);
        mobile::module::retailers::mapRetailerListCommands(commands);
        // The sources are mapped by running the application's command through an event, so that it
        // gets its dependencies by injection as any other command does.
        commands.mapEvent<mobile::controller::startup::MapDataSourcesCommand, platform::Event>("mapping", true);
        bus.dispatchEvent(std::make_shared<platform::Event>("mapping"));
    }

    // What one load produced. `done` false means that no answer came, in which case the empty data
    // and error say nothing; with `done` set, an absent error means success.
    struct Outcome {
        bool done = false;
        bool waited = false;  // answered later, not within load
        DataList data;
        ErrorLocale error;
    };
    Outcome load(const std::shared_ptr<IRemoteDataSource>& source, bool synchronised = true) {
        // The callback shares ownership of the outcome, so an answer that comes after this
        // function has returned still writes to a live object.
        auto outcome = std::make_shared<Outcome>();
        auto callback = mobile::ui::makeLoadCallback([outcome](const DataList& d, const ErrorLocale& e) {
            outcome->done = true;
            outcome->data = d;
            outcome->error = e;
        });
        // Synchronising has to come before the load it applies to.
        if (synchronised) source->synchronize();
        // load() returns false when the callback has already run inside it. That is how the tests
        // tell a list taken from Account from one that had to be asked for.
        outcome->waited = source->load(callback);
        turnUntil([&outcome] { return outcome->done; });
        return *outcome;
    }
    // The next answer of `type` on the bus, after `send` asked for it.
    std::shared_ptr<const remote::Response> answer(const std::string& type, const std::function<void()>& send) {
        std::shared_ptr<const remote::Response> heard;
        // Subscribing comes before send(), so a response dispatched during the call is not missed.
        // The subscription ends with `sub` on return, and the result is null if nothing was heard.
        auto sub = bus.subscribe(type, [&heard](platform::Event& e) {
            // The cast is to a reference, so an event of another class under this name throws
            // instead of passing as a silent null.
            heard = dynamic_cast<ServiceResponseEvent&>(e).response;
        });
        send();
        turnUntil([&heard] { return heard != nullptr; });
        return heard;
    }
    // Registers a customer and logs in through the account service, making
    // it the account's customer and session.
    void logIn(const std::string& email) {
        const std::string password = "Demo-pw1";
        auto registered = answer(AccountServiceResponseEvent::ACCOUNT_REGISTRATION_RESPONSE, [&] {
            accounts->register_(remote::vo::outgoing(
                "RegistrationVO", Value::object({{"EMAIL", email}, {"PASS_WORD", password}, {"FIRST_NAME", "Ida"},
                                                 {"LAST_NAME", "Moss"}, {"ACCEPT_MARKETING", 0}})));
        });
        // ASSERT leaves only this helper, not the test that called it. After a failed registration
        // the test goes on without a customer or a session.
        ASSERT_TRUE(registered && !registered->fault());
        auto loggedIn = answer(AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE,
                               [&] { accounts->login(email, password, nullptr); });
        ASSERT_TRUE(loggedIn && !loggedIn->fault());
        // The login answer supplies both the customer's id and the session id; the registration
        // answer is checked only for a fault.
        const Value& customer = loggedIn->result()["customer"];
        account->setCustomer(std::make_shared<mobile::model::domain::Customer>(
            static_cast<int32_t>(customer["id"].toInt64()), email));
        account->setSessionId(customer["session_id"].toString());
    }
    // Returns the id the backend gave the new address, or 0 if there was no answer. EXPECT is used
    // because ASSERT cannot be used in a function that returns a value.
    int64_t addAddress(Value fields) {
        auto added = answer(AccountServiceResponseEvent::CREATE_ADDRESS_RESPONSE,
                            [&] { accounts->createAddress(fields); });
        EXPECT_TRUE(added && !added->fault());
        return added ? added->result().toInt64() : 0;
    }
    int64_t placeOrder(double total) {
        // The order service exists only for this call. It is a local that outlives the wait inside
        // answer(), so it is still there when the response arrives.
        remote::OrderServiceImpl orders(bus, *connection, props, *account);
        auto placed = answer(mobile::service::events::OrderServiceResponseEvent::SET_ORDER_RESPONSE,
                             [&] { orders.setOrder(Value::object({{"total", total}})); });
        EXPECT_TRUE(placed && !placed->fault());
        return placed ? placed->result()["order_id"].toInt64() : 0;
    }
    // Only the local session id changes; the customer and any lists that the account holds stay as
    // they are, and the backend is told nothing.
    void expireSession() { account->setSessionId("expired-demo-session"); }

    std::shared_ptr<Account> account;
    std::shared_ptr<remote::AccountServiceImpl> accounts;
};

// The demo's name of the country with `code`, and the code of its state `name`.
std::pair<std::string, std::string> demoCountryAndState(const std::string& code, const std::string& name) {
    // Either string stays empty when nothing matches. The two lists spell their keys differently,
    // in capitals for countries and in small letters for states.
    const json methods = demoData("stock.json").at("methods");
    std::string country, state;
    for (const json& c : methods.at("getCountries").at("data"))
        if (c.at("COUNTRY_CODE") == code) country = c.at("COUNTRY_NAME");
    for (const json& s : methods.at("getStates").at("data"))
        if (s.at("country_code") == code && s.at("state_name") == name) state = s.at("state_code");
    return {country, state};
}

// The addresses go in with full state names and no country name, and must come back with the state
// code and the country name filled in.
TEST_F(AccountSourcesDemo, TheAddressBookIsTheCustomersEntriesNormalisedAgainstTheDemoCountries) {
    logIn("addresses@demo.invalid");
    const int64_t home = addAddress(Value::object({{"FIRST_NAME", "Ida"}, {"LAST_NAME", "Moss"},
                                                   {"ADDRESS", "12 George Street"}, {"SUBURB", "Sydney"},
                                                   {"STATE", "New South Wales"}, {"POST_CODE", "2000"},
                                                   {"COUNTRY_CODE", "AU"}, {"IS_BILLING", 1}}));
    // This entry differs in two ways that the expected text shows: it is not a billing address,
    // and it has a description.
    const int64_t work = addAddress(Value::object({{"FIRST_NAME", "Ida"}, {"LAST_NAME", "Moss"},
                                                   {"ADDRESS", "3 Queen Street"}, {"SUBURB", "Melbourne"},
                                                   {"STATE", "Victoria"}, {"POST_CODE", "3000"},
                                                   {"COUNTRY_CODE", "AU"}, {"DESCRIPTION", "Work"}}));
    auto source = injector.get<AddressesSource>();
    const Outcome first = load(source);
    ASSERT_TRUE(first.done);
    ASSERT_EQ(first.error, std::nullopt);
    std::vector<std::string> got;
    // Each address becomes one line of text, so a single comparison covers the fields and the
    // order, and a failure prints them readably.
    for (const auto& a : *first.data.as<std::shared_ptr<mobile::model::transient::Address>>())
        got.push_back(std::to_string(a->addressRemoteId) + " " + a->addressLineOne + ", " + a->suburb + " " +
                      a->state + " " + a->postCode + ", " + a->country + " (" + a->countryCode + ")" +
                      (a->isBilling ? " billing" : "") + " '" + a->getDisplayTitle() + "'");
    // Names and codes are looked up in the demo data and not written out, so the expectation keeps
    // in step with that data.
    const auto [australia, nsw] = demoCountryAndState("AU", "New South Wales");
    const auto vic = demoCountryAndState("AU", "Victoria").second;
    // The title in quotes is the description where there is one, 'Work', and otherwise the first
    // address line, '12 George Street'.
    EXPECT_EQ(got, (std::vector<std::string>{
                       std::to_string(home) + " 12 George Street, Sydney " + nsw + " 2000, " + australia +
                           " (AU) billing '12 George Street'",
                       std::to_string(work) + " 3 Queen Street, Melbourne " + vic + " 3000, " + australia +
                           " (AU) 'Work'"}));

    // Within five minutes a synchronised load is answered from Account.
    const Outcome second = load(source);
    // Not having waited shows that the callback ran inside load(), without a round trip to the
    // backend.
    EXPECT_FALSE(second.waited);
    EXPECT_EQ(second.data.size(), 2u);
}

TEST_F(AccountSourcesDemo, TheOrderHistoryIsTheCustomersOrdersAsTheBackendSummarisesThem) {
    logIn("orders@demo.invalid");
    // One total has a fraction and one has none, so the text form is checked for both: "12.5" and
    // "80", without added decimals.
    const int64_t small = placeOrder(12.5);
    const int64_t large = placeOrder(80);
    auto source = injector.get<OrdersSource>();
    const Outcome first = load(source);
    ASSERT_TRUE(first.done);
    ASSERT_EQ(first.error, std::nullopt);
    std::vector<std::string> got;
    // The orders are plain values with the backend's field names, unlike the addresses, which are
    // turned into model objects.
    for (const auto& order : *first.data.as<Value>())
        got.push_back(std::to_string(order["order_id"].toInt64()) + " " + order["order_total"].toString());
    EXPECT_EQ(got, (std::vector<std::string>{std::to_string(small) + " 12.5", std::to_string(large) + " 80"}));

    // The repeated load is answered within the call, as with the address book, and still holds
    // both orders.
    const Outcome second = load(source);
    EXPECT_FALSE(second.waited);
    EXPECT_EQ(second.data.size(), 2u);
}

TEST_F(AccountSourcesDemo, AnExpiredSessionEndsEachAccountLoadWithItsError) {
    logIn("expired@demo.invalid");
    // The session is replaced before anything was loaded, so the account has no list to fall back
    // on and each source must report its own error.
    expireSession();
    EXPECT_EQ(load(injector.get<AddressesSource>()).error, std::optional<std::string>("addressBookLoadError"));
    EXPECT_EQ(load(injector.get<OrdersSource>()).error, std::optional<std::string>("couldNotLoadOrders"));
    // A failed load must leave the account without a list. An empty one could later pass for a
    // customer with no addresses.
    EXPECT_EQ(account->addresses(), nullptr);
}

TEST_F(AccountSourcesDemo, AnExpiredSessionAnswersTheAddressesAccountStillHolds) {
    // The virtual clock is installed before the first load, so the list's age is measured on it
    // throughout and the test need not wait in real time.
    platform::ScopedVirtualClock clock{0};
    logIn("kept@demo.invalid");
    const int64_t id = addAddress(Value::object({{"ADDRESS", "12 George Street"}, {"COUNTRY_CODE", "AU"}}));
    auto source = injector.get<AddressesSource>();
    // This load puts the list into the account, which is what the later failure falls back on.
    ASSERT_EQ(load(source).data.size(), 1u);
    // Advancing by exactly the lifetime is already enough for the list to count as too old, so the
    // next load has to ask again.
    clock.advance(AccountDataSource::LIFETIME_MS);  // the held list is too old now
    expireSession();
    const Outcome outcome = load(source);
    // Having waited shows that the backend was asked and refused. The old address was then given
    // without an error, not taken from a list that was still fresh.
    EXPECT_TRUE(outcome.waited);
    EXPECT_EQ(outcome.error, std::nullopt);
    ASSERT_EQ(outcome.data.size(), 1u);
    EXPECT_EQ(outcome.data.as<std::shared_ptr<mobile::model::transient::Address>>()->front()->addressRemoteId, id);
}

// The countries and states come first; without them no address is asked for.
TEST_F(AccountSourcesDemo, WithoutTheBackendTheAddressBookFailsOnItsCountries) {
    logIn("nocountries@demo.invalid");
    // The backend stops only after the login, which needs it. Stock data has not been loaded in
    // this test, so the countries have to be asked for.
    stopBackend();
    std::size_t asked = 0;
    // Counts requests for the addresses themselves. Zero at the end, together with the stock
    // error, shows that the load ended at the countries.
    auto sub = bus.subscribe("getAddressesRequested", [&asked](platform::Event&) { ++asked; });
    const Outcome outcome = load(injector.get<AddressesSource>());
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error, std::optional<std::string>(StockDataSource::LOAD_ERROR));
    EXPECT_EQ(asked, 0u);
}

TEST_F(AccountSourcesDemo, RetailersAreTheDemoRetailersAndAStoppedBackendKeepsThem) {
    auto source = injector.get<RetailersSource>();
    const Outcome first = load(source);
    ASSERT_TRUE(first.done);
    ASSERT_EQ(first.error, std::nullopt);
    // The demo retailer and the generic ones the backend lists, less the one of user group 0.
    const json retailers = demoData("retailer.json");
    // Builds the same text from a demo record as the loop below builds from a loaded retailer,
    // with the number of chains shown as stores.
    auto line = [](const json& record) {
        return std::to_string(record.at("userGroupId").get<int>()) + " " + record.at("name").get<std::string>() +
               ", " + record.at("suburb").get<std::string>() + ", " + std::to_string(record.at("chains").size()) +
               " stores";
    };
    // The demo retailer comes first and the generic ones follow in file order. The comparison is
    // by position, so the source must keep that order.
    std::vector<std::string> expected{line(retailers.at("record"))};
    for (const auto& generic : retailers.at("genericRetailers"))
        if (generic.at("record").at("userGroupId").get<int>() != 0) expected.push_back(line(generic.at("record")));
    std::vector<std::string> got;
    for (const auto& r : *first.data.as<std::shared_ptr<mobile::model::domain::Retailer>>())
        got.push_back(std::to_string(r->userGroupRemoteId) + " " + r->business + ", " + r->suburb + ", " +
                      std::to_string(r->chains.size()) + " stores");
    EXPECT_EQ(got, expected);

    // The backend stops after a successful load, so the source has a list to keep.
    stopBackend();
    const Outcome kept = load(source);
    // This load waited, so it did try the stopped backend; the earlier retailers are the answer to
    // that failure and come without an error.
    EXPECT_TRUE(kept.waited);
    EXPECT_EQ(kept.error, std::nullopt);
    EXPECT_EQ(kept.data.size(), expected.size());
}

TEST_F(AccountSourcesDemo, WithoutTheBackendTheFirstRetailerLoadFails) {
    // Nothing was loaded before the stop, so there are no retailers to keep and the same failure
    // that was hidden above shows as an error.
    stopBackend();
    const Outcome outcome = load(injector.get<RetailersSource>());
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error, std::optional<std::string>("genericProblemDownloadingData"));
}

}  // namespace
