/*
 * Checks the manager that filters products by keywords, turns a personalised product into one row
 * per style, and has an unread one populated when its row is shown. Short lists are filtered
 * inside the call, long ones in slices over several frames, which the tests step through. The
 * reads are held back until answerAll(), so a test can look at the rows before and after the data
 * arrives. The manager must be given its list once by init() before it filters, and showInList()
 * must come before row(), which binds against that list view.
 */
#include <gtest/gtest.h>

#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/product/list/ProductListManager.h"
#include "mobile/module/product/populator/ProductPopulator.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"
#include "support/TurnUntil.h"
#include "ui/TextTestSupport.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/ListView.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::module::product {
namespace {

using model::domain::FairyStyle;
using model::domain::Product;
using model::transient::ProductAdditionalObjLks;
using model::transient::ProductPriceBreaksLks;
using model::transient::ProductPriceBreaksLksPtr;
using ::util::concurrency::AsyncTaskExecutor;

// Population answered by the test.
class HeldReads : public ProductReads {
public:
    // Answers not given yet, oldest first.
    std::vector<std::function<void()>> pending;
    Records styles;
    void printableObj(const Product&, std::function<void(Records)> a) override { pending.push_back([a] { a({}); }); }
    void additionalObjs(const Product&, std::function<void(Records)> a) override {
        // The styles are looked up when the answer is given, not when it is asked for, so a test
        // may still set them in between.
        pending.push_back([this, a] { a(styles); });
    }
    // Design reads are answered at once with nothing, so only the two reads above can hold a
    // population up.
    void designViewModels(const Product&, std::function<void(Records)> a) override { a({}); }
    void designHolders(const model::domain::DesignViewModel&, std::function<void(Records)> a) override { a({}); }
    // An answer may start the next read and add to the queue while this loop runs. Each one is
    // therefore copied out and removed before it is called, and the loop ends only when nothing
    // new was asked.
    void answerAll() {
        while (!pending.empty()) {
            auto next = pending.front();
            pending.erase(pending.begin());
            next();
        }
    }
};

// The tests use the code "L" for personalised products, which are split into styles and have to be
// populated; the default "D" stands for a plain one.
ProductPriceBreaksLksPtr pricedLeaf(int id, const std::string& title, const std::string& description = "", const std::string& code = "D") {
    auto product = std::make_shared<Product>(id);
    product->title = title;
    product->description = description;
    product->maincatCode = code;
    product->setPrimaryKey(id);
    return std::make_shared<ProductPriceBreaksLks>(product);
}

void giveStyles(const ProductPriceBreaksLksPtr& lks, int count) {
    std::vector<model::domain::IAdditionalObjPtr> styles;
    for (int i = 0; i < count; ++i) styles.push_back(std::make_shared<FairyStyle>());
    lks->getProduct()->setAdditionalObjs(styles);
    // Marked as populated, so showing the row asks for no read and the styles count at once.
    lks->getProduct()->flagPopulated();
}

class ProductListManagerTest : public mobile::ui::test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        module::ui::defineModuleViews();
        defineProductViews(mobile::ui::view::ClassRegistry::shared());
        AsyncTaskExecutor::setExecutionTime(0);  // one row per frame
        // The manager is handed this injector, so the mappings are in place before it is made.
        // Every request gets a new adapter on the fixture's inflater.
        injector.mapFactory<mobile::ui::view::ListAdapter>(
            [this](platform::Injector&) { return std::make_shared<mobile::ui::view::ListAdapter>(*inflater); });
        injector.mapValue<ProductPopulator>(populator);
        injector.mapValue<platform::EventDispatcher>(bus);
        promotionChecks = bus->subscribe(service::events::PromotionEvent::APPLY_PROMOTION, [this](platform::Event&) { ++checks; });
        manager = std::make_shared<ProductListManager>(injector);
    }
    // The manager goes first, while the executor and the views it uses still exist. The execution
    // time is shared by the whole process, so it is set back, or later tests would run with slices
    // of one row.
    void TearDown() override {
        manager->dispose();
        manager.reset();
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
        AppInflaterTest::TearDown();
    }
    static ProductListManager::Products list(std::vector<ProductPriceBreaksLksPtr> products) {
        return std::make_shared<const std::vector<ProductPriceBreaksLksPtr>>(std::move(products));
    }
    // Reads the adapter's items, not the drawn views, so it works without a list view. A row split
    // off for a style reads "style" instead of a title.
    std::vector<std::string> shownTitles() const {
        std::vector<std::string> titles;
        for (const auto& item : *manager->adapter()->items()) {
            if (auto lks = item.as<ProductPriceBreaksLks>()) titles.push_back(lks->getTitle());
            else if (item.is<ProductAdditionalObjLks>()) titles.push_back("style");
        }
        return titles;
    }
    void showInList() {
        listView = std::make_shared<::ui::view::ListView>(std::make_shared<::ui::layout::LinearLayout>(width, height), nullptr);
        listView->setAdapter(manager->adapter());
        engine().addContentViewAt(listView);
        frames(3);
    }
    // The row of a position, bound as the list binds it.
    std::shared_ptr<ProductView> row(int position) {
        // Null if the row is not a product view, which the tests assert before they use it.
        return std::dynamic_pointer_cast<ProductView>(manager->adapter()->getView(position, nullptr, *listView));
    }

    platform::Injector injector;
    std::shared_ptr<HeldReads> reads = std::make_shared<HeldReads>();
    std::shared_ptr<ProductPopulator> populator = std::make_shared<ProductPopulator>(reads);
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Subscription promotionChecks;
    int checks = 0;
    std::shared_ptr<ProductListManager> manager;
    std::shared_ptr<::ui::view::ListView> listView;
};

