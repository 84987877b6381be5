/*
 * Covers greeting cards from the rules for each kind of card to the designer screen that edits and
 * saves them. The CardKinds tests call those rules directly with tables of cases. CardDesignerTest
 * runs on a phone and a tablet: cardItem builds the cart item, openDesigner maps the services and
 * waits until the card is drawn, and overlay editors opened from the screen work on copies that
 * reach the card on save. For a two-sided card folded once, pages()[0] is the inside and
 * pages()[1] the outside, whose section 0 is the back and section 1 the front.
 */
#include <gtest/gtest.h>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/controller/localisation/ParamsLocale.h"
#include "mobile/model/domain/Card.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "mobile/module/analytics/events/MPTrackableEvent.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/view/cards/CardDesignController.h"
#include "mobile/module/product/view/cards/CardEditorController.h"
#include "mobile/module/svg/SVGParser.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/stock/translator/CartItemTranslator.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"
#include "support/TurnUntil.h"

namespace mobile::module::product {
namespace {

using test::CatalogueScreens;
using test::ScreenFlow;
using view::cards::CardDesignController;
using view::cards::CardEditorController;
using view::cards::CardKind;
using view::cards::CardSection;
using view::cards::CardSectionView;
using view::cards::SectionDraw;
namespace c = project_designer::views::containers;

TEST(CardKinds, TheScreenAndTabsOfEachKindAndWhatEachTabDraws) {
    // One row for a kind of card; draws holds one entry per tab, in the order of tabs.
    struct Case {
        bool single;
        size_t folds;
        bool nested;
        std::vector<std::string> tabs;
        std::vector<SectionDraw> draws;
    };
    // In a draw the flag says whether the first page is shown and the number which section, with
    // -1 for the whole page. A two-sided card with one fold thus shows section 1 of the second
    // page as its front, all of the first page as its inside, and section 0 of the second page as
    // its back. The rows without tabs expect no draws.
    const std::vector<Case> cases{
        {true, 0, true, {}, {}},
        {true, 1, false, {"front", "back"}, {{true, 1}, {true, 0}}},
        {true, 2, false, {}, {}},
        {true, 3, false, {}, {}},
        {false, 1, false, {"front", "inside", "back"}, {{false, 1}, {true, -1}, {false, 0}}},
        {false, 0, false, {"front", "back"}, {{true, -1}, {false, -1}}},
        {false, 2, false, {"front", "back"}, {{true, -1}, {false, -1}}},
    };
    for (const auto& k : cases) {
        // Names the failing row by its sides and folds, since the rows share the checks below.
        SCOPED_TRACE(std::string(k.single ? "one-sided " : "two-sided ") + std::to_string(k.folds) + " folds");
        const auto kind = CardKind::of(k.single, k.folds);
        EXPECT_EQ(kind.nestedEditor, k.nested);
        EXPECT_EQ(kind.tabs, k.tabs);
        // Runs over the expected tabs, so a wrong list from CardKind cannot lead the index past
        // draws.
        for (size_t i = 0; i < k.tabs.size(); ++i)
            EXPECT_EQ(view::cards::sectionDrawOf(k.single, k.folds, k.tabs[i]), k.draws[i]) << k.tabs[i];
    }
    // Three folds give this kind no tabs, yet a tab name still resolves, to the whole first page.
    EXPECT_EQ(view::cards::sectionDrawOf(true, 3, "front"), (SectionDraw{true, -1})) << "the whole page, all sections";
    EXPECT_EQ((CardSection{nullptr, "inside"}).getLocale(), "cardInside");
    // A type that names no known tab gives an empty text.
    EXPECT_EQ((CardSection{nullptr, "other"}).getStringValue(), "");
}

TEST(CardKinds, AnInvalidPageOpensOnTheTabThatShowsIt) {
    const std::vector<std::string> two{"front", "back"}, three{"front", "inside", "back"};
    struct Case {
        const std::vector<std::string>* tabs;
        bool firstPage;
        int section;
        const char* tab;
    };
    // With two tabs the page alone decides. With three, the first page is inside whatever the
    // section, and on the second page section 0 is the back while 1 and -1 open the front.
    const std::vector<Case> cases{{&two, true, -1, "front"},   {&two, true, 1, "front"},    {&two, false, -1, "back"},
                                  {&two, false, 0, "back"},    {&three, true, 0, "inside"}, {&three, true, 1, "inside"},
                                  {&three, false, 0, "back"},  {&three, false, 1, "front"}, {&three, false, -1, "front"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.tabs->size()) + " tabs, page " + (k.firstPage ? "0" : "1") + " section " +
                     std::to_string(k.section));
        EXPECT_EQ(view::cards::tabOfPage(*k.tabs, k.firstPage, k.section), std::optional<std::string>(k.tab));
    }
    // No tabs, as on a flat card, give no value.
    EXPECT_FALSE(view::cards::tabOfPage({}, true, -1));
}

TEST(CardKinds, TheMiniatureLeavesRoomForTheFoldedFlap) {
    // 0.9 times the sine of 15 degrees, about 0.2329: the share by which the expected sizes below
    // grow for a folded flap.
    const double k = 0.9 * std::sin(15 * 3.14159265358979323846 / 180);
    // The rows with no fold or with two simply fit: 100 / 200 = 0.5. One horizontal fold widens
    // the card by two shares, 200 x 1.4659 = 293.2, for a scale of about 0.341. One vertical fold
    // adds one share to the height, 100 x 1.2329 = 123.3, which would allow 0.811, so the width's
    // 0.5 remains the limit.
    struct Case {
        size_t folds;
        bool horizontal;
        double expected;
    };
    // A 200 x 100 card in a 100 x 100 area.
    const std::vector<Case> cases{{0, false, 0.5},
                                  {2, true, 0.5},
                                  {1, true, std::min(100 / ((1 + 2 * k) * 200), 1.0)},
                                  {1, false, std::min(0.5, 100 / ((1 + k) * 100))}};
    // Inside this loop c is the row at hand and hides the namespace alias of the same name.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CardSectionView::miniatureScale(100, 100, 200, 100, c.folds, c.horizontal), c.expected)
            << c.folds << (c.horizontal ? " horizontal" : " vertical");
    EXPECT_NEAR(k, 0.2329, 1e-4);
}

// Keeps the album image's id and pixel size in the selection, so a holder's imageID can be matched
// to the photos cardItem numbers from 1.
class PictureTranslator : public cart_test::FakeTranslator {
public:
    std::shared_ptr<c::SelectionVO> convertImageToProjectDesignSelection(const model::domain::AlbumImage& image) const override {
        auto file = std::make_shared<c::GraphicFileVO>(image.id, image.filePath);
        file->setGraphicWidth(image.width);
        file->setGraphicHeight(image.height);
        return std::make_shared<c::SelectionVO>(file);
    }
};

// The application's translator (which gathers a page's photos), its photos the test's files.
class MergingTranslator : public service::stock::translator::CartItemTranslator {
public:
    // Replaces the picture conversion alone; the gathering of photos stays the base class's work.
    std::shared_ptr<c::SelectionVO> convertImageToProjectDesignSelection(const model::domain::AlbumImage& image) const override {
        return PictureTranslator().convertImageToProjectDesignSelection(image);
    }
};

// Has one bucket, the full page for one photo, and gives it for any size. A panel that gets its
// layout from here therefore has a single holder.
class OneCardGroup : public model::transient::ProductLayoutOrganiser {
public:
    OneCardGroup() : group_(std::make_shared<model::domain::PageLayoutGroup>(1)) {
        group_->setType("DEFAULT");
        ::layout::pageLayout::OrganiserList buckets;
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            1, std::vector<::layout::pageLayout::IPageLayoutPtr>{::layout::pageLayout::BasePageLayout::fullPage()}));
        group_->setLayoutOrganisers(buckets);
    }
    std::shared_ptr<model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override { return group_; }

