/*
 * Opens the product and paper type selection screens on catalogue trees built in memory and checks
 * what their lists and rows show. Tests build nodes and priced products with the helpers below,
 * open a screen through the fixture, then ask the adapter for rows directly, either new or
 * recycled. Time passes only through the fixture's frame and clock calls, so the delayed search
 * can be checked on both sides of its limit. Settings and promotions are shared through the
 * injector, and a test changes them on the fixture's members.
 */
#include <gtest/gtest.h>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/product/paper/PaperTypeSelectionController.h"
#include "mobile/module/product/selection/ProductSelectionController.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "ui/view/AdapterView.h"

namespace mobile::module::product {
namespace {

using model::domain::FairyStyle;
using model::transient::GroupLevelNode;
using model::transient::GroupLevelNodePtr;
using model::transient::ProductAdditionalObjLks;
using model::transient::ProductPriceBreaksLks;
using model::transient::ProductPriceBreaksLksPtr;
using test::CatalogueScreens;
using test::ScreenFlow;

// An empty name leaves the node without a group level, and an empty list leaves its products unset
// rather than set to an empty collection. The root without a name stands for a category that has
// no groups.
GroupLevelNodePtr levelNode(int id, const std::string& name, std::vector<ProductPriceBreaksLksPtr> products = {}) {
    auto node = std::make_shared<GroupLevelNode>(id);
    if (!name.empty()) {
        auto group = std::make_shared<model::domain::GroupLevel>(id);
        group->description = name;
        node->setGroupLevel(group);
    }
    if (!products.empty()) node->setProductsPriceBreaksLks(GroupLevelNode::Products(products.begin(), products.end()));
    return node;
}

// The description follows the category: "D" gives "Photo print", any other code gives "Gift".
// Search results and row texts in the tests depend on these words.
ProductPriceBreaksLksPtr pricedProduct(int id, const std::string& title, std::vector<std::pair<int32_t, double>> breaks,
                                const std::string& maincat = "D") {
    auto entry = cart_test::product(id, breaks, maincat);
    entry->getProduct()->title = title;
    entry->getProduct()->description = maincat == "D" ? "Photo print" : "Gift";
    return entry;
}

std::shared_ptr<FairyStyle> style(const std::string& title) {
    auto s = std::make_shared<FairyStyle>();
    s->title = title;
    return s;
}

// The retailer's automatic promotions: 25 % off the products named.
class Promotions : public promotion::Stock {
public:
    // JSON array text of the product ids that are on offer. The default lists none, so prices stay
    // plain until a test sets it.
    std::string productIds = "[]";
    std::optional<std::vector<model::domain::PromotionPtr>> promotions() const override {
        // Built anew at each call, so a change to productIds counts from the next time the
        // promotions are asked for.
        auto percent = std::make_shared<model::domain::Promotion>(9, "Spring", "", true, "PERCENT", 25, "PRODUCT",
                                                                  productIds, true, 0.0, 1e15, 0);
        percent->setActive(true);
        return std::vector<model::domain::PromotionPtr>{percent};
    }
};

class ProductSelectionTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    void SetUp() override {
        // Has to come first: the steps after it use the injector inherited from the base fixture.
        CatalogueScreens::SetUp();
        composeFor(GetParam());
        settings = injector->tryGet<util::GeneralSettingResolver>();
        // A resolver that is already mapped is reused, so the flags a test sets are on the same
        // object that others get from the injector.
        if (!settings) {
            settings = std::make_shared<util::GeneralSettingResolver>();
            injector->mapValue<util::GeneralSettingResolver>(settings);
        }
        promotions = std::make_shared<Promotions>();
        // Mapped before a test opens its screen, so the rows find this promotion stock when they
        // work out prices.
        injector->mapValue<promotion::Stock>(promotions);
    }
    std::shared_ptr<ProductSelectionController> openLevel(const GroupLevelNodePtr& node) {
        auto screen = open<ProductSelectionController>("ProductSelectionController",
                                                       [&](ProductSelectionController& s) { s.init(node); });
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // records the failure. Callers check the returned screen before using it.
        EXPECT_TRUE(screen && screen->content());
        return screen;
    }
    // The product grid's row for the index, made anew or recycled from `convert`.
    std::shared_ptr<ProductView> row(ProductSelectionController& screen, int index, const ::ui::view::ViewPtr& convert = nullptr) {
        auto& adapter = *screen.productsManager()->adapter();
        // Gives null when the adapter returns another kind of view, so callers assert on the
        // result before reading its fields.
        return std::dynamic_pointer_cast<ProductView>(adapter.getView(index, convert, *adapter.view()));
    }
    void type(ProductSelectionController& screen, const std::string& text) {
        auto& field = screen.content()->searchInput;
        field->textInput->setText(text);
        // Emitted by hand to play the part of a key press after the text was set from code.
        field->textInput->inputChanged().emit(field->textInput.get());
        frames(1);
    }
    std::vector<std::string> shownTitles(ProductSelectionController& screen) {
        std::vector<std::string> titles;
        // Entries of another type, such as style rows, are skipped, so the result can be shorter
        // than the adapter's list.
        for (const auto& item : *screen.productsManager()->adapter()->items())
            if (auto lks = item.as<ProductPriceBreaksLks>()) titles.push_back(lks->getTitle());
        return titles;
    }
    // Two groups; the square print is in both of them.
    GroupLevelNodePtr tree() {
        // The same entry object goes into both groups, not two equal copies.
        auto shared = pricedProduct(3, "Square 13x13", {{1, 0.6}});
        auto root = levelNode(1, "Prints");
        root->addChild(levelNode(2, "Classic", {pricedProduct(1, "Print 10x15", {{1, 0.5}, {50, 0.3}}), shared}));
        root->addChild(levelNode(3, "Large", {pricedProduct(2, "Poster 30x45", {{1, 4.5}}), shared}));
        return root;
    }
    std::shared_ptr<util::GeneralSettingResolver> settings;
    std::shared_ptr<Promotions> promotions;
};

TEST_P(ProductSelectionTest, ACategoryWithoutGroupLevelsOpensOnItsProductsUnderTheCategorysName) {
    auto maincat = std::make_shared<model::domain::Maincat>();
    maincat->code = "G";
    maincat->description = "Gifts";
    // The root node has no name of its own, so the title "Gifts" can only come from the category
    // selected in the cart.
    cart->selectedMaincat = maincat;
    auto root = levelNode(0, "", {pricedProduct(1, "Mug", {{1, 9}}, "G"), pricedProduct(2, "Puzzle", {{1, 14}}, "G")});
    auto screen = openLevel(root);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->content()->productsList->visible());
    EXPECT_FALSE(screen->content()->groupLevelsList->visible());
    EXPECT_EQ(shownTitles(*screen), (std::vector<std::string>{"Mug", "Puzzle"}));
    ASSERT_TRUE(frame() && frame()->titleLabel);
    EXPECT_EQ(frame()->titleLabel->text(), "Gifts");
}

