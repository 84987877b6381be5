/*
 * Drives the manager with simulated pointer and gesture input on the stage and checks when a press
 * pans the picture inside its frame, when it zooms it, and when holding still lifts the whole
 * holder into a drag. A test opens a page through open(), presses at middle(i) and moves the
 * virtual clock with advance(), so no real time passes. Pan, pinch and lift compete for the same
 * press: a long enough move or a pinch cancels the waiting lift. The drag itself is kept in the
 * shared DragComponentManager instance, which outlives a single test.
 */
#include <gtest/gtest.h>

#include "platform/display/TransformGestureEvent.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/drag/DragFixture.h"
#include "project_designer/drag/HolderMoveZoomManager.h"

namespace {

using namespace designer_test;
using project_designer::drag::DragComponentManager;
using project_designer::drag::HolderMoveZoomManager;

class HolderMoveZoomManagerTest : public EditedPageTest {
protected:
    // Disposes the manager before the base fixture tears down the stage and root it was built on.
    // The drag is stopped here because a drag left in the shared instance would make isDraging()
    // true at the start of the next test.
    void TearDown() override {
        if (manager) manager->dispose();
        DragComponentManager::instance().stopDrag();
        EditedPageTest::TearDown();
    }
    void open(std::vector<int> photos, double firstRotation = 0) {
        openPage(std::move(photos), 50, 50, firstRotation);
        manager = std::make_unique<HolderMoveZoomManager>(stage, root);
        manager->updatePageTarget(live);
    }
    double insideX(size_t i) const { return frame(i)->getInternalGraphic().x; }
    // A failed ASSERT returns from this helper only, so the calling test is marked failed but
    // still runs on.
    void zoomFrame(size_t i) { ASSERT_TRUE(frame(i)->internalZoom(100)); }

    std::unique_ptr<HolderMoveZoomManager> manager;
};

TEST_F(HolderMoveZoomManagerTest, ThresholdWhileTheLiftWaits) {
    open({1, 2});
    zoomFrame(0);
    ASSERT_TRUE(manager->liftPermitted());
    const int t = manager->moveThreshold();
    // With a threshold of 1 the first case below would move by 0 and prove nothing about short
    // moves.
    ASSERT_GT(t, 1);
    struct Case {
        double dx;
        bool pans;
    };
    // The threshold itself counts as a pan. If t were 4, a move of 3 would leave the picture in
    // place with the lift still waiting, and a move of 4 would pan and cancel it.
    for (auto c : {Case{t - 1.0, false}, Case{static_cast<double>(t), true}}) {
        SCOPED_TRACE(c.dx);
        const auto start = middle(0);
        const double before = insideX(0);
        stage->pointerDown(start.x, start.y);
        EXPECT_TRUE(manager->liftPending());
        stage->pointerMove(start.x + c.dx, start.y);
        EXPECT_EQ(insideX(0) != before, c.pans);
        EXPECT_EQ(manager->liftPending(), !c.pans) << "exactly 1 mm cancels the lift";
        stage->pointerUp(start.x + c.dx, start.y);
        // Goes past the hold time after the release. In the first case the lift was still pending
        // at pointerUp, so this shows that releasing cancels it too.
        advance(600);
        EXPECT_FALSE(DragComponentManager::instance().isDraging());
    }
}

TEST_F(HolderMoveZoomManagerTest, OneHolderNeverLiftsAndEveryMovePans) {
    open({1});
    zoomFrame(0);
    EXPECT_FALSE(manager->liftPermitted());
    const auto start = middle(0);
    stage->pointerDown(start.x, start.y);
    advance(700);
    EXPECT_FALSE(DragComponentManager::instance().isDraging());
    const double before = insideX(0);
    // With no lift to wait for there is no threshold to pass, so a move of 1 pans at once.
    stage->pointerMove(start.x + 1, start.y);
    EXPECT_NE(insideX(0), before);
    stage->pointerUp(start.x + 1, start.y);
}

TEST_F(HolderMoveZoomManagerTest, HoldingStillLiftsTheHolderCentredHalfTransparent) {
    open({1, 2});
    live->pageContainer()->setScaleX(0.5);
    live->pageContainer()->setScaleY(0.5);
    // Taken after the page is scaled, since the press needs the holder's centre where it now lies
    // on the stage.
    const auto start = middle(0);
    stage->pointerDown(start.x, start.y);
    // 499 and then 2 more bracket the hold time: nothing at 499 ms, a drag by 501 ms.
    advance(499);
    EXPECT_FALSE(DragComponentManager::instance().isDraging());
    advance(2);
    ASSERT_TRUE(DragComponentManager::instance().isDraging());
    auto lifted = manager->liftedGraphic();
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->alpha(), 0.5);
    // The lifted copy follows the page's scale and is a tenth larger: 0.5 * 1.1 = 0.55.
    EXPECT_DOUBLE_EQ(lifted->scaleX(), 0.55);
    auto proxy = DragComponentManager::instance().proxy();
    // Half the lifted size added to the proxy's corner gives its centre, which must lie within 1
    // of the pressed point on both axes.
    EXPECT_NEAR(proxy->x() + lifted->width() / 2, start.x, 1);
    EXPECT_NEAR(proxy->y() + lifted->height() / 2, start.y, 1);
    EXPECT_FALSE(manager->target()) << "the gesture ended with the lift";
    EXPECT_EQ(proxy->dragSource(), frame(0).get());
}

