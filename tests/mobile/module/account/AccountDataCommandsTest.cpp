/*
 * Runs the account data commands against an in-memory event bus, with no service behind them. The
 * fixture maps the commands and the models they fill in one injector; a test then dispatches a
 * service response on the bus and reads what Account holds afterwards. Checks follow each dispatch
 * directly, so they rely on the commands running within the dispatch. The last two tests turn to
 * AccountSourceServices, which sends requests out on the same bus and judges whether a response is
 * an error.
 */
#include "mobile/module/account/AccountDataCommands.h"

#include <gtest/gtest.h>

#include "mobile/model/Account.h"
#include "mobile/module/account/AccountServiceRequestEvent.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "platform/framework/Injector.h"

namespace {

using mobile::model::Account;
using mobile::model::Stock;
using mobile::module::account::AccountSourceServices;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::remote::Response;
using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;
using platform::Value;
namespace domain = mobile::model::domain;

struct AccountDataCommands : ::testing::Test {
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Declared after the bus and the injector because members are initialised in declaration order
    // and this one is built from both.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<Account> account;

    AccountDataCommands() {
        injector.mapValue(bus);
        injector.mapSingleton<Stock>();
        auto stock = injector.get<Stock>();
        stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>(
            std::vector<std::shared_ptr<domain::Country>>{std::make_shared<domain::Country>(13, "Australia", "AU")}));
        // The state carries its country's id 13 and code "AU"; the address test relies on these
        // two entries to turn "New South Wales" into "NSW" and "AU" into "Australia".
        stock->setStates(std::make_shared<const std::vector<std::shared_ptr<domain::State>>>(
            std::vector<std::shared_ptr<domain::State>>{
                std::make_shared<domain::State>(1, "New South Wales", "NSW", 13, "AU")}));
        // A singleton mapping, so the Account the tests read is the same instance the commands
        // write to.
        injector.mapSingleton<Account>();
        account = injector.get<Account>();
        mobile::module::account::mapAccountDataCommands(commands);
    }
    // With fault set, the given result is dropped: the response carries an empty Value and a
    // session timeout fault instead.
    void answer(const char* type, Value result, bool fault = false) {
        auto response = std::make_shared<const Response>(
            "m", nullptr, Value::array(), fault ? Value() : std::move(result),
            fault ? std::make_shared<const ResponseFault>(ResponseError::SESSION_TIMEOUT()) : nullptr);
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(type, response));
    }
};

TEST_F(AccountDataCommands, AnAddressAnswerBecomesAccountsNormalisedListWithoutItsNonObjects) {
    answer(AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE,
           Value::array({Value::object({{"ADDRESS_BOOK_ID", 7}, {"COUNTRY_CODE", "AU"}, {"STATE", "New South Wales"}}),
                         Value("not an address"), Value::object({{"ADDRESS_BOOK_ID", 9}, {"COUNTRY", "Nowhere"}})}));
    ASSERT_TRUE(account->addresses());
    std::vector<std::string> got;
    for (const auto& a : *account->addresses())
        got.push_back(std::to_string(a->addressRemoteId) + " " + a->state + " " + a->country + "/" + a->countryCode);
    // Entry 7 gains its country's name from the code and its state's short form. The string
    // between them is skipped. Entry 9 keeps the unknown "Nowhere" with an empty code, and its
    // missing state leaves two spaces.
    EXPECT_EQ(got, (std::vector<std::string>{"7 NSW Australia/AU", "9  Nowhere/"}));
}

TEST_F(AccountDataCommands, AnAddressAnswerThatIsNoListGivesAnEmptyList) {
    answer(AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE, Value::object({{"ADDRESS_BOOK_ID", 7}}));
    ASSERT_TRUE(account->addresses());
    EXPECT_TRUE(account->addresses()->empty());
}

TEST_F(AccountDataCommands, ErrorAnswersLeaveWhatAccountHolds) {
    auto held = std::make_shared<const Account::Addresses>(
        Account::Addresses{std::make_shared<mobile::model::transient::Address>(3)});
    account->setAddresses(held);
    account->setOrders(Value::array({Value(1)}));
    answer(AccountServiceResponseEvent::GET_ADDRESSES_RESPONSE, Value::array(), true);
    answer(AccountServiceResponseEvent::GET_ORDERS_RESPONSE, Value::array(), true);
    // Compares pointers, so even an equal list put in its place would fail.
    EXPECT_EQ(account->addresses(), held);
    EXPECT_EQ(account->orders(), std::optional<Value>(Value::array({Value(1)})));
}

TEST_F(AccountDataCommands, AnOrdersAnswerIsKeptWhenItIsAListAndDropsTheOrdersOtherwise) {
    answer(AccountServiceResponseEvent::GET_ORDERS_RESPONSE, Value::array({Value::object({{"order_id", 5001}})}));
    EXPECT_EQ(account->orders(), std::optional<Value>(Value::array({Value::object({{"order_id", 5001}})})));
    // The first answer gives the orders something to lose; a non-list then leaves no value at all,
    // where addresses become an empty list.
    answer(AccountServiceResponseEvent::GET_ORDERS_RESPONSE, Value::object({{"order_id", 5002}}));
    EXPECT_EQ(account->orders(), std::nullopt);
}

TEST_F(AccountDataCommands, TheSourcesRequestGoesOutAsTheAccountRequestEvent) {
    AccountSourceServices services(injector);
    std::vector<std::string> heard;
    auto sub = bus->subscribe("getOrdersRequested", [&](platform::Event& e) {
        // The cast checks the event's class, which the name subscribed to does not prove.
        heard.push_back(dynamic_cast<mobile::module::account::AccountServiceRequestEvent*>(&e) ? "request" : "other");
    });
    // No account service here to call.
    commands.unmapEvent<mobile::module::account::GetOrdersCommand, mobile::module::account::AccountServiceRequestEvent>(
        "getOrdersRequested");
    services.requestAccountData("getOrdersRequested");
    EXPECT_EQ(heard, (std::vector<std::string>{"request"}));
}

TEST_F(AccountDataCommands, OnlyASuccessfulServiceResponseIsNoError) {
    AccountSourceServices services(injector);
    auto response = [](bool fault) {
        return AccountServiceResponseEvent(
            "getOrdersResponse",
            std::make_shared<const Response>(
                "m", nullptr, Value::array(), Value(),
                fault ? std::make_shared<const ResponseFault>(ResponseError::SESSION_TIMEOUT()) : nullptr));
    };
    EXPECT_FALSE(services.isErrorResponse(response(false)));
    EXPECT_TRUE(services.isErrorResponse(response(true)));
    // The right name on a plain event is not enough: without a service response inside, it counts
    // as an error.
    EXPECT_TRUE(services.isErrorResponse(platform::Event("getOrdersResponse")));
}

}  // namespace