std::vector<ProductPriceBreaksLksPtr> many(size_t n) {
    std::vector<ProductPriceBreaksLksPtr> products;
    // Ids start at 1 and titles at 0: the first product is id 1, "Photo 0". Each title holds the
    // word "photo".
    for (size_t i = 0; i < n; ++i) products.push_back(pricedLeaf(static_cast<int>(i + 1), "Photo " + std::to_string(i)));
    return products;
}

TEST_F(ProductListManagerTest, BelowAHundredRowsFilterInsideTheCallFromAHundredInSlices) {
    manager->init(list(many(99)), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({"photo"});
    EXPECT_FALSE(manager->isFiltering());
    EXPECT_EQ(manager->adapter()->items()->size(), 99u);

    // The new list is filtered by the keywords given before, with no further call. With 100 rows
    // the pass is only started here.
    manager->updateProducts(list(many(100)));
    EXPECT_TRUE(manager->isFiltering());
    EXPECT_TRUE(manager->adapter()->isLoading());
    // One row per frame needs 100 frames; the rest is room to finish.
    frames(120);
    EXPECT_FALSE(manager->isFiltering());
    EXPECT_FALSE(manager->adapter()->isLoading());
    EXPECT_EQ(manager->adapter()->items()->size(), 100u);
}

TEST_F(ProductListManagerTest, HitsStandInAscendingScoreOrderAndMissesAreDropped) {
    auto both = pricedLeaf(1, "PHOTO BOOK");
    auto twice = pricedLeaf(2, "book", "a book");
    auto one = pricedLeaf(3, "Photo mug");
    auto none = pricedLeaf(4, "Canvas");
    manager->init(list({both, twice, one, none}), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({"photo", "book"});
    // Letter case does not count. A single hit in the title gives 1 and both words in the title
    // give 2, while "book" in title and description gives 11. The best match therefore stands
    // last.
    EXPECT_EQ(one->searchScore, 1);
    EXPECT_EQ(both->searchScore, 2);
    EXPECT_EQ(twice->searchScore, 11);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Photo mug", "PHOTO BOOK", "book"}));
}

// In a pass of slices, rows of one score keep their list order, also where a
// personalised product is split into its styles along the way.
TEST_F(ProductListManagerTest, SlicedHitsOfOneScoreKeepTheListOrderAcrossSplitStyles) {
    auto products = many(120);
    auto mug = pricedLeaf(500, "Photo mug", "", "L");
    giveStyles(mug, 2);
    // Inserted before the one at 10, so that the mug lands between "Photo 59" and "Photo 60". The
    // other way round it would stand one place earlier.
    products.insert(products.begin() + 60, mug);
    products.insert(products.begin() + 10, pricedLeaf(600, "Photo photo"));
    products.push_back(pricedLeaf(700, "Canvas"));
    manager->init(list(products), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({"photo"});
    ASSERT_TRUE(test_support::stepUntil([&] { return !manager->isFiltering(); }, [&] { frames(1); }));
    std::vector<std::string> expected;
    for (int i = 0; i < 120; ++i) {
        // The mug scores like the photos around it, so its two styles stand in its place in the
        // list.
        if (i == 60) expected.insert(expected.end(), {"style", "style"});
        expected.push_back("Photo " + std::to_string(i));
    }
    expected.push_back("Photo photo");  // the one higher score goes last
    EXPECT_EQ(shownTitles(), expected);
}

// With texts resolving, a row is searched on its localised title and
// description; without ids it keeps its own.
TEST_F(ProductListManagerTest, RowsAreSearchedOnTheirLocalisedTexts) {
    // The resolver is set for all text views at once, so the test takes it off again at its end.
    auto texts = std::make_shared<ui_test::FakeLocaleResolver>();
    texts->texts["title.mug"] = "Tasse";
    texts->texts["text.mug"] = "Fotogeschenk";
    ::ui::view::TextView::setLocaleResolver(texts);
    auto mug = pricedLeaf(1, "Mug", "photo gift");
    mug->getProduct()->brisolaIdTitle = "title.mug";
    mug->getProduct()->brisolaIdDescription = "text.mug";
    auto print = pricedLeaf(2, "Print", "foto");
    manager->init(list({mug, print}), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({"foto"});
    // The mug is found through "Fotogeschenk", the print through its own "foto". The titles listed
    // here are still the products' own.
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Mug", "Print"}));
    manager->filterByKeywords({"photo"});
    // The mug's own description, "photo gift", is not searched once a localised one exists.
    EXPECT_TRUE(shownTitles().empty());
    manager->filterByKeywords({"tasse"});
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Mug"}));
    ::ui::view::TextView::setLocaleResolver(nullptr);
}

// A row shown when the customer chooses another language reads it: its
// title, description and price line follow the change; the row bound again
// to a product it shows empty (a personalised one still to be read) stays
// empty through the next change.
TEST_F(ProductListManagerTest, ShownRowsReadTheLanguageChosenAfterThem) {
    auto texts = std::make_shared<ui_test::FakeLocaleResolver>();
    texts->texts = {{"title.mug", "Mug"}, {"text.mug", "A photo mug"}, {"highestPriceLabel", "From {0}"}};
    ::ui::view::TextView::setLocaleResolver(texts);
    auto mug = pricedLeaf(1, "Mug", "photo gift", "G");
    mug->getProduct()->brisolaIdTitle = "title.mug";
    mug->getProduct()->brisolaIdDescription = "text.mug";
    mug->setPriceBreaks(
        std::vector<model::domain::ProductPriceBreakPtr>{std::make_shared<model::domain::ProductPriceBreak>(12.5, 1)});
    // Personalised and not populated, so its row shows empty texts.
    auto unread = pricedLeaf(2, "Photo shirt", "", "L");
    manager->init(list({mug, unread}), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    // Without keywords nothing is dropped, but the pass is still needed to fill the adapter.
    manager->filterByKeywords({});
    showInList();
    const auto shown = row(0);
    ASSERT_TRUE(shown && shown->titleView && shown->descriptionView && shown->priceView);
    EXPECT_EQ(shown->priceView->text(), "From $12.50");

    // Replaced before the signal, because the rows read their texts again when it is emitted. The
    // price is put into the new pattern.
    texts->texts = {{"title.mug", "Tasse"}, {"text.mug", "Une tasse photo"}, {"highestPriceLabel", "À partir de {0}"}};
    texts->languageChanged().emit();
    EXPECT_EQ(shown->titleView->text(), "Tasse");
    EXPECT_EQ(shown->descriptionView->text(), "Une tasse photo");
    EXPECT_EQ(shown->priceView->text(), "À partir de $12.50");

    // Offers the mug's row for reuse and expects the same object back, now bound to the shirt.
    ASSERT_EQ(manager->adapter()->getView(1, shown, *listView), shown);
    // If the row still held the mug's text ids, this change would bring the mug's texts back.
    texts->languageChanged().emit();
    EXPECT_EQ(shown->titleView->text(), "");
    EXPECT_EQ(shown->descriptionView->text(), "");
    EXPECT_EQ(shown->priceView->text(), "");
    ::ui::view::TextView::setLocaleResolver(nullptr);
}

TEST_F(ProductListManagerTest, ANewerFilterOvertakesARunningPass) {
    auto products = many(150);
    products.push_back(pricedLeaf(999, "Calendar"));
    manager->init(list(products), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({"photo"});
    // About five of the 151 rows are done, so the first pass is still running when the next filter
    // comes.
    frames(5);
    manager->filterByKeywords({"calendar"});
    // Enough frames for a full second pass. Rows left over from the first one would show up as
    // photos in the result.
    frames(200);
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"Calendar"}));
}

TEST_F(ProductListManagerTest, PopulatedPersonalisedProductBecomesOneRowPerStyleOnce) {
    auto three = pricedLeaf(1, "Mug", "", "L");
    giveStyles(three, 3);
    auto single = pricedLeaf(2, "Shirt", "", "L");
    giveStyles(single, 1);
    manager->init(list({three, single}), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({});
    // Three styles give three rows, but a product with a single style stays one row under its own
    // title.
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"style", "style", "style", "Shirt"}));
    // Styles are still found by their product's title. Filtering again does not split them again:
    // there are three rows, not nine.
    manager->filterByKeywords({"mug"});
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"style", "style", "style"}));
}

