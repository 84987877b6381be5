/*
 * Takes the canvas designer from a cart item to a drawn, filled and saved page, on a phone and on
 * a tablet. canvasItem builds the item with its product, layout group and photos, and openDesigner
 * maps the services, makes the item current, opens the controller and steps frames until the page
 * has loaded. That order matters, because the controller reads the current item as it opens. Tests
 * then compare photo ids, the tracked event, the visible buttons and the item's saved XML. The two
 * tests about the injected manager and a missing design area need no drawn page and open the
 * screen themselves.
 */
#include <gtest/gtest.h>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "support/TurnUntil.h"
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
#include "mobile/module/product/view/canvas/CanvasDesignController.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/AssetResolver.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "common/util/date/DateUtil.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/layouts/DesignHolderViewData.h"
#include "project_designer/views/layouts/DesignViewViewData.h"

namespace mobile::module::product {
namespace {

using test::CatalogueScreens;
using test::ScreenFlow;
using view::canvas::CanvasDesignController;
using HolderVO = project_designer::views::containers::HolderVO;

// Photos from the files the test writes, for the lists and the design.
class CanvasPhotoFiles : public test::CataloguePictures {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image, int,
                                         int) override {
        // The requested size is ignored and the full file is handed out; a null image gives a null
        // source.
        return image ? std::make_shared<::ui::view::ImageSource>(image->filePath) : nullptr;
    }
};

// Turns an album image into a selection that keeps its id and pixel size, so the ids photosOf
// returns can be compared with the ids canvasItem gave the photos.
class CanvasPictureTranslator : public cart_test::FakeTranslator {
public:
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const model::domain::AlbumImage& image) const override {
        auto file = std::make_shared<project_designer::views::containers::GraphicFileVO>(image.id, image.filePath);
        file->setGraphicWidth(image.width);
        file->setGraphicHeight(image.height);
        return std::make_shared<project_designer::views::containers::SelectionVO>(file);
    }
};

// A layout of `slots` columns over a w x h design.
std::shared_ptr<model::domain::PageLayout> columns(int id, int slots, double w, double h) {
    auto layout = std::make_shared<model::domain::PageLayout>(id);
    layout->setWidth(w);
    layout->setHeight(h);
    // With two slots over 400 x 300 the frames start at x 4 and 204, both 192 wide and 292 high: 4
    // units stay free at the edges and 8 between neighbours. The arithmetic is in doubles, so
    // three slots would not be truncated.
    std::string xml = "<g>";
    for (int s = 0; s < slots; ++s)
        xml += "<rect x=\"" + std::to_string(s * w / slots + 4) + "\" y=\"4\" width=\"" + std::to_string(w / slots - 8) +
               "\" height=\"" + std::to_string(h - 8) + "\"/>";
    layout->setPageLayout(xml + "</g>");
    // Must equal the number of rects written above.
    layout->setNumHolders(slots);
    return layout;
}

// One group: the full page for one photo, two columns for two.
class Groups : public model::transient::ProductLayoutOrganiser {
public:
    Groups() : group_(std::make_shared<model::domain::PageLayoutGroup>(1)) {
        group_->setType("DEFAULT");
        ::layout::pageLayout::OrganiserList buckets;
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            1, std::vector<::layout::pageLayout::IPageLayoutPtr>{::layout::pageLayout::BasePageLayout::fullPage()}));
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            2, std::vector<::layout::pageLayout::IPageLayoutPtr>{columns(11, 2, 400, 300)}));
        group_->setLayoutOrganisers(buckets);
    }
    // Gives the same group for any size and keeps the last size asked for, which lets a test see
    // how much of the area the designer counted as usable.
    std::shared_ptr<model::domain::PageLayoutGroup> getBestLayoutGroup(double w, double h) override {
        asked = {w, h};
        return group_;
    }
    std::pair<double, double> asked;

private:
    std::shared_ptr<model::domain::PageLayoutGroup> group_;
};

// A template record with the canvas's own size. The SVG text does not come from its address: the
// tests pass it in the SVGParserResult beside the template.
std::shared_ptr<model::transient::DesignTemplate> canvasDesign(const std::string& id) {
    auto t = std::make_shared<model::transient::DesignTemplate>();
    t->templateId = id;
    t->name = "Design " + id;
    t->width = 400;
    t->height = 300;
    t->baseUrl = "http://127.0.0.1/designs";
    t->svgFileName = id + ".svg";
    return t;
}

class CanvasDesignerTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // These ids link the view and area records made in canvasItem to the stock picture files that
    // openDesigner writes.
    static constexpr int32_t SCENE = 501;
    static constexpr int32_t AREA = 502;
    void TearDown() override {
        // The hook is static and its lambda captures this fixture, so it is cleared before the
        // fixture goes away; otherwise a later event would call into a destroyed object.
        CanvasDesignController::trackEvent = nullptr;
        CatalogueScreens::TearDown();
    }
    // A 400 x 300 canvas whose edges wrap 20 around the frame.
    std::shared_ptr<model::transient::CartItem> canvasItem(int photos, bool withGroup = true, double wrap = 20) {
        auto entry = cart_test::product(9, {{1, 40.0}}, "C");
        auto product = entry->getProduct();
        product->title = "Canvas 40x30";
        auto view = std::make_shared<model::domain::DesignViewModel>(1, SCENE, std::string("png"), std::nullopt, "front",
                                                                     400, 300, true);
        auto area = std::make_shared<model::domain::DesignHolder>(AREA, std::string("png"));
        area->x = 0;
        area->y = 0;
        area->width = 400;
        area->height = 300;
        area->printWidth = 400;
        area->printHeight = 300;
        area->bleedX = area->bleedY = 0;
        area->trimX = area->trimY = 0;
        // Bleed and trim are 0, so the wrap alone reduces the area: a wrap of 20 on each side
        // leaves 400 - 40 = 360 by 300 - 40 = 260.
        area->wrapX = area->wrapY = wrap;
        view->getHolders().push_back(area);
        product->getViews().push_back(view);
        auto item = std::make_shared<model::transient::CartItem>(std::make_shared<cart_test::FakeTranslator>(),
                                                                 "canvas-1", "5.7.0", 0.0);
        item->addProduct(entry);
        // The fixture's own organiser is shared with the item, so that asked can be read after the
        // designer has run. Without a group the member keeps its default.
        if (withGroup) item->productLayoutOrganiser = groups;
        // Opaque ARGB values; ids 1 to 5 fall on indexes 1, 2, 3, 4 and 0, so up to five photos
        // differ in colour.
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F, 0xFFBA68C8};
        auto list = std::make_shared<std::vector<model::domain::AlbumImagePtr>>();
        for (int id = 1; id <= photos; ++id) {
            auto image = std::make_shared<model::domain::AlbumImage>();
            image->id = id;
            image->width = 1600;
            image->height = 1200;
            const auto file = picture("canvas" + std::to_string(id), colours[id % 5], 1600, 1200).string();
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
    // Returns the screen even when it failed to draw, with a failure already recorded; callers
    // assert isDrawn before they go on.
    std::shared_ptr<CanvasDesignController> openDesigner(const std::shared_ptr<model::transient::CartItem>& item) {
        composeFor(GetParam());
        auto files = std::make_shared<CanvasPhotoFiles>();
        files->pictureOfColour = [this](uint32_t argb) { return picture("scene" + std::to_string(argb), argb, 400, 300); };
        pictures = files;
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        injector->mapValue<model::transient::ObjectTranslator>(std::make_shared<CanvasPictureTranslator>());
        injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
        // The view's scene and area pictures are in the stock images already.
        if (auto assets = injector->tryGet<mobile::util::AssetResolver>())
            for (int32_t id : {SCENE, AREA}) {
                // A record that serves as a lookup key: its id and png type lead to the path at
                // which the resolver looks for the stock picture.
                const model::domain::DomainObjectWithImageInfo stock(0, id, std::string("png"),
                                                                     common::util::date::DateUtil::NEVER);
                if (auto file = assets->getLocalStockItemFile(&stock)) {
                    std::filesystem::create_directories(file->parent_path());
                    // A file from an earlier test or device run may be there already; without
                    // overwrite_existing copy_file would throw.
                    std::filesystem::copy_file(picture(id == SCENE ? "scene" : "area", id == SCENE ? 0xFFEEEEEE : 0xFFFFFFFF, 400, 300),
                                               *file, std::filesystem::copy_options::overwrite_existing);
                }
            }
        // The page editors' first-run help was seen.
        if (auto store = injector->tryGet<service::local::MutablePropertyStore>())
            store->setProperty("helpOverlay", "canvasDesignScreen", "1");
        // The device turns when the designer asks for its orientation.
        turns = stage->orientationRequested.connect([this](const std::string& orientation) {
            const bool wide = stage->stageWidth() > stage->stageHeight();
            // Turns only when the request and the present shape differ: a 400 x 800 stage asked
            // for landscape becomes 800 x 400, and a repeated request changes nothing. A word
            // other than landscape counts as upright.
            if ((orientation == "landscape") != wide) stage->setSize(stage->stageHeight(), stage->stageWidth());
        });
        // Set before the screen opens, as the start event is sent while it opens. Both lists grow
        // together, so the props at an index belong to the event at that index.
        CanvasDesignController::trackEvent = [this](analytics::events::MPTrackableEvent& e) {
            events.push_back(e.eventName());
            props.push_back(e.props());
        };
        auto screen = open<CanvasDesignController>("CanvasDesignController");
        // An error ends the wait as well as a drawn page, so that a failed start is reported below
        // with its message instead of stepping on to the limit.
        test_support::stepUntil([&] { return !screen || screen->isDrawn() || !screen->lastError().empty(); },
                                [&] { frames(1); });
        // The photos are on the page.
        if (screen && screen->isDrawn()) {
            // A drawn screen may still be loading its photos, so the page's own loading state is
            // awaited too.
            EXPECT_TRUE(test_support::stepUntil(
                [&] {
                    auto page = screen->editPage();
                    return page && page->stateLoading() == project_designer::views::components::Page::STATE_LOADED;
                },
                [&] { frames(1); }));
        }
        frames(30);
        // ASSERT macros need a function returning void, so the state is collected into a non-fatal
        // failure here.
        if (!screen) ADD_FAILURE() << "on top: " << topName();
        else if (!screen->isDrawn())
            ADD_FAILURE() << "data " << (screen->designData() != nullptr) << " module " << (screen->module() != nullptr)
                          << " area " << screen->content()->designContainer->frame().width() << " alert "
                          << (std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>())
                                  ->currentAlert() != nullptr)
                          << " " << screen->lastError();
        return screen;
    }
    // The photo ids of the area's photo holders, in order (0: empty).
    static std::vector<int> photosOf(const CanvasDesignController& screen) {
        std::vector<int> ids;
        // Reads the first area alone and skips elements that are not photo holders. designData
        // must be set and have an area.
        for (const auto& e : screen.designData()->designHolders.front()->holders())
            if (auto h = std::dynamic_pointer_cast<HolderVO>(e)) ids.push_back(h->imageID());
        return ids;
    }
    platform::ScopedConnection turns;
    std::shared_ptr<Groups> groups = std::make_shared<Groups>();
    std::string lastError;
    platform::Subscription errors;
    std::vector<std::string> events;
    std::vector<platform::Value> props;
};

