/*
 * Checks the engine that owns the view tree and decides when views are measured, laid out and
 * rendered, and at which frame rate the stage runs. Invalidating a view in the tree schedules a
 * pass for the next frame, while adding content to a started engine runs one at once. The probe
 * views count their measures, layouts and renders, so the tests can tell work that was done from
 * work that was rightly skipped. Locks are recorded by the address of their holder, which is why
 * plain local integers serve as holders here. The engine is one shared object, so it has to be
 * reset before it can be initialised again.
 */
#include <gtest/gtest.h>

#include "support/ErrorText.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "ui/animation/UIAnimation.h"
#include "ui/display/Container.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ViewContainer.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using ui::UIEngine;
using ui::geom::Bounds;
using ui::layout::Layout;
using ui::view::View;
using ui::view::ViewContainer;
using util::concurrency::AsyncTaskExecutor;
using namespace ui_test;

namespace {

// A view whose hooks run test code.
class HookView : public ProbeView {
public:
    HookView(int w, int h) : ProbeView(fixedLayout(w, h), nullptr) {}
    std::function<void()> duringMeasure;
    std::function<void()> duringRender;
    std::function<void()> duringLayout;

protected:
    void onMeasure(bool changed, int w, int h) override {
        if (duringMeasure) duringMeasure();
        ProbeView::onMeasure(changed, w, h);
    }
    void onLayout(bool changed) override {
        ProbeView::onLayout(changed);
        if (duringLayout) duringLayout();
    }
    ui::display::IDisplayPtr onRender(const ui::display::IDisplayPtr& current, bool changed) override {
        if (duringRender) duringRender();
        return ProbeView::onRender(current, changed);
    }
};

// Reports itself as an image view, which makes the engine wrap its display when it is asked for
// outside the tree.
class ImageLikeView : public ProbeView {
public:
    ImageLikeView() : ProbeView(fixedLayout(40, 30), nullptr) {}
    bool isImageView() const override { return true; }
};

// Reports an animation of its own, so the engine has to hold the animation rate for as long as the
// view is in the tree.
class SpinnerView : public ProbeView {
public:
    SpinnerView() : ProbeView(fixedLayout(10, 10), nullptr) {}
    bool hasAnimation() const override { return true; }
};

using test_support::errorOf;

}  // namespace

class UIEngineTest : public UITest {};

TEST_F(UIEngineTest, OneEngineOneInit) {
    EXPECT_EQ(errorOf([] { UIEngine another; }),
              "It's not possible to create another instance of UIEngine. Use UIEngine.sharedEngine");
    startEngine();
    EXPECT_EQ(errorOf([&] { engine().init(std::make_shared<platform::Sprite>(), false, 12, 30, 50); }),
              "UIEngine can only be initialized once");
    // The refused second call must leave the first root in place.
    EXPECT_EQ(engine().appRoot(), appRoot);
}

TEST_F(UIEngineTest, ContentAddedBeforeTheStageSizeWaitsForIt) {
    appRoot = std::make_shared<platform::Sprite>();
    engine().init(appRoot, false, 12, 30, 50);
    auto view = probe(Layout::FILL_AVAILABLE, Layout::FILL_AVAILABLE);
    EXPECT_NO_THROW(engine().addContentViewAt(view));  // no pass on an unsized root
    frames(2);
    // Two frames went by without a stage size. Measuring a filling view now would give it a size
    // that means nothing, so the pass has to wait.
    EXPECT_EQ(view->measures, 0);
    EXPECT_FALSE(engine().isInitComplete());

    stage = std::make_shared<platform::Stage>(320, 480);
    // The stage must not render by itself; the test decides when a frame runs, so the counts stay
    // exact.
    stage->setAutoRender(false);
    stage->addChild(appRoot);  // the stage's size is the first notice
    EXPECT_TRUE(engine().isInitComplete());
    frames(1);
    EXPECT_EQ(view->measuredSize(), ui::geom::Size(320, 480));
    EXPECT_EQ(view->renders, 1);
    ASSERT_TRUE(engine().root()->renderedView());
    // The root's display is put into the application's sprite by the first pass, not by init.
    EXPECT_EQ(appRoot->getChildAt(0), engine().root()->renderedView());
    EXPECT_FALSE(passScheduled());
}