TEST_P(ProductSelectionTest, TypingShowsProductsASecondAfterTheLastKeyAndClearingBringsTheGroupsBackAtOnce) {
    auto screen = openLevel(tree());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(frame() && frame()->titleLabel);
    EXPECT_EQ(frame()->titleLabel->text(), "Prints");
    type(*screen, "pos");
    // 900 ms after "pos" the search is still waiting, and the next key starts the wait again.
    // After another 900 ms some 1800 ms have passed since the first key but only 900 since the
    // last, so the groups still show. The further 200 ms cross the one second limit.
    advance(900);
    type(*screen, "poster");
    advance(900);
    EXPECT_TRUE(screen->content()->groupLevelsList->visible()) << "each key starts the second again";
    advance(200);
    EXPECT_TRUE(screen->content()->productsList->visible());
    EXPECT_FALSE(screen->content()->groupLevelsList->visible());
    EXPECT_EQ(shownTitles(*screen), (std::vector<std::string>{"Poster 30x45"}));
    settle();
    // No time is advanced after this tap, so the checks below prove that clearing skips the delay.
    tap(screen->content()->searchInput->clearButton);
    EXPECT_TRUE(screen->content()->groupLevelsList->visible());
    EXPECT_FALSE(screen->content()->productsList->visible());
}