TEST_F(ProductListManagerTest, UnpopulatedPersonalisedRowIsPopulatedWhenShownAndRebuiltWithItsStyles) {
    auto mug = pricedLeaf(1, "Mug", "", "L");
    reads->styles = {std::make_shared<FairyStyle>(), std::make_shared<FairyStyle>()};
    manager->init(list({mug, pricedLeaf(2, "Print")}), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({});
    showInList();
    ASSERT_TRUE(row(0));
    // Bound twice on purpose: the second binding must not ask for another promotion check. With
    // the mug's row that makes 2.
    row(1);
    row(1);
    EXPECT_FALSE(reads->pending.empty());
    EXPECT_EQ(checks, 2);  // one promotion check per priced product and list
    std::vector<::ui::view::AdapterItem> chosen;
    auto listening = manager->productSelected().connect([&](const ::ui::view::AdapterItem& item) { chosen.push_back(item); });
    // A tap on the mug's row while its reads are still held.
    manager->adapter()->itemClicked().emit(row(0).get());
    EXPECT_TRUE(chosen.empty());  // not populated yet: the tap is ignored
    // The answers bring two styles, and the list is rebuilt without a new filter call.
    reads->answerAll();
    EXPECT_TRUE(mug->getProduct()->isPopulated());
    EXPECT_EQ(shownTitles(), (std::vector<std::string>{"style", "style", "Print"}));
    // Position 1 is now the mug's second style, so the selection carries the style and not the
    // product.
    manager->adapter()->itemClicked().emit(row(1).get());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0].is<ProductAdditionalObjLks>());
}