TEST_F(UIEngineTest, StageNoticesOnlyGrowAndAreCappedByTheDevice) {
    // The device has to be in place before the engine starts, because its resolution of 640 by 960
    // limits the sizes accepted later.
    util::system::DeviceScreen::simulateDevice(326, 640, 960);
    startEngine(320, 480);
    EXPECT_EQ(engine().width(), 320);
    EXPECT_EQ(engine().height(), 480);
    stage->setSize(300, 400);  // smaller: nothing changes
    EXPECT_EQ(engine().width(), 320);
    stage->setSize(2000, 3000);  // capped at the device's resolution
    EXPECT_EQ(engine().width(), 640);
    EXPECT_EQ(engine().height(), 960);
    EXPECT_EQ(engine().screenWidth(), 640);
}

TEST_F(UIEngineTest, RootSizeByOrientationAndPadding) {
    struct Case {
        bool landscapeRoot;
        int aspect;
        int rootW, rootH, width, height, screenW, screenH;
    };
    // In portrait the width loses left and right, 320 - 1 - 2 = 317, and the height loses top and
    // bottom, 480 - 10 - 20 = 450. In landscape the long side loses 3 and the short side 30,
    // giving 477 by 290. The root keeps its own shape, so a portrait root shown in landscape is
    // 290 by 477 while the engine reports 477 by 290.
    const Case cases[] = {
        // stage 320 x 480, padding top 10, bottom 20, left 1, right 2
        {false, View::ASPECT_RATIO_PORTRAIT, 317, 450, 317, 450, 320, 480},
        {false, View::ASPECT_RATIO_LANDSCAPE, 290, 477, 477, 290, 480, 320},
        {true, View::ASPECT_RATIO_LANDSCAPE, 477, 290, 477, 290, 480, 320},
        {true, View::ASPECT_RATIO_PORTRAIT, 450, 317, 317, 450, 320, 480},
    };
    for (const auto& c : cases) {
        // The engine accepts one initialisation, so without the reset the second case would throw.
        engine().resetForTesting();
        startEngine(320, 480, c.landscapeRoot);
        Bounds padding(10, 20, 1, 2);
        engine().setUIPadding(padding, padding);
        engine().setAspectRatio(c.aspect);
        EXPECT_EQ(engine().root()->layoutParams()->width, c.rootW) << c.landscapeRoot << c.aspect;
        EXPECT_EQ(engine().root()->layoutParams()->height, c.rootH) << c.landscapeRoot << c.aspect;
        EXPECT_EQ(engine().width(), c.width);
        EXPECT_EQ(engine().height(), c.height);
        EXPECT_EQ(engine().screenWidth(), c.screenW);
        EXPECT_EQ(engine().screenHeight(), c.screenH);
        // True when the requested ratio differs from the root's own shape. In those cases alone
        // does the test expect a particular stage orientation.
        const bool turned = (c.aspect == View::ASPECT_RATIO_LANDSCAPE) != c.landscapeRoot;
        if (turned) {
            EXPECT_EQ(stage->orientation(), c.aspect == View::ASPECT_RATIO_LANDSCAPE ? "landscape" : "portrait");
        }
    }
}

TEST_F(UIEngineTest, AspectRatioZeroIsTheRootsOwn) {
    startEngine(320, 480, false);
    engine().setAspectRatio(View::ASPECT_RATIO_LANDSCAPE);
    EXPECT_EQ(engine().aspectRatio(), View::ASPECT_RATIO_LANDSCAPE);
    // Zero stands for the shape the root was started with, portrait here, so the engine reports
    // the resolved ratio and not the 0.
    engine().setAspectRatio(0);
    EXPECT_EQ(engine().aspectRatio(), View::ASPECT_RATIO_PORTRAIT);
    EXPECT_EQ(stage->orientation(), "portrait");
}

TEST_F(UIEngineTest, DesktopTurnsTheWindow) {
    // The platform is chosen before the engine starts. On a desktop a change of ratio swaps the
    // sides of the window, while the orientation of the stage keeps its default.
    util::system::Platform::simulatePlatform(util::system::Platform::LINUX);
    startEngine(320, 480, false);
    stage->setWindowFrame(10, 30);
    engine().setAspectRatio(View::ASPECT_RATIO_LANDSCAPE);
    // No window attached: the stage takes the window's new size less the frame.
    EXPECT_EQ(stage->stageWidth(), 480);
    EXPECT_EQ(stage->stageHeight(), 320);
    EXPECT_EQ(stage->orientation(), "default");
    EXPECT_EQ(engine().width(), 480);  // the root keeps its shape; the sizes are read turned
    EXPECT_EQ(engine().height(), 320);
}

