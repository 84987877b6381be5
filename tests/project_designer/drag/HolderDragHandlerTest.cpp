#include <gtest/gtest.h>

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
    std::optional<std::string> onDragStarted(IDragSource&) override { return std::string(project_designer::model::ElementType::IMAGE); }
    void onDragDataDropped(IDragSource&) override { drops.push_back(selectedHolder()); }
    void onSelectedHolderChanged(const IBaseHolderPtr&) override { changes.push_back(selectedHolder()); }
};

class HolderDragHandlerTest : public EditedPageTest {
protected:
    void SetUp() override {
        EditedPageTest::SetUp();
        openPage({1, 2, 3});
        handler.init(live);
    }
    void TearDown() override {
        DragComponentManager::instance().stopDrag();
        handler.dispose();
        EditedPageTest::TearDown();
    }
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
    EXPECT_THROW(handler.init(live), std::logic_error);
    RecordingHandler other;
    EXPECT_THROW(other.init(nullptr), std::invalid_argument);
}

TEST_F(HolderDragHandlerTest, EnterOverExitAndDrop) {
    const auto outside = platform::Point{700, 500};
    startDrag(outside);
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
    moveTo(middle(1));
    stage->pointerUp(middle(1).x, middle(1).y);
    ASSERT_EQ(handler.drops.size(), 1u);
    EXPECT_EQ(handler.drops[0], live->pageContainer()->holders()[1]);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(DragComponentManager::instance().isDraging());
    EXPECT_FALSE(proxy.parent()) << "the proxy is gone";
}

TEST_F(HolderDragHandlerTest, DropRightAfterEnteringLandsOnTheHolderSelectedBefore) {
    startDrag({700, 500});
    moveTo(middle(2));
    stage->pointerUp(middle(2).x, middle(2).y);
    ASSERT_EQ(handler.drops.size(), 1u);
    EXPECT_EQ(handler.drops[0], live->pageContainer()->holders()[0]);
}

TEST_F(HolderDragHandlerTest, ReleaseOutsideChangesNothing) {
    startDrag({700, 500});
    moveTo(middle(1));
    moveTo(middle(2));
    moveTo({700, 500});
    stage->pointerUp(700, 500);
    EXPECT_TRUE(handler.drops.empty());
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[2]);
}

TEST_F(HolderDragHandlerTest, SecondDragWhileOneRunsIsIgnored) {
    startDrag({700, 500});
    int secondEnded = 0;
    DragComponentManager::instance().startDrag(&photo, nullptr, *root, 0, 0, 0, 0, [&] { ++secondEnded; });
    DragComponentManager::instance().stopDrag();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(secondEnded, 0);
}

TEST_F(HolderDragHandlerTest, TapSelectsAndDropsTheTappedPhoto) {
    handler.setSelectedSource(std::make_shared<ListPhoto>());
    stage->pointerDown(middle(2).x, middle(2).y);
    stage->pointerUp(middle(2).x, middle(2).y);
    ASSERT_EQ(handler.drops.size(), 1u);
    EXPECT_EQ(handler.drops[0], live->pageContainer()->holders()[2]);
    handler.setSelectedSource(nullptr);
    stage->pointerDown(middle(1).x, middle(1).y);
    EXPECT_EQ(handler.drops.size(), 1u);
    EXPECT_EQ(handler.selectedHolder(), live->pageContainer()->holders()[1]);
    stage->pointerDown(700, 500);  // off the page: not on it
    handler.clearSelectedHolder();
    EXPECT_FALSE(handler.selectedHolder());
}

TEST_F(HolderDragHandlerTest, DisposeRefusesDrops) {
    handler.dispose();
    EXPECT_FALSE(live->pageContainer()->isDropAllowed());
    EXPECT_FALSE(handler.selectedHolder());
    handler.init(live);
}

}  // namespace
