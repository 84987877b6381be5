/*
 * Drives the mobile drag handler with pointer events on a small page of photo frames. open()
 * builds the page, loads it and binds a handler from the injector. dragOnto() then starts a drag,
 * moves to the target and releases, whereupon the handler changes the holders and its change
 * signal raises a counter. The last tests need no page: they check how a list item's cached
 * picture becomes the dragged image, and the order of the edit button's positions. The drag
 * manager is shared by the whole process, so a drag has to be stopped before the next test.
 */
#include <gtest/gtest.h>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/design/drag/ItemViewImageDragger.h"
#include "mobile/module/design/review/PictureFactory.h"
#include "mobile/module/design/review/ReviewPictures.h"
#include "ui/display/CachedImage.h"
#include "platform/display/Stage.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/display/PageSprite.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace {

using namespace design_binding_test;
using namespace design_review;
using namespace project_designer::views::containers;
using mobile::module::design::drag::HolderDragHandlerMobile;
using project_designer::drag::DragComponentManager;
using project_designer::views::containers::holders::BorderHolder;

// The photo of the list becomes a selection of photo 2 (the portrait).
class PortraitTranslator : public mobile::model::transient::ObjectTranslator {
public:
    std::string convertToProjectXML(const mobile::model::transient::CartItem&, bool) override { return {}; }
    // Ignores the photo it is given: the list's AlbumImage 7 ends up as PORTRAIT, which lets a
    // test tell a dropped photo from the landscape one that was there.
    std::shared_ptr<SelectionVO> convertImageToProjectDesignSelection(const mobile::model::domain::AlbumImage&) const override {
        auto file = std::make_shared<GraphicFileVO>(PORTRAIT, "");
        file->setGraphicWidth(800);
        file->setGraphicHeight(1200);
        return std::make_shared<SelectionVO>(file);
    }
};

struct ListPhoto : project_designer::drag::IDragSource {
    platform::DisplayObjectPtr dragInitiator() const override { return nullptr; }
    // A std::any gives back its content only for the exact type, so this has to stay a shared
    // pointer to a non-const AlbumImage.
    std::any dragSourceData() const override { return std::make_shared<mobile::model::domain::AlbumImage>(7); }
};

class HolderDragHandlerMobileTest : public DesignBindingTest {
protected:
    // Photos are keyed by their id as text. The translator is mapped here because open() requests
    // the handler from the injector later.
    void SetUp() override {
        DesignBindingTest::SetUp();
        pictures[std::to_string(LANDSCAPE)] = landscapePhoto(300, 200);
        pictures[std::to_string(PORTRAIT)] = portraitPhoto(200, 300);
        designFactory = std::make_shared<ReviewFactory>(injector, pictures);
        designFactory->setInflater(inflater);
        injector.mapValue<mobile::model::transient::ObjectTranslator>(std::make_shared<PortraitTranslator>());
    }
    void TearDown() override {
        // Stops the drag before the things it may refer to go away, then releases the handler
        // ahead of the page it is bound to. Tests that never called open() have neither, hence the
        // null checks.
        DragComponentManager::instance().stopDrag();
        if (handler) handler->dispose();
        if (page) page->cleanUp();
        designFactory.reset();
        DesignBindingTest::TearDown();
    }
    // Frames of photos (0: empty, LOADING: never arrives) in a row.
    void open(std::vector<int> photos) {
        ElementList list;
        // A step of 160 with a width of 150 leaves gaps of 10: the frames start at 10, 170 and
        // 330. A third one ends at 480, still inside the page's 500, and a fourth would not fit.
        for (size_t i = 0; i < photos.size(); ++i) list.push_back(frame(photos[i], 10 + 160.0 * i, 10, 150, 100));
        auto data = std::make_shared<PageVO>(500, 200);
        data->setDislpayDimensions(500, 200);
        data->setPrintDimensions(250, 100);
        data->setDisplayX(0);
        data->setDisplayY(0);
        data->updateHolders(list);
        page = std::make_shared<project_designer::views::components::Page>(designFactory, data,
                                                                            display::PageSprite::create(data));
        appRoot->addChild(page->pageContainer());
        page->draw(ResolutionInfo(180, 100, 75));
        page->load(loader);
        // Lets the pictures arrive before the handler binds to the page.
        frames(3);
        handler = injector.get<project_designer::drag::HolderDragHandler>();
        // The same object under its mobile type, for the calls that the general handler lacks.
        mobileHandler = std::dynamic_pointer_cast<HolderDragHandlerMobile>(handler);
        ASSERT_TRUE(mobileHandler);
        handler->init(page);
        mobileHandler->setEditableContentContainer(appRoot);
        // Connected after init(), so anything announced while binding is not counted.
        announce = mobileHandler->userChangeImageHolder().connect([this] { ++changes; });
    }
    // An index past the last frame throws, and a holder of another kind gives null.
    std::shared_ptr<BorderHolder> holder(size_t i) const {
        return std::dynamic_pointer_cast<BorderHolder>(page->pageContainer()->holders().at(i));
    }
    // Half of the 150 x 100 frame, turned into stage coordinates. For holder 1, whose frame starts
    // at 170, 10, that is page position 245, 60.
    platform::Point middle(size_t i) const { return holder(i)->view()->localToGlobal({75, 50}); }
    void dragOnto(project_designer::drag::IDragSource& source, size_t target) {
        // The target is worked out before the drag starts, so nothing the drag moves can shift it.
        const auto at = middle(target);
        // The manager gets the source by address, so the caller has to keep it alive until the
        // drag is over. That is why the tests hold lifted holders in local pointers.
        DragComponentManager::instance().startDrag(&source, nullptr, *appRoot, 0, 0);
        stage->pointerMove(at.x, at.y);
        stage->pointerMove(at.x, at.y);
        stage->pointerUp(at.x, at.y);
        frames(3);
    }

    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
    std::shared_ptr<ReviewFactory> designFactory;
    std::shared_ptr<project_designer::utils::loading::ElementLoader> loader =
        std::make_shared<project_designer::utils::loading::ElementLoader>();
    std::shared_ptr<project_designer::views::components::Page> page;
    std::shared_ptr<project_designer::drag::HolderDragHandler> handler;
    std::shared_ptr<HolderDragHandlerMobile> mobileHandler;
    platform::ScopedConnection announce;
    int changes = 0;
};

