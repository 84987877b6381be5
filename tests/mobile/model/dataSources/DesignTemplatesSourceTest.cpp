/*
 * Tests the design-templates source with a fake update service that records its calls, and with
 * responses sent by hand over the event bus. A synchronised load asks for the category list of the
 * current cart item's main category if that is not fresh, then for the product's templates, and
 * builds a tree that the callback records as text. Lists are cached by product and print area, so
 * the tests compare the calls made with the results to tell a fetch from a cached answer. On a
 * first load categories() has to come before templates().
 */
#include "mobile/model/dataSources/DesignTemplatesSource.h"

#include <gtest/gtest.h>

#include "mobile/model/UploadSettings.h"
#include "TemplateTree.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/FakeUpdateService.h"
#include "platform/core/Clock.h"

namespace {

using mobile::model::ShoppingCart;
using mobile::model::Stock;
using mobile::model::dataSources::DesignTemplatesSource;
using mobile::model::transient::DesignTemplateCategory;
using mobile::model::transient::DesignTemplateCategoryPtr;
using mobile::model::transient::DesignTemplatePtr;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using platform::Value;
using Lines = std::vector<std::string>;
using Area = DesignTemplatesSource::PrintArea;

using template_test::describe;

// Starts with product 58 of "F" as the cart's current item, hence the expected calls "categories
// F" and "templates 58". Time stands still unless a test advances the clock.
struct TemplatesSource : ::testing::Test {
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<update_test::FakeUpdateService> service = std::make_shared<update_test::FakeUpdateService>();
    platform::Injector injector;
    std::shared_ptr<Stock> stock;
    std::shared_ptr<ShoppingCart> cart;
    std::shared_ptr<DesignTemplatesSource> source;
    Lines results;

    TemplatesSource() {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::remote::UpdateService>(service);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<Stock>(injector);
        injector.mapValue(stock);
        cart = std::make_shared<ShoppingCart>(injector);
        injector.mapValue(cart);
        source = std::make_shared<DesignTemplatesSource>(injector);
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        settings->updateCheckInterval = 60000;
        stock->setGeneralSettings(settings);
        cart->addCartItem(cart_test::product(58, {{1, 1.0}}, "F"));
    }
    mobile::ui::LoadCallback callback = mobile::ui::makeLoadCallback([this](const DataList& d, const ErrorLocale& e) {
        results.push_back(d ? "got " + describe(*d.as<DesignTemplateCategory::Child>()) : "failed " + e.value_or("none"));
    });
    Lines calls() { return std::exchange(service->calls, {}); }
    // Plays the backend's category list for one main category; a parent of 0 marks a top category.
    void categories(const std::string& code, const std::vector<std::tuple<int, std::string, int>>& list) {
        auto rows = Value::array();
        for (const auto& [id, name, parent] : list)
            rows.asArray().push_back(Value::object(
                {{"designTemplateCategoryId", id}, {"name", name}, {"parentDesignTemplateCategoryId", parent}}));
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_DESIGN_CATEGORIES_RESPONSE, rows, UpdateServiceResponseEvent::NO_VERSION, code));
    }
    // Templates "name" linked to the given categories; a name with "-" has no usable url.
    void templates(const std::vector<std::pair<std::string, std::vector<int>>>& list) {
        auto entries = Value::array(), links = Value::array();
        int id = 0;
        for (const auto& [name, categoryIds] : list) {
            // Ids count up from 1 in list order, and a template may name several categories or
            // none, giving as many link rows.
            ++id;
            const std::string url = name.find('-') == std::string::npos ? "https://t/x/" + name + ".svg?v=1" : name;
            entries.asArray().push_back(Value::object({{"url", url}, {"name", name}, {"designTemplateId", id}}));
            for (int c : categoryIds)
                links.asArray().push_back(Value::object({{"designTemplateId", id}, {"designTemplateCategoryId", c}}));
        }
        auto result = Value::object({{"designTemplates", entries}, {"designTemplatesCategoryLks", links}});
        // The response names no product, so the source has to remember which one it asked for.
        bus->dispatchEvent(std::make_shared<UpdateServiceResponseEvent>(
            UpdateServiceResponseEvent::GET_DESIGNS_FOR_PRODUCT_RESPONSE, Value::array({result})));
    }
    void syncLoad() {
        source->synchronize();
        source->load(callback);
    }
};