TEST_P(ProductSelectionTest, PriceLineFollowsTheLowestPriceSettingAndAPromotionStrikesThePriceThrough) {
    // Puts only product 2 on offer; product 1 serves as the plain row for comparison.
    promotions->productIds = R"(["2"])";
    auto leaf = levelNode(2, "Classic", {pricedProduct(1, "Print 10x15", {{1, 2.0}, {10, 1.5}}), pricedProduct(2, "Print 13x18", {{1, 4.0}})});
    auto screen = openLevel(leaf);
    ASSERT_TRUE(screen);
    struct Case {
        bool lowest;
        std::string plainPrice, promotedPrice;
    };
    // Product 1 costs 2.00 for a single item and 1.50 from ten, so the setting changes its line
    // from "$2.00" to "From $1.50". Product 2 has one price break, so its amount stays 4.00 and
    // only the "From" is added.
    for (const auto& c : {Case{false, "$2.00", "$4.00"}, Case{true, "From $1.50", "From $4.00"}}) {
        SCOPED_TRACE(c.lowest ? "lowest price" : "single item");
        settings->showLowestPrice = c.lowest;
        auto plain = row(*screen, 0);
        auto promoted = row(*screen, 1);
        ASSERT_TRUE(plain && promoted);
        EXPECT_EQ(plain->priceView->text(), c.plainPrice);
        EXPECT_EQ(plain->priceView->currentState(), "");
        EXPECT_FALSE(plain->salePriceView->visible());
        EXPECT_EQ(promoted->priceView->text(), c.promotedPrice);
        EXPECT_EQ(promoted->priceView->currentState(), "discounted");
        EXPECT_TRUE(promoted->salePriceView->visible());
        // 25 % off 4.00 gives 3.00, without "From" in either case.
        EXPECT_EQ(promoted->salePriceView->text(), "$3.00");
        // The discounted row recycled for the plain product loses its strike and sale price.
        auto recycled = row(*screen, 0, promoted);
        // The adapter must hand back the very row it was given; otherwise the checks below would
        // look at a fresh row and prove nothing about recycling.
        ASSERT_EQ(recycled, promoted);
        EXPECT_EQ(recycled->priceView->currentState(), "");
        EXPECT_FALSE(recycled->salePriceView->visible());
        EXPECT_EQ(recycled->priceView->text(), c.plainPrice);
    }
    // The grid's own rows were drawn with the setting off.
    settings->showLowestPrice = false;
    settle();
    loadPictures();
    writeCatalogueReview("products-promotion");
}

TEST_P(ProductSelectionTest, AFreePaperTypeShowsNoPriceAlsoInARowThatShowedAPriceBefore) {
    auto entry = cart_test::product(11, {{1, 0.5}}, "D");
    auto gloss = cart_test::paperType(1, 1.5, "PRINT", 0);
    auto free = cart_test::paperType(2, 0, "PRINT", 0);
    // The order matters: index 0 is the priced paper and index 1 the free one, so the same row
    // goes from a price to none.
    entry->paperType = std::vector<model::transient::PaperTypePriceBreakLksPtr>{gloss, free};
    auto screen = open<PaperTypeSelectionController>("PaperTypeSelectionController",
                                                     [&](PaperTypeSelectionController& s) { s.setProductLks(entry); });
    ASSERT_TRUE(screen);
    auto& adapter = *screen->paperTypesAdapter();
    auto paper = std::dynamic_pointer_cast<PaperTypeView>(adapter.getView(0, nullptr, *adapter.view()));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->priceView->text(), "$1.50");
    ASSERT_EQ(adapter.getView(1, paper, *adapter.view()), paper);
    // A free paper's price text is a single space, not an empty string.
    EXPECT_EQ(paper->priceView->text(), " ");
    EXPECT_EQ(paper->priceView->currentState(), "");
    EXPECT_FALSE(paper->salePriceView->visible());
}

