/*
 * Checks how a drag or a tap on an edited page turns into a selected holder and a drop. The tests
 * move the stage's pointer as a finger would. DragComponentManager carries a proxy along with it,
 * and the handler bound to the page follows that proxy as it enters, crosses and leaves, calling
 * the hooks that RecordingHandler notes down. The page holds three photo frames, and the point
 * (700, 500) serves throughout as a place on the stage but off the page. The manager is a single
 * shared instance, so a drag left running would reach into the next test unless it is stopped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <cairo.h>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/drag/HolderDragHandler.h"
#include "project_designer/drag/IDragSource.h"
#include "project_designer/drag/DragFixture.h"
#include "project_designer/events/DragEvent.h"
#include "project_designer/model/ElementType.h"

namespace {

using namespace designer_test;
using project_designer::drag::DragComponentManager;
using project_designer::drag::HolderDragHandler;
using project_designer::drag::IDragSource;
using project_designer::events::DragEvent;
using project_designer::views::containers::holders::IBaseHolderPtr;

// A photo of the list being dragged.
struct ListPhoto : IDragSource {
    platform::DisplayObjectPtr dragInitiator() const override { return nullptr; }
    std::any dragSourceData() const override { return 5; }
};

// Records what reaches the hooks; takes every drag onto image holders.
class RecordingHandler : public HolderDragHandler {
public:
    std::vector<IBaseHolderPtr> drops;
    std::vector<IBaseHolderPtr> changes;

protected:
    // The answer names the element type that the drag may land on.
    std::optional<std::string> onDragStarted(IDragSource&) override { return std::string(project_designer::model::ElementType::IMAGE); }
    // Notes the selection at the moment of the drop, so the tests see which holder a subclass
    // would find when its hook runs.
    void onDragDataDropped(IDragSource&) override { drops.push_back(selectedHolder()); }
    void onSelectedHolderChanged(const IBaseHolderPtr&) override { changes.push_back(selectedHolder()); }
};

class HolderDragHandlerTest : public EditedPageTest {
protected:
    void SetUp() override {
        EditedPageTest::SetUp();
        // The page has to be open before init(), which selects among the holders it finds there.
        openPage({1, 2, 3});
        handler.init(live);
    }
    void TearDown() override {
        // The drag goes first: its end callback counts in this fixture, and its proxy may still be
        // over the page that the handler is bound to.
        DragComponentManager::instance().stopDrag();
        handler.dispose();
        EditedPageTest::TearDown();
    }
    // The finger goes down before the drag begins, as the later moves and the release belong to
    // that press. The offset of -20 is half of the 40 x 40 image, which centres it on the finger.
    void startDrag(platform::Point at) {
        stage->pointerDown(at.x, at.y);
        auto image = namedBox("photo", 40, 40);
        DragComponentManager::instance().startDrag(&photo, image, *root, at.x, at.y, -20, -20, [this] { ++ended; });
    }
    void moveTo(platform::Point p) { stage->pointerMove(p.x, p.y); }

    RecordingHandler handler;
    ListPhoto photo;
    int ended = 0;
};

TEST_F(HolderDragHandlerTest, BindingSelectsTheFirstImageHolderAndAllowsDrops) {
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[0]);
    EXPECT_TRUE(live->pageContainer()->isDropAllowed());
    // A bound handler refuses a second init() until it is disposed, and a missing page is refused
    // outright.
    EXPECT_THROW(handler.init(live), std::logic_error);
    RecordingHandler other;
    EXPECT_THROW(other.init(nullptr), std::invalid_argument);
}

TEST_F(HolderDragHandlerTest, EnterOverExitAndDrop) {
    const auto outside = platform::Point{700, 500};
    startDrag(outside);
    // This copy of the pointer keeps the proxy alive after the drag has ended, so that its parent
    // can still be checked at the end.
    auto proxyHold = DragComponentManager::instance().proxy();
    auto& proxy = *proxyHold;
    moveTo(middle(1));  // enters: accepted, nothing selected yet
    EXPECT_EQ(proxy.target(), live->pageContainer().get());
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[0]);
    moveTo(middle(2));  // over
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[2]);
    moveTo(outside);  // exit: the selection stays
    EXPECT_EQ(proxy.target(), nullptr);
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[2]);
    moveTo(middle(1));
    // The first of the two moves only enters the page and leaves the selection on frame 2. The
    // second counts as a move over it and selects frame 1, where the drop then lands.
    moveTo(middle(1));
    stage->pointerUp(middle(1).x, middle(1).y);
    ASSERT_EQ(handler.drops.size(), 1u);
    EXPECT_EQ(handler.drops[0], live->pageContainer()->holders()[1]);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(DragComponentManager::instance().isDraging());
    EXPECT_FALSE(proxy.parent()) << "the proxy is gone";
}

// A drop right after the move that entered the page, with no move over it,
// lands on the holder under the drop point, or on none between the frames;
// never on the holder that was selected before the drag.
TEST_F(HolderDragHandlerTest, ADropRightAfterEnteringLandsOnTheHolderUnderTheDropPoint) {
    // By the fixture's layout frame 0 spans x 60 to 160 and frame 1 spans 170 to 270. Their
    // middles are 110 and 220, so this point is at x 165, in the gap.
    const platform::Point between{(middle(0).x + middle(1).x) / 2, middle(0).y};
    struct Case {
        platform::Point at;
        int holder;  // -1: none
    };
    for (const Case& c : {Case{middle(2), 2}, Case{middle(1), 1}, Case{between, -1}}) {
        SCOPED_TRACE(c.holder);
        // Each round puts the selection on frame 0 with a plain tap. A drop that wrongly used the
        // selection from before the drag would then show up as frame 0, which is none of the
        // expected results.
        handler.clearSelectedHolder();
        handler.drops.clear();
        stage->pointerDown(middle(0).x, middle(0).y);
        stage->pointerUp(middle(0).x, middle(0).y);
        ASSERT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[0]);
        startDrag({700, 500});
        moveTo(c.at);
        stage->pointerUp(c.at.x, c.at.y);
        if (c.holder < 0) {
            EXPECT_TRUE(handler.drops.empty());
        } else {
            ASSERT_EQ(handler.drops.size(), 1u);
            EXPECT_EQ(handler.drops[0], live->pageContainer()->holders()[size_t(c.holder)]);
        }
    }
}

TEST_F(HolderDragHandlerTest, ReleaseOutsideChangesNothing) {
    startDrag({700, 500});
    moveTo(middle(1));
    moveTo(middle(2));
    moveTo({700, 500});
    stage->pointerUp(700, 500);
    EXPECT_TRUE(handler.drops.empty());
    // The move over frame 2 selected it, and neither leaving the page nor letting go outside it
    // takes that back.
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[2]);
}

TEST_F(HolderDragHandlerTest, SecondDragWhileOneRunsIsIgnored) {
    startDrag({700, 500});
    int secondEnded = 0;
    // The second call must drop its callback as well as its image: stopping ends the first drag
    // once and never reports an end for the second.
    DragComponentManager::instance().startDrag(&photo, nullptr, *root, 0, 0, 0, 0, [&] { ++secondEnded; });
    DragComponentManager::instance().stopDrag();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(secondEnded, 0);
}

TEST_F(HolderDragHandlerTest, TapSelectsAndDropsTheTappedPhoto) {
    // With a source selected, a tap does both: it selects the holder and drops the source there.
    // Without one, as further down, it only selects.
    handler.setSelectedSource(std::make_shared<ListPhoto>());
    stage->pointerDown(middle(2).x, middle(2).y);
    stage->pointerUp(middle(2).x, middle(2).y);
    ASSERT_EQ(handler.drops.size(), 1u);
    EXPECT_EQ(handler.drops[0], live->pageContainer()->holders()[2]);
    handler.setSelectedSource(nullptr);
    stage->pointerDown(middle(1).x, middle(1).y);
    EXPECT_EQ(handler.drops.size(), 1u);
    // The pointer is still down here, so selecting does not wait for the release.
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[1]);
    stage->pointerDown(700, 500);  // off the page: not on it
    handler.clearSelectedHolder();
    EXPECT_FALSE(handler.selectedHolder());
}

TEST_F(HolderDragHandlerTest, DisposeRefusesDrops) {
    handler.dispose();
    EXPECT_FALSE(live->pageContainer()->isDropAllowed());
    EXPECT_FALSE(handler.selectedHolder());
    // Binding again shows that dispose() leaves the handler usable, and gives TearDown a bound
    // handler to dispose of.
    handler.init(live);
}

// The stage's pixels, row after row.
std::vector<uint32_t> pixelsOf(platform::Stage& stage) {
    cairo_surface_t* s = stage.surface();
    // Cairo may still hold drawing back, so the surface is flushed before its memory is read. Rows
    // are copied one by one because the stride can be wider than four bytes times the width.
    cairo_surface_flush(s);
    std::vector<uint32_t> out(size_t(stage.stageWidth()) * stage.stageHeight());
    for (int y = 0; y < stage.stageHeight(); ++y)
        std::memcpy(&out[size_t(y) * stage.stageWidth()],
                    cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s), 4 * size_t(stage.stageWidth()));
    return out;
}

// A lifted photo at half alpha following the finger across the frames
// (entering the page, selecting one frame after another, leaving it): after
// every move the frame drawn shows what the whole stage drawn anew shows.
TEST_F(HolderDragHandlerTest, EveryFrameOfADraggedFadedPhotoShowsWhatAFullRedrawShows) {
    // Red grows with x and green with y, up to 63 * 4 = 252 and 47 * 5 = 235, so each stays within
    // its byte and no two pixels are alike. A picture drawn one pixel off would therefore show.
    auto pixels = std::make_shared<platform::BitmapData>(64, 48, true, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) pixels->setPixel32(x, y, 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x40);
    auto lifted = std::make_shared<platform::Bitmap>(pixels, platform::PixelSnapping::Auto, true);
    lifted->setAlpha(0.5);
    // Frames are drawn only on request, so each comparison knows exactly which moves its frame
    // covers.
    stage->setAutoRender(false);
    stage->render();
    stage->pointerDown(700, 500);
    DragComponentManager::instance().startDrag(&photo, lifted, *root, 700, 500, -32, -24);
    stage->render();
    const platform::Point from{700, 500}, to = middle(0);
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        // The extra 0, 3 or 6 pixels make the steps uneven. The last move has i = 24, which gives
        // t = 1 and no extra, so it ends exactly on the middle of frame 0.
        moveTo({from.x + (to.x - from.x) * t + 3 * (i % 3), from.y + (to.y - from.y) * t});
        // Halfway, a jump to frame 2 puts two moves into one frame, and the redraw must cover the
        // places touched by both.
        if (i == 12) moveTo(middle(2));
        stage->render();
        // The pixels are copied before invalidateAll(), since the full redraw goes to the same
        // surface.
        const auto drawn = pixelsOf(*stage);
        stage->invalidateAll();
        stage->render();
        ASSERT_TRUE(drawn == pixelsOf(*stage)) << "move " << i;
    }
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[0]);
}

}  // namespace