TEST_P(CanvasDesignerTest, ANewCanvasTakesTheBestLayoutOfItsGroupWithAllPhotosAndSavesItsDesign) {
    auto item = canvasItem(2);
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    EXPECT_EQ(groups->asked, std::make_pair(360.0, 260.0)) << "the area without its wrap bands";
    EXPECT_EQ(photosOf(*screen), (std::vector<int>{1, 2}));
    EXPECT_TRUE(screen->isWrapping());
    ASSERT_TRUE(screen->content()->wrapLabel);
    EXPECT_TRUE(screen->content()->wrapLabel->visible());
    expectCartButton(*screen->editScreen()->saveChangesButton, "the canvas designer");
    EXPECT_TRUE(screen->designScreenTabMenuController()->showsPageLayouts());
    EXPECT_TRUE(screen->editScreen()->shufflePictureButton->visible());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front(), "PRODUCT_PERSONALISATION_STARTED");
    writeCatalogueReview("canvas-designer", "designers");
    screen->save();
    settle();
    // Saving may take several frames; up to 50 are given, and a dialogue in that time is a failure
    // because it would hold the flow back.
    for (int i = 0; i < 50 && ScreenFlow::continued.empty(); ++i) {
        if (auto overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(
                injector->get<mobile::ui::dialogues::CommunicationProxy>());
            overlays && overlays->currentAlert())
            ADD_FAILURE() << "a validation dialogue came up";
        frames(1);
    }
    ASSERT_EQ(ScreenFlow::continued.size(), 1u);
    ASSERT_TRUE(item->moduleDataXML());
    // The chain ends in a node only if each level of the path exists.
    const auto page = item->moduleDataXML()->child("module").child("panels").child("panel").child("views").child("view")
                          .child("pages").child("page");
    EXPECT_TRUE(page) << "module > panels > panel > views > view > pages > page";
    // Coming back: a new designer rebuilds the design from the saved XML.
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
    auto again = open<CanvasDesignController>("CanvasDesignController");
    ASSERT_TRUE(again && again != screen);
    ASSERT_TRUE(test_support::stepUntil([&] { return again->isDrawn(); }, [&] { frames(1); }));
    EXPECT_EQ(photosOf(*again), (std::vector<int>{1, 2}));
    // The label differs from the first opening because savedCartItem marks the item as one already
    // in the cart.
    EXPECT_EQ(again->editScreen()->saveChangesButton->labelView->text(), "Save changes");
}

