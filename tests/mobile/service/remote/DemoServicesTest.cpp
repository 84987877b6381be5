/*
 * Sends the services' calls over a real connection to the demo backend and checks the events that
 * come back on the bus. outcome() subscribes, runs the call and turns the loop until `last` is
 * filled; response() adds the type check and the cast for calls with a success and a failure
 * event. The backend lasts for the whole suite, while connection, properties and update service
 * are new for each test, so a changed user group does not leak into the next one. Expected counts
 * and ids are the demo backend's data and have to change with it.
 */
#include <gtest/gtest.h>

#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/events/StockServiceEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/remote/GenericServiceImpl.h"
#include "mobile/service/remote/StockServiceImpl.h"
#include "mobile/service/remote/UpdateServiceImpl.h"

namespace mobile::service::remote::test {
namespace {

using events::UpdateServiceFailureEvent;
using events::UpdateServiceResponseEvent;
using platform::Value;

class DemoServices : public DemoConnectionTest {
protected:
    std::unique_ptr<UpdateServiceImpl> update;
    // Shares ownership of the event, so it can still be read after its dispatch has ended.
    platform::EventPtr last;

    void SetUp() override {
        // Must come first: it creates the connection that the next line dereferences.
        DemoConnectionTest::SetUp();
        update = std::make_unique<UpdateServiceImpl>(bus, *connection, props);
    }
    // The one event `op` ends in, heard among `types`.
    platform::EventPtr outcome(const std::function<void()>& op, std::initializer_list<const char*> types) {
        // An event left from an earlier call would end the wait below at once.
        last.reset();
        std::vector<platform::Subscription> subs;
        // Subscribing comes before the call, so an event dispatched while `op` is still running is
        // heard as well.
        for (const char* type : types)
            subs.push_back(bus.subscribe(type, [this](platform::Event& e) { last = e.shared_from_this(); }));
        op();
        // A failed wait is recorded but does not stop the test, and the null `last` is returned.
        // Callers have to check for it.
        EXPECT_TRUE(runUntil([&] { return last != nullptr; }));
        return last;
    }
    // Listens for the failure event too, so a refused call ends the wait at once and is reported
    // by its type instead of as a timeout. The result is null when nothing arrived or the event is
    // of another class, which is why callers assert on it before reading.
    std::shared_ptr<UpdateServiceResponseEvent> response(const std::function<void()>& op, const char* type,
                                                         const char* failure) {
        auto e = outcome(op, {type, failure});
        EXPECT_TRUE(e && e->type() == type) << (e ? e->type() : "none");
        return std::dynamic_pointer_cast<UpdateServiceResponseEvent>(e);
    }
};

TEST_F(DemoServices, StockEntitiesArriveAsTypedRowsWithTheirVersions) {
    using R = UpdateServiceResponseEvent;
    using F = UpdateServiceFailureEvent;
    // One load call with its pair of events and the shape of its answer. `op` takes the service as
    // a parameter, so the table needs no captures.
    struct Case {
        std::function<void(UpdateServiceImpl&)> op;
        const char* type;
        const char* failure;
        std::size_t rows;
        const char* alias;  // of the first row; "" for plain rows
    };
    // An empty alias expects rows that arrive as plain objects, as for the group level products
    // and the app mode settings. The others must arrive under the alias registered for their
    // transfer class.
    const Case cases[] = {
        {[](auto& s) { s.loadStates(); }, R::GET_STATES_RESPONSE, F::GET_STATES_FAILURE, 3,
         "com.corvane.quenlow.mobile.StatesVO"},
        {[](auto& s) { s.loadCountries(); }, R::GET_COUNTRIES_RESPONSE, F::GET_COUNTRIES_FAILURE, 2,
         "com.corvane.quenlow.mobile.CountriesVO"},
        {[](auto& s) { s.loadMaincats(); }, R::GET_MAINCATS_RESPONSE, F::GET_MAINCATS_FAILURE, 8,
         "com.corvane.quenlow.mobile.MaincatVO"},
        {[](auto& s) { s.loadLogistics(); }, R::GET_LOGISTICS_RESPONSE, F::GET_LOGISTICS_FAILURE, 57,
         "com.corvane.quenlow.mobile.LogisticVO"},
        {[](auto& s) { s.loadPaperTypes(); }, R::GET_PAPER_TYPES_RESPONSE, F::GET_PAPER_TYPES_FAILURE, 13,
         "com.corvane.quenlow.mobile.PaperTypeVO"},
        {[](auto& s) { s.loadProductPrices("D"); }, R::GET_PRODUCTS_PRICES_RESPONSE, F::GET_PRODUCTS_PRICES_FAILURE, 6,
         "com.corvane.quenlow.mobile.ProductPriceVO"},
        {[](auto& s) { s.loadGroupLevelProducs("D"); }, R::GET_GROUP_LEVEL_PRODUCTS_RESPONSE,
         F::GET_GROUP_LEVEL_PRODUCTS_FAILURE, 3, ""},
        {[](auto& s) { s.loadAppModeSettings(); }, R::GET_APP_MODE_SETTINGS_RESPONSE, F::GET_APP_MODE_SETTINGS_FAILURE,
         1, ""},
        {[](auto& s) { s.loadGeneralSettings(); }, R::GET_GENERAL_SETTINGS_RESPONSE, F::GET_GENERAL_SETTINGS_FAILURE, 1,
         "com.corvane.quenlow.mobile.GeneralSettingsVO"},
    };
    for (const Case& c : cases) {
        // Each call is waited for before the next starts, so they can share `last`.
        auto r = response([&] { c.op(*update); }, c.type, c.failure);
        ASSERT_TRUE(r) << c.type;
        ASSERT_TRUE(r->loadedData.isArray()) << c.type;
        EXPECT_EQ(r->loadedData.size(), c.rows) << c.type;
        // Only a lower bound, so the test does not depend on the exact version of the data.
        EXPECT_GE(r->versionNumber, 1) << c.type;
        // The count check above does not stop the test, so an empty answer must not be indexed
        // here.
        if (r->loadedData.size() > 0) {
            EXPECT_EQ(r->loadedData[0].asObject().classAlias(), c.alias) << c.type;
        }
    }
}

TEST_F(DemoServices, ProductsComeWithTheirObjectsUnderTheCodeAsked) {
    auto r = response([&] { update->loadProducts("F"); }, UpdateServiceResponseEvent::GET_PRODUCTS_RESPONSE,
                      UpdateServiceFailureEvent::GET_PRODUCTS_FAILURE);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value, "F");
    // The answer is a single row that holds the lists: products, their objects and the additional
    // objects.
    const Value all = r->loadedData[0];
    EXPECT_EQ(all["maincatCode"], Value("F"));
    // Ends the test on a wrong count, since the first product is read next.
    ASSERT_EQ(all["products"].size(), 3u) << "the A4 book, the lay-flat and the single-sided one";
    EXPECT_EQ(all["products"][0]["product_id"], Value(201));
    EXPECT_EQ(all["objs"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.BookVO");
    EXPECT_EQ(all["additionalObjs"][0].asObject().classAlias(), "com.corvane.quenlow.mobile.CoverVO");
}

TEST_F(DemoServices, TranslationNamesTheLanguageOfTheAnswer) {
    // Asks with 0, yet the event must name language "1", which is the language the fixture sets in
    // the properties. The value therefore tells which language was used, not which argument was
    // passed.
    auto r = response([&] { update->loadLocalization(0); }, UpdateServiceResponseEvent::GET_LOCALIZATION_RESPONSE,
                      UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value, "1");
    ASSERT_TRUE(r->loadedData[0].isText());
    // The translations stay one text here, so a known pair is searched for in it instead of
    // parsing the whole.
    EXPECT_NE(r->loadedData[0].asText().find("[\"buttonOrderNow\",\"Order now\"]"), std::string::npos);
}

TEST_F(DemoServices, AnotherUserGroupFailsUnderTheEntitysType) {
    // Changed after SetUp built the service, so this passes only if the group is read at the time
    // of the call.
    props.group = "999";
    // The failure type of another entity and the success type are heard as well; either would end
    // the wait and show up in the type check below.
    auto e = outcome([&] { update->loadCountries(); },
                     {UpdateServiceFailureEvent::GET_COUNTRIES_FAILURE, UpdateServiceFailureEvent::GET_STATES_FAILURE,
                      UpdateServiceResponseEvent::GET_COUNTRIES_RESPONSE});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type(), "getCountriesFailure");
    auto& failure = static_cast<UpdateServiceFailureEvent&>(*e);
    EXPECT_NE(failure.fault->description().find("INVALID_USER_GROUP"), std::string::npos)
        << failure.fault->description();
}

TEST_F(DemoServices, BestSellersAreOneEventForSuccessAndFailure) {
    StockServiceImpl stock(bus, *connection, props);
    // Success and failure share this one type, so only isErrorResponse() tells them apart.
    auto ok = outcome([&] { stock.loadBestSellingProducts(); }, {events::StockServiceEvent::BEST_SELLERS_RESPONSE});
    auto& okEvent = dynamic_cast<events::StockServiceEvent&>(*ok);
    // The 17 entries below come from four rounds. The first takes one product from each of the
    // eight categories, C to Y. D, F, Q and S have more, so rounds two and three take four each,
    // such as 102, 202, 602 and 502. Only Q is left for the fourth, with 604: 8 + 4 + 4 + 1 = 17.
    ASSERT_FALSE(okEvent.isErrorResponse());
    // Round robin over the demo's main categories, in code order.
    EXPECT_EQ(okEvent.result(), Value::array({
                                             Value::object({{"maincatCode", "C"}, {"productId", 701}}),
                                             Value::object({{"maincatCode", "D"}, {"productId", 101}}),
                                             Value::object({{"maincatCode", "F"}, {"productId", 201}}),
                                             Value::object({{"maincatCode", "G"}, {"productId", 901}}),
                                             Value::object({{"maincatCode", "L"}, {"productId", 1001}}),
                                             Value::object({{"maincatCode", "Q"}, {"productId", 601}}),
                                             Value::object({{"maincatCode", "S"}, {"productId", 501}}),
                                             Value::object({{"maincatCode", "Y"}, {"productId", 801}}),
                                             Value::object({{"maincatCode", "D"}, {"productId", 102}}),
                                             Value::object({{"maincatCode", "F"}, {"productId", 202}}),
                                             Value::object({{"maincatCode", "Q"}, {"productId", 602}}),
                                             Value::object({{"maincatCode", "S"}, {"productId", 502}}),
                                             Value::object({{"maincatCode", "D"}, {"productId", 103}}),
                                             Value::object({{"maincatCode", "F"}, {"productId", 203}}),
                                             Value::object({{"maincatCode", "Q"}, {"productId", 603}}),
                                             Value::object({{"maincatCode", "S"}, {"productId", 503}}),
                                             Value::object({{"maincatCode", "Q"}, {"productId", 604}})}));
    // The same service object is used again; the unknown group must now give the same event type
    // with an error and no result.
    props.group = "999";
    auto bad = outcome([&] { stock.loadBestSellingProducts(); }, {events::StockServiceEvent::BEST_SELLERS_RESPONSE});
    auto& badEvent = dynamic_cast<events::StockServiceEvent&>(*bad);
    EXPECT_TRUE(badEvent.isErrorResponse());
    EXPECT_TRUE(badEvent.result().isNullish());
}

TEST_F(DemoServices, GenericCallsAnswerWithTheirOwnEvents) {
    using G = events::GenericServiceEvent;
    GenericServiceImpl generic(bus, *connection, props);
    // Hears all ten types on every call, so a wrong event is reported by its name. "none" means
    // that the wait ended without one.
    auto type = [&](const std::function<void()>& op) {
        auto e = outcome(op, {G::GET_RETAILERS_RESPONSE, G::GET_RETAILERS_FAILURE, G::VALIDATE_RETAILER_RESPONSE,
                              G::VALIDATE_RETAILER_FAILURE, G::GET_LANGUAGES_RESPONSE, G::GET_LANGUAGES_FAILURE,
                              G::GET_LOCALIZATION_RESPONSE, G::GET_LOCALIZATION_FAILURE, G::GET_SKINS_RESPONSE,
                              G::GET_SKINS_FAILURE});
        return e ? e->type() : "none";
    };
    EXPECT_EQ(type([&] { generic.getRetailers(); }), "getRetailersResponse");
    EXPECT_EQ(type([&] { generic.validateCode("no such code"); }), "validateRetailerFailure");
    EXPECT_EQ(type([&] { generic.getLanguages(); }), "genericGetLanguagesResponse");
    EXPECT_EQ(type([&] { generic.getTranslations(2); }), "genericGetLocalizationResponse");
    // `last` still holds the event of the line above. The language went in as a number and comes
    // back as text.
    EXPECT_EQ(static_cast<G&>(*last).value, "2");
    // 4711 is the fixture's own user group and has skins; 12 must end in the failure event.
    EXPECT_EQ(type([&] { generic.getSkins(4711); }), "getSkinsResponse");
    EXPECT_EQ(type([&] { generic.getSkins(12); }), "getSkinsFailure");
}

}  // namespace
}  // namespace mobile::service::remote::test