TEST_F(ProductListManagerTest, DisableWithdrawsWaitingProductsAndALaterRequestListensAgain) {
    auto mug = pricedLeaf(1, "Mug", "", "L");
    auto cup = pricedLeaf(2, "Cup", "", "L");
    manager->init(list({mug, cup}), mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    manager->filterByKeywords({});
    showInList();
    row(0);
    row(1);  // the cup waits behind the mug
    // The mug's reads are already under way and still complete below; the cup has not been started
    // and is dropped.
    manager->disable();
    reads->answerAll();
    EXPECT_TRUE(mug->getProduct()->isPopulated());
    EXPECT_FALSE(cup->getProduct()->isPopulated());
    // Binding the row again is what asks for the cup a second time.
    row(1);
    reads->answerAll();
    EXPECT_TRUE(cup->getProduct()->isPopulated());
}

TEST_F(ProductListManagerTest, SecondInitAndUseBeforeInitAreProgrammingErrors) {
    // Has to run before init(), as it checks the use of a manager that has no list yet.
    EXPECT_THROW(manager->filterByKeywords({}), std::logic_error);
    // init() accepts a null list, whereas updateProducts() refuses one. The class is given only
    // here, so a second init() is refused as well.
    manager->init(nullptr, mobile::ui::view::ClassRegistry::shared().of<ProductView>());
    EXPECT_THROW(manager->init(nullptr, mobile::ui::view::ClassRegistry::shared().of<ProductView>()), std::logic_error);
    EXPECT_THROW(manager->updateProducts(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace mobile::module::product