TEST(DesignTemplatePrintKey, TenthsRoundHalvesUp) {
    // The area's last two values come first in the key. In tenths, 80.26 is 802.6 and becomes 803,
    // while 2.35 is 23.5 and goes up to 24.
    EXPECT_EQ(DesignTemplatesSource::printKeyOf(Area{80.26, 64, 2.35, 1.5}), "24,15,803,640");
    EXPECT_EQ(DesignTemplatesSource::printKeyOf(Area{0.04, 0.05, 0, 0}), "0,0,0,1");
}

TEST_F(TemplatesSource, ATreeIsBuiltFromTheCategoryListAndCollapsedWhereItHasOneTopCategory) {
    syncLoad();
    EXPECT_EQ(calls(), (Lines{"categories F"}));
    categories("F", {{1, "Top", 0}, {2, "Weddings", 1}, {3, "Birthdays", 1}, {4, "Lost", 99}});
    EXPECT_EQ(calls(), (Lines{"templates 58"}));
    templates({{"rose", {2}}, {"cake", {3}}, {"no-url", {2}}, {"free", {}}});
    // "no-url" has no usable address and "free" no category, so both are left out. "Lost" is empty
    // and disappears, which leaves "Top" alone, and its children are shown directly.
    EXPECT_EQ(results, (Lines{"got Weddings(rose) Birthdays(cake)"}));
    // The lost category's parent is missing, so the top level has two; Top's
    // only child is a category, so Top shows that child's templates.
    results.clear();
    // Setting an area that is not cached asks for a fresh load by itself, so no synchronize() is
    // needed.
    source->setPrintArea(Area{10, 10, 0, 0});
    source->load(callback);
    EXPECT_EQ(calls(), (Lines{"templates 58 area"}));  // categories still fresh
    templates({{"cake", {3, 4}}});
    EXPECT_EQ(results, (Lines{"got Top(cake) Lost(cake)"}));
}

TEST_F(TemplatesSource, ACategoryThatWouldBeItsOwnAncestorIsShownAtTheTop) {
    syncLoad();
    // "A" and "B" name each other as parent. "A" is put at the top with "B" below it, so the loop
    // is cut and neither category's template is lost.
    categories("F", {{1, "A", 2}, {2, "B", 1}, {3, "C", 0}});
    templates({{"t", {1, 2}}, {"u", {3}}});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], "got A(B(t) t) C(u)");
}

TEST_F(TemplatesSource, ACachedListIsCleanedAtEveryLevelAFreshOneAtItsTopOnly) {
    syncLoad();
    categories("F", {{1, "Top", 0}, {2, "Mid", 1}, {3, "Leaf", 2}, {4, "Other", 0}});
    templates({{"t", {3}}, {"x", {1}}, {"u", {4}}});
    source->load(callback);  // without synchronisation: the stored list as it is
    syncLoad();              // from the cache: cleaned and collapsed below the top too
    // In the last text "Mid" held nothing but "Leaf", so "Leaf" is skipped and its template moves
    // up. "Top" is not collapsed, because it also holds x.
    EXPECT_EQ(results, (Lines{"got Top(Mid(Leaf(t)) x) Other(u)", "got Top(Mid(Leaf(t)) x) Other(u)",
                              "got Top(Mid(t) x) Other(u)"}));
    EXPECT_EQ(calls(), (Lines{"categories F", "templates 58"}));
}