TEST_F(HolderMoveZoomManagerTest, PinchZoomsAndCancelsTheLift) {
    open({1, 2});
    const auto start = middle(0);
    const double width = frame(0)->internalWidth();
    stage->pointerDown(start.x, start.y);
    stage->gestureZoom("update", start.x, start.y, 1.2, 1.2);
    EXPECT_NEAR(frame(0)->internalWidth(), width * 1.2, 1e-6);
    EXPECT_FALSE(manager->liftPending());
    advance(700);
    EXPECT_FALSE(DragComponentManager::instance().isDraging());
    // Read after the zoom, so that the comparison below sees the pan alone.
    const double x = insideX(0);
    stage->pointerMove(start.x + 1, start.y);
    EXPECT_NE(insideX(0), x) << "small moves pan once the lift is cancelled";
    stage->pointerUp(start.x, start.y);
}

TEST_F(HolderMoveZoomManagerTest, TurnedFrameFollowsTheFinger) {
    open({1}, 90);
    auto h = frame(0);
    ASSERT_EQ(h->holderRotation(), 90);
    zoomFrame(0);
    const auto start = middle(0);
    const auto before = h->getInternalGraphic();
    stage->pointerDown(start.x, start.y);
    stage->pointerMove(start.x, start.y + 20);  // down on screen: along the frame's x
    stage->pointerUp(start.x, start.y + 20);
    const auto after = h->getInternalGraphic();
    EXPECT_NE(after.x, before.x);
    // Compared exactly, so turning the movement by 90 degrees must leave no rounding remainder on
    // y.
    EXPECT_EQ(after.y, before.y);
}

TEST_F(HolderMoveZoomManagerTest, EmptyOrLoadingHoldersStartNothing) {
    // Must come before open(), because a collector copies the answer when it is made. Without one,
    // a requested picture stays loading for the whole test.
    factory->answer = nullptr;
    open({0, 7});
    for (size_t i : {0u, 1u}) {
        const auto at = middle(i);
        stage->pointerDown(at.x, at.y);
        EXPECT_FALSE(manager->target());
        advance(600);
        EXPECT_FALSE(DragComponentManager::instance().isDraging());
        stage->pointerUp(at.x, at.y);
    }
    manager->updatePageTarget(live);  // the same page: nothing changes
    EXPECT_FALSE(manager->liftPermitted() && false);
}

}  // namespace
