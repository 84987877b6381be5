/*
 * Drives one Stock through its setters and lookups and checks two things: what the getters return,
 * and which events reach the bus. The fixture turns every event it subscribed to into a short text
 * line, and take() hands over the lines gathered since the last call, so a test can compare a
 * whole sequence at once. Lookups that depend on a language or a category order read whatever
 * localization or maincats were set before them. The online image sizes are static and so outlive
 * each Stock, which is why the test that changes them puts them back.
 */
#include "mobile/model/Stock.h"

#include <gtest/gtest.h>

#include "mobile/model/transient/ImageSizes.h"
#include "mobile/model/events/StockEvent.h"

namespace {

using mobile::model::transient::OnlineSizes;
using mobile::model::RecordList;
using mobile::model::Stock;
using mobile::model::events::StockEvent;
namespace domain = mobile::model::domain;
using Lines = std::vector<std::string>;

// Moves the items into a shared vector that is const from then on, the form the list setters take.
// The caller keeps the same pointer, so a test can compare it with what a getter returns.
template <class T>
RecordList<T> listOf(std::vector<std::shared_ptr<T>> items) {
    return std::make_shared<const std::vector<std::shared_ptr<T>>>(std::move(items));
}

std::shared_ptr<domain::Maincat> maincat(const std::string& code) {
    auto m = std::make_shared<domain::Maincat>();
    m->code = code;
    return m;
}

// The tag goes into remoteUrl as text, so that several assets with one name can be told apart in
// the expectations. Language 0 marks an asset as neutral, meaning tied to no language.
std::shared_ptr<domain::RetailerAsset> asset(const std::string& name, int32_t language, int tag) {
    auto a = std::make_shared<domain::RetailerAsset>();
    a->name = name;
    a->languageId = language;
    a->remoteUrl = std::to_string(tag);
    return a;
}

// Records every stock event on the bus, with the category it names.
struct StockFixture : ::testing::Test {
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<Stock> stock;
    Lines events;
    std::vector<platform::Subscription> subs;