TEST_F(HolderDragHandlerMobileTest, EveryRequestGetsItsOwnHandler) {
    // Both handlers are alive during the comparison, so a reused address cannot make two separate
    // ones look equal.
    EXPECT_NE(injector.get<project_designer::drag::HolderDragHandler>(),
              injector.get<project_designer::drag::HolderDragHandler>());
}

TEST_F(HolderDragHandlerMobileTest, APhotoOfTheListReplacesTheHolderPhoto) {
    open({LANDSCAPE, LANDSCAPE});
    ListPhoto photo;
    const auto id = holder(1)->vo();
    dragOnto(photo, 1);
    EXPECT_EQ(holder(1)->imageId(), PORTRAIT);
    EXPECT_EQ(holder(0)->imageId(), LANDSCAPE);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(handler->selectedHolder()) << "the page changed: nothing selected";
    EXPECT_FALSE(mobileHandler->editButtonContainer()->parent());
    (void)id;
}

// Traced through the three frames, the photos go from landscape, portrait, empty to portrait,
// landscape, empty, and then to portrait, empty, landscape.
TEST_F(HolderDragHandlerMobileTest, LiftedHoldersSwapOrMoveTheirPhotos) {
    open({LANDSCAPE, PORTRAIT, 0});
    auto first = holder(0);
    dragOnto(*first, 1);
    EXPECT_EQ(holder(0)->imageId(), PORTRAIT);
    EXPECT_EQ(holder(1)->imageId(), LANDSCAPE);
    EXPECT_EQ(holder(0)->holderX(), 10) << "each keeps its frame";
    auto second = holder(1);
    dragOnto(*second, 2);
    EXPECT_EQ(holder(2)->imageId(), LANDSCAPE) << "onto an empty holder the photo moves";
    EXPECT_EQ(holder(1)->imageId(), 0);
    auto third = holder(2);
    const int before = changes;
    dragOnto(*third, 2);
    EXPECT_EQ(holder(2)->imageId(), LANDSCAPE) << "dropped back on itself it keeps its photo";
    // Dropping a photo back on its own holder leaves the photo alone but is still announced once.
    EXPECT_EQ(changes, before + 1);
}

// The target's photo is still on its way, so the drop is refused and no change is announced.
TEST_F(HolderDragHandlerMobileTest, ADropOnALoadingHolderChangesNothing) {
    open({LANDSCAPE, LOADING});
    ListPhoto photo;
    dragOnto(photo, 1);
    EXPECT_EQ(holder(1)->imageId(), LOADING);
    EXPECT_EQ(changes, 0);
}

