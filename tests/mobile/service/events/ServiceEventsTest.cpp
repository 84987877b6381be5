/*
 * Checks the events that carry service replies: what an update response holds when its optional
 * arguments are left out, which listener hears a given failure, how the type strings are spelled,
 * and how a response event takes its result and error from the response inside it. Events are
 * built directly or dispatched on a local bus, so no service call is involved.
 */
#include <set>

#include <gtest/gtest.h>

#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::events {
namespace {

using platform::Value;
using remote::ResponseError;
using remote::ResponseFault;

TEST(ServiceEvents, AnUpdateResponseWithOnlyRowsHasNoVersionValueOrIds) {
    UpdateServiceResponseEvent e(UpdateServiceResponseEvent::GET_STATES_RESPONSE, Value::array({1}));
    // With the version argument left out the field reads -9999 rather than 0.
    EXPECT_EQ(e.versionNumber, -9999);
    EXPECT_FALSE(e.value);
    EXPECT_TRUE(e.argumentIds.isUndefined());
    EXPECT_EQ(e.loadedData, Value::array({1}));
}

TEST(ServiceEvents, ACountriesFailureIsNeverHeardAsAStatesFailure) {
    platform::EventDispatcher bus;
    std::vector<std::string> heard;
    bus.addEventListener(UpdateServiceFailureEvent::GET_STATES_FAILURE, [&](platform::Event& e) { heard.push_back(e.type()); });
    bus.addEventListener(UpdateServiceFailureEvent::GET_COUNTRIES_FAILURE,
                         [&](platform::Event& e) { heard.push_back("countries:" + e.type()); });
    auto fault = std::make_shared<const ResponseFault>(ResponseError::CONNECTION_ERROR());
    bus.dispatch<UpdateServiceFailureEvent>(UpdateServiceFailureEvent::GET_COUNTRIES_FAILURE, fault);
    bus.dispatch<UpdateServiceFailureEvent>(UpdateServiceFailureEvent::GET_STATES_FAILURE, fault);
    // The expectation follows the dispatches without a loop turn, so listeners must run
    // synchronously. Each type must reach its own listener: a listener that also heard the other
    // type would add a third entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"countries:getCountriesFailure", "getStatesFailure"}));
}

TEST(ServiceEvents, TheTypesKeepTheBackendsOwnSpellings) {
    // Comparing the text means that tidying a spelling such as "Reponse" in the constants fails
    // here.
    EXPECT_STREQ(UpdateServiceResponseEvent::GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE, "getSpecofocProductsAddOnReponse");
    EXPECT_STREQ(UpdateServiceResponseEvent::GET_GROUP_LEVEL_PRODUCTS_RESPONSE, "getMainCatGroupLevelProductsResponse");
    EXPECT_STREQ(UpdateServiceFailureEvent::GET_PRICES_FOR_SPECIFIC_PRODUCTS_FAILURE,
                 "getPricesForSpecificProductsPricesFailure");
    EXPECT_STREQ(UpdateServiceFailureEvent::GET_UPDATES_FAILURE, "getUpdatesFailure");
}

TEST(ServiceEvents, AFailedResponseEventHasNoResultAndTheFaultsError) {
    auto fault = std::make_shared<const ResponseFault>(ResponseError::SESSION_TIMEOUT());
    // The two responses differ in their last two arguments, result and fault; a fault makes the
    // event an error.
    ServiceResponseEvent failed("x", std::make_shared<const remote::Response>("r", nullptr, Value::array(), nullptr, fault));
    EXPECT_TRUE(failed.isErrorResponse());
    EXPECT_TRUE(failed.result().isNullish());
    EXPECT_EQ(failed.error(), ResponseError::SESSION_TIMEOUT());
    ServiceResponseEvent ok("x", std::make_shared<const remote::Response>("r", nullptr, Value::array(), 1, nullptr));
    EXPECT_FALSE(ok.isErrorResponse());
    EXPECT_EQ(ok.error(), nullptr);
}

}  // namespace
}  // namespace mobile::service::events