TEST_F(UIEngineTest, OneLeafInvalidationRendersOnlyTheLeaf) {
    startEngine();
    auto top = std::make_shared<ViewContainer>(fixedLayout(200, 200), nullptr);
    auto middle = std::make_shared<ViewContainer>(fixedLayout(100, 100), nullptr);
    auto leaf = probe(10, 10);
    auto sibling = probe(10, 10);
    middle->addView(leaf);
    middle->addView(sibling);
    top->addView(middle);
    engine().addContentViewAt(top);
    // No frame has been run yet: adding content to a sized engine does the whole first pass at
    // once and leaves nothing scheduled.
    EXPECT_EQ(leaf->renders, 1);
    EXPECT_FALSE(passScheduled());

    leaf->invalidateDisplay();
    EXPECT_TRUE(passScheduled());
    frames(1);
    // The request is confined to the leaf. A sibling rendered again, or another measure of the
    // leaf, would mean that it had spread through the containers.
    EXPECT_EQ(leaf->renders, 2);
    EXPECT_EQ(sibling->renders, 1);
    EXPECT_EQ(leaf->measures, 1);  // no layout was asked for
    EXPECT_FALSE(passScheduled());

    leaf->invalidateLayout();
    frames(1);
    EXPECT_EQ(leaf->measures, 2);
    EXPECT_EQ(sibling->measures, 1);  // unchanged constraints: served from the cache
    EXPECT_EQ(leaf->renders, 2);      // same size: no render
    EXPECT_FALSE(passScheduled());
}

TEST_F(UIEngineTest, LayoutInvalidatedInBothCyclesRunsAgainNextFrame) {
    startEngine();
    auto view = std::make_shared<HookView>(10, 10);
    engine().addContentViewAt(view);
    // Asks for a new layout twice: in the first cycle the counter goes from 2 to 1, in the second
    // from 1 to 0. The third layout finds 0 and asks for nothing, so the loop ends.
    int left = 2;
    view->duringLayout = [&] {
        if (left-- > 0) view->invalidateLayout();
    };
    view->invalidateLayout();
    const int before = view->layouts;
    const int rendersBefore = view->renders;
    frames(1);
    // A pass stops after two layout cycles even if a view is still invalid, so a view that keeps
    // invalidating itself cannot hang the frame. The remaining work moves to the next one.
    EXPECT_EQ(view->layouts - before, 2);  // two cycles in this pass
    EXPECT_EQ(view->renders, rendersBefore);  // still invalid: not rendered
    EXPECT_TRUE(passScheduled());
    frames(1);
    EXPECT_EQ(view->layouts - before, 3);
    frames(1);
    EXPECT_FALSE(passScheduled());
}

TEST_F(UIEngineTest, DisplayInvalidatedDuringMeasureRendersInTheSamePass) {
    startEngine();
    auto container = std::make_shared<ViewContainer>(fixedLayout(100, 100), nullptr);
    auto other = probe(10, 10);
    auto view = std::make_shared<HookView>(10, 10);
    container->addView(other);
    container->addView(view);
    engine().addContentViewAt(container);
    // Measuring comes before rendering in a pass, so a view invalidated at this stage can still
    // join the render of the same pass.
    view->duringMeasure = [&] { other->invalidateDisplay(); };
    view->invalidateLayout();
    frames(1);
    EXPECT_EQ(other->renders, 2);
    EXPECT_FALSE(passScheduled());

    // Invalidated during the render phase: the next pass.
    view->duringMeasure = nullptr;
    view->duringRender = [&] { other->invalidateDisplay(); };
    view->invalidateDisplay();
    frames(1);
    // Still 2, because views invalidated while rendering is under way are kept for a new pass.
    // Taking them into the running one could go on without end.
    EXPECT_EQ(other->renders, 2);
    EXPECT_TRUE(passScheduled());
    view->duringRender = nullptr;
    frames(1);
    EXPECT_EQ(other->renders, 3);
}