TEST_P(ProductSelectionTest, APersonalisedProductWithOneStyleShowsThatStyleAndWithTwoItsOwnTitleAndTheFirstStylesPicture) {
    auto one = pricedProduct(5, "Photo mug", {{1, 12}}, "L");
    one->getProduct()->setAdditionalObjs(std::vector<model::domain::IAdditionalObjPtr>{style("Hearts")});
    // The row draws an unpopulated product as empty, so the flag is set after the styles and
    // before the screen opens.
    one->getProduct()->flagPopulated();
    auto two = pricedProduct(6, "Poster", {{1, 20}}, "L");
    // Left unpopulated on purpose; the second half of the test fills it while the row is already
    // bound to it.
    auto waiting = two->getProduct();
    auto screen = openLevel(levelNode(4, "Personalised", {one}));
    ASSERT_TRUE(screen);
    auto view = row(*screen, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->titleView->text(), "Hearts");
    // With a single style the product's own description "Gift" is not shown either.
    EXPECT_EQ(view->descriptionView->text(), "");
    EXPECT_EQ(view->priceView->text(), "$12.00");
    auto& styleOfOne = *one->getProduct()->getAdditionalObjs()->front();
    ASSERT_TRUE(view->imageView->source());
    // Sources are compared by url, so the check does not depend on both calls returning the same
    // object.
    EXPECT_EQ(view->imageView->source()->url(), pictures->getSource(styleOfOne)->url());

    // Not populated yet: an empty row that draws itself once it is.
    view->update(::ui::view::AdapterItem(two), nullptr);
    EXPECT_TRUE(view->needsRefresh());
    EXPECT_EQ(view->titleView->text(), "");
    waiting->setAdditionalObjs(std::vector<model::domain::IAdditionalObjPtr>{style("Stars"), style("Stripes")});
    waiting->flagPopulated();
    // refresh takes no item: the row redraws the one it got in the last update, now that its
    // product is populated.
    view->refresh();
    EXPECT_FALSE(view->needsRefresh());
    // Two styles give no single title to show, so the row falls back to the product's own title
    // and description.
    EXPECT_EQ(view->titleView->text(), "Poster");
    EXPECT_EQ(view->descriptionView->text(), "Gift");
    ASSERT_TRUE(view->imageView->source());
    EXPECT_EQ(view->imageView->source()->url(), pictures->getSource(*waiting->getAdditionalObjs()->front())->url());

    // A style row: the style's title and picture, the product's price.
    auto second = (*waiting->getAdditionalObjs())[1];
    // The second style is used because the first one's picture is already in the row; a row that
    // ignored the given style would fail here.
    view->update(::ui::view::AdapterItem(std::make_shared<ProductAdditionalObjLks>(two, second)), nullptr);
    EXPECT_EQ(view->titleView->text(), "Stripes");
    EXPECT_EQ(view->priceView->text(), "$20.00");
    EXPECT_EQ(view->imageView->source()->url(), pictures->getSource(*second)->url());
}

TEST_P(ProductSelectionTest, PrintsShowTheirPictureInThePrintsProportionsAndRowsReuseThePictureTheListKept) {
    auto print = pricedProduct(1, "Print 15x10", {{1, 0.5}});
    print->getProduct()->width = 15;
    print->getProduct()->height = 10;
    auto unsized = pricedProduct(2, "Print", {{1, 0.5}});
    auto gift = pricedProduct(3, "Cushion", {{1, 19}}, "G");
    // The gift has a size as well, to show that size alone is not enough: 40 by 20 would give 2,
    // but only photo prints are cropped.
    gift->getProduct()->width = 40;
    gift->getProduct()->height = 20;
    auto screen = openLevel(levelNode(2, "Mixed", {print, unsized, gift}));
    ASSERT_TRUE(screen);
    struct Case {
        int index;
        double ratio;
    };
    // 15 by 10 gives 1.5. The print without a size and the gift both give 0.
    for (const auto& c : {Case{0, 1.5}, Case{1, 0}, Case{2, 0}}) {
        auto view = row(*screen, c.index);
        ASSERT_TRUE(view && view->imageView->source()) << c.index;
        EXPECT_DOUBLE_EQ(view->imageView->source()->cropRatio(), c.ratio) << c.index;
    }
    auto view = row(*screen, 0);
    // The row's picture has to be loaded before it can be handed over for keeping.
    loadPictures();
    auto kept = view->getContentForCaching();
    ASSERT_TRUE(kept) << "a loaded picture is kept for its item";
    // The row is sent to the cushion and back, so by the time it shows the print again its own
    // picture has been replaced and must come from what the list kept.
    ASSERT_EQ(row(*screen, 2, view), view);
    ASSERT_EQ(row(*screen, 0, view), view);
    // Compares the image object itself: an equal picture loaded a second time would not pass.
    EXPECT_EQ(view->imageView->image(), std::dynamic_pointer_cast<::ui::display::CachedImage>(kept));
    EXPECT_FALSE(view->imageView->source()) << "the kept picture shows without loading again";
}

