/*
 * Opens the catalogue's screens for paper, quantity, products and covers, and checks what they
 * list and what a choice hands on. A test composes the stage for its device, builds its data with
 * the cart_test helpers and then opens the screen, feeding it through a callback, through the
 * current cart item, or both. A choice is made by emitting itemClicked() with a row taken from the
 * adapter, or by pressing a button, and its result is read from ScreenFlow::continued. The
 * parameterised suites run on phone and tablet, while the two heading tests are tied to one
 * device.
 */
#include <gtest/gtest.h>

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/module/product/additional/AdditionalObjSelectionController.h"
#include "mobile/module/product/paper/PaperTypeSelectionController.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/module/product/quantity/PriceBreaksQuantityController.h"
#include "mobile/module/product/selection/ProductSelectionController.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "ui/view/AdapterView.h"

namespace mobile::module::product {
namespace {

using model::transient::PaperTypePriceBreakLks;
using model::transient::ProductPriceBreaksLksPtr;
using test::CatalogueScreens;
using test::ScreenFlow;

// A product with a paper list made from pairs of price and name. Ids count up from 1 in the order
// given, so {0, "Gloss"} and {2.5, "Silk"} become papers 1 and 2, and tests can compare list
// positions with `(*entry->paperType)[i]`.
ProductPriceBreaksLksPtr withPapers(std::vector<std::pair<double, std::string>> papers) {
    auto entry = cart_test::product(11, {{1, 0.5}, {50, 0.3}}, "D");
    entry->getProduct()->title = "Print 10x15";
    std::vector<model::transient::PaperTypePriceBreakLksPtr> list;
    int id = 1;
    for (const auto& [price, name] : papers) {
        auto paper = cart_test::paperType(id++, price, "PRINT", 0);
        paper->paperType->description1 = name;
        paper->paperType->description2 = "Paper";
        list.push_back(paper);
    }
    // The list is assigned once it is complete and replaces whatever the product fixture had.
    entry->paperType = list;
    return entry;
}

// The parameter is the device; each test passes it to composeFor() before it opens a screen.
class PaperTypeScreenTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(PaperTypeScreenTest, ListsThePaperTypesInOrderAndContinuesWithTheTappedOne) {
    composeFor(GetParam());
    auto entry = withPapers({{0, "Gloss"}, {2.5, "Silk"}});
    // The callback hands the product to the controller. It captures by reference, so `entry` has
    // to be built before this call.
    auto screen = open<PaperTypeSelectionController>("PaperTypeSelectionController",
                                                     [&](PaperTypeSelectionController& s) { s.setProductLks(entry); });
    ASSERT_TRUE(screen);
    const auto& items = *screen->paperTypesAdapter()->items();
    ASSERT_EQ(items.size(), 2u);
    // Compares pointers: the adapter holds the product's own paper entries, in the product's
    // order.
    EXPECT_EQ(items[0].as<PaperTypePriceBreakLks>(), (*entry->paperType)[0]);
    auto* list = screen->paperTypesAdapter()->view();
    ASSERT_TRUE(list);
    // The rows are requested from the adapter directly, with its list view as the parent, which is
    // why that view is asserted first.
    auto free = std::dynamic_pointer_cast<PaperTypeView>(screen->paperTypesAdapter()->getView(0, nullptr, *list));
    auto silk = std::dynamic_pointer_cast<PaperTypeView>(screen->paperTypesAdapter()->getView(1, nullptr, *list));
    ASSERT_TRUE(free && silk);
    // A paper at price 0 shows a single space, not "$0.00"; the paper at 2.5 shows "$2.50".
    EXPECT_EQ(free->priceView->text(), " ");
    EXPECT_EQ(silk->priceView->text(), "$2.50");
    EXPECT_EQ(silk->titleView->text(), "Silk");
    loadPictures();
    writeCatalogueReview("paper-types");
    // The signal carries just the row view, so the screen has to find the paper from the row. The
    // second row must yield the second paper, which a handler that takes the first entry would
    // fail.
    screen->paperTypesAdapter()->itemClicked().emit(silk.get());
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    EXPECT_EQ(ScreenFlow::continued[0].as<PaperTypePriceBreakLks>(), (*entry->paperType)[1]);
}

TEST_P(PaperTypeScreenTest, WithBackDisabledNeitherButtonNorKeyLeaves) {
    composeFor(GetParam());
    auto entry = withPapers({{1, "Gloss"}, {2, "Matt"}});
    auto screen = open<PaperTypeSelectionController>("PaperTypeSelectionController", [&](PaperTypeSelectionController& s) {
        s.setProductLks(entry);
        s.disableBackNavigation();
    });
    ASSERT_TRUE(screen && frame());
    // The frame may come without a back button, and then there is nothing to be hidden. The key is
    // tried below in either case.
    if (frame()->backButton) {
        EXPECT_FALSE(frame()->backButton->visible());
    }
    backKey();
    // Counts the times the flow was told to go back; the key press must leave it at 0.
    EXPECT_EQ(ScreenFlow::backs, 0);
}

// The lambda gives each instance the device's name as its suffix. GoogleTest needs these names to
// be unique within the suite and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, PaperTypeScreenTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

class QuantityScreenTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(QuantityScreenTest, PrintsShowTheirTotalAndTheStepperSetsTheQuantity) {
    composeFor(GetParam());
    // Three price breaks, starting at 1, 10 and 50; the table is expected to show one row for
    // each.
    auto entry = cart_test::product(11, {{1, 0.5}, {10, 0.4}, {50, 0.3}}, "D");
    entry->getProduct()->title = "Print 10x15";
    auto item = std::make_shared<model::transient::CartItemDigitalPrint>(std::make_shared<cart_test::FakeTranslator>(), "p",
                                                                        "5.7.0", 1000.0);
    item->addProduct(entry);
    // Twelve different photos, numbered from 1. The total on the screen is the photos times the
    // quantity, so this number is a factor in both totals below.
    for (int i = 0; i < 12; ++i) item->projectImages.add(cart_test::photo(i + 1));
    item->setInitialQuantity(3);
    // open() gets no callback here, so the item has to be in the cart before the screen opens.
    cart->setCurrentCartItem(item);
    auto screen = open<PriceBreaksQuantityController>("PriceBreaksQuantityController");
    ASSERT_TRUE(screen && screen->content());
    auto& content = *screen->content();
    // 12 photos at quantity 3 make 36 prints. The check looks for the number within the text, so
    // the wording around it may change.
    EXPECT_NE(content.quantityTotal->text().find("36"), std::string::npos) << content.quantityTotal->text();
    EXPECT_EQ(screen->pricesTable()->rows()->size(), 3u);
    writeCatalogueReview("quantity");
    tap(content.quantityStepper->plusButton);
    EXPECT_EQ(item->getDefaultQuantity(), 4);
    // One step up gives quantity 4, and 12 times 4 is 48: the label follows the stepper without
    // the screen being opened again.
    EXPECT_NE(content.quantityTotal->text().find("48"), std::string::npos) << content.quantityTotal->text();
    // Three taps take the quantity from 4 to 1 and the other two must change nothing, as 1 is the
    // lowest quantity.
    for (int i = 0; i < 5; ++i) tap(content.quantityStepper->minusButton);
    EXPECT_EQ(item->getDefaultQuantity(), 1);
    press(screen->view(), "Continue");
    EXPECT_EQ(ScreenFlow::continued.size(), 1u);
}

// The first visible text view under `view` showing `text`.
std::shared_ptr<::ui::view::TextView> shownText(const ::ui::view::ViewPtr& view, const std::string& text) {
    // A hidden view ends the search for its whole subtree, so a visible text inside a hidden
    // container is not found. A null view is accepted and gives null.
    if (!view || !view->visible()) return nullptr;
    // The text has to match in full: "Price" does not find "Price each". A text view that does not
    // match falls through to the container test.
    if (auto t = std::dynamic_pointer_cast<::ui::view::TextView>(view); t && t->text() == text) return t;
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto found = shownText(container->getViewAt(i), text)) return found;
    // Null means that the text is not shown anywhere below `view`; callers assert on it.
    return nullptr;
}

// The paper choice follows prints, books, cards and wall products alike:
// its heading names none of them.
class PaperHeading : public CatalogueScreens {};

TEST_F(PaperHeading, FitsEveryProduct) {
    composeFor(ui::test::PHONE);
    // The paper list is built inside the callback, as the test needs nothing from it afterwards.
    auto screen = open<PaperTypeSelectionController>(
        "PaperTypeSelectionController",
        [&](PaperTypeSelectionController& s) { s.setProductLks(withPapers({{0, "Gloss"}, {2.5, "Silk"}})); });
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shownText(screen->view(), "Choose your paper"));
}