TEST_F(UIEngineTest, DisplayRenderedNoticesComeLastInFirstOut) {
    startEngine();
    auto container = std::make_shared<ViewContainer>(fixedLayout(100, 100), nullptr);
    std::vector<std::string> order;
    std::vector<std::shared_ptr<ProbeView>> views;
    // The views are added in the order A, B, C and their notices arrive as C, B, A, after
    // rendering is finished. Listeners can therefore rely on the rendered view being on the stage.
    for (const char* name : {"A", "B", "C"}) {
        auto v = probe(10, 10);
        v->name = name;
        v->displayRendered().connect([&order, v](View* rendered) {
            EXPECT_EQ(rendered, v.get());
            EXPECT_TRUE(rendered->renderedView()->stage());  // the root is on the stage by now
            order.push_back(rendered->name);
        });
        container->addView(v);
        views.push_back(v);
    }
    engine().addContentViewAt(container);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));

    // Outside a pass the notice is immediate.
    order.clear();
    auto loose = probe(5, 5);
    loose->displayRendered().connect([&](View*) { order.push_back("loose"); });
    // Measure, layout and render are called by hand, in the order a pass would use. With no pass
    // to wait for, the notice comes from within render().
    loose->measure(10, 10);
    loose->layout(0, 0, 5, 5);
    loose->render();
    EXPECT_EQ(order, (std::vector<std::string>{"loose"}));
}

TEST_F(UIEngineTest, ContentAddedFromANoticeRendersNextFrame) {
    startEngine();
    auto first = probe(10, 10);
    auto second = probe(10, 10);
    first->displayRendered().connect([&](View*) {
        // A later render of the first view would send the notice again; the parent check keeps the
        // second view from being added twice.
        if (!second->parent()) engine().addContentViewAt(second);
    });
    engine().addContentViewAt(first);
    EXPECT_EQ(second->parent(), engine().root());
    // The listener runs inside a pass, so adding content cannot start another one there. The view
    // is already in the tree but waits for the next frame.
    EXPECT_EQ(second->renders, 0);
    frames(1);
    EXPECT_EQ(second->renders, 1);
    EXPECT_EQ(engine().numContentViews(), 2u);
}

TEST_F(UIEngineTest, DetachedViewsAreIgnored) {
    startEngine();
    // Works off the pass the empty engine still has waiting, so that a pass seen later must come
    // from the view under test.
    frames(1);  // the first pass of the empty root
    EXPECT_FALSE(passScheduled());
    auto loose = std::make_shared<ViewContainer>(fixedLayout(10, 10), nullptr);
    loose->invalidateLayout();
    EXPECT_FALSE(passScheduled());
    engine().addContentViewAt(loose);
    auto removed = loose;
    removed->removeFromParent();
    // Adding and removing the view may have left work behind. It is used up here, and from then on
    // the removed view must not reach the scheduler.
    frames(1);
    EXPECT_FALSE(passScheduled());
    removed->invalidateLayout();
    removed->invalidateDisplay();
    EXPECT_FALSE(passScheduled());
}

TEST_F(UIEngineTest, InactiveEngineHoldsPasses) {
    startEngine();
    auto view = probe(10, 10);
    engine().addContentViewAt(view);
    engine().setState(false);
    view->invalidateDisplay();
    // The request is remembered but not scheduled while the engine is inactive. Activating it
    // schedules the pass, so the change is not lost.
    EXPECT_FALSE(passScheduled());
    frames(2);
    EXPECT_EQ(view->renders, 1);
    engine().setState(true);
    EXPECT_TRUE(passScheduled());
    frames(1);
    EXPECT_EQ(view->renders, 2);
}