    // The bus has to be mapped before Stock is built from the injector, because the events Stock
    // sends are expected on this very bus.
    StockFixture() {
        injector.mapValue(bus);
        stock = std::make_shared<Stock>(injector);
        for (const char* type :
             {StockEvent::STOCK_COMPLETE, StockEvent::STOCK_CLEARED, StockEvent::STOCK_DATA_FAILURE,
              StockEvent::STOCK_MAINCATS_UPDATED, StockEvent::STOCK_STORES_UPDATED, StockEvent::STOCK_PRODUCTS_UPDATED,
              StockEvent::STOCK_PRODUCTS_PRICES_UPDATED, StockEvent::STOCK_GENERAL_SETTINGS_UPDATED,
              StockEvent::STOCK_COUNTRIES_UPDATED, StockEvent::STOCK_GROUP_LEVEL_PRODUCTS_UPDATED,
              StockEvent::STOCK_PAPER_TYPES_UPDATED, StockEvent::STOCK_PAGE_LAYOUTS_UPDATED}) {
            // The cast is unchecked: it holds only while everything sent under these names is a
            // StockEvent. Another event class under one of them would be read as the wrong type.
            subs.push_back(bus->subscribe(type, [this](platform::Event& e) {
                const auto& code = static_cast<StockEvent&>(e).maincatCode();
                // An event with a category becomes "stockProductsUpdated:D"; one without it is the
                // bare type.
                events.push_back(e.type() + (code ? ":" + *code : ""));
            }));
        }
    }
    // Leaves an empty list behind, so a later take() never sees the same event twice.
    Lines take() { return std::exchange(events, {}); }
};

// Completion is announced once until clear() starts a new filling. The nine calls that change
// state give seven lines, because the repeated setComplete() and the resetFailures() send nothing.
// The count returns to 0 by three routes: completing, clearing and resetting.
TEST_F(StockFixture, CompleteIsAnnouncedOncePerFillingAndZeroesFailures) {
    stock->registerLoadFailure();
    stock->registerLoadFailure();
    stock->setComplete();
    stock->setComplete();
    EXPECT_EQ(stock->failureCount(), 0);
    stock->registerLoadFailure();
    // Ends the first filling, so the setComplete() further down is announced again.
    stock->clear();
    EXPECT_EQ(stock->failureCount(), 0);
    EXPECT_FALSE(stock->isComplete());
    stock->registerLoadFailure();
    stock->resetFailures();
    stock->setComplete();
    EXPECT_EQ(take(), (Lines{"stockDataFailure", "stockDataFailure", "stockComplete", "stockDataFailure", "stockCleared",
                             "stockDataFailure", "stockComplete"}));
    EXPECT_EQ(stock->failureCount(), 0);
}

TEST_F(StockFixture, StoresHandOverSaysNothingWhenNoneReplacesNone) {
    // The first call replaces nothing with nothing and is silent. An empty list over null is a
    // change, null over that list is another, and the last null is silent again: two events from
    // four calls.
    stock->setStores(nullptr);
    stock->setStores(listOf<domain::Store>({}));
    stock->setStores(nullptr);
    stock->setStores(nullptr);
    // Gives none of the events the fixture listens for, so the expected list stays at two.
    stock->setBackgrounds(listOf<mobile::model::transient::Background>({}));
    EXPECT_EQ(take(), (Lines{"stockStoresUpdated", "stockStoresUpdated"}));
}

TEST_F(StockFixture, PerCategoryChangesNameTheirCategory) {
    stock->updateProducts(listOf<domain::Product>({}), "D");
    stock->updatePriceBreaks(listOf<domain::ProductPriceBreak>({}), "C");
    stock->updateGroupLevelProdLks(listOf<domain::GroupLevelProductLk>({}), "F");
    // Announced even though null replaces null, unlike the stores above, and without a category
    // because the groups belong to none.
    stock->setPageLayoutsGroups(nullptr);
    EXPECT_EQ(take(), (Lines{"stockProductsUpdated:D", "stockProductsPricesUpdated:C",
                             "stockGroupLevelProductsUpdated:F", "stockpageLayoutsUpdated"}));
}

// With no maincats set the answer is false, although no category could be named as missing. With D
// and C set, both need a product list, and an empty one is enough. Price breaks are judged
// separately, so they are still incomplete when the products are not.
TEST_F(StockFixture, HasAllNeedsMaincatsAndCountsAnEmptyListAsPresent) {
    EXPECT_FALSE(stock->hasAllProducts());
    stock->setMaincats(listOf<domain::Maincat>({maincat("D"), maincat("C")}));
    stock->updateProducts(listOf<domain::Product>({}), "D");
    EXPECT_FALSE(stock->hasAllProducts());
    stock->updateProducts(listOf<domain::Product>({}), "C");
    EXPECT_TRUE(stock->hasAllProducts());
    EXPECT_FALSE(stock->hasAllPriceBreaks());
}

// Product 5 is in both lists as two different objects. The one from C is expected because C comes
// last in the maincats; 9 and 1 are missing there and are found in D. Id 6 falls between 5 and 7
// in C and between 5 and 9 in D, and gives null.
TEST_F(StockFixture, ProductsAreFoundFromTheLastCategoryAndListsAreShared) {
    auto p = [](int32_t id) { return std::make_shared<domain::Product>(id); };
    auto d = listOf<domain::Product>({p(1), p(5), p(9)});
    auto c = listOf<domain::Product>({p(5), p(7)});
    stock->setMaincats(listOf<domain::Maincat>({maincat("D"), maincat("C")}));
    stock->updateProducts(d, "D");
    stock->updateProducts(c, "C");
    EXPECT_EQ(stock->getProduct(5), (*c)[0]);
    EXPECT_EQ(stock->getProduct(9), (*d)[2]);
    EXPECT_EQ(stock->getProduct(1), (*d)[0]);
    EXPECT_EQ(stock->getProduct(6), nullptr);
    EXPECT_EQ(stock->productsForMaincat("D"), d);  // not a copy
}

// The id -1 asks for the language flagged as default, not for a record with that id. While no
// languages are set, or none carries the flag, the result is null; there is no fallback to the
// first one.
TEST_F(StockFixture, LanguageMinusOneIsTheDefault) {
    EXPECT_EQ(stock->getLanguageById(-1), nullptr);
    auto en = std::make_shared<domain::Language>("en", false, 1);
    auto de = std::make_shared<domain::Language>("de", true, 2);
    stock->setLanguages(listOf<domain::Language>({en}));
    EXPECT_EQ(stock->getLanguageById(-1), nullptr);
    stock->setLanguages(listOf<domain::Language>({en, de}));
    EXPECT_EQ(stock->getLanguageById(-1), de);
    EXPECT_EQ(stock->getLanguageById(1), en);
}

// The name must match in full. For language 3 the exact match, tag 2, wins although a neutral
// asset follows it. For language 5 the only asset in that language is called LOGO, so LOGO_HEADER
// falls back to its neutral assets, and of tags 1 and 3 the later one is taken.
TEST_F(StockFixture, AnAssetOfTheCurrentLanguageWinsOverTheLastNeutralOne) {
    stock->setAssets(listOf<domain::RetailerAsset>(
        {asset("LOGO_HEADER", 0, 1), asset("LOGO_HEADER", 3, 2), asset("LOGO_HEADER", 0, 3), asset("LOGO", 5, 4)}));
    stock->setLocalization(std::make_shared<domain::Localization>(3));
    EXPECT_EQ(*stock->getAsset("LOGO_HEADER")->remoteUrl, "2");
    stock->setLocalization(std::make_shared<domain::Localization>(5));
    EXPECT_EQ(*stock->getAsset("LOGO_HEADER")->remoteUrl, "3");
}

TEST_F(StockFixture, SlidesOfTheCurrentLanguageElseTheNeutralOnesInOrder) {
    // Joins the tags in list order, so one string checks both which assets came back and their
    // sequence.
    auto tags = [](const std::vector<std::shared_ptr<domain::RetailerAsset>>& list) {
        std::string out;
        for (const auto& a : list) out += *a->remoteUrl;
        return out;
    };
    // The lookup goes by prefix. HOME_SLIDE is shorter than HOME_SLIDESHOW_, so tag 6 must not
    // turn up in either result.
    stock->setAssets(listOf<domain::RetailerAsset>({asset("HOME_SLIDESHOW_1", 0, 1), asset("HOME_SLIDESHOW_2", 2, 2),
                                                    asset("HOME_SLIDESHOW_3", 0, 3), asset("HOME_SLIDESHOW_4", 2, 4),
                                                    asset("HOME_SLIDESHOW_5", 0, 5), asset("HOME_SLIDE", 0, 6)}));
    // Two slides exist in language 2, so only they are returned and no neutral one is mixed in.
    stock->setLocalization(std::make_shared<domain::Localization>(2));
    EXPECT_EQ(tags(stock->getAssets("HOME_SLIDESHOW_")), "24");
    // No slide has language 7, so all three neutral ones are returned, in their original order.
    stock->setLocalization(std::make_shared<domain::Localization>(7));
    EXPECT_EQ(tags(stock->getAssets("HOME_SLIDESHOW_")), "135");
}

TEST_F(StockFixture, StatesAndCountries) {
    auto nsw = std::make_shared<domain::State>(1, "New South Wales", "NSW", 1, "AU");
    auto ot = std::make_shared<domain::State>(2, "Otago", "OT", 2, "NZ");
    stock->setStates(listOf<domain::State>({nsw, ot}));
    // A country without states gives null, not an empty list, so callers must test the pointer
    // before using it.
    EXPECT_EQ(stock->getStatesByCountryCode("FR"), nullptr);
    EXPECT_EQ(*stock->getStatesByCountryCode("NZ"), (std::vector<std::shared_ptr<domain::State>>{ot}));
    EXPECT_EQ(stock->getStateByCodeOrName("AU", "New South Wales"), nsw);
    // The code exists, but under AU; a state is matched only within the country asked for.
    EXPECT_EQ(stock->getStateByCodeOrName("NZ", "NSW"), nullptr);
    EXPECT_EQ(stock->getStateByCodeOrName("AU", ""), nullptr);

    // This list is not const, unlike those from listOf, because addCountry() appends to the list
    // Stock holds.
    stock->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>(
        std::vector<std::shared_ptr<domain::Country>>{std::make_shared<domain::Country>(4, "Australia", "AU")}));
    // Discards the events of the two setters above, so the next check sees only what addCountry()
    // sends, which is nothing.
    take();
    const auto added = stock->addCountry("Fiji", "FJ");
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(stock->countries()->size(), 2u);
    EXPECT_EQ(stock->getCountryByCode("FJ"), added);
    // A country added by name and code has remote id 0 and asks for neither state nor postcode.
    EXPECT_EQ(added->getRemoteId(), 0);
    EXPECT_FALSE(added->requireState);
    EXPECT_FALSE(added->requirePostcode);
    EXPECT_EQ(stock->getCountryByName(""), nullptr);
}