TEST_P(ProductSelectionTest, ComingBackRestoresTheSearchTheFilteredGridAndItsScrollPosition) {
    auto root = levelNode(1, "Prints");
    std::vector<ProductPriceBreaksLksPtr> many;
    // Thirty products make the grid longer than the screen, so that it can scroll at all.
    for (int i = 0; i < 30; ++i) many.push_back(pricedProduct(100 + i, "Print size " + std::to_string(i), {{1, 0.5}}));
    root->addChild(levelNode(2, "Classic", many));
    root->addChild(levelNode(3, "Large", {pricedProduct(2, "Poster 30x45", {{1, 4.5}})}));
    auto screen = openLevel(root);
    ASSERT_TRUE(screen);
    type(*screen, "print");
    advance(1000);
    settle();
    // The 30 sizes match by title. "Poster 30x45" does not contain the query, but its description
    // "Photo print" does.
    ASSERT_EQ(shownTitles(*screen).size(), 31u);  // the poster is a photo print too
    screen->content()->productsList->scrollTo(120);
    frames(2);
    // The position is read back instead of assuming 120, since the list may settle elsewhere; the
    // restored screen is compared with this value.
    const int scrolled = screen->content()->productsList->scrollPosition();
    ASSERT_GT(scrolled, 0);
    auto state = screen->encodeViewState();
    EXPECT_EQ(state.get(ProductSelectionController::SEARCH_QUERY), platform::Value("print"));
    EXPECT_EQ(state.get(ProductSelectionController::SCROLL_PRODUCTS), platform::Value(scrolled));

    auto rebuilt = openLevel(root);
    ASSERT_TRUE(rebuilt);
    // A second screen on the same tree: if the first one came back, its leftover state would make
    // the restore look successful.
    ASSERT_NE(rebuilt, screen);
    // The clock is not advanced before the next checks, so a restored search that waited out the
    // typing delay would fail them.
    rebuilt->restoreViewState(state);
    // At once, not a second later.
    EXPECT_EQ(rebuilt->content()->searchInput->textInput->text(), "print");
    EXPECT_TRUE(rebuilt->content()->searchInput->clearButton->visible()) << "the restored text can be cleared";
    EXPECT_TRUE(rebuilt->content()->productsList->visible());
    EXPECT_EQ(shownTitles(*rebuilt).size(), 31u);
    settle();
    // The scroll position is checked only after settling, unlike the text and the filtered items.
    EXPECT_EQ(rebuilt->content()->productsList->scrollPosition(), scrolled);

    // Groups showing: no query and no product scroll are kept.
    tap(rebuilt->content()->searchInput->clearButton);
    auto groups = rebuilt->encodeViewState();
    EXPECT_TRUE(groups.get(ProductSelectionController::SEARCH_QUERY).isNullish());
    // -1 stands for no kept position, which differs from 0, a list scrolled to its top.
    EXPECT_EQ(groups.get(ProductSelectionController::SCROLL_PRODUCTS), platform::Value(-1));
}

// Runs each test once per device. SetUp lays the screens out for the parameter, and the device's
// name becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Devices, ProductSelectionTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
