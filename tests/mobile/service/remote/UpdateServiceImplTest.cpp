/*
 * Checks UpdateServiceImpl against a loopback server: which arguments a load call sends, how an
 * answer turns into an event, and how equal calls in flight are shared. Calls to /gateway.php are
 * answered in AMF from the fixture's scripted value, other paths with a fixed JSON record. A test
 * registers its listeners first, then calls a load method and runs the loop until enough events
 * are logged. The logs grow through the whole test, so a test either clears them between rounds or
 * waits for a running total.
 */
#include "mobile/service/remote/UpdateServiceImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/ServicePropertiesFixture.h"

namespace mobile::service::remote::test {
namespace {

using events::UpdateServiceFailureEvent;
using events::UpdateServiceResponseEvent;
using platform::Value;

// Every gateway call is answered with `answer` (read on the server's
// threads only while the test waits); every response or failure event is
// logged.
class UpdateServiceTest : public BackendTest {
protected:
    // The service reads these on each call, so tests change them after it is built. The expected
    // arguments rest on its preset values: user group 12, "MobileIOS" and "2.1".
    TestServiceProperties props;
    std::unique_ptr<UpdateServiceImpl> service;
    Value answer = Value::object({{"data", Value::array()}, {"version", Value::object({{"version", 7}})}});
    std::vector<std::shared_ptr<UpdateServiceResponseEvent>> responses;
    std::vector<std::string> events;
    // Turns gateway answers into faults while set. The handler looks at it for each request, so it
    // has to be set before the call.
    bool fault = false;

    void SetUp() override {
        // Comes first, since the next line dereferences the base fixture's connection.
        BackendTest::SetUp();
        service = std::make_unique<UpdateServiceImpl>(bus, *connection, props);
        server.on("/gateway.php", [this](const test_support::RecordedRequest&) {
            test_support::ScriptedResponse out;
            out.body = fault ? amfAnswer(Value::object({{"faultString", "INVALID_USER_GROUP"}}), true)
                             : amfAnswer(answer);
            return out;
        });
        // Answers the paths that have no script of their own. The data is a single record and not
        // a list, which lets the design template test see it wrapped.
        server.setFallback([](const test_support::RecordedRequest&) {
            return test_support::ScriptedResponse::json(R"({"status":"success","data":{"id":1}})");
        });
    }