TEST_F(StockFixture, GeneralSettingsSetTheOnlineSizesAndTheForms) {
    auto settings = std::make_shared<domain::GeneralSettings>();
    // Sizes that are not positive are there to test the fallback: small is given as 0 and comes
    // out as 160, while large is taken as given.
    settings->smallImageSize = 0;
    settings->mediumImageSize = -5;
    settings->largeImageSize = 1200;
    settings->guestDataCapture = R"([{"field_name":"EMAIL","is_mandatory":"1"}])";
    stock->setGeneralSettings(settings);
    EXPECT_EQ(OnlineSizes::large, 1200);
    EXPECT_EQ(OnlineSizes::small, 160);
    EXPECT_EQ(stock->dataCapture().guestForm().getFields().size(), 1u);
    stock->setGeneralSettings(nullptr);  // sizes stay; the forms start over
    EXPECT_EQ(OnlineSizes::large, 1200);
    EXPECT_TRUE(stock->dataCapture().guestForm().getFields().empty());
    EXPECT_EQ(take(), (Lines{"stockGeneralSettingsUpdated", "stockGeneralSettingsUpdated"}));
    // The sizes are static, so without this call 1200 would carry over into whichever test runs
    // next in the process.
    OnlineSizes::setSizes(0, 0, 0);
}