private:
    std::shared_ptr<model::domain::PageLayoutGroup> group_;
};

// The template has the size of the unfolded 300 x 150 card. Its SVG text is passed in by the
// tests, next to the template.
std::shared_ptr<model::transient::DesignTemplate> design(const std::string& id) {
    auto t = std::make_shared<model::transient::DesignTemplate>();
    t->templateId = id;
    t->name = "Design " + id;
    t->width = 300;
    t->height = 150;
    t->baseUrl = "http://127.0.0.1/designs";
    t->svgFileName = id + ".svg";
    return t;
}

// Two spreads: the first with one photo, the second with two (one on each panel).
const char* TWO_SPREADS =
    "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='150'>"
    "<g id='spread1'><rect x='170' y='20' width='110' height='110'/></g>"
    "<g id='spread2'><rect x='20' y='20' width='110' height='110'/><rect x='170' y='20' width='110' height='110'/></g>"
    "</svg>";

class CardDesignerTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    void TearDown() override {
        // The static hook captures the fixture, so it must not outlive it.
        CardDesignController::trackEvent = nullptr;
        CatalogueScreens::TearDown();
    }
    // A 300 x 150 card, folded down the middle when `folds` is "[150]"; one
    // folded across is 150 x 300.
    std::shared_ptr<model::transient::CartItem> cardItem(bool single, const std::string& folds, int photos = 3,
                                                         const std::string& orientation = "VERTICAL") {
        auto entry = cart_test::product(11, {{1, 3.0}}, "Q");
        auto product = entry->getProduct();
        product->title = "Greeting card";
        auto card = std::make_shared<model::domain::Card>(12);
        const bool across = orientation == "HORIZONTAL";
        // The sides swap with the fold's direction, so a fold at 150 halves the card either way,
        // into two panels of 150 x 150.
        card->setWidth(across ? 150 : 300);
        card->setHeight(across ? 300 : 150);
        card->setBleedX(2);
        card->setBleedY(2);
        card->setSingleSide(single);
        card->orientation = orientation;
        // The folds come as text, a list of positions; an empty list makes a flat card.
        card->setFoldsData(folds);
        // The designer finds the card through the product, so a product without this object has
        // nothing to edit.
        product->setObj(card);
        auto item = std::make_shared<model::transient::CartItem>(std::make_shared<cart_test::FakeTranslator>(), "card-1",
                                                                 "5.7.0", 0.0);
        item->addProduct(entry);
        // May be taken away again by a test that wants a page without any layout.
        item->productLayoutOrganiser = std::make_shared<OneCardGroup>();
        // Indexes 1, 2 and 3 are used for the default three photos, which keeps them apart in the
        // pictures.
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F};
        auto list = std::make_shared<std::vector<model::domain::AlbumImagePtr>>();
        for (int id = 1; id <= photos; ++id) {
            auto image = std::make_shared<model::domain::AlbumImage>();
            image->id = id;
            image->width = 1200;
            image->height = 1200;
            const auto file = picture("card" + std::to_string(id), colours[id % 4], 1200, 1200).string();
            // A device photo whose every variant is the test's file (making
            // the variants clears the path: it is set again after).
            image->nativeUrl = "file://" + file;
            image->filePath = file;
            for (const auto& variant : image->getSizes()) variant->setLocalUrl(file);
            image->filePath = file;
            list->push_back(image);
        }
        item->projectImages.setSource(list);
        return item;
    }
    // The stage, the texts, the translator and the current item have to be in place before the
    // controller opens, because it builds and draws the card from them. The result may be null or
    // undrawn, so callers assert on it.
    std::shared_ptr<CardDesignController> openDesigner(const std::shared_ptr<model::transient::CartItem>& item) {
        composeFor(GetParam());
        // The application's resolver joins the texts of a merge key's keys;
        // the test's knows the joined titles of the overlay.
        for (const char* section : {"cardFront", "cardInside", "cardBack"})
            texts->texts[mobile::controller::localisation::ParamsLocale::localeMergingLocales(" - ", {"editPage", section})] =
                texts->texts["editPage"] + " - " + texts->texts[section];
        injector->mapValue<model::transient::ObjectTranslator>(std::make_shared<PictureTranslator>());
        injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
        if (auto store = injector->tryGet<service::local::MutablePropertyStore>())
            store->setProperty("helpOverlay", "canvasDesignScreen", "1");
        // A designer that asks for the other orientation gets it by a swap of the stage's sides; a
        // request for the present one changes nothing.
        turns = stage->orientationRequested.connect([this](const std::string& orientation) {
            const bool wide = stage->stageWidth() > stage->stageHeight();
            if ((orientation == "landscape") != wide) stage->setSize(stage->stageHeight(), stage->stageWidth());
        });
        CardDesignController::trackEvent = [this](analytics::events::MPTrackableEvent& e) { events.push_back(e.eventName()); };
        auto screen = open<CardDesignController>("CardDesignController");
        // A null screen ends the wait at once, so the tests' own assertion reports it.
        EXPECT_TRUE(test_support::stepUntil([&] { return !screen || screen->isDrawn(); }, [&] { frames(1); }));
        settleCard(screen);
        // Null until this point, and still null if another kind of proxy is mapped; tests that
        // open the screen themselves fetch their own.
        overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
        return screen;
    }
    // The drawn pages have their photos and the card no animation.
    void settleCard(const std::shared_ptr<CardDesignController>& screen) {
        // Nothing is awaited without a container, so the call may follow a failed start.
        if (!screen || !screen->container()) return;
        EXPECT_TRUE(test_support::stepUntil(
            [&] {
                // A running animation is ruled out first; after that, a single page that has not
                // loaded its photos keeps the wait going.
                if (screen->container()->animation()) return false;
                for (const auto& page : screen->container()->pages())
                    if (page->stateLoading() != project_designer::views::components::Page::STATE_LOADED) return false;
                return true;
            },
            [&] { frames(1); }));
        frames(20);
    }
    // Gives the ids in the order of the page's elements, 0 for an empty holder. Texts and other
    // elements are passed over, so a page without photo holders gives an empty list, not a 0.
    static std::vector<int> photosOf(const c::PageVO& page) {
        std::vector<int> ids;
        for (const auto& e : page.holders())
            if (auto h = std::dynamic_pointer_cast<c::HolderVO>(e)) ids.push_back(h->imageID());
        return ids;
    }
    static std::vector<int> photosOfSide(const c::CardPageVO& side) {
        // A folded side keeps its elements in its sections, so they are collected panel by panel;
        // a side without sections holds them itself.
        if (!side.hasSections()) return photosOf(side);
        std::vector<int> ids;
        for (const auto& section : side.sections())
            for (int id : photosOf(*section)) ids.push_back(id);
        return ids;
    }
    platform::ScopedConnection turns;
    std::vector<std::string> events;
    std::shared_ptr<ui::OverlayMaster> overlays;
};