TEST_F(UIEngineTest, FrameRateGovernance) {
    startEngine();
    auto& e = engine();
    auto rate = [&] { return stage->frameRate(); };
    EXPECT_EQ(rate(), 12);
    EXPECT_EQ(AsyncTaskExecutor::executionTime(), 74);
    // Only the addresses matter: they identify the lock holders, and the values are not used.
    int a = 0, fast = 0, other = 0;

    e.lockForAnimation(&a);
    EXPECT_EQ(rate(), 30);
    EXPECT_EQ(AsyncTaskExecutor::executionTime(), 26);
    EXPECT_EQ(stage->quality(), platform::StageQuality::High);
    EXPECT_TRUE(e.isRasterizingPaused());
    // Locking again with the same holder does not stack, so the single unlock further down is
    // enough to return to the idle rate.
    e.lockForAnimation(&a);  // twice counts once
    // The faster of the two held rates wins. The stage drops to low quality and the task budget
    // shrinks from 26 to 10, leaving more of the shorter frame for drawing.
    e.lockForAnimation(&fast, true);
    EXPECT_EQ(rate(), 50);
    EXPECT_EQ(AsyncTaskExecutor::executionTime(), 10);
    EXPECT_EQ(stage->quality(), platform::StageQuality::Low);
    e.unlockAnimation(&fast);
    EXPECT_EQ(rate(), 30);
    // A holder without a lock must not release someone else's.
    e.unlockAnimation(&other);  // not held: ignored
    EXPECT_EQ(rate(), 30);
    e.unlockAnimation(&a);
    EXPECT_EQ(rate(), 12);
    EXPECT_FALSE(e.isRasterizingPaused());
    EXPECT_EQ(stage->quality(), platform::StageQuality::High);
}

TEST_F(UIEngineTest, FastIdleRateOneOwnerAndItsBudget) {
    startEngine();
    auto& e = engine();
    int first = 0, second = 0;
    e.setFastAppFrameRateStatus(&first, true);
    EXPECT_EQ(stage->frameRate(), 29);
    EXPECT_EQ(AsyncTaskExecutor::executionTime(), 30);  // follows at once
    EXPECT_FALSE(e.isRasterizingPaused());
    // The first caller owns the fast idle rate. A second one can neither take it over nor switch
    // it off, so the stage stays at 29 until the owner ends it.
    e.setFastAppFrameRateStatus(&second, true);
    e.setFastAppFrameRateStatus(&second, false);  // not the owner: ignored
    EXPECT_EQ(stage->frameRate(), 29);
    // Animations come back to the fast idle rate.
    e.lockForAnimation(&second);
    EXPECT_EQ(stage->frameRate(), 30);
    e.unlockAnimation(&second);
    EXPECT_EQ(stage->frameRate(), 29);
    e.setFastAppFrameRateStatus(&first, false);
    EXPECT_EQ(stage->frameRate(), 12);
    EXPECT_EQ(AsyncTaskExecutor::executionTime(), 74);
}

TEST_F(UIEngineTest, TransitionLockBlocksInputAndIsExpensive) {
    startEngine();
    auto& e = engine();
    std::vector<bool> changes;
    e.expensiveOpsChanged().connect([&](bool v) { changes.push_back(v); });
    int cancelled = 0;
    // Disconnects at the end of the test, so the engine does not keep a callback that refers to
    // the local counter.
    platform::ScopedConnection hook = e.pointerTrackingCancelled().connect([&] { ++cancelled; });
    int flow = 0;
    e.lockForAnimation(&flow);
    // The holder moves from one kind of lock to the other instead of having both, so one
    // unlockTransition later is enough to free it.
    e.lockForTransition(&flow);  // the animation lock becomes a transition lock
    EXPECT_FALSE(e.isAnimationLock(&flow));
    EXPECT_TRUE(e.isRunningTransitions());
    EXPECT_TRUE(e.isRunningExpensiveOps());
    EXPECT_FALSE(appRoot->mouseChildren());
    EXPECT_EQ(stage->frameRate(), 50);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_EQ(cancelled, 1);

    int list = 0;
    e.lockForUIExpensiveOperation(&list);
    // The list took its lock before the transition let go, so the engine is busy without a break.
    // Input and the frame rate return at once, but listeners hear nothing until the list has
    // finished too.
    e.unlockTransition(&flow);
    EXPECT_TRUE(appRoot->mouseChildren());
    EXPECT_EQ(stage->frameRate(), 12);
    EXPECT_TRUE(e.isRasterizingPaused());  // the list still scrolls fast
    EXPECT_EQ(changes.size(), 1u);
    e.unlockUIExpensiveOperation(&list);
    EXPECT_FALSE(e.isRasterizingPaused());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UIEngineTest, SelfAnimatingViewsHoldTheAnimationRateInTheTree) {
    startEngine();
    auto container = std::make_shared<ViewContainer>(fixedLayout(100, 100), nullptr);
    auto spinner = std::make_shared<SpinnerView>();
    container->addView(spinner);
    // The container is not in the tree yet, so a self-animating view inside it costs nothing. The
    // lock follows entering and leaving the tree and is held in the view's own name.
    EXPECT_EQ(stage->frameRate(), 12);
    engine().addContentViewAt(container);
    EXPECT_TRUE(engine().isAnimationLock(spinner.get()));
    EXPECT_EQ(stage->frameRate(), 30);
    container->removeView(spinner);
    EXPECT_FALSE(engine().isAnimationLock(spinner.get()));
    EXPECT_EQ(stage->frameRate(), 12);
}