TEST_F(HolderDragHandlerMobileTest, TheEditButtonFloatsBesideAHolderWithAPhoto) {
    open({LANDSCAPE, 0});
    ASSERT_TRUE(mobileHandler->editButton());
    EXPECT_TRUE(mobileHandler->editButtonContainer()->parent()) << "the first holder is selected at binding";
    // A press and release at the same spot selects the holder instead of starting a drag.
    stage->pointerDown(middle(1).x, middle(1).y);
    stage->pointerUp(middle(1).x, middle(1).y);
    frames(2);
    EXPECT_EQ(handler->selectedHolder(), holder(1));
    EXPECT_FALSE(mobileHandler->editButtonContainer()->parent()) << "an empty holder has no edit button";
    auto file = std::make_shared<GraphicFileVO>(LANDSCAPE, "");
    file->setGraphicWidth(300);
    file->setGraphicHeight(200);
    // The page reports the change and clears the selection, so select again first.
    holder(1)->updateImage(SelectionVO(file));
    frames(3);
    stage->pointerDown(middle(1).x, middle(1).y);
    stage->pointerUp(middle(1).x, middle(1).y);
    frames(2);
    EXPECT_TRUE(mobileHandler->editButtonContainer()->parent());
    // Hiding on request works through the visible flag, whereas selecting an empty holder takes
    // the container off its parent. The two states have to be checked separately.
    mobileHandler->updateEditButtonVisibility(false);
    EXPECT_FALSE(mobileHandler->editButtonContainer()->visible());
    handler->dispose();
    EXPECT_FALSE(mobileHandler->editButtonContainer());
    // Already disposed above, so the pointer is cleared to keep TearDown from disposing it again.
    // mobileHandler still holds the object.
    handler.reset();
}

}  // namespace

namespace {

using mobile::module::design::drag::ItemViewImageDragger;
using mobile::module::design::drag::UIItemViewDraggable;

// A picture item of the list: its photo, and the cached thumbnail it shows.
class PictureItem : public UIItemViewDraggable {
public:
    PictureItem() : UIItemViewDraggable(nullptr, nullptr, true) {}
    // Null until a test sets the picture, which stands for an item whose thumbnail has not
    // arrived.
    util::memory::ICacheEntryPtr getContentForCaching() override { return cached; }
    std::any dragSourceData() const override { return std::make_shared<mobile::model::domain::AlbumImage>(3); }
    std::shared_ptr<::ui::display::CachedImage> cached;
};

// A list item that is not draggable, for the case in which the dragger has to turn the item down.
class PlainItem : public mobile::ui::view::ItemView {
public:
    PlainItem() : ItemView(nullptr, nullptr, true) {}
};

// The using-declaration makes startDragging public, so the test can call it without going through
// a list gesture.
class OpenDragger : public ItemViewImageDragger {
public:
    using ItemViewImageDragger::ItemViewImageDragger;
    using ItemViewImageDragger::startDragging;
};

TEST_F(HolderDragHandlerMobileTest, ListItemsDragTheirCachedPicture) {
    OpenDragger dragger(0.5, false, appRoot);
    PlainItem plain;
    EXPECT_FALSE(dragger.startDragging(plain)) << "not a drag source";
    PictureItem item;
    EXPECT_FALSE(dragger.startDragging(item)) << "no picture yet";
    auto pixels = portraitPhoto(60, 90);
    item.cached = std::make_shared<::ui::display::CachedImage>(std::make_shared<platform::Bitmap>(pixels));
    // The picture has to be cached at its size before it counts as valid bitmap data to drag.
    item.cached->cache(60, 90);
    ASSERT_TRUE(item.cached->hasValidBitmapData());
    // Sets the pointer position from which the drag then places its image, so it has to come
    // before startDragging.
    stage->pointerMove(100, 200);
    ASSERT_TRUE(dragger.startDragging(item));
    ASSERT_TRUE(DragComponentManager::instance().isDraging());
    EXPECT_EQ(dragger.dragBitmap()->bitmapData(), item.cached->bitmapData()) << "shared, not copied";
    EXPECT_EQ(dragger.dragBitmap()->alpha(), 0.5);
    const auto proxy = DragComponentManager::instance().proxy();
    // The image is centred under the pointer: half of 60 x 90 is 30 and 45, which puts its corner
    // at 70, 155.
    EXPECT_EQ(proxy->x(), 100 - 30);
    EXPECT_EQ(proxy->y(), 200 - 45);
    PictureItem second;
    // With a valid picture of its own, the second item can be refused for just one reason, the
    // drag that is still running.
    second.cached = item.cached;
    EXPECT_FALSE(dragger.startDragging(second)) << "a drag runs: the list must scroll again";
    // Ends the drag while the local items it started from still exist.
    DragComponentManager::instance().stopDrag();
    EXPECT_FALSE(DragComponentManager::instance().isDraging());
}

TEST_F(HolderDragHandlerMobileTest, EditButtonPositionsInTheirOrder) {
    // The numbers 1 to 12 occur once each, and comparing whole vectors means that swapping two of
    // them fails as well.
    EXPECT_EQ(HolderDragHandlerMobile::EDIT_POSITIONS(), (std::vector<int>{4, 1, 6, 3, 7, 9, 10, 12, 5, 2, 8, 11}));
}

}  // namespace