TEST_P(CardDesignerTest, ATwoSidedFoldedCardTakesTheDesignsPagesInReverseAndShowsThreeTabs) {
    auto item = cardItem(false, "[150]");
    item->selectedSVG =
        std::make_shared<model::transient::SVGParserResult>(design("b1"), TWO_SPREADS, std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    const auto& card = *screen->card();
    ASSERT_EQ(card.pages().size(), 2u);
    EXPECT_TRUE(card.hasFullDesign());
    // The outside is filled first and takes photo 1 for its one frame; the inside then takes 2 and
    // 3.
    EXPECT_EQ(photosOfSide(*card.pages()[0]), (std::vector<int>{2, 3})) << "the inside takes the second spread";
    EXPECT_EQ(photosOfSide(*card.pages()[1]), (std::vector<int>{1})) << "the outside the first, filled first";
    ASSERT_EQ(screen->sections().size(), 3u);
    EXPECT_EQ(screen->selectedSection(), std::optional<std::string>("front"));
    EXPECT_FALSE(screen->designScreen()->infoButton->visible());
    expectCartButton(*screen->designScreen()->saveChangesButton, "the card designer");
    ASSERT_EQ(events.size(), 1u);
    writeCatalogueReview("card-designer", "designers");
    // The inside: the whole first page.
    screen->selectSection("inside");
    settleCard(screen);
    EXPECT_TRUE(screen->container()->showingInside());
    EXPECT_EQ(screen->container()->sectionIndex(), -1);
    writeCatalogueReview("card-designer-inside", "designers");
    // Saved: the card's XML goes to the item and the flow continues.
    screen->save();
    settle();
    // A notice may or may not come up here. Where it does, Continue lets the card go on, and
    // without this press the wait below would fail.
    if (overlays && overlays->currentAlert()) press(overlays->currentAlert(), "Continue");
    ASSERT_TRUE(test_support::stepUntil([&] { return !ScreenFlow::continued.empty(); }, [&] { frames(1); }));
    ASSERT_TRUE(item->moduleDataXML());
    // Coming back: a new designer rebuilds the card from the saved XML.
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
    // Cleared so that the count at the end is of the second opening alone.
    events.clear();
    auto again = open<CardDesignController>("CardDesignController");
    // The first screen is still held, so a different pointer proves a new controller.
    ASSERT_TRUE(again && again != screen);
    ASSERT_TRUE(again->card()) << "restored";
    ASSERT_TRUE(test_support::stepUntil([&] { return again->isDrawn(); }, [&] { frames(1); }));
    ASSERT_EQ(again->card()->pages().size(), 2u);
    EXPECT_EQ(photosOfSide(*again->card()->pages()[0]), (std::vector<int>{2, 3}));
    EXPECT_EQ(photosOfSide(*again->card()->pages()[1]), (std::vector<int>{1}));
    EXPECT_EQ(again->designScreen()->saveChangesButton->labelView->text(), "Save changes") << "an item from the cart";
    EXPECT_EQ(events.size(), 1u);
}

TEST_P(CardDesignerTest, ACardFoldedAcrossShowsItsSectionTabsWithMiniaturesAndEachSectionOnItsTab) {
    // Same fold position as on the other cards, but on a card 150 wide and 300 high, so the panels
    // lie one above the other.
    auto screen = openDesigner(cardItem(false, "[150]", 3, "HORIZONTAL"));
    ASSERT_TRUE(screen && screen->isDrawn());
    ASSERT_EQ(screen->sections().size(), 3u) << "front, inside and back";
    EXPECT_EQ(screen->selectedSection(), std::optional<std::string>(screen->sections().front().type));
    // Each tab is whole on the screen: inside its width and, on a phone held
    // upright, above the footer's save button.
    auto menu = screen->designScreen()->sectionsMenu;
    ASSERT_TRUE(menu && menu->numChildren() == 3);
    ASSERT_TRUE(screen->designScreen()->saveChangesButton->renderedView());
    // Both boxes are taken in the stage's coordinates, so that the edges of tab and button can be
    // compared directly.
    const auto save = screen->designScreen()->saveChangesButton->renderedView()->getBounds(stage.get());
    for (unsigned i = 0; i < menu->numChildren(); ++i) {
        auto tab = menu->getViewAt(i);
        ASSERT_TRUE(tab && tab->renderedView()) << i;
        const auto box = tab->renderedView()->getBounds(stage.get());
        EXPECT_GE(box.x, 0) << i;
        EXPECT_LE(box.x + box.width, stage->stageWidth()) << i;
        // The footer rule is checked on the phone alone; the width rule above holds for both
        // devices.
        if (GetParam().phone) {
            EXPECT_LE(box.y + box.height, save.y) << "tab " << i << " runs under the footer";
        }
    }
    writeCatalogueReview("card-designer-across", "designers");
    const std::string last = screen->sections().back().type;
    screen->selectSection(last);
    settleCard(screen);
    EXPECT_EQ(screen->selectedSection(), std::optional<std::string>(last));
    writeCatalogueReview("card-designer-across-back", "designers");
}

TEST_P(CardDesignerTest, ADesignWithAPageTooManyIsIgnoredAndTheCardGetsEmptyLayouts) {
    auto item = cardItem(false, "[150]");
    // Swaps the closing tag, 6 characters long, for a third spread followed by the closing tag
    // again, so the SVG stays well formed with one page more than the card has.
    const std::string three = std::string(TWO_SPREADS).replace(std::string(TWO_SPREADS).find("</svg>"), 6,
                                                                "<g id='spread3'><rect x='10' y='10' width='50' height='50'/></g></svg>");
    item->selectedSVG =
        std::make_shared<model::transient::SVGParserResult>(design("b3"), three, std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    const auto& card = *screen->card();
    EXPECT_FALSE(card.hasFullDesign());
    EXPECT_FALSE(item->selectedSVG) << "not kept as the chosen design";
    // A 0 is an empty holder, so {0, 0} means one waiting for a photo on each panel, unlike the
    // back, which has no holder at all.
    EXPECT_EQ(photosOfSide(*card.pages()[0]), (std::vector<int>{0, 0})) << "a photo layout without photos on each inside panel";
    EXPECT_EQ(photosOf(*card.pages()[1]->sections()[1]), (std::vector<int>{0})) << "and on the front";
    EXPECT_TRUE(photosOf(*card.pages()[1]->sections()[0]).empty()) << "the back stays empty";
    // Saving the empty layouts fails: the first invalid page opens on its tab.
    screen->save();
    settle();
    // (The test's item names no product family: its validation shows no notice.)
    if (overlays->currentAlert()) press(overlays->currentAlert(), "OK");
    settleCard(screen);
    ASSERT_TRUE(test_support::stepUntil([&] { return screen->overlayEditor() != nullptr; }, [&] { frames(1); }));
    // Page 0 is the inside and comes before the front, which is just as empty; this is why the
    // inside tab opens.
    EXPECT_EQ(screen->selectedSection(), std::optional<std::string>("inside")) << "the first invalid page is inside";
    EXPECT_TRUE(ScreenFlow::continued.empty());
}

TEST_P(CardDesignerTest, AFlatCardIsEditedInPlaceAndAnEmptyCardIsNotSaved) {
    auto item = cardItem(true, "[]");
    // Without an organiser the page starts with no layout, which makes the card empty at save.
    item->productLayoutOrganiser = nullptr;
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    // One side and no folds select the nested editor: it takes the place of the design screen with
    // its tabs, and it changes the card's page directly, where the overlay editor works on a copy.
    ASSERT_TRUE(screen->nestedEditor());
    EXPECT_TRUE(screen->nestedEditor()->isNested());
    EXPECT_FALSE(screen->designScreen());
    ASSERT_TRUE(screen->editingScreen());
    EXPECT_EQ(screen->nestedEditor()->editPage()->pageData(), screen->card()->pages()[0]) << "the card's own page";
    EXPECT_TRUE(screen->sections().empty());
    writeCatalogueReview("card-designer-flat", "designers");
    screen->save();
    settle();
    ASSERT_TRUE(overlays->currentAlert()) << "productHasNoContent";
    press(overlays->currentAlert(), "OK");
    EXPECT_TRUE(ScreenFlow::continued.empty());
    EXPECT_FALSE(item->moduleDataXML());
    // A change marks the item at once.
    screen->nestedEditor()->pageModified();
    EXPECT_TRUE(item->isChanged());
}

TEST_P(CardDesignerTest, TheOverlayAppliesADesignToTheWholeCardOnSaveAndDropsItsCopiesOnBack) {
    auto item = cardItem(false, "[150]");
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    auto& card = *screen->card();
    // Kept to compare object identity later: a page that was written back is another object.
    const auto backBefore = card.pages()[1]->sections()[0];
    // Back without change: closes at once, nothing written.
    auto editor = screen->editPage(screen->container()->pages()[0]);
    ASSERT_TRUE(editor);
    settle();
    frames(10);
    EXPECT_FALSE(screen->editPage(screen->container()->pages()[0])) << "one editor at a time";
    EXPECT_EQ(editor->editScreen()->titleLabel->text(), "Edit page - Front");
    EXPECT_NE(editor->originalPageData(), editor->editPage()->pageData()) << "the overlay works on a copy";
    writeCatalogueReview("card-page-editor", "designers");
    editor->back();
    settle();
    EXPECT_FALSE(screen->container()->editPage());
    EXPECT_FALSE(item->isChanged());
    // A two-page design applied on the front panel, then saved.
    editor = screen->editPage(screen->container()->pages()[0]);
    ASSERT_TRUE(editor);
    settle();
    svg::SVGParser parser;
    // Parsed with the page data the editor names for designs; the two spreads have to give two
    // pages, one for each side of the card.
    auto parsed = parser.parse(design("b1"), TWO_SPREADS, editor->pageDataForDesign().get());
    ASSERT_TRUE(parsed && parsed->pages.size() == 2u);
    ASSERT_TRUE(editor->applyDesign(parsed));
    EXPECT_TRUE(editor->hasDesign());
    // The change was made by calling the editor directly, so it is reported by hand before saving.
    editor->pageModified();
    editor->save();
    settle();
    EXPECT_FALSE(screen->container()->editPage());
    EXPECT_TRUE(card.hasFullDesign());
    EXPECT_TRUE(item->isChanged());
    EXPECT_EQ(photosOfSide(*card.pages()[0]).size(), 2u) << "the inside has the second spread's two holders";
    EXPECT_EQ(photosOfSide(*card.pages()[1]).size(), 1u) << "the outside the first spread's one";
    EXPECT_NE(card.pages()[1]->sections()[0], backBefore) << "every page was written back";
    // A design with a page too many is refused.
    editor = screen->editPage(screen->container()->pages()[0]);
    ASSERT_TRUE(editor);
    settle();
    // One frame without spread groups, where the design above had two pages. After the refusal the
    // editor is still open and has to be left with back.
    auto single = parser.parse(design("one"), "<svg xmlns='http://www.w3.org/2000/svg'><rect x='1' y='1' width='9' height='9'/></svg>",
                               editor->pageDataForDesign().get());
    ASSERT_TRUE(single);
    EXPECT_FALSE(editor->applyDesign(single));
    editor->back();
    settle();
}

// A design chosen on the inside covers the whole card: the photos the card shows go
// into its frames, each page's own first (the front's photo stays on the front),
// then into frames no page's photo took; the warning before it names the whole card.
TEST_P(CardDesignerTest, ADesignChosenOnTheInsideKeepsTheCardsPhotosAndItsWarningNamesTheWholeCard) {
    auto item = cardItem(false, "[150]", 3);
    item->selectedSVG =
        std::make_shared<model::transient::SVGParserResult>(design("b1"), TWO_SPREADS, std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    // Put in place of PictureTranslator once the first design is filled; the change of design
    // below needs the application's way of gathering the photos already on the card.
    injector->mapValue<model::transient::ObjectTranslator>(std::make_shared<MergingTranslator>());
    auto& card = *screen->card();
    ASSERT_EQ(photosOf(*card.pages()[1]->sections()[1]), (std::vector<int>{1})) << "the front";
    ASSERT_EQ(photosOfSide(*card.pages()[0]), (std::vector<int>{2, 3})) << "the inside";
    screen->selectSection("inside");
    settleCard(screen);
    auto editor = screen->editPage(screen->container()->pages()[1]);
    ASSERT_TRUE(editor);
    settle();
    EXPECT_EQ(std::string(editor->designChangeWarning()), "cardDesignChangeWarning");
    // A frame on the back and one on the front; one on the inside's left panel.
    const char* other =
        "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='150'>"
        "<g id='spread1'><rect x='20' y='20' width='110' height='110'/><rect x='165' y='10' width='120' height='130'/></g>"
        "<g id='spread2'><rect x='20' y='20' width='110' height='110'/></g>"
        "</svg>";
    svg::SVGParser parser;
    ASSERT_TRUE(editor->applyDesign(parser.parse(design("b2"), other, editor->pageDataForDesign().get())));
    editor->pageModified();
    editor->save();
    settle();
    settleCard(screen);
    // Three photos meet three frames. The front keeps 1 and the left inside panel keeps 2; the
    // right panel has lost its frame, so 3 moves to the one frame still open, on the back.
    EXPECT_EQ(photosOf(*card.pages()[1]->sections()[1]), (std::vector<int>{1})) << "the front keeps its photo";
    EXPECT_EQ(photosOf(*card.pages()[0]->sections()[0]), (std::vector<int>{2})) << "the inside's left panel keeps its photo";
    EXPECT_EQ(photosOf(*card.pages()[1]->sections()[0]), (std::vector<int>{3}))
        << "the back's frame takes the inside's photo that found no room there";
    EXPECT_TRUE(card.hasFullDesign());
    writeCatalogueReview("card-designer-inside-design", "designers");
}

// Whether a text under `view` reads `words` somewhere.
bool showsWords(const ::ui::view::ViewPtr& view, const std::string& words) {
    // A null child counts as not found. Texts are tested before the descent, and the match is a
    // plain substring, upper and lower case told apart.
    if (!view) return false;
    if (auto text = std::dynamic_pointer_cast<::ui::view::TextView>(view); text && text->text().find(words) != std::string::npos)
        return true;
    // Goes down through the children and stops at the first hit.
    if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (showsWords(container->getViewAt(i), words)) return true;
    return false;
}

// A message its box cuts goes to the cart only after the customer was told: the
// warning holds the card back on Cancel and lets it go on with Continue.
TEST_P(CardDesignerTest, AMessageCutByItsBoxIsToldBeforeTheCardGoesOn) {
    auto item = cardItem(false, "[150]", 3);
    const std::string withMessage =
        "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='150'>"
        "<g id='spread1'><rect x='170' y='20' width='110' height='110'/></g>"
        "<g id='spread2'><rect x='20' y='20' width='110' height='110'/><rect x='170' y='20' width='110' height='60'/>"
        "<text id='editable-text1' x='170' y='100' width='110' height='20' editing-optional='true' label='Your message'>Write here</text>"
        "</g></svg>";
    item->selectedSVG =
        std::make_shared<model::transient::SVGParserResult>(design("m1"), withMessage, std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    // Looks through the panels of the inside; the template has one text, so the last match is the
    // message.
    std::shared_ptr<c::SVGTextVO> message;
    for (const auto& section : screen->card()->pages()[0]->sections())
        for (const auto& element : section->holders())
            if (auto text = std::dynamic_pointer_cast<c::SVGTextVO>(element)) message = text;
    ASSERT_TRUE(message) << "the inside's message";
    // As the renderer that shows the box alone marks a text that runs past it.
    message->text = "Dear all, thank you for the lovely gift! With love";
    message->cutByBox = true;
    screen->save();
    settle();
    ASSERT_TRUE(overlays->currentAlert()) << "no word of the cut message";
    EXPECT_TRUE(showsWords(overlays->currentAlert(), "longer than its box")) << "the warning of a text cut by its box";
    press(overlays->currentAlert(), "Cancel");
    EXPECT_TRUE(ScreenFlow::continued.empty()) << "the card went on after Cancel";
    EXPECT_FALSE(item->moduleDataXML());
    // The warning comes again, since Cancel changed nothing about the cut text.
    screen->save();
    settle();
    ASSERT_TRUE(overlays->currentAlert());
    press(overlays->currentAlert(), "Continue");
    ASSERT_TRUE(test_support::stepUntil([&] { return !ScreenFlow::continued.empty(); }, [&] { frames(1); }));
    ASSERT_TRUE(item->moduleDataXML());
    // A message that fits goes on without a word.
    ScreenFlow::continued.clear();
    message->cutByBox = false;
    screen->save();
    settle();
    // The last dialogue may still be the current one after it was closed, so isShowing is asked as
    // well.
    EXPECT_FALSE(overlays->currentAlert() && overlays->currentAlert()->isShowing());
    EXPECT_TRUE(test_support::stepUntil([&] { return !ScreenFlow::continued.empty(); }, [&] { frames(1); }));
}

TEST_P(CardDesignerTest, AProductWithoutACardIsReportedAndTheFlowGoesBack) {
    auto item = cardItem(false, "[150]");
    // The product is shared with the item, so the designer finds no card when it opens.
    item->getFirstProduct()->getProduct()->setObj(nullptr);
    composeFor(GetParam());
    injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
    auto screen = open<CardDesignController>("CardDesignController");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->card());
    auto alerts = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(alerts && alerts->currentAlert()) << "productNotSupported";
    press(alerts->currentAlert(), "OK");
    EXPECT_EQ(ScreenFlow::backs, 1);
    EXPECT_FALSE(item->moduleDataXML());
}

// The page edit manager clears a design before it lays a page out.
TEST_P(CardDesignerTest, ALayoutAfterADesignKeepsTheOtherPagesAsTheyWereUnlessTheCardHadTheDesign) {
    // A card without a design: a design, then a layout, in one editing.
    auto item = cardItem(false, "[150]");
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    auto& card = *screen->card();
    // The pointer and a copy of the ids are kept, one to tell whether the page was replaced and
    // one to tell whether its holders changed.
    const auto inside = card.pages()[0];
    const auto insideHolders = photosOfSide(*inside);
    auto editor = screen->editPage(screen->container()->pages()[0]);
    ASSERT_TRUE(editor);
    settle();
    svg::SVGParser parser;
    ASSERT_TRUE(editor->applyDesign(parser.parse(design("b1"), TWO_SPREADS, editor->pageDataForDesign().get())));
    // One working copy for each page of the card, in the card's order, so index 0 is the inside.
    const auto& copies = screen->container()->editPagesData();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(photosOfSide(*copies[0]).size(), 2u) << "the copy of the inside took the design";
    // This empties the copies, but the card had no design before this editing, so saving returns
    // the edited page alone.
    editor->clearDesign();
    EXPECT_FALSE(editor->hasDesign());
    EXPECT_TRUE(photosOfSide(*copies[0]).empty()) << "the layout empties the other copies";
    editor->pageModified();
    editor->save();
    settle();
    EXPECT_EQ(card.pages()[0], inside) << "only the edited page went back";
    EXPECT_EQ(photosOfSide(*card.pages()[0]), insideHolders);
    EXPECT_FALSE(card.hasFullDesign());
}

TEST_P(CardDesignerTest, ALayoutOnACardWithAFullDesignEmptiesItsOtherPagesAndClearsTheMark) {
    auto item = cardItem(false, "[150]");
    item->selectedSVG =
        std::make_shared<model::transient::SVGParserResult>(design("b1"), TWO_SPREADS, std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    auto& card = *screen->card();
    ASSERT_TRUE(card.hasFullDesign());
    auto editor = screen->editPage(screen->container()->pages()[0]);
    ASSERT_TRUE(editor);
    settle();
    // No design was applied in this editor; the answer comes from the card's own mark.
    EXPECT_TRUE(editor->hasDesign()) << "the card's design";
    editor->clearDesign();
    editor->pageModified();
    editor->save();
    settle();
    // Unlike the case before, the design was part of the card, so the emptied copies of the other
    // pages are written back as well and the mark is cleared.
    EXPECT_FALSE(card.hasFullDesign());
    EXPECT_TRUE(photosOfSide(*card.pages()[0]).empty()) << "the inside was emptied";
    EXPECT_TRUE(item->isChanged());
}

// GoogleTest appends the returned name to each test, so the two device names have to differ and
// hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Devices, CardDesignerTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