    // Adds a further listener on each call, so listening twice to one type in a test would log its
    // events twice. That is why the table test gives each row a type of its own.
    void listen(const std::string& type) {
        bus.addEventListener(type, [this](platform::Event& e) {
            events.push_back(e.type());
            // Failure events fail this cast and are logged by type only. Responses are kept
            // through shared ownership, so their fields can be read after the dispatch.
            if (auto* r = dynamic_cast<UpdateServiceResponseEvent*>(&e))
                responses.push_back(std::static_pointer_cast<UpdateServiceResponseEvent>(r->shared_from_this()));
        });
    }
    void waitForEvents(std::size_t n) {
        // The number is the total since the log was last cleared, not the number of new events.
        // The extra loop turn afterwards gives a surplus event the chance to show up in later
        // count checks.
        ASSERT_TRUE(runUntil([&] { return events.size() >= n; }));
        loop.turn(false);
    }
    // The one gateway call `op` makes, as "method" and its arguments.
    std::pair<std::string, Value> sent(const std::function<void()>& op, const std::string& type) {
        listen(type);
        op();
        waitForEvents(1);
        EXPECT_EQ(events, std::vector<std::string>{type});
        // Taking the last request is enough because the operation makes one call and its event has
        // already arrived, so the request is on record.
        auto m = amfRequestOf(server.requests().back()).messages.at(0);
        return {m.target, m.body};
    }
};

// Pins the argument order of each operation, which differs between them. Product ids come before
// the group for add-ons but after it for chosen prices, and the group 12 travels as text in some
// calls and as a number in others. For example, loadProducts("D") sends 12, "D", 200, 260,
// "MobileIOS", "2.1".
TEST_F(UpdateServiceTest, EachOperationSendsItsArgumentsInTableOrder) {
    using R = UpdateServiceResponseEvent;
    const std::string dest = "com.corvane.quenlow.MobileService.";
    struct Case {
        const char* name;
        std::function<void(UpdateServiceImpl&)> op;
        const char* type;
        const char* method;
        Value arguments;
    };
    const std::vector<Case> cases = {
        {"logistics as text", [](auto& s) { s.loadLogistics(); }, R::GET_LOGISTICS_RESPONSE, "getLogistics",
         Value::array({"12", "MobileIOS", "2.1"})},
        {"maincats carry their own pair", [](auto& s) { s.loadMaincats(); }, R::GET_MAINCATS_RESPONSE, "getMaincats",
         Value::array({12, "MobileIOS", "2.1", 2})},
        {"products with the icon size", [](auto& s) { s.loadProducts("D"); }, R::GET_PRODUCTS_RESPONSE,
         "getProducts", Value::array({12, "D", 200, 260, "MobileIOS", "2.1"})},
        {"language 0 as -1", [](auto& s) { s.loadLocalization(0); }, R::GET_LOCALIZATION_RESPONSE, "getTranslation",
         Value::array({12, -1, "MobileIOS", "2.1"})},
        {"update ignores its text", [](auto& s) { s.loadUpdate("9.9"); }, R::GET_UPDATE_RESPONSE, "getUpdate",
         Value::array({12, "MobileIOS", "2.1"})},
        {"add-ons: ids first, group as text", [](auto& s) { s.loadSpecificProductAddOns({5, 6}); },
         R::GET_SPECIFIC_PRODUCTS_ADD_ON_RESPONSE, "getProductsById",
         Value::array({Value::array({5, 6}), "12", "MobileIOS", "2.1"})},
        {"page layouts as text", [](auto& s) { s.loadPageLayouts(); }, R::GET_PAGE_LAYOUTS_RESPONSE,
         "getAllPageLayouts", Value::array({"12", "MobileIOS", "2.1"})},
        {"store prices of another group", [](auto& s) { s.loadBYODStorePrices(88, "C"); },
         R::GET_BYOD_PRODUCTS_PRICES_RESPONSE, "getProductPrices", Value::array({88, "C", "MobileIOS", "2.1"})},
        {"retailer stores", [](auto& s) { s.loadStores(); }, R::GET_STORES_RESPONSE, "getStores",
         Value::array({12, "MobileIOS", "2.1"})},
        {"chosen prices", [](auto& s) { s.loadPricesForSpecificProducts({9}); },
         R::GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE, "getPricesByProducts",
         Value::array({12, Value::array({9}), "MobileIOS", "2.1"})},
    };
    for (const Case& c : cases) {
        // sent expects the log to hold exactly its own event, so the previous row's entry has to
        // go first.
        events.clear();
        auto [method, args] = sent([&] { c.op(*service); }, c.type);
        EXPECT_EQ(method, dest + c.method) << c.name;
        EXPECT_EQ(args, c.arguments) << c.name << ": " << args.toJsonText();
    }
}

// With brisolaAir set, the translation call gains an empty list at its end, and language 4 passes
// unchanged where 0 would become -1. With byod set as well, the stores call sends 3 and the
// caller's "BYODIOS" in place of 12 and "MobileIOS".
TEST_F(UpdateServiceTest, TransferModeTranslationAndKioskStoresPlaceThePlatformTheirWay) {
    props.brisolaAir = true;
    auto [m1, translation] = sent([&] { service->loadLocalization(4); }, UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE);
    EXPECT_EQ(translation, Value::array({12, 4, "MobileIOS", "2.1", Value::array()}));
    props.byod = true;
    events.clear();
    auto [m2, stores] = sent([&] { service->loadStores("BYODIOS"); }, UpdateServiceResponseEvent::GET_STORES_RESPONSE);
    EXPECT_EQ(stores, Value::array({3, "BYODIOS", "2.1"}));
}

// Both calls share the path up to the product id 55. A print area adds its size, 100.5 by 80, and
// its padding, 4 and 6, ahead of the closing 2.
TEST_F(UpdateServiceTest, DesignTemplatesTakeTheShortRouteWithoutAPrintArea) {
    listen(UpdateServiceResponseEvent::GET_DESIGNS_FOR_PRODUCT_RESPONSE);
    service->loadDesignTemplatesForProduct(55);
    service->loadDesignTemplatesForProduct(55, PrintArea{100.5, 80, 4, 6});
    waitForEvents(2);
    std::vector<std::string> paths;
    for (const auto& r : server.requests()) paths.push_back(r.path);
    std::sort(paths.begin(), paths.end());  // the two may travel side by side
    EXPECT_EQ(paths, (std::vector<std::string>{"/web/app.php/12/design_template/by_product/55/2",
                                               "/web/app.php/12/design_template/by_product/55/size/100.5/80/"
                                               "padding/4/6/2"}));
    ASSERT_EQ(responses.size(), 2u);
    // Both calls get the same fallback answer, so this holds whichever finished first. The single
    // record is delivered as a list of one, and a web answer without a version yields NO_VERSION.
    EXPECT_EQ(responses[0]->loadedData, Value::array({Value::object({{"id", 1}})}));
    EXPECT_EQ(responses[0]->versionNumber, UpdateServiceResponseEvent::NO_VERSION);
}

// Whatever the shape of the data, listeners get a list, or an undefined value when there is no
// data at all.
TEST_F(UpdateServiceTest, VersionedAnswersBecomeListsWithTheirVersion) {
    struct Case {
        const char* name;
        Value answer;
        Value rows;
        int version;
    };
    // The version may be a number or text: "9" gives 9, "#1F" is read as hexadecimal and gives 1 *
    // 16 + 15 = 31, and "null" gives 0. That 0 differs from NO_VERSION, which stands for an answer
    // with no version record.
    const Case cases[] = {
        {"a list stays", Value::object({{"data", Value::array({1, 2})}, {"version", Value::object({{"version", "9"}})}}),
         Value::array({1, 2}), 9},
        {"one record", Value::object({{"data", Value::object({{"a", 1}})}, {"version", Value::object({{"version", 3}})}}),
         Value::array({Value::object({{"a", 1}})}), 3},
        {"no data", Value::object({{"version", Value::object({{"version", "#1F"}})}}), Value(), 31},
        {"version null", Value::object({{"data", Value::array()}, {"version", Value::object({{"version", "null"}})}}),
         Value::array(), 0},
        {"no version record", Value::object({{"data", Value::array()}}), Value::array(),
         UpdateServiceResponseEvent::NO_VERSION},
    };
    // Registered once, outside the loop; a listener added in each round would log the same event
    // several times.
    listen(UpdateServiceResponseEvent::GET_STATES_RESPONSE);
    for (const Case& c : cases) {
        // Changed between rounds, when no request is in flight whose handler could be reading it
        // on a server thread.
        answer = c.answer;
        responses.clear();
        events.clear();
        service->loadStates();
        waitForEvents(1);
        ASSERT_EQ(responses.size(), 1u) << c.name;
        EXPECT_EQ(responses[0]->loadedData, c.rows) << c.name;
        EXPECT_EQ(responses[0]->versionNumber, c.version) << c.name;
        // The states call takes no argument, so its response has no qualifier to carry.
        EXPECT_FALSE(responses[0]->value) << c.name;
    }
}

TEST_F(UpdateServiceTest, QualifiersComeFromTheRequestExceptTheLanguage) {
    answer = Value::object({{"data", Value::object({{"hello", "Hallo"}})},
                            {"language_id", "3"},
                            {"version", Value::object({{"version", 4}})}});
    listen(UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE);
    service->loadLocalization(2);
    waitForEvents(1);
    // Language 2 was requested but the answer names 3, and the answer wins. This is the one
    // qualifier here that is not taken from the request.
    EXPECT_EQ(responses[0]->value, "3");
    // The translation record is passed on as JSON text, as the single entry of a list.
    EXPECT_EQ(responses[0]->loadedData, Value::array({R"({"hello":"Hallo"})"}));

    answer = Value::object({{"data", Value::array({Value::object({{"product_id", 1}})})},
                            {"objs", "none"},
                            {"version", Value::object({{"version", 5}})}});
    listen(UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE);
    service->loadBYODStoreProducts(77, "F");
    // Two in total, since the localization event is still in the log; this response is therefore
    // responses[1].
    waitForEvents(2);
    EXPECT_EQ(events.back(), UpdateServiceResponseEvent::GET_BYOD_PRODUCTS_RESPONSE);
    // The products are wrapped in one record together with the requested code "F", which the
    // answer itself does not contain. An "objs" that is text and not a list becomes null.
    const Value products = responses[1]->loadedData[0];
    EXPECT_EQ(responses[1]->value, "F");
    EXPECT_EQ(responses[1]->versionNumber, 5);
    EXPECT_EQ(products["maincatCode"], Value("F"));
    EXPECT_EQ(products["products"], Value::array({Value::object({{"product_id", 1}})}));
    EXPECT_TRUE(products["objs"].isNull());

    // A bare list, with no data or version around it. It has a row for id 3 only, yet argumentIds
    // still names both requested ids.
    answer = Value::array({Value::object({{"paper_type_id", 3}})});
    listen(UpdateServiceResponseEvent::GET_PAPER_TYPES_BY_IDS_RESPONSE);
    service->loadPaperTypesByIds({3, 4});
    waitForEvents(3);
    EXPECT_EQ(responses[2]->argumentIds, Value::array({3, 4}));
    EXPECT_EQ(responses[2]->versionNumber, UpdateServiceResponseEvent::NO_VERSION);
}

TEST_F(UpdateServiceTest, FailuresCarryTheFaultUnderTheEntitysOwnType) {
    fault = true;
    std::vector<std::string> heard;
    // Four types are heard although two calls are made, so a failure sent under another entity's
    // type would appear in the list and break the comparison.
    for (const char* type : {UpdateServiceFailureEvent::GET_STATES_FAILURE, UpdateServiceFailureEvent::GET_COUNTRIES_FAILURE,
                             UpdateServiceFailureEvent::GET_PRODUCTS_FAILURE,
                             UpdateServiceFailureEvent::GET_BYOD_PRODUCTS_FAILURE}) {
        bus.addEventListener(type, [&heard](platform::Event& e) {
            auto& f = static_cast<UpdateServiceFailureEvent&>(e);
            heard.push_back(e.type() + ":" + f.fault->description());
        });
    }
    service->loadCountries();
    service->loadBYODStoreProducts(5, "D");
    ASSERT_TRUE(runUntil([&] { return heard.size() >= 2; }));
    loop.turn(false);
    std::sort(heard.begin(), heard.end());  // the two calls may travel side by side
    EXPECT_EQ(heard, (std::vector<std::string>{"getBYODProductsFailure:INVALID_USER_GROUP",
                                               "getCountriesFailure:INVALID_USER_GROUP"}));
}

// Three calls follow each other without a loop turn, so the first is still pending when its equal
// arrives. The two "D" calls share one request and one event; "C" differs in its argument and gets
// its own.
TEST_F(UpdateServiceTest, EqualCallsInFlightShareOneEvent) {
    listen(UpdateServiceResponseEvent::GET_PRODUCTS_PRICES_RESPONSE);
    service->loadProductPrices("D");
    service->loadProductPrices("D");
    service->loadProductPrices("C");
    waitForEvents(2);
    // Waits for two and then checks for exactly two, so that a third request would be noticed
    // after the extra turn.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() >= 2; }));
    loop.turn(false);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(server.requestCount(), 2u);
    ASSERT_EQ(responses.size(), 2u);
    std::vector<std::string> codes{responses[0]->value.value_or(""), responses[1]->value.value_or("")};
    std::sort(codes.begin(), codes.end());  // the two calls may travel side by side
    EXPECT_EQ(codes, (std::vector<std::string>{"C", "D"}));
}

TEST_F(UpdateServiceTest, AnAnswerUnpackedOffTheFrameEqualsOneUnpackedOnTheLoop) {
    // A second service's equal call joins the first one's request: the first
    // hears the answer unpacked on the background thread, the second unpacks
    // it itself. Typed rows of every list, a version and the code.
    auto typed = [](const char* cls, std::initializer_list<Value::Entry> fields) {
        return Value::typedObject(cls, fields);
    };
    // Registered before the answer is decoded; the test later checks that the row still carries
    // its class alias.
    aliases.registerAlias("com.corvane.quenlow.mobile.ProductVO");
    aliases.registerAlias("com.corvane.quenlow.mobile.BookVO");
    answer = Value::object(
        {{"data", Value::array({typed("com.corvane.quenlow.mobile.ProductVO", {{"product_id", "4"}, {"obj_id", 9}}),
                                Value::object({{"untyped", true}})})},
         {"objs", Value::array({typed("com.corvane.quenlow.mobile.BookVO", {{"obj_book_id", 9}})})},
         {"version", Value::object({{"version", "12"}})}});
    platform::EventDispatcher otherBus;
    // Has a bus of its own but the same connection, so the two equal calls can meet only below the
    // services, in what they share. The request count of 1 shows that they do.
    UpdateServiceImpl other(otherBus, *connection, props);
    std::vector<std::shared_ptr<UpdateServiceResponseEvent>> heard;
    for (auto* b : {&bus, &otherBus})
        b->addEventListener(UpdateServiceResponseEvent::GET_PRODUCTS_RESPONSE, [&heard](platform::Event& e) {
            heard.push_back(std::static_pointer_cast<UpdateServiceResponseEvent>(e.shared_from_this()));
        });
    service->loadProducts("F");
    other.loadProducts("F");
    ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(heard[0]->loadedData, heard[1]->loadedData);
    EXPECT_EQ(heard[0]->loadedData[0]["products"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.ProductVO");
    // The text "4" has become a number, so the rows are already coerced when listeners see them.
    // With the equality check above, this holds for both ways of unpacking.
    EXPECT_EQ(heard[0]->loadedData[0]["products"][0]["product_id"], Value(4));
    EXPECT_EQ(heard[0]->value, heard[1]->value);
    EXPECT_EQ(heard[0]->value, "F");
    EXPECT_EQ(heard[0]->versionNumber, 12);
    EXPECT_EQ(heard[1]->versionNumber, 12);
}

}  // namespace
}  // namespace mobile::service::remote::test