TEST_F(TemplatesSource, TheLeastRecentlyUsedListIsEvictedFirst) {
    syncLoad();
    categories("F", {{1, "All", 0}});
    templates({{"t0", {1}}});
    // Each index gives another first value and so another key: area(1) is {2, 1, 0, 0}.
    auto area = [](int i) { return Area{double(i + 1), 1, 0, 0}; };
    for (int i = 1; i < 20; ++i) {  // 20 lists: no print area, then 19 areas
        source->setPrintArea(area(i));
        source->load(callback);
        templates({{"t" + std::to_string(i), {1}}});
    }
    calls();
    source->setPrintArea(std::nullopt);
    source->setPrintArea(area(1));  // a use: no synchronisation needed
    EXPECT_TRUE(calls().empty());
    source->setPrintArea(area(20));
    source->load(callback);
    EXPECT_EQ(calls(), (Lines{"templates 58 area"}));
    // This twenty-first list pushes out the one without a print area, which was stored first;
    // selecting it above did not renew it.
    templates({{"t20", {1}}});
    results.clear();
    for (auto a : {std::optional(area(1)), std::optional<Area>(), std::optional(area(2))}) {
        source->setPrintArea(a);
        // Clearing the print area asks for no fresh load, unlike setting an uncached one, so the
        // evicted list ends in the error and no request goes out.
        source->load(callback);  // from the cache only
    }
    EXPECT_EQ(results, (Lines{"got t1", "failed loadingDesignsForProductError", "got t2"}));
    EXPECT_TRUE(calls().empty());
}

TEST_F(TemplatesSource, WithoutSynchronisationOnlyTheCacheAnswers) {
    source->load(callback);
    EXPECT_TRUE(calls().empty());
    // Nothing is cached and nothing may be fetched, so the load fails instead of waiting.
    EXPECT_EQ(results, (Lines{"failed loadingDesignsForProductError"}));
}

TEST_F(TemplatesSource, ANewCategoryListDropsOnlyItsOwnCategorysListsAndAClearedStockRefetches) {
    syncLoad();
    categories("F", {{1, "All", 0}});
    templates({{"t", {1}}});
    calls();
    bus->dispatch(mobile::model::events::StockEvent::STOCK_CLEARED);
    syncLoad();
    // Without the clearing, the categories and the templates would still be held and this load
    // would make no call.
    EXPECT_EQ(calls(), (Lines{"categories F"}));
    categories("F", {{1, "All", 0}});
    EXPECT_EQ(calls(), (Lines{"templates 58"}));  // the cache was emptied too
}

TEST_F(TemplatesSource, TemplatesOfAnItemLeftWhileFetchingAreCachedUnderItsKey) {
    const auto first = cart->currentCartItem();
    syncLoad();
    categories("F", {{1, "All", 0}});
    EXPECT_EQ(calls(), (Lines{"categories F", "templates 58"}));
    cart->addCartItem(cart_test::product(59, {{1, 1.0}}, "F"));
    templates({{"t", {1}}});
    // The current item is now 59, which has no list, so the waiting caller fails; the answer is
    // stored for 58 all the same.
    EXPECT_EQ(results, (Lines{"failed loadingDesignsForProductError"}));
    cart->setCurrentCartItem(first);
    source->load(callback);
    EXPECT_EQ(results.back(), "got t");
}

TEST_F(TemplatesSource, ANewCategoryListDropsTheCachedListsOfItsCategoryOnly) {
    const auto book = cart->currentCartItem();
    syncLoad();
    categories("F", {{1, "All", 0}});
    templates({{"book", {1}}});
    cart->addCartItem(cart_test::product(12, {{1, 1.0}}, "C"));
    syncLoad();
    categories("C", {{1, "All", 0}});
    templates({{"canvas", {1}}});
    calls();
    // An age equal to the interval already counts as stale.
    clock.advance(60000);  // the category lists are stale now
    cart->setCurrentCartItem(book);
    syncLoad();
    categories("F", {{1, "All", 0}});
    EXPECT_EQ(calls(), (Lines{"categories F", "templates 58"}));  // its list was dropped
    templates({{"book", {1}}});
    cart->setCurrentCartItem(cart->loadedCartItems()[1]);
    results.clear();
    // Not synchronised, so only the cache can answer: "C" has kept its list although "F" lost its
    // own.
    source->load(callback);
    EXPECT_EQ(results, (Lines{"got canvas"}));
}

TEST_F(TemplatesSource, AnItemWithoutPageLayoutsGetsAnEmptyList) {
    cart->setCurrentCartItem(cart->addCartItem(cart_test::product(7, {{1, 1.0}}, "D")));
    syncLoad();
    EXPECT_TRUE(calls().empty());
    // An empty list and not a failure, given without asking the backend for categories or
    // templates.
    EXPECT_EQ(results, (Lines{"got "}));
}

}  // namespace