TEST_F(UIEngineTest, DisplayFromViewOutsideTheTree) {
    startEngine();
    auto container = std::make_shared<ui::view::LinearContainer>(linearLayout(Layout::WRAP_CONTENT, Layout::WRAP_CONTENT),
                                                                  nullptr);
    auto a = probe(30, 10);
    auto b = probe(20, 15);
    container->addView(a);
    container->addView(b);
    // Hidden on purpose: asking for the display has to make the view visible, or there would be
    // nothing to show.
    container->setVisible(false);
    auto obj = engine().displayFromView(container);
    ASSERT_TRUE(obj);
    EXPECT_TRUE(container->visible());
    // The container stacks its children, so it is as wide as the wider one, 30, and 10 + 15 = 25
    // high. The second child starts at y 10, below the first.
    EXPECT_EQ(container->frame(), ui::geom::Rect(0, 0, 30, 25));
    EXPECT_EQ(a->renderedView()->parent(), obj.get());
    EXPECT_EQ(b->renderedView()->parent(), obj.get());
    EXPECT_DOUBLE_EQ(b->renderedView()->y(), 10);

    auto image = std::make_shared<ImageLikeView>();
    auto wrapper = engine().displayFromView(image);
    ASSERT_TRUE(wrapper);
    // An image view is returned inside a named container and not as its bare display.
    EXPECT_EQ(wrapper->name(), "__ImageViewContainer__");
    EXPECT_DOUBLE_EQ(wrapper->width(), 40);
    // The layout is changed directly, which the view cannot notice, so it has to be invalidated by
    // hand. The second call then lays it out anew but hands back the same wrapper, now 60 wide.
    image->layoutParams()->width = 60;
    image->invalidateLayout();
    auto again = engine().displayFromView(image);
    EXPECT_EQ(again, wrapper);
    EXPECT_DOUBLE_EQ(again->width(), 60);
}

TEST_F(UIEngineTest, ChangeAppRootStartsANewTree) {
    startEngine();
    auto view = probe(10, 10);
    engine().addContentViewAt(view);
    int heard = 0;
    engine().expensiveOpsChanged().connect([&](bool) { ++heard; });
    int lock = 0;
    engine().lockForAnimation(&lock);
    // Kept to compare addresses only; the root it points to is replaced by the change below.
    auto* oldRoot = engine().root();

    auto newRoot = std::make_shared<platform::Sprite>();
    // The new root joins the stage before the change, so a size is at hand and content added
    // afterwards can be laid out.
    stage->addChild(newRoot);
    engine().changeAppRoot(newRoot);
    EXPECT_TRUE(view->disposed());
    EXPECT_EQ(appRoot->parent(), nullptr);
    EXPECT_NE(engine().root(), oldRoot);
    // Locks belong to the old tree and end with it, which also takes the frame rate back to idle.
    EXPECT_FALSE(engine().isAnimationLock(&lock));
    EXPECT_EQ(stage->frameRate(), 12);
    // Would raise the signal the old listener was connected to. The count staying at 0 shows that
    // the listener went with the old tree.
    engine().lockForUIExpensiveOperation(&lock);
    EXPECT_EQ(heard, 0);  // the old signal's listeners are gone
    engine().unlockUIExpensiveOperation(&lock);

    auto next = probe(10, 10);
    engine().addContentViewAt(next);
    frames(1);
    EXPECT_EQ(next->renders, 1);
    EXPECT_EQ(newRoot->getChildAt(0), engine().root()->renderedView());
}

TEST_F(UIEngineTest, NativeFieldsArePlacedAfterTheLastPass) {
    startEngine();
    int placed = 0;
    platform::ScopedConnection hook = engine().nativeFieldsRepositionRequested().connect([&] { ++placed; });
    auto view = probe(10, 10);
    engine().addContentViewAt(view);
    // Not placed during the pass itself: the request comes a little later, and once, when the
    // layout has settled.
    EXPECT_EQ(placed, 0);
    advance(100);
    EXPECT_EQ(placed, 1);
}