TEST_P(CanvasDesignerTest, WithoutAGroupOnePhotoFillsTheAreaAndNoLayoutsAreOffered) {
    // With a wrap of 0 nothing is taken off the area, and with no group there are no layouts to
    // offer or to shuffle.
    auto item = canvasItem(1, false, 0);
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    EXPECT_EQ(photosOf(*screen), (std::vector<int>{1}));
    EXPECT_FALSE(screen->isWrapping());
    EXPECT_FALSE(screen->content()->wrapLabel->visible());
    EXPECT_FALSE(screen->designScreenTabMenuController()->showsPageLayouts());
    EXPECT_FALSE(screen->editScreen()->shufflePictureButton->visible());
}

TEST_P(CanvasDesignerTest, AChosenDesignIsFilledWithTheFirstPhotosInDocumentOrder) {
    auto item = canvasItem(5);
    auto chosen = canvasDesign("t3");
    // The page list is empty, so the frames come from the SVG text: three of 120 units at 10, 140
    // and 270, with 10 units between them and at the edges. Five photos meet three holders, so 4
    // and 5 are left out.
    item->selectedSVG = std::make_shared<model::transient::SVGParserResult>(
        chosen,
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
        "<rect x='10' y='10' width='120' height='280'/><rect x='140' y='10' width='120' height='280'/>"
        "<rect x='270' y='10' width='120' height='280'/></svg>",
        std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    EXPECT_EQ(photosOf(*screen), (std::vector<int>{1, 2, 3})) << "the holders in document order";
    EXPECT_TRUE(item->selectedSVG) << "kept";
    ASSERT_EQ(events.size(), 1u) << "sent once";
    EXPECT_EQ(props.front().get("designId").toString(), "t3");
    writeCatalogueReview("canvas-designer-template", "designers");
}

TEST_P(CanvasDesignerTest, AChosenDesignThatCannotBeReadFallsBackToLayoutsAndIsDropped) {
    auto item = canvasItem(2);
    item->selectedSVG = std::make_shared<model::transient::SVGParserResult>(canvasDesign("bad"), "not a picture",
                                                                            std::vector<model::transient::SVGPage>{});
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    EXPECT_EQ(photosOf(*screen), (std::vector<int>{1, 2})) << "the group's best layout with all photos";
    EXPECT_FALSE(item->selectedSVG) << "the chosen design is dropped";
    ASSERT_EQ(events.size(), 1u);
    // The start event reflects the design in use, not the one chosen before the screen opened.
    EXPECT_FALSE(props.front().has("designId")) << "no design fields";
}

TEST_P(CanvasDesignerTest, ASavedDesignWithoutPagesGivesEveryAreaAnEmptyHolder) {
    auto item = canvasItem(2);
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
    // The XML has the levels down to pages but no page. The item's two photos are not used to fill
    // the gap, hence the single 0.
    item->prepareForSaving(cart_test::xml("<module><panels><panel><views><view><pages/></view></views></panel></panels></module>"));
    auto screen = openDesigner(item);
    ASSERT_TRUE(screen && screen->isDrawn());
    EXPECT_EQ(photosOf(*screen), (std::vector<int>{0})) << "one empty full-area holder";
    EXPECT_EQ(screen->editScreen()->saveChangesButton->labelView->text(), "Save changes") << "an item from the cart";
}

// The designer edits through the page edit manager the injector gives it, so
// an edition that maps its own manager has it used.
TEST_P(CanvasDesignerTest, TheDesignerEditsThroughTheManagerTheInjectorGives) {
    auto item = canvasItem(2);
    composeFor(GetParam());
    injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
    // Mapped before the screen opens, since the controller takes its manager from the injector;
    // the check at the end compares the pointers.
    auto mapped = injector->instantiate<util::PageEditManager>();
    injector->mapValue(mapped);
    auto screen = open<CanvasDesignController>("CanvasDesignController");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->manager(), mapped);
}

TEST_P(CanvasDesignerTest, AProductWithoutADesignAreaIsReportedAndTheFlowGoesBack) {
    auto item = canvasItem(2);
    // The product is shared with the item, so the designer finds the view without its area.
    item->getFirstProduct()->getProduct()->getViews().front()->getHolders().clear();
    composeFor(GetParam());
    injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
    auto screen = open<CanvasDesignController>("CanvasDesignController");
    // The controller is created even without an area; the missing design data and the alert are
    // how it reports this.
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->designData());
    auto alerts = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(alerts && alerts->currentAlert()) << "productNotSupported";
    press(alerts->currentAlert(), "OK");
    EXPECT_EQ(ScreenFlow::backs, 1);
    EXPECT_FALSE(item->moduleDataXML());
}

// Runs each test above for both devices and ends the test name with the device's.
INSTANTIATE_TEST_SUITE_P(Devices, CanvasDesignerTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