// The tablet's table has two headings over three columns: the price heading
// stands over the price and the promoted price, the quantity heading over the quantities.
class PriceTableHeadings : public CatalogueScreens {};

TEST_F(PriceTableHeadings, ThePriceHeadingStandsOverBothPriceColumns) {
    composeFor(ui::test::TABLET);
    // The break that starts at 10 ends at 49, one below the next start, which gives the "10 - 49"
    // looked up later.
    auto entry = cart_test::product(11, {{1, 0.5}, {10, 0.4}, {50, 0.3}}, "D");
    entry->getProduct()->title = "Print 10x15";
    (*entry->getPriceBreaks())[1]->setSalePrice(0.35);  // a promotion on the middle break
    auto item = std::make_shared<model::transient::CartItemDigitalPrint>(std::make_shared<cart_test::FakeTranslator>(), "p",
                                                                        "5.7.0", 1000.0);
    item->addProduct(entry);
    // One photo is enough here: this test is about where the columns stand and reads no total.
    item->projectImages.add(cart_test::photo(1));
    cart->setCurrentCartItem(item);
    auto screen = open<PriceBreaksQuantityController>("PriceBreaksQuantityController");
    ASSERT_TRUE(screen && screen->pricesTable());
    writeCatalogueReview("quantity-promoted");
    const auto table = screen->pricesTable()->view();
    // The left and right edges of a view in the stage's coordinates. Views with different parents
    // can be compared because they are all measured against the stage.
    const auto span = [&](const ::ui::view::View& view) {
        auto bounds = view.renderedView()->getBounds(stage.get());
        return std::pair<double, double>(bounds.x, bounds.x + bounds.width);
    };
    auto quantityHeading = shownText(table, "Quantity");
    auto priceHeading = shownText(table, "Price each");
    // The parents are asserted too, since both are dereferenced for the measurements that follow.
    ASSERT_TRUE(quantityHeading && priceHeading && quantityHeading->parent() && priceHeading->parent());
    // The parent of the heading's text is measured, because the text itself may be narrower than
    // the columns it heads.
    const auto quantities = span(*quantityHeading->parent());
    const auto prices = span(*priceHeading->parent());
    // The quantity heading ends where the price heading begins or before it, with one unit allowed
    // for rounding.
    EXPECT_LE(quantities.second, prices.first + 1) << "side by side";
    // All three cells belong to the middle break: its quantities, its plain price and its promoted
    // price. Both prices are tested against the same heading, so a heading over just one of the
    // two columns fails.
    for (const auto& [text, heading] : {std::pair<std::string, std::pair<double, double>>{"10 - 49", quantities},
                                        {"$0.40", prices},
                                        {"$0.35", prices}}) {
        SCOPED_TRACE(text);
        auto cell = shownText(table, text);
        ASSERT_TRUE(cell);
        const auto at = span(*cell);
        // The cell has to lie within its heading on both sides, again with one unit to spare.
        EXPECT_GE(at.first, heading.first - 1);
        EXPECT_LE(at.second, heading.second + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, QuantityScreenTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product

namespace mobile::module::product {
namespace {

using model::transient::GroupLevelNode;
using model::transient::GroupLevelNodePtr;

// A level without products is left without a product list instead of being given an empty one. The
// root of tree() is made this way and gets children instead.
GroupLevelNodePtr level(int id, const std::string& name, std::vector<ProductPriceBreaksLksPtr> products = {}) {
    auto node = std::make_shared<GroupLevelNode>(id);
    auto group = std::make_shared<model::domain::GroupLevel>(id);
    group->description = name;
    node->setGroupLevel(group);
    if (!products.empty()) {
        GroupLevelNode::Products list(products.begin(), products.end());
        node->setProductsPriceBreaksLks(list);
    }
    return node;
}

// The description is the same for all products, so a keyword such as "square" can tell them apart
// by their titles.
ProductPriceBreaksLksPtr priced(int id, const std::string& title, std::vector<std::pair<int32_t, double>> breaks) {
    auto entry = cart_test::product(id, breaks, "D");
    entry->getProduct()->title = title;
    entry->getProduct()->description = "Photo print";
    return entry;
}

class ProductSelectionScreenTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // Two groups below one root, with two products each. "Square 13x13" is one shared entry placed
    // in both, so there are three different products in four places; the search test relies on
    // this.
    GroupLevelNodePtr tree() {
        auto shared = priced(3, "Square 13x13", {{1, 0.6}});
        auto root = level(1, "Prints");
        root->addChild(level(2, "Classic", {priced(1, "Print 10x15", {{1, 0.5}, {50, 0.3}}), shared}));
        root->addChild(level(3, "Large", {priced(2, "Poster 30x45", {{1, 4.5}}), shared}));
        return root;
    }
};

TEST_P(ProductSelectionScreenTest, GroupLevelsShowUntilAKeywordOrALeafShowsProducts) {
    composeFor(GetParam());
    auto root = tree();
    auto screen = open<ProductSelectionController>("ProductSelectionController",
                                                   [&](ProductSelectionController& s) { s.init(root); });
    ASSERT_TRUE(screen && screen->content());
    // The root's two children are listed, and not the root itself.
    EXPECT_EQ(screen->groupLevelsAdapter()->items()->size(), 2u);
    EXPECT_TRUE(screen->content()->groupLevelsList->visible());
    loadPictures();
    writeCatalogueReview("group-levels");
    screen->search("square");
    // The keyword is in lower case while the title has "Square", so the search has to ignore case.
    EXPECT_TRUE(screen->content()->productsList->visible());
    ASSERT_EQ(screen->productsManager()->adapter()->items()->size(), 1u);  // listed once for both groups
    frames(3);
    writeCatalogueReview("search");
    // An empty keyword ends the search and brings the group levels back.
    screen->search("");
    EXPECT_TRUE(screen->content()->groupLevelsList->visible());
}

TEST_P(ProductSelectionScreenTest, ALeafLevelListsItsProductsAndATapContinuesWithOne) {
    composeFor(GetParam());
    auto root = tree();
    // "Classic", the first child, has products and no children, so the screen opens on the product
    // list without a search.
    auto leaf = (*root->children())[0];
    auto screen = open<ProductSelectionController>("ProductSelectionController",
                                                   [&](ProductSelectionController& s) { s.init(leaf); });
    ASSERT_TRUE(screen && screen->content());
    EXPECT_TRUE(screen->content()->productsList->visible());
    // The group's own product and the shared one; the poster of the other group stays out.
    ASSERT_EQ(screen->productsManager()->adapter()->items()->size(), 2u);
    loadPictures();
    writeCatalogueReview("products");
    auto* list = screen->productsManager()->adapter()->view();
    ASSERT_TRUE(list);
    auto row = std::dynamic_pointer_cast<mobile::ui::view::ItemView>(screen->productsManager()->adapter()->getView(0, nullptr, *list));
    ASSERT_TRUE(row);
    screen->productsManager()->adapter()->itemClicked().emit(row.get());
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    // Checks that a product entry is handed on, not which one.
    EXPECT_TRUE(ScreenFlow::continued[0].is<model::transient::ProductPriceBreaksLks>());
}

INSTANTIATE_TEST_SUITE_P(Devices, ProductSelectionScreenTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product

namespace mobile::module::product {
namespace {

// Both tests open the same controller and differ in the product in the cart and in the list given
// to init().
class CoverScreenTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(CoverScreenTest, OffersThePhotoBooksCoversTitledByTheirTitles) {
    composeFor(GetParam());
    auto book = cart_test::product(21, {{1, 25}}, "F");
    // The book has to be the current item before the screen opens; the heading checked below
    // depends on the product in the cart.
    cart->setCurrentCartItem(cart_test::item(book));
    // The list holds the general interface, so the covers pass through the screen as additional
    // objects and are compared as such at the end.
    std::vector<model::domain::IAdditionalObjPtr> covers;
    for (const char* title : {"Linen", "Leather", "Photo cover"}) {
        auto cover = std::make_shared<model::domain::Cover>();
        cover->title = title;
        covers.push_back(cover);
    }
    auto screen = open<AdditionalObjSelectionController>("AdditionalObjSelectionController",
                                                         [&](AdditionalObjSelectionController& s) { s.init(covers); });
    ASSERT_TRUE(screen && frame());
    EXPECT_EQ(frame()->titleLabel->text(), "Choose a cover");
    ASSERT_EQ(screen->objsAdapter()->items()->size(), 3u);
    loadPictures();
    writeCatalogueReview("covers");
    auto* list = screen->objsAdapter()->view();
    ASSERT_TRUE(list);
    // The middle row is used, so that a screen that always hands on the first or the last cover
    // would fail.
    auto row = std::dynamic_pointer_cast<BaseAdditionalObjView>(screen->objsAdapter()->getView(1, nullptr, *list));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleView->text(), "Leather");
    screen->objsAdapter()->itemClicked().emit(row.get());
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    // Pointer equality again: the flow receives the cover that was passed in.
    EXPECT_EQ(ScreenFlow::continued[0].as<model::domain::IAdditionalObj>(), covers[1]);
}

TEST_P(CoverScreenTest, APersonalisedProductsScreenOffersStyles) {
    composeFor(GetParam());
    auto mug = cart_test::product(31, {{1, 12}}, "L");
    cart->setCurrentCartItem(cart_test::item(mug));
    // An empty list is valid input: the screen still opens, with no rows. The heading cannot come
    // from the entries here, as there are none, so it has to follow from the cart's product.
    auto screen = open<AdditionalObjSelectionController>("AdditionalObjSelectionController",
                                                         [&](AdditionalObjSelectionController& s) { s.init({}); });
    ASSERT_TRUE(screen && frame());
    EXPECT_EQ(frame()->titleLabel->text(), "Choose a style");
    EXPECT_TRUE(screen->objsAdapter()->items()->empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, CoverScreenTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