// Fills both kinds of data before clearing. Social integrations, paper types, stores, backgrounds
// and the initial source flag survive, while settings, maincats and the product lists become null.
TEST_F(StockFixture, ClearKeepsWhatOutlivesARetailersStock) {
    auto settings = std::make_shared<domain::GeneralSettings>();
    settings->guestDataCapture = R"([{"field_name":"EMAIL"}])";
    stock->setGeneralSettings(settings);
    stock->setSocialIntegrations(listOf<domain::SocialIntegrationConfig>({}));
    stock->setProductPaperTypes(listOf<domain::PaperType>({}));
    stock->setStores(listOf<domain::Store>({}));
    stock->setBackgrounds(listOf<mobile::model::transient::Background>({}));
    stock->setMaincats(listOf<domain::Maincat>({maincat("D")}));
    stock->updateProducts(listOf<domain::Product>({}), "D");
    stock->setInitialSource(true);
    stock->clear();
    EXPECT_TRUE(stock->socialIntegrations() && stock->productPaperTypes() && stock->stores() && stock->backgrounds());
    EXPECT_TRUE(stock->isInitialSourceLocal());
    EXPECT_EQ(stock->generalSettings(), nullptr);
    EXPECT_EQ(stock->maincats(), nullptr);
    EXPECT_EQ(stock->productsForMaincat("D"), nullptr);
    EXPECT_EQ(stock->dataCapture().guestForm().getFields().size(), 1u);  // the old record's forms
}

}  // namespace