TEST_F(UIEngineTest, QueuedViewsThatLeftOrWereDisposedAreSkipped) {
    startEngine();
    auto container = std::make_shared<ViewContainer>(fixedLayout(100, 100), nullptr);
    auto leaving = probe(10, 10);
    auto early = probe(10, 10);
    auto late = probe(10, 10);
    container->addView(leaving);
    container->addView(early);
    container->addView(late);
    engine().addContentViewAt(container);
    ASSERT_EQ(leaving->renders, 1);

    // Queued for render, then taken out of the tree before the pass.
    leaving->invalidateDisplay();
    // The view is still in the render queue when it leaves the tree. The pass has to check again
    // whether a queued view still belongs to it.
    leaving->removeFromParent();
    frames(1);
    EXPECT_EQ(leaving->renders, 1);

    // Notices come last in first out: the later view's listener disposes the
    // earlier one, which then gets no notice.
    std::vector<std::string> heard;
    early->displayRendered().connect([&](View*) { heard.push_back("early"); });
    late->displayRendered().connect([&](View*) {
        heard.push_back("late");
        early->dispose();
    });
    early->invalidateDisplay();
    late->invalidateDisplay();
    frames(1);
    // Both views were rendered before any notice went out, so the early one reached its second
    // render and missed just its notice.
    EXPECT_EQ(early->renders, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
}

TEST_F(UIEngineTest, StyleStateChangeIsARenderOnly) {
    startEngine();
    auto style = std::make_shared<ui::style::Style>();
    // The state changes colours alone, so no size can change and the layout stays valid. The
    // counts taken below prove that neither a measure nor a layout runs.
    style->addState("pressed", {{"backgroundColor", 0x336699}});
    style->addState("plain", {{"alpha", 1.0}});
    auto view = probe(20, 20, style);
    engine().addContentViewAt(view);
    const int measures = view->measures;
    const int layouts = view->layouts;
    view->setState("pressed");
    EXPECT_FALSE(view->layoutNeeded());
    frames(1);
    EXPECT_EQ(view->renders, 2);
    EXPECT_EQ(view->measures, measures);
    EXPECT_EQ(view->layouts, layouts);
    // Back to no state: the base style again, drawn once more.
    view->setState("");
    frames(1);
    EXPECT_EQ(view->renders, 3);
    EXPECT_EQ(view->style(), style);
    EXPECT_FALSE(passScheduled());
}

TEST_F(UIEngineTest, DisplayFromViewPutsChildrenAddedLaterIntoPlace) {
    startEngine();
    auto container = std::make_shared<ui::view::LinearContainer>(linearLayout(Layout::WRAP_CONTENT, Layout::WRAP_CONTENT),
                                                                  nullptr);
    auto a = probe(30, 10);
    container->addView(a);
    auto obj = engine().displayFromView(container);
    ASSERT_TRUE(obj);
    auto b = probe(20, 15);
    // Inserted in front of the child that is already displayed, so the existing display has to
    // take the new child at index 0 instead of at its end.
    container->addViewAt(b, 0);
    auto again = engine().displayFromView(container);
    EXPECT_EQ(again, obj);
    ASSERT_TRUE(b->renderedView());
    EXPECT_EQ(b->renderedView()->parent(), obj.get());
    EXPECT_EQ(static_cast<platform::Sprite&>(*obj).getChildIndex(b->renderedView().get()), 0);
    // The first child moves down by the 15 pixels of the one now above it. The container's frame
    // stays 30 by 25, since the order of the children does not affect its size.
    EXPECT_DOUBLE_EQ(a->renderedView()->y(), 15);
    EXPECT_EQ(container->frame(), ui::geom::Rect(0, 0, 30, 25));
}

TEST_F(UIEngineTest, ContentViewsCountFloatingViews) {
    startEngine();
    engine().addContentViewAt(probe(10, 10));
    // Inserted at index 0, in front of the view added before it; the floating view below brings
    // the count to three.
    engine().addContentViewAt(probe(10, 10), 0);
    engine().addFloatingView(probe(10, 10));
    EXPECT_EQ(engine().numContentViews(), 3u);
}
