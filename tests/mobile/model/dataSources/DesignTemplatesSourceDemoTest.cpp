// The design-templates source against the real demo backend: the cart's
// current item is a product of the demo catalogue as its priced source
// delivers it, and the tree the source hands out is compared with the demo
// data's template record of that product.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "TemplateTree.h"
#include "mobile/controller/startup/MapDataSourcesCommand.h"
#include "mobile/controller/stock/StockPipelineDemoFixture.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/model/dataSources/DesignTemplatesSource.h"
#include "mobile/service/events/UpdateServiceEvents.h"

using namespace mobile::model::dataSources;
using mobile::model::transient::DesignTemplateCategory;
using mobile::model::transient::DesignTemplateCategoryPtr;
using mobile::model::transient::DesignTemplatePtr;
using mobile::model::transient::ProductPriceBreaksLksPtr;
using mobile::ui::DataList;
using mobile::ui::ErrorLocale;
using nlohmann::json;
using Children = DesignTemplatesSource::Children;
using template_test::describe;

namespace {

// Parsed on the first call and kept for the process, so references into it stay valid. A missing
// or malformed file, or a missing key, throws and fails the calling test.
const json& demoTemplates() {
    static const json templates = [] {
        std::ifstream in(std::string(BRISOLA_SOURCE_DIR) + "/demo/data/catalogue.json");
        return json::parse(in).at("designTemplates");
    }();
    return templates;
}

// Walks depth first and appends each template it meets, so one linked to two categories comes out
// twice.
void collect(const Children& list, std::vector<DesignTemplatePtr>& out) {
    for (const auto& child : list) {
        if (const auto* c = std::get_if<DesignTemplateCategoryPtr>(&child))
            collect((*c)->getChildren(), out);
        else
            out.push_back(std::get<DesignTemplatePtr>(child));
    }
}

// The demo record of `product` as the customer should see it: each category
// of the main category's list that holds a linked template (itself or
// below), nested under its parent in list order, its templates after its
// sub-categories in the record's order; one lone top category shows its
// children directly.
std::string expectedTree(const std::string& maincat, const std::string& product) {
    const json& categories = demoTemplates().at("categories").at(maincat);
    const json& record = demoTemplates().at("byProduct").at(product);
    // Maps a category id to template names. The outer loop runs over the templates, which keeps
    // each category's names in the record's order and not in the order of the links.
    std::map<int, std::vector<std::string>> linked;
    for (const json& t : record.at("designTemplates"))
        for (const json& link : record.at("designTemplatesCategoryLks"))
            if (link.at("designTemplateId") == t.at("designTemplateId"))
                linked[link.at("designTemplateCategoryId").get<int>()].push_back(t.at("name"));
    auto childrenOf = [&](int parent) {
        std::vector<int> ids;
        for (const json& c : categories)
            if (c.at("parentDesignTemplateCategoryId").get<int>() == parent)
                ids.push_back(c.at("designTemplateCategoryId").get<int>());
        return ids;
    };
    // A std::function because the lambda calls itself. It returns the text inside a category,
    // without the category's own name; an empty result means that nothing is linked there or
    // below. The walk has no check for loops, so the demo list has to be a proper tree.
    std::function<std::string(int)> inside = [&](int id) {
        std::string out;
        for (int child : childrenOf(id)) {
            const std::string below = inside(child);
            if (below.empty()) continue;
            for (const json& c : categories)
                if (c.at("designTemplateCategoryId") == child)
                    out += (out.empty() ? "" : " ") + c.at("name").get<std::string>() + "(" + below + ")";
        }
        // Runs after the sub-categories to put the templates behind them. Subscripting adds an
        // empty entry for a category without links, which changes nothing in the output.
        for (const auto& t : linked[id]) out += (out.empty() ? "" : " ") + t;
        return out;
    };
    std::vector<int> shownTop;
    for (int id : childrenOf(0))
        if (!inside(id).empty()) shownTop.push_back(id);
    // One top category "A" holding t reads "t"; with a second one "B" holding u the tree reads
    // "A(t) B(u)". Empty top categories do not count, so one shown beside an empty one still
    // collapses.
    if (shownTop.size() == 1) return inside(shownTop.front());
    return inside(0);
}

// Runs the source as the application's own command maps it, together with the cart, the priced
// catalogue and the demo backend. load() and entryOf() hide the waiting: they start a load and
// turn the fixture until the callback has answered.
class DesignTemplatesDemo : public stock_test::StockPipelineDemoFixture {
protected:
    void SetUp() override {
        // Goes first, because the injector, commands, bus and stock used below come from the base
        // fixture.
        StockPipelineDemoFixture::SetUp();
        cart_test::mapCartServices(injector);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        commands.mapEvent<mobile::controller::startup::MapDataSourcesCommand, platform::Event>("mapping", true);
        // Dispatching the event runs the command that maps the data sources, so it has to happen
        // before the source is fetched at the end.
        bus.dispatchEvent(std::make_shared<platform::Event>("mapping"));
        settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        // Long enough for fetched lists to stay fresh through a test; the stopped-backend test
        // sets it to 0 to make them stale.
        settings->updateCheckInterval = 3600000;
        stock->setGeneralSettings(settings);
        source = injector.get<DesignTemplatesSource>();
    }

