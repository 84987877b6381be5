/*
 * Opens the photo-book designer on made-up books and checks what it draws, reports, saves and
 * hands back to the flow. Tests build a cart item with bookItem, change it or the fixture's
 * switches, and then call openDesigner, which composes the application, puts in the test doubles
 * and waits for the book. The switches are read during those two calls, so they have to be set
 * first. Derived fixtures add a damaged design, the arrows of the help and the page editor. Apart
 * from the label table, the tests run once for each device of their suite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/PictureDifference.h"
#include "support/TurnUntil.h"

#include "common/util/logging/Log.h"
#include "folian/Photobook.h"
#include "folian/interfaces/Constants.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/view/bookDesigner/BookDesignController.h"
#include "mobile/module/product/view/bookDesigner/BookPageEditorController.h"
#include "mobile/module/product/view/help/HelpOverlays.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/view/ArrowLine.h"
#include "ui/view/TextView.h"
#include "ui/display/TextDisplay.h"
#include "platform/text/TextField.h"

namespace mobile::module::product {
namespace {

using test::CatalogueScreens;
using test::ScreenFlow;
using view::bookDesigner::BookDesignController;
using view::bookDesigner::BookPageEditorController;

// Checks the page label by index alone, without a screen. Double-sided, inner page i is numbered i
// - 2 + 1, so index 21 is page 20. Single-sided, just every second inner page is numbered, (i - 2)
// / 2 + 1: index 20 is page 10 and index 21 has no label. Indexes before the start belong to the
// front cover, index 22 to the back cover, and index 24, past the end, has no label.
TEST(BookPageLabels, CoversNumbersAndTheBlankLeftPagesOfASingleSidedBook) {
    struct Case {
        int index;
        bool single;
        // A null key means that no label at all is expected; the number is then not looked at.
        const char* key;
        // Empty for the covers, whose label is a key without a number.
        std::optional<int> number;
    };
    // 24 pages: inner pages 2..21 (start 2, end 22).
    const std::vector<Case> cases{{0, false, "frontCover", {}}, {1, false, "frontCover", {}}, {2, false, "pageNum", 1},
                                  {3, false, "pageNum", 2},     {21, false, "pageNum", 20},  {22, false, "backCover", {}},
                                  {2, true, "pageNum", 1},      {3, true, nullptr, {}},      {4, true, "pageNum", 2},
                                  {21, true, nullptr, {}},      {20, true, "pageNum", 10},   {24, false, nullptr, {}}};
    for (const auto& k : cases) {
        const auto label = BookDesignController::pageLabel(k.index, 24, 2, 22, k.single);
        // Names the failing row, since all rows share the same assertions.
        SCOPED_TRACE(std::to_string(k.index) + (k.single ? " single" : " double"));
        if (!k.key) {
            EXPECT_FALSE(label);
            continue;
        }
        // Fatal, because the next lines read through the optional.
        ASSERT_TRUE(label);
        EXPECT_EQ(label->key, k.key);
        EXPECT_EQ(label->number, k.number);
    }
}

// Photos from the files the test writes.
class PhotoFiles : public test::CataloguePictures {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int,
                                         int) override {
        // The requested size is ignored and the whole file is named as the source; no image gives
        // no source.
        return image ? std::make_shared<::ui::view::ImageSource>(image->filePath) : nullptr;
    }
};

// A page layout whose slots cannot be placed on a page.
class UnplaceableLayout : public ::layout::pageLayout::BasePageLayout {
public:
    // The layout itself is valid and can be put in an organiser; it fails at the moment its slot
    // positions are asked for, in the middle of the automatic layout.
    UnplaceableLayout() : BasePageLayout(100, 100, 1, "<g><rect width=\"100\" height=\"100\"/></g>") {}
    std::vector<::layout::model::RectangleWithMatrix> getHolderPostions(const platform::Rectangle&,
                                                                        const platform::Rectangle&) const override {
        // The text is searched for in the log by the test of the failing layout, so the two have
        // to stay the same.
        throw std::logic_error("the layout's slot lies outside its page");
    }
};

// Offers a single layout group with a single layout, the full page unless a test passes another.
// This makes the automatic layout predictable and lets a test swap in a layout that fails.
class OneBookGroup : public model::transient::ProductLayoutOrganiser {
public:
    explicit OneBookGroup(::layout::pageLayout::IPageLayoutPtr layout = ::layout::pageLayout::BasePageLayout::fullPage())
        : group_(std::make_shared<model::domain::PageLayoutGroup>(1)) {
        group_->setType("DEFAULT");
        ::layout::pageLayout::OrganiserList buckets;
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            1, std::vector<::layout::pageLayout::IPageLayoutPtr>{std::move(layout)}));
        group_->setLayoutOrganisers(buckets);
    }
    // Both arguments are ignored, so pages and covers of whatever size get the same group.
    std::shared_ptr<model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override { return group_; }

private:
    std::shared_ptr<model::domain::PageLayoutGroup> group_;
};

// Base of the screen tests: it builds the cart item, holds the switches that shape the next
// opening, and opens the designer on the device given as the test's parameter.
class BookDesignerTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // A book of square pages by default, else of pages `width` x `height` mm.
    std::shared_ptr<model::transient::CartItemPhotoBook> bookItem(int photos, int width = 200, int height = 200) {
        // Builds an item that is complete enough to be designed: product, book format, cover,
        // layouts, page count and photos. Tests then take away or replace one part to reach a
        // failure.
        auto entry = cart_test::product(7, {{1, 30.0}}, "F");
        auto product = entry->getProduct();
        product->title = "Photo book 20x20";
        product->minImagesPerPage = 1;
        auto book = std::make_shared<model::domain::Book>(7);
        book->setWidth(width);
        book->setHeight(height);
        book->setBleedX(3);
        book->setBleedY(3);
        book->minPages = 4;
        book->maxPages = 20;
        product->setObj(book);
        auto cover = std::make_shared<model::domain::Cover>(8);
        // The cover is 6 mm larger than the page in both directions: 206 x 206 for the default
        // book, 303 x 216 for pages of 297 x 210.
        cover->setWidth(width + 6);
        cover->setHeight(height + 6);
        cover->setBleedX(3);
        cover->setBleedY(3);
        cover->setSpineWidth(8);
        // Read while the item is built, so the switch has no effect on an item that already
        // exists. The window spans 96 to 206 across and 48 to 128 down, which lies well inside the
        // 303 x 216 cover of the A4 book, while on the default cover it would reach the right
        // edge.
        if (layFlatWithWindow) {
            // The demo's lay-flat A4 book with its window cover.
            book->setLayFlat(true);
            cover->setHasHole(true);
            cover->setHoleType("WINDOW");
            cover->setHoleX(96);
            cover->setHoleY(48);
            cover->setHoleWidth(110);
            cover->setHoleHeight(80);
            cover->setColourCode("0x2f4858");
            cover->setHardCover(true);
        }
        auto item = std::make_shared<model::transient::CartItemPhotoBook>(
            std::make_shared<cart_test::FakeTranslator>(), "book-1", "5.7.0", 0.0);
        item->addProduct(entry);
        // The cover travels in the item's additional object; a test sets this to null to get a
        // product without a cover.
        item->additionalObj = cover;
        item->productLayoutOrganiser = std::make_shared<OneBookGroup>();
        // Gives the four inner pages that the first screen test counts between the start and end
        // index.
        item->setNumChargablePagesSelected(4);
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F, 0xFFBA68C8, 0xFF4DB6AC};
        auto list = std::make_shared<std::vector<model::domain::AlbumImagePtr>>();
        // Ids start at 1, so photo 6 takes colours[0] and photo 1 takes colours[1]; up to six
        // photos all differ in colour and can be told apart in the pictures written.
        for (int id = 1; id <= photos; ++id) {
            auto image = std::make_shared<model::domain::AlbumImage>();
            image->id = id;
            image->width = 400;
            image->height = 300;
            // The file is 160 x 120, smaller than the 400 x 300 the photo claims but of the same
            // 4:3 shape, so it is not distorted when drawn in its place.
            image->filePath = picture("book" + std::to_string(id), colours[id % 6], 160, 120).string();
            list->push_back(image);
        }
        item->projectImages.setSource(list);
        return item;
    }
    // The designer's photos are the test's picture files.
    class PictureTranslator : public cart_test::FakeTranslator {
    public:
        // Wraps the photo's file path in a selection the designer can draw. The graphic's size is
        // the photo's stated 400 x 300 and not that of the small file.
        std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
            const model::domain::AlbumImage& image) const override {
            auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(image.id, image.filePath);
            file->setGraphicWidth(image.width);
            file->setGraphicHeight(image.height);
            return std::make_shared<project_designer::views::containers::SelectionVO>(file);
        }
    };
    // When false, the translator of the composed application stays in place, and the first screen
    // test relies on that for its photo alert.
    bool pictureTranslator = false;
    bool layFlatWithWindow = false;  // lay-flat pages, a cover with a window
    bool helpSeen = true;  // the photo-book help was closed before
    // The place for a test to change mappings: the injector is composed by then, but the designer
    // has not been created. May be empty.
    std::function<void()> beforeOpen;  // runs once the application is composed
    // Composes the application, swaps in the doubles, makes the item current and opens the screen.
    // The result may be null, or a screen without a book when the design could not be made, so
    // callers check both.
    std::shared_ptr<BookDesignController> openDesigner(const std::shared_ptr<model::transient::CartItemPhotoBook>& item) {
        // Has to come first: the mappings below go into the injector of the composed application,
        // and the screen has to find them when it opens.
        composeFor(GetParam());
        if (beforeOpen) beforeOpen();
        pictures = std::make_shared<PhotoFiles>();
        // Replaces the image source before the screen asks for its first picture.
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        if (pictureTranslator)
            injector->mapValue<model::transient::ObjectTranslator>(std::make_shared<PictureTranslator>());
        injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
        // Without this entry the help would open by itself and lie over what the tests look at.
        // Tests of the help clear helpSeen so that it is left out.
        if (auto store = injector->tryGet<service::local::MutablePropertyStore>(); store && helpSeen)
            store->setProperty("helpOverlay", "bookDesignScreen", "1");
        auto screen = open<BookDesignController>("BookDesignController");
        // The layout takes several frames, so the loop steps until the book exists. The limit of
        // 200 ends the wait for designs that never get a book, which some tests open on purpose.
        for (int i = 0; i < 200 && screen && !screen->book(); ++i) frames(1);
        // Lets alerts and drawing that follow the book's creation catch up before the test looks.
        frames(30);
        return screen;
    }
};

TEST_P(BookDesignerTest, ANewBookIsLaidOutAndDrawnWithItsLabelsAndAnInvalidBookIsNotSaved) {
    auto item = bookItem(6);
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->book()) << "the book is drawn after its automatic layout";
    const auto& data = *screen->bookData();
    // The end index is one past the last inner page, so the difference is the number of inner
    // pages.
    EXPECT_EQ(data.endPageIndex - data.startPageIndex, 4) << "four chargeable pages";
    EXPECT_EQ(data.pages[static_cast<size_t>(data.startPageIndex)]->label(), "Page 1");
    expectCartButton(*screen->screen()->saveChangesButton, "the book designer");
    // The arrangement sees every editable page that holds photos.
    const auto entries = screen->arrangeEntries();
    // Photos have to be in the pages already, which shows that the automatic layout has filled
    // them.
    ASSERT_FALSE(entries.empty());
    // The test's photos cannot be loaded by the designer: told once, and
    // the book is not valid, so saving stays on the designer.
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    // The proxy is mapped by its interface; the cast reaches the alert that the real overlay code
    // is showing.
    ASSERT_TRUE(overlays && overlays->currentAlert()) << "holderLoadError";
    press(overlays->currentAlert(), "OK");
    frames(30);
    EXPECT_FALSE(overlays->currentAlert()) << "shown once for all photos";
    {
        // The design stands in the middle of the screen's width.
        const auto& place = screen->screen()->designContainer;
        ASSERT_TRUE(place->renderedView());
        // The design's left edge on the stage; the right margin is what remains of the stage after
        // it and the design's width.
        const double left = place->renderedView()->localToGlobal(platform::Point(0, 0)).x;
        const double right = stage->stageWidth() - (left + place->frame().width());
        // The tolerance lets an odd remainder differ by a pixel: 39 spare pixels may be split into
        // 19 and 20.
        EXPECT_NEAR(left, right, 1.01) << "left and right of the design";
    }
    writeCatalogueReview("book-designer", "designers");
    // The save is asked for while the book is invalid, so neither the flow may continue nor the
    // item receive any design data.
    screen->save();
    settle();
    EXPECT_TRUE(ScreenFlow::continued.empty());
    EXPECT_FALSE(item->moduleDataXML()) << "nothing saved";
}

TEST_P(BookDesignerTest, AProductWithoutACoverIsReportedAndTheFlowGoesBack) {
    auto item = bookItem(2);
    // Takes away the cover that bookItem put in, before the designer reads the item.
    item->additionalObj = nullptr;
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen);
    // openDesigner has stepped through all its frames by now, so a missing book is not just a late
    // one.
    EXPECT_FALSE(screen->book());
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays && overlays->currentAlert()) << "productNotSupported is shown";
    press(overlays->currentAlert(), "OK");
    // Exactly one step back: going back both on the report and on OK would count two.
    EXPECT_EQ(ScreenFlow::backs, 1);
    EXPECT_FALSE(item->moduleDataXML()) << "the item is unchanged";
}

// The automatic layout of a new book fails on one of its pages: the wait
// panel goes, the designer reports the product it cannot show and goes
// back, with nothing drawn or saved.
TEST_P(BookDesignerTest, AnAutomaticLayoutThatFailsTakesTheWaitAwayReportsTheProductAndTheFlowGoesBack) {
    auto item = bookItem(6);
    // Replaces the working layouts of bookItem with the one that throws when its slots are placed.
    item->productLayoutOrganiser = std::make_shared<OneBookGroup>(std::make_shared<UnplaceableLayout>());
    pictureTranslator = true;
    // The log is shared by all tests of the program, so it is emptied to make sure that the
    // message found below comes from this opening.
    common::util::logging::Log::clearHistory();
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->book()) << "a book half laid out is not drawn";
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays);
    // The wait is put up for the layout, so the failing path has to take it down as well;
    // otherwise it would lie over the alert that the customer has to answer.
    EXPECT_FALSE(overlays->waitPanel()) << "\"Please wait\" is still shown";
    ASSERT_TRUE(overlays->currentAlert()) << "productNotSupported is shown";
    const auto& lines = common::util::logging::Log::lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& r) {
        return r.message.find("the layout's slot lies outside its page") != std::string::npos;
    })) << "the failure is logged";
    press(overlays->currentAlert(), "OK");
    EXPECT_EQ(ScreenFlow::backs, 1);
    EXPECT_FALSE(item->moduleDataXML()) << "the item is unchanged";
}

// The design module's factory, which puts a page of the design out of place
// just before the designer hands it to its book: a damaged design.
class DamagingFactory : public design::factory::MobileProjectDesignerComponentFactory {
public:
    explicit DamagingFactory(platform::Injector& injector) : MobileProjectDesignerComponentFactory(injector) {}
    // Left empty, the factory behaves as its base class does.
    std::function<void()> beforeBook;
    std::shared_ptr<folian::Photobook> createPhotoBook(std::shared_ptr<platform::Sprite> viewContainer) override {
        // Runs before the base makes the book, so the book meets the design in its damaged state.
        if (beforeBook) beforeBook();
        return MobileProjectDesignerComponentFactory::createPhotoBook(std::move(viewContainer));
    }
};

// A design whose page is out of place cannot be drawn: the designer reports
// it as a product it cannot show and goes back, with nothing saved and no
// error escaping; also when the design area is off the stage as the book is
// made, and the error would come out of the call that puts it back.
class DamagedBookDesignTest : public BookDesignerTest {
protected:
    // Opens the designer with one page out of place. With offStage the design area is also removed
    // from its parent while the book is made, and is put back here afterwards, so that a late
    // error would come out of addChild.
    void openDamaged(bool offStage) {
        item = bookItem(2);
        beforeOpen = [this, offStage] {
            // Mapped as a singleton so that the factory fetched on the next line, which gets the
            // hook, is the same object the designer is given later.
            injector->mapSingletonOf<project_designer::factories::ComponentFactory, DamagingFactory>();
            auto factory = std::dynamic_pointer_cast<DamagingFactory>(injector->get<project_designer::factories::ComponentFactory>());
            // A fatal assertion inside a lambda leaves just the lambda. The opening goes on, and
            // the checks after it have to notice that no damage was done.
            ASSERT_TRUE(factory);
            factory->beforeBook = [this, offStage] {
                auto designer = std::dynamic_pointer_cast<BookDesignController>(manager->topController());
                ASSERT_TRUE(designer && designer->bookData());
                // The page in slot 2 now claims index 3, so its place and its index disagree,
                // which is the error looked for in the log.
                designer->bookData()->pages[2]->setIndex(3);
                if (!offStage) return;
                area = designer->screen()->designContainer->container();
                ASSERT_TRUE(area->parent());
                // Parent and area are both held by shared pointers, so that neither goes away
                // between the removal and the moment the area is added again.
                parent = std::static_pointer_cast<platform::DisplayObjectContainer>(area->parent()->shared());
                parent->removeChild(area);
            };
        };
        common::util::logging::Log::clearHistory();
        // An error that escapes is recorded as a failure here and does not end the test program;
        // the screen then stays null and the next line stops.
        EXPECT_NO_THROW(screen = openDesigner(item));
        ASSERT_TRUE(screen);
        if (!offStage) return;
        ASSERT_TRUE(parent && area);
        // Putting the area back on the stage wakes the drawing that was held up, so the error
        // surfaces during this call and has to be handled inside it.
        EXPECT_NO_THROW(parent->addChild(area));
        settle();
    }
    // Shared ending of both damage tests: the error is logged, the product is reported, and
    // neither saving nor leaving changes the item.
    void expectReportedAndLeft() {
        const auto& lines = common::util::logging::Log::lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& r) {
            return r.message.find("Invalid index for BookPageVO") != std::string::npos;
        }));
        auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
        ASSERT_TRUE(overlays && overlays->currentAlert()) << "productNotSupported is shown";
        // Done while the alert is still up, because OK leaves the designer and there would be no
        // open screen left to save from.
        screen->save();
        settle();
        EXPECT_TRUE(ScreenFlow::continued.empty()) << "nothing to save";
        press(overlays->currentAlert(), "OK");
        EXPECT_EQ(ScreenFlow::backs, 1);
        EXPECT_FALSE(item->moduleDataXML()) << "the item is unchanged";
    }
    std::shared_ptr<model::transient::CartItemPhotoBook> item;
    std::shared_ptr<BookDesignController> screen;
    // Set when the area was taken off the stage; both stay null in the other case.
    std::shared_ptr<platform::DisplayObjectContainer> parent;
    std::shared_ptr<platform::DisplayObject> area;
};

TEST_P(DamagedBookDesignTest, OnTheStage) {
    openDamaged(false);
    writeCatalogueReview("book-designer-damaged", "designers");
    expectReportedAndLeft();
}

TEST_P(DamagedBookDesignTest, OffTheStage) {
    openDamaged(true);
    expectReportedAndLeft();
}

TEST_P(BookDesignerTest, TheBookHelpOpensOnceReadyPointsAtTheEditAndRearrangeButtonsAndIsRecordedWhenClosed) {
    // Leaves the help unrecorded in the store, so that it opens as on a first visit.
    helpSeen = false;
    pictureTranslator = true;
    auto screen = openDesigner(bookItem(6));
    ASSERT_TRUE(screen && screen->book());
    // A photo the designer cannot load is told first; the help waits until
    // that alert is closed, so that the two are never shown over each other.
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays);
    // The alert may or may not be there. If it is, 30 frames give the help ample time to appear
    // wrongly over it.
    if (overlays->currentAlert()) {
        frames(30);
        EXPECT_FALSE(screen->helpOverlay()) << "not over the alert";
        press(overlays->currentAlert(), "OK");
    }
    // The help opens some frames after the book is ready, so the test steps one frame at a time
    // and stops at the first that has it.
    ASSERT_TRUE(test_support::stepUntil([&] { return screen->helpOverlay() != nullptr; }, [&] { frames(1); }))
        << "opened by itself once the book is ready";
    EXPECT_FALSE(overlays->currentAlert()) << "the help alone";
    frames(10);
    auto help = screen->helpOverlay();
    ASSERT_EQ(help->copies().size(), 2u);
    // A copy is null when its button was not found; the list would still have two entries, so the
    // size alone does not prove it.
    EXPECT_TRUE(help->copies()[0]) << "the current page's edit button";
    EXPECT_TRUE(help->copies()[1]) << "the rearrange button";
    EXPECT_TRUE(help->helpView()->editPageButtonArrow->visible());
    EXPECT_TRUE(help->helpView()->arrangeButtonArrow->visible());
    writeCatalogueReview("book-designer-help", "designers");
    press(help->helpView(), "Get started");
    settle();
    EXPECT_FALSE(screen->helpOverlay());
    auto store = injector->get<service::local::MutablePropertyStore>();
    // The same entry and value that openDesigner writes for helpSeen.
    EXPECT_EQ(store->getProperty("helpOverlay", "bookDesignScreen", std::string("0")), std::optional<std::string>("1"))
        << "recorded as shown";
    // The help button opens it again, every time.
    if (overlays->currentAlert() && buttonReading(overlays->currentAlert(), "OK")) press(overlays->currentAlert(), "OK");
    settle();
    // The entry recorded above stops the help from opening by itself but must not stop the button.
    tap(screen->screen()->infoButton);
    ASSERT_TRUE(test_support::stepUntil([&] { return screen->helpOverlay() != nullptr; }, [&] { frames(1); }));
    settle();
    frames(10);
    press(screen->helpOverlay()->helpView(), "Get started");
    settle();
    EXPECT_FALSE(screen->helpOverlay());
}

// Whether the segment from a to b (level or upright) runs through the
// rectangle's inside (its outer pixel aside).
bool crosses(const platform::Point& a, const platform::Point& b, const platform::Rectangle& r) {
    // The ends may come in either order, so they are sorted first; a level segment has top equal
    // to bottom, an upright one left equal to right.
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // For a rectangle from 0 to 100 across, an upright segment at x = 1 still runs along its edge
    // and does not count, while one at x = 2 does, if it also overlaps in height. An empty
    // rectangle is never crossed by a level or upright segment.
    return left < r.right() - 1 && right > r.left() + 1 && top < r.bottom() - 1 && bottom > r.top() + 1;
}

// On each screen, each arrow of the book help runs from its instruction to
// its target through none of the help's other texts and not through its
// button: a customer reads every line whole.
class BookHelpArrowsTest : public BookDesignerTest {
protected:
    // Where a text's lines are drawn on the stage (a centred line in a wide
    // view takes only its own width).
    platform::Rectangle drawnText(const ::ui::view::TextView& view) const {
        // Gives an empty rectangle when the view has no text drawn, and no arrow can cross that.
        auto* display = dynamic_cast<::ui::display::TextDisplay*>(view.display().get());
        if (!display || !display->textField()) return {};
        const auto& field = *display->textField();
        const auto at = field.getBounds(stage.get());
        const auto lines = field.linesBounds();
        // The lines' position counts from the field's corner, so the two are added: a field at 20
        // whose centred lines start at 60 is drawn from 80.
        return {at.x + lines.x, at.y + lines.y, lines.width, lines.height};
    }
    static std::string named(const ::ui::view::View* view) {
        // Used in failure messages. The list holds texts and one button, so whatever is not a text
        // is the button.
        if (auto* text = dynamic_cast<const ::ui::view::TextView*>(view)) return "\"" + text->text() + "\"";
        return "the button";
    }
};

TEST_P(BookHelpArrowsTest, EachArrowRunsClearOfTheOtherTextsAndTheButton) {
    helpSeen = false;
    pictureTranslator = true;
    auto screen = openDesigner(bookItem(6));
    ASSERT_TRUE(screen && screen->book());
    auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays);
    // The help waits behind an open alert, so the alert has to go first.
    if (overlays->currentAlert()) press(overlays->currentAlert(), "OK");
    ASSERT_TRUE(test_support::stepUntil([&] { return screen->helpOverlay() != nullptr; }, [&] { frames(1); }));
    frames(10);
    auto help = screen->helpOverlay()->helpView();
    // The arrows' end points are given in this container's coordinates; it turns them into stage
    // points to compare with the texts.
    auto into = help->placeholder->container();
    ASSERT_TRUE(into);
    // The help's texts and its button, each with the instruction it is.
    std::vector<std::pair<platform::Rectangle, const ::ui::view::View*>> shown;
    // A std::function, because the walk down the view tree has to call itself by name.
    std::function<void(const ::ui::view::ViewPtr&)> collect = [&](const ::ui::view::ViewPtr& v) {
        // A hidden view ends the walk for its children too, as they are not seen either.
        if (!v || !v->visible()) return;
        const bool text = std::dynamic_pointer_cast<::ui::view::TextView>(v) != nullptr;
        if ((text || v == help->getStartedButton) && v->renderedView()) {
            shown.emplace_back(text ? drawnText(*std::dynamic_pointer_cast<::ui::view::TextView>(v))
                                    : v->renderedView()->getBounds(stage.get()),
                               v.get());
            // The button counts as one box, so its own caption is not listed a second time.
            if (!text) return;
        }
        if (auto c = std::dynamic_pointer_cast<::ui::view::ViewContainer>(v))
            for (unsigned i = 0; i < c->numChildren(); ++i) collect(c->getViewAt(i));
    };
    collect(help);
    // Guards the checks below: with too few views collected, they would pass without having
    // compared anything.
    ASSERT_GE(shown.size(), 5u) << "title, introduction, both instructions and the button";
    const std::pair<const ::ui::view::ArrowLine*, const ::ui::view::View*> arrows[] = {
        {help->editPageButtonArrow.get(), help->editPageButtonInstruction.get()},
        {help->arrangeButtonArrow.get(), help->arrangeButtonInstruction.get()}};
    std::vector<std::pair<platform::Point, platform::Point>> drawn;  // the arrows' segments so far
    for (const auto& [arrow, instruction] : arrows) {
        ASSERT_TRUE(arrow->visible());
        const auto& l = arrow->arrowLayout();
        ASSERT_TRUE(l.fromPoint && l.toPoint);
        const auto from = into->localToGlobal({double(l.fromPoint->x), double(l.fromPoint->y)});
        const auto to = into->localToGlobal({double(l.toPoint->x), double(l.toPoint->y)});
        // An arrow has one right-angled bend. From (100, 50) to (200, 300) it bends at (100, 300)
        // when it starts upright, else at (200, 50).
        const platform::Point elbow = l.verticalFirst ? platform::Point{from.x, to.y} : platform::Point{to.x, from.y};
        // Empty for the first arrow; the second is compared with both segments of the first.
        for (const auto& [a, b] : drawn) {
            // A segment has no thickness, so it is widened by one pixel on all sides. That makes
            // up for the pixel crosses leaves out: a real cut through the line counts, a touch at
            // its end does not.
            const platform::Rectangle line{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::abs(a.x - b.x) + 2,
                                           std::abs(a.y - b.y) + 2};
            EXPECT_FALSE(crosses(from, elbow, line) || crosses(elbow, to, line))
                << named(instruction) << "'s arrow cuts across the other arrow";
        }
        // Added after the comparison, so that an arrow is not tested against itself.
        drawn.emplace_back(from, elbow);
        drawn.emplace_back(elbow, to);
        for (const auto& [bounds, view] : shown) {
            // The arrow starts at its own instruction, so that text is left out.
            if (view == instruction) continue;
            EXPECT_FALSE(crosses(from, elbow, bounds) || crosses(elbow, to, bounds))
                << named(instruction) << "'s arrow runs through " << named(view);
        }
    }
    writeCatalogueReview("book-designer-help-arrows", "designers");
}

// Joins the phone and the tablet for the arrows alone, whose paths depend on how the texts fall on
// the screen.
constexpr ui::test::Device DESKTOP_WINDOW{"window", 11, false, 100, 540, 960};
INSTANTIATE_TEST_SUITE_P(Devices, BookHelpArrowsTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET, DESKTOP_WINDOW),
                         [](const ::testing::TestParamInfo<ui::test::Device>& info) { return std::string(info.param.name); });

// Adds what is needed to open a page of the book in its editor, pick a background and read the
// colour that a page ended up with.
class BookPageEditorTest : public BookDesignerTest {
protected:
    // The designer on a new book of six photos, past its photo notice.
    std::shared_ptr<BookDesignController> openBook(int width = 200, int height = 200) {
        // Kept in the fixture so that tests can ask the item whether a save has changed it. The
        // switches of the base are read by this call.
        item = bookItem(6, width, height);
        pictureTranslator = true;
        auto screen = openDesigner(item);
        // Returns early with overlays still null, so tests check the screen and its book before
        // they use the alerts.
        if (!screen || !screen->book()) return screen;
        overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
        // Presses OK only on an alert that has such a button, so another kind of alert is left for
        // the test to find.
        if (overlays && overlays->currentAlert() && buttonReading(overlays->currentAlert(), "OK"))
            press(overlays->currentAlert(), "OK");
        frames(10);
        // The page editors' first-run help was seen.
        if (auto store = injector->tryGet<service::local::MutablePropertyStore>())
            store->setProperty("helpOverlay", "canvasDesignScreen", "1");
        return screen;
    }
    std::shared_ptr<BookPageEditorController> edit(BookDesignController& screen, int page) {
        // Null when the designer refuses, for example while another page is being edited.
        auto editor = screen.editPage(page);
        settle();
        frames(20);
        return editor;
    }
    void chooseBackground(BookPageEditorController& editor, const std::string& colour) {
        // Sends the signal the tab menu gives when a background is picked, so the editor reacts as
        // to a customer's choice without a picker on the screen.
        editor.designScreenTabMenuController()->itemSelected().emit(
            ::ui::view::AdapterItem(std::make_shared<model::transient::Background>(colour)));
        settle();
    }
    static std::string colourOf(const project_designer::views::containers::BookPageVOPtr& page) {
        // An empty string stands for no page or no background, so a page without a colour passes
        // the checks that it has not taken one.
        return page && page->background() ? page->background()->hexColor() : std::string();
    }
    std::shared_ptr<model::transient::CartItemPhotoBook> item;
    std::shared_ptr<ui::OverlayMaster> overlays;
};

TEST_P(BookPageEditorTest, AnInnerPageOffersLayoutsAndTemplatesAndASaveWithoutChangeLeavesTheBookAlone) {
    auto screen = openBook();
    ASSERT_TRUE(screen && screen->book());
    const auto& data = *screen->bookData();
    const int page = data.startPageIndex;
    // Keeps hold of the page object itself, since the checks below compare identity and not
    // content.
    const auto before = data.pages[static_cast<size_t>(page)];
    auto editor = edit(*screen, page);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->hasTemplateSupport());
    EXPECT_FALSE(editor->pageLayoutOrganisers().empty()) << "the page layout group's organisers";
    EXPECT_TRUE(editor->designScreenTabMenuController()->showsPageLayouts());
    EXPECT_TRUE(editor->designScreenTabMenuController()->showsTemplates());
    EXPECT_EQ(editor->editScreen()->titleLabel->text(), "Edit page");
    EXPECT_EQ(editor->originalPageData(), before);
    EXPECT_NE(editor->editPage()->pageData(), before) << "the editor works on a copy";
    // The refusal has to come from the designer, as the first editor is still open.
    EXPECT_FALSE(screen->editPage(page + 1)) << "one page in editing at a time";
    writeCatalogueReview("book-page-editor", "designers");
    editor->save();
    settle();
    // The very same object still stands in the list, so the editor's copy did not replace it.
    EXPECT_EQ(data.pages[static_cast<size_t>(page)], before) << "nothing changed: the copy is dropped";
    EXPECT_FALSE(item->isChanged());
    // The page's edit manager has to be gone, or the designer could not let another page into
    // editing.
    EXPECT_TRUE(editor->manager()->isDisposed());
    // The editor has gone: another page can be edited.
    auto next = edit(*screen, page + 1);
    ASSERT_TRUE(next);
    next->back();
    settle();
    EXPECT_FALSE(screen->book()->editPage()) << "back without changes closes at once";
}

TEST_P(BookPageEditorTest, ACoverOffersNoTemplatesAndItsBackgroundIsNotAskedAbout) {
    auto screen = openBook();
    ASSERT_TRUE(screen && screen->book());
    auto& data = *screen->bookData();
    // Index 0 is the front cover.
    auto editor = edit(*screen, 0);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->hasTemplateSupport()) << "a cover page";
    chooseBackground(*editor, "0x336699");
    EXPECT_EQ(colourOf(std::dynamic_pointer_cast<project_designer::views::containers::BookPageVO>(
                  editor->editPage()->pageData())),
              "0x336699")
        << "set on the cover at once";
    // No choice for all pages is kept, because a cover is never asked the question.
    EXPECT_FALSE(editor->pagesBackground());
    EXPECT_TRUE(editor->isContentChanged());
    editor->save();
    settle();
    EXPECT_TRUE(item->isChanged());
    EXPECT_EQ(colourOf(data.pages.front()), "0x336699");
    EXPECT_EQ(colourOf(data.pages.back()), "0x336699") << "the back cover takes the cover's background";
    EXPECT_NE(colourOf(data.pages[static_cast<size_t>(data.startPageIndex)]), "0x336699") << "inner pages keep theirs";
}

TEST_P(BookPageEditorTest, ABackgroundForAllPagesColoursEveryInnerPageOnSaveAndNothingOnDiscard) {
    auto screen = openBook();
    ASSERT_TRUE(screen && screen->book());
    auto& data = *screen->bookData();
    // The second inner page, so that a change reaching the other inner pages can be told from one
    // that stays on the edited page.
    const int page = data.startPageIndex + 1;
    // Discarded: back, then yes.
    auto editor = edit(*screen, page);
    ASSERT_TRUE(editor);
    chooseBackground(*editor, "0xffcc00");
    ASSERT_TRUE(overlays->currentAlert()) << "backgroundOptionMessage";
    writeCatalogueReview("book-page-editor-background", "designers");
    press(overlays->currentAlert(), "All pages");
    EXPECT_TRUE(editor->pagesBackground());
    editor->back();
    settle();
    ASSERT_TRUE(overlays->currentAlert()) << "cancelChangesAndReturnToImageSelect";
    // No must leave the editor as it was, with the unsaved colour still to be asked about on the
    // next back.
    press(overlays->currentAlert(), "No");
    EXPECT_TRUE(screen->book()->editPage()) << "no keeps editing";
    editor->back();
    settle();
    press(overlays->currentAlert(), "Yes");
    EXPECT_FALSE(screen->book()->editPage());
    // Covers the edited page as well: the colour was shown in the editor's copy, and the choice
    // for all pages had not yet been carried out.
    for (int i = data.startPageIndex; i < data.endPageIndex; ++i)
        EXPECT_NE(colourOf(data.pages[static_cast<size_t>(i)]), "0xffcc00") << i;
    EXPECT_FALSE(item->isChanged());
    // Saved: all pages, then another colour for this page alone.
    editor = edit(*screen, page);
    ASSERT_TRUE(editor);
    chooseBackground(*editor, "0xffcc00");
    press(overlays->currentAlert(), "All pages");
    // Three answers in a row: all pages, then a different colour for this page, then a cancelled
    // one. On saving, the all-pages colour wins over the later one, and the cancelled colour
    // leaves no trace.
    chooseBackground(*editor, "0x00aa55");
    press(overlays->currentAlert(), "This page");
    chooseBackground(*editor, "0x123456");
    press(overlays->currentAlert(), "Cancel");
    editor->save();
    settle();
    EXPECT_TRUE(item->isChanged());
    for (int i = data.startPageIndex; i < data.endPageIndex; ++i)
        EXPECT_EQ(colourOf(data.pages[static_cast<size_t>(i)]), "0xffcc00")
            << i << ": the all-pages choice goes to every inner page, the edited one included";
    EXPECT_NE(colourOf(data.pages.front()), "0xffcc00") << "not the covers";
    EXPECT_NE(colourOf(data.pages.back()), "0xffcc00");
}

// What the window shows of the designer is what a whole redraw of the stage
// shows, after every turn of the pages forward to the back cover and back to
// the front: no turn leaves its header, its tabs or a page half drawn.
TEST_P(BookPageEditorTest, EveryTurnOfThePagesLeavesThePictureAWholeRedrawGives) {
    // A lay-flat A4 book (its pages wider than high) on a first design,
    // whose help is closed first, as a new customer does.
    helpSeen = false;
    // Set before openBook, which builds the item with the window cover from it.
    layFlatWithWindow = true;
    auto screen = openBook(297, 210);
    ASSERT_TRUE(screen && screen->book());
    auto& book = *screen->book();
    ASSERT_TRUE(test_support::stepUntil([&] { return screen->helpOverlay() != nullptr; }, [&] { frames(1); }));
    settle();
    press(screen->helpOverlay()->helpView(), "Get started");
    settle();
    ASSERT_FALSE(screen->helpOverlay());
    // Every frame is drawn as the program draws it: only what changed.
    const auto drawnFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            // Drawing after each frame lets the changed parts pile up on the same picture, so a
            // region that was missed stays wrong and can be found at the end of a turn.
            stage->render();
        }
    };
    const auto turnedAndDrawn = [&](const std::function<void()>& turn) {
        turn();
        // One frame first, so that the flip has begun; otherwise a ready status left from before
        // the press would end the wait at once.
        drawnFrames(1);
        test_support::stepUntil(
            [&] { return book.flipState() == folian::interfaces::Constants::FOLIAN_FLIP_STATUS_READY; },
            [&] { drawnFrames(1); });
        // Headers, tabs and buttons may still change after the flip has ended, so the picture is
        // given time to come to rest.
        drawnFrames(40);
    };
    // Starts from a complete drawing, so that differences found later come from the turns.
    stage->invalidateAll();
    drawnFrames(5);
    ASSERT_GT(book.pageCount(), 2u);
    // From the cover to the back cover, back to the cover, and forward once more.
    const uint32_t cover = book.currentPage();
    // The turns made so far. They also decide the next one and appear in the failure messages.
    std::vector<std::string> turns;
    const auto nextTurn = [&]() -> std::string {
        // Until the first turn back, the book goes forward as long as more than two pages remain:
        // with 8 pages, forward from page 5 and back from page 6.
        if (std::find(turns.begin(), turns.end(), "back") == turns.end())
            return book.currentPage() + 2 < book.pageCount() ? "forward" : "back";
        // Once going back, it continues until the cover's page is reached again, and then turns
        // forward one last time.
        if (turns.back() == "back") return book.currentPage() > cover ? "back" : "forward";
        return "";  // forward once after the cover: done
    };
    // Lives outside the loop because a turn from the back cover finds no button and reuses the
    // distance of the turn before.
    platform::Point reach;  // from the spine to a page's outer edge, and the height pressed at
    // The limit of 40 ends the loop if the turns never come round to the cover.
    for (std::string turn = nextTurn(); !turn.empty() && turns.size() < 40; turn = nextTurn()) {
        turns.push_back(turn);
        const size_t i = turns.size() - 1;
        const uint32_t before = book.currentPage();
        // A press on the right-hand page turns it forward, one on the left-hand page back.
        turnedAndDrawn([&] {
            // The design stands in the middle of its place: the spine.
            const auto& place = screen->screen()->designContainer;
            // The place's left edge on the stage plus half its width.
            const double spine = place->renderedView()->localToGlobal(platform::Point(0, 0)).x + place->frame().width() / 2;
            // The edit button of the page to turn (one that shows, on that side of the spine).
            std::optional<platform::Rectangle> button;
            const bool forward = turns[i] == "forward";
            // Looks at the current page and its two neighbours. The signed type lets page 0 step
            // down to -1 instead of wrapping round to a huge number.
            for (int64_t n = int64_t(book.currentPage()) - 1; n <= int64_t(book.currentPage()) + 1; ++n) {
                auto page = book.getPage(n);
                if (!page || !page->pageContainer() || !page->pageContainer()->editButton()) continue;
                const platform::DisplayObject* shown = page->pageContainer()->editButton().get();
                bool visible = shown->stage() != nullptr;
                // A button counts as showing only if it is on the stage and neither it nor any
                // parent is hidden.
                for (auto* d = shown; d && visible; d = d->parent()) visible = d->visible();
                const auto box = shown->getBounds(stage.get());
                // The whole button has to lie on the side that is to be turned; one that touches
                // the spine is passed over.
                if (visible && (forward ? box.x > spine : box.right() < spine)) button = box;
            }
            // A back cover shows none: where the last one showed, across the spine.
            if (button) reach = {std::abs((forward ? button->right() : button->x) - spine), button->y + button->height * 2};
            // Fails when no button has been seen yet. It leaves only this lambda, and the page
            // check after the turn then ends the test.
            ASSERT_GT(reach.x, 0) << "no page to turn " << turns[i];
            // Halfway between the spine and the page's outer edge, below the button.
            const double x = spine + (forward ? 1 : -1) * reach.x / 2, y = reach.y;
            // With the spine at 400 and the button's outer edge at 700, a forward press lands at
            // 550 and a press back at 250. Down and up at the same point make a press and not a
            // drag.
            stage->pointerDown(x, y);
            stage->pointerUp(x, y);
        });
        SCOPED_TRACE("turn " + std::to_string(i + 1) + " " + turns[i] + " to page " + std::to_string(book.currentPage()));
        // Fatal, because the next turn is chosen from the current page, and a page that did not
        // move would repeat the same press.
        if (turns[i] == "forward") ASSERT_GT(book.currentPage(), before);
        else ASSERT_LT(book.currentPage(), before);
        // Not fatal, so one run reports all turns that leave a wrong picture.
        EXPECT_TRUE(test_support::pictureAsWholeRedraw(*stage));
    }
    ASSERT_FALSE(turns.empty());
    // Together with the next check this proves that the whole round was made and not cut short by
    // the limit.
    EXPECT_EQ(turns.back(), "forward") << "the book came back to its cover and was turned on";
    EXPECT_NE(std::find(turns.begin(), turns.end(), "back"), turns.end());
}

// As the customer reaches them with a finger or the mouse: a press on the
// edit button of the page showing opens that page's editor.
TEST_P(BookPageEditorTest, APressOnTheEditButtonOfThePageShowingOpensItsEditor) {
    auto screen = openBook();
    ASSERT_TRUE(screen && screen->book());
    // The button's place is read below, so the layout has to be at rest first.
    settle();
    const int index = static_cast<int>(screen->book()->currentPage());
    auto page = screen->book()->getPage(index);
    ASSERT_TRUE(page && page->pageContainer() && page->pageContainer()->editButton());
    const auto button = page->pageContainer()->editButton();
    // A button off the stage has no place that could be pressed.
    ASSERT_TRUE(button->stage()) << "the edit button shows";
    const auto box = button->getBounds(stage.get());
    ASSERT_GT(box.width, 0);
    // Goes through the stage at the button's centre, so something lying over the button would
    // catch the press and fail the test; calling editPage would not show that.
    stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    settle();
    frames(20);
    ASSERT_TRUE(screen->book()->editPage()) << "no page editor opened";
    // The editor has to belong to the page that was showing, not to its neighbour in the spread.
    EXPECT_EQ(screen->book()->editPage()->pageNumber(), index);
}

// Tests with parameters run just for fixtures that are given values, and a derived fixture does
// not take over its base's list, so each fixture has its own. The device's name ends the test's
// name.
INSTANTIATE_TEST_SUITE_P(Devices, BookPageEditorTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Devices, BookDesignerTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Devices, DamagedBookDesignTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