    struct Outcome {
        bool done = false;
        bool waited = false;  // load answered later, not within the call
        Children list;
        ErrorLocale error;
    };
    Outcome load(bool synchronised) {
        // Shared with the callback, so the record lives as long as either side needs it.
        auto outcome = std::make_shared<Outcome>();
        auto callback = mobile::ui::makeLoadCallback([outcome](const DataList& d, const ErrorLocale& e) {
            outcome->done = true;
            if (d) outcome->list = *d.as<DesignTemplateCategory::Child>();
            outcome->error = e;
        });
        if (synchronised) source->synchronize();
        // The callback may already have run inside this call, in which case done is set before the
        // wait begins.
        outcome->waited = source->load(callback);
        turnUntil([&outcome] { return outcome->done; });
        return *outcome;
    }
    // The demo product as its category's priced catalogue has it.
    ProductPriceBreaksLksPtr entryOf(const std::string& maincat, int productId) {
        auto catalogue = injector.get<ProductPricesLksSources>()->getSourceForMaincat(maincat);
        ProductPriceBreaksLksPtr entry;
        bool done = false;
        catalogue->synchronize();
        catalogue->load(mobile::ui::makeLoadCallback([&](const DataList& d, const ErrorLocale&) {
            done = true;
            if (!d) return;
            for (const auto& e : *d.as<ProductPriceBreaksLksPtr>())
                if (e->getProduct()->getRemoteId() == productId) entry = e;
        }));
        turnUntil([&] { return done; });
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // return one. A failed load ends up here too, with a null entry.
        EXPECT_TRUE(entry) << "no product " << productId << " in " << maincat;
        return entry;
    }
    // Makes the entry the cart's current item.
    void design(const ProductPriceBreaksLksPtr& entry) {
        // Without an entry the cart keeps its current item; entryOf() has already reported the
        // failure.
        if (entry) cart->addCartItem(entry);
    }
    // Cuts the path off the base address; if that path is absent, find() gives npos and the whole
    // base is returned.
    std::string origin() const { return addresses.base.substr(0, addresses.base.find("/quenlowPHP")); }

    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::model::domain::GeneralSettings> settings;
    std::shared_ptr<DesignTemplatesSource> source;
};

TEST_F(DesignTemplatesDemo, EachDemoProductGetsItsTemplateTreeAndThenTheCachedOne) {
    const std::pair<const char*, const char*> products[] = {{"Q", "601"}, {"Q", "602"}, {"S", "501"}};
    for (const auto& [maincat, product] : products) {
        SCOPED_TRACE(product);
        design(entryOf(maincat, std::stoi(product)));
        const Outcome first = load(true);
        ASSERT_TRUE(first.done);
        // Holds for the second "Q" product too: its category list is fresh by then, but its
        // templates still have to be fetched.
        EXPECT_TRUE(first.waited);
        EXPECT_EQ(first.error, std::nullopt);
        EXPECT_EQ(describe(first.list), expectedTree(maincat, product));

        // Categories still fresh and the list cached: answered within the call.
        const Outcome again = load(true);
        EXPECT_FALSE(again.waited);
        EXPECT_EQ(describe(again.list), describe(first.list));
        const Outcome unsynchronised = load(false);
        EXPECT_FALSE(unsynchronised.waited);
        EXPECT_EQ(describe(unsynchronised.list), describe(first.list));
    }
}

// The print area takes the backend's size route and a cache entry of its own.
TEST_F(DesignTemplatesDemo, APrintAreaIsAskedForByItsSizeAndCachedApart) {
    design(entryOf("Q", 601));
    const Outcome whole = load(true);
    ASSERT_EQ(whole.error, std::nullopt);
    std::size_t answers = 0;
    auto counted = bus.subscribe(mobile::service::events::UpdateServiceResponseEvent::GET_DESIGNS_FOR_PRODUCT_RESPONSE,
                                 [&answers](platform::Event&) { ++answers; });

    source->setPrintArea(DesignTemplatesSource::PrintArea{80.26, 64, 2.35, 1.5});
    const Outcome sized = load(false);  // setPrintArea found no entry and asked for a fresh load
    EXPECT_TRUE(sized.waited);
    EXPECT_EQ(sized.error, std::nullopt);
    EXPECT_EQ(describe(sized.list), describe(whole.list));
    EXPECT_EQ(answers, 1u);

    EXPECT_FALSE(load(false).waited);
    source->setPrintArea(std::nullopt);
    EXPECT_EQ(describe(load(false).list), describe(whole.list));
    // Still one answer in total: loading the area again and going back to the whole product were
    // both served from the cache.
    EXPECT_EQ(answers, 1u);
}

TEST_F(DesignTemplatesDemo, TemplatesCarryTheDemoRecordsFieldsAndAnAddressTheBackendServes) {
    design(entryOf("Q", 601));
    const Outcome outcome = load(true);
    ASSERT_EQ(outcome.error, std::nullopt);
    std::vector<DesignTemplatePtr> made;
    collect(outcome.list, made);
    auto line = [](const std::string& id, const std::string& supplier, const std::string& name, long w, long h,
                   long ox, long oy, long ew, long eh, const std::string& url) {
        return id + " " + supplier + " " + name + " " + std::to_string(w) + "x" + std::to_string(h) + "+" +
               std::to_string(ox) + "+" + std::to_string(oy) + " " + std::to_string(ew) + "x" + std::to_string(eh) +
               " " + url;
    };
    std::vector<std::string> got, expected;
    for (const auto& t : made)
        got.push_back(line(t->templateId, t->supplierId, t->name, t->width, t->height, t->offsetX, t->offsetY,
                           t->extendedWidth, t->extendedHeight, t->getSVGUrl()));
    for (const json& t : demoTemplates().at("byProduct").at("601").at("designTemplates")) {
        std::string url = t.at("url");
        // Eight is the length of "{origin}"; a record without the placeholder would make replace()
        // throw.
        url.replace(url.find("{origin}"), 8, origin());
        expected.push_back(line(t.at("designTemplateId"), t.at("designTemplateSupplierId"), t.at("name"),
                                t.at("width"), t.at("height"), t.at("offsetX"), t.at("offsetY"),
                                t.at("extendedWidth"), t.at("extendedHeight"), url));
    }
    // The tree's order can differ from the record's, so both sides are sorted. They match only if
    // each template of the record is linked to exactly one category, because collect() would list
    // a second link again.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);

    ASSERT_FALSE(made.empty());
    int status = 0;
    std::string body;
    platform::HttpRequest request;
    request.url = made.front()->getSVGUrl();
    http.send(request, [&](const platform::HttpResponse& r) {
        // The wait below takes status 0 as no answer yet, so a reply that carries 0 is stored as
        // -1 to end the wait.
        status = r.status ? r.status : -1;
        body = r.body;
    });
    turnUntil([&] { return status != 0; });
    EXPECT_EQ(status, 200);
    EXPECT_NE(body.find("<svg"), std::string::npos);
}

TEST_F(DesignTemplatesDemo, AStoppedBackendAnswersTheCachedListOrTheLoadError) {
    // Fetched while the backend still runs, because entryOf() may need it.
    const auto other = entryOf("Q", 602);
    design(entryOf("Q", 601));
    const Outcome cached = load(true);
    ASSERT_EQ(cached.error, std::nullopt);
    stopBackend();
    settings->updateCheckInterval = 0;  // every category list is stale now

    // The category request fails; the held list and the cache still answer.
    const Outcome stale = load(true);
    // The category request is tried first and has to fail before the held list is used, so the
    // answer cannot come within the call.
    EXPECT_TRUE(stale.waited);
    EXPECT_EQ(stale.error, std::nullopt);
    EXPECT_EQ(describe(stale.list), describe(cached.list));

    // Another product of the category is in no cache: its template request fails.
    design(other);
    const Outcome uncached = load(true);
    EXPECT_TRUE(uncached.done);
    EXPECT_EQ(uncached.error, std::optional<std::string>(DesignTemplatesSource::LOAD_ERROR));
}

// The product is fetched before the backend stops, so the cart has an item while the source holds
// neither categories nor templates for it.
TEST_F(DesignTemplatesDemo, WithoutTheBackendAFirstLoadEndsWithTheLoadError) {
    design(entryOf("S", 501));
    stopBackend();
    const Outcome outcome = load(true);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.error, std::optional<std::string>(DesignTemplatesSource::LOAD_ERROR));
}

}  // namespace
