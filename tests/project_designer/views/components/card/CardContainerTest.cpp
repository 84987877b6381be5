/*
 * Checks how a card is shown side by side and panel by panel, how the change between two sides is
 * animated, and how edited pages are written back to the card. The first fixture opens a card in a
 * CardContainer and moves it on with drawSection() and a hand-driven clock; drawing comes before
 * editing, since the pages that can be edited are the ones on show. The second fixture plays the
 * flip and fold classes directly on plain sprites, to see that they put parents, order, positions
 * and projection back. An effect runs in two halves of the shared duration, 350 ms each here.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/components/card/animations/CardFoldAnimation.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::components::card;
using namespace project_designer::views::components::card::animations;
using project_designer::events::PageEvent;
using project_designer::events::UtilEvent;

// The table tests call TearDown() and SetUp() by hand for each row. The stage and the view live as
// long as the fixture, while the module is made anew each time.
class CardContainerTest : public DesignerTest {
public:
    void SetUp() override {
        DesignerTest::SetUp();
        drawn = 0;
        // Shared by the whole test program, so TearDown() restores 1.
        factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 0.35;
        view->setWidth(800);
        view->setHeight(600);
        // The view has to be on the stage before sides are animated, as the perspective is set on
        // the stage's child that holds the card.
        stage->addChild(view);
        module = factory->createCardContainer(view);
        module->addEventListener(UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { ++drawn; });
    }
    void TearDown() override {
        // The module is cleaned up while its view is still on the stage; only then is the stage
        // emptied for the next case.
        module->cleanUp();
        stage->removeChildren();
        factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
        DesignerTest::TearDown();
    }
    // Loads a blank 200 x 100 card into the module. Without folds the card is flat; nothing is
    // shown until drawSection() is called.
    void open(bool singleSided, const std::string& orientation, std::optional<std::vector<double>> folds) {
        card = std::make_shared<CardDataVO>();
        card->initBlank(singleSided, design_test::FakeDimensions(200, 100, 3), orientation, folds);
        module->setData(card, ResolutionInfo(180, 100, 75));
    }
    // Folds the card in the middle: at 100 of the width for a vertical fold, at 50 of the height
    // for a horizontal one. Both give two equal panels on each side.
    void oneFold(bool horizontal = false, bool singleSided = false) {
        open(singleSided, horizontal ? CardDataVO::ORIENTATION_HORIZONTAL : CardDataVO::ORIENTATION_VERTICAL,
             std::vector<double>{horizontal ? 50.0 : 100.0});
    }
    template <class A>
    bool animates() const {
        // A cast of a null pointer gives null, so this is also false when no animation is running.
        return dynamic_cast<A*>(module->animation().get()) != nullptr;
    }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 600);
    std::shared_ptr<display::AbstractSprite> view = std::make_shared<display::AbstractSprite>();
    std::shared_ptr<CardContainer> module;
    std::shared_ptr<CardDataVO> card;
    int drawn = 0;
};

// The first draw has no earlier side to leave, so it reports inside the call, without any time
// passing. Asking for the side already shown neither reports nor animates.
TEST_F(CardContainerTest, FirstDrawReportsAtOnceAndTheSameSideAgainNothing) {
    oneFold();
    module->drawSection(false, 1);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(module->mainContainer()->visible());
    const auto& section = module->sectionContainer();
    // The guide lines are the last child of the section, above the panels.
    EXPECT_TRUE(section->getChildAt(section->numChildren() - 1)->visible()) << "guide lines shown";
    module->drawSection(false, 1);
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(module->animation());
}

// Each side is a pair of arguments for drawSection(): whether it is the inside, and which panel,
// with -1 for all of them. On the outside of this card panel 1 is the front and panel 0 the back.
// With a horizontal fold the changes between back and inside have no animation, which the rows
// check as a null animation.
TEST_F(CardContainerTest, AnimationTable) {
    struct Case {
        const char* name;
        bool horizontal;
        std::pair<bool, int> from, to;
        std::function<bool(const CardContainerTest&)> expected;
    };
    const std::vector<Case> cases{
        {"front to inside", false, {false, 1}, {true, -1}, [](auto& t) { return t.template animates<FrontToInsideCardAnimation>(); }},
        {"inside to front", false, {true, -1}, {false, 1}, [](auto& t) { return t.template animates<InsideToFrontCardAnimation>(); }},
        {"back to inside", false, {false, 0}, {true, -1}, [](auto& t) { return t.template animates<BackToInsideCardAnimation>(); }},
        {"inside to back", false, {true, -1}, {false, 0}, [](auto& t) { return t.template animates<InsideToBackCardAnimation>(); }},
        {"front to back", false, {false, 1}, {false, 0}, [](auto& t) { return t.template animates<FrontToBackCardFlip>(); }},
        {"back to front", false, {false, 0}, {false, 1}, [](auto& t) { return t.template animates<BackToFrontCardFlip>(); }},
        {"horizontal back to inside", true, {false, 0}, {true, -1}, [](auto& t) { return !t.module->animation(); }},
        {"horizontal inside to back", true, {true, -1}, {false, 0}, [](auto& t) { return !t.module->animation(); }},
        {"horizontal front to inside", true, {false, 1}, {true, -1}, [](auto& t) { return t.template animates<FrontToInsideCardAnimation>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        oneFold(c.horizontal);
        module->drawSection(c.from.first, c.from.second);
        module->drawSection(c.to.first, c.to.second);
        EXPECT_TRUE(c.expected(*this));
        // Counted after the second draw: a change without animation has already reported by then,
        // while an animated one reports once its 700 ms are over.
        const int before = drawn;
        const bool animated = module->animation() != nullptr;
        advance(800);
        EXPECT_EQ(drawn, before + (animated ? 1 : 0)) << "one report per draw";
        EXPECT_FALSE(module->animation());
        EXPECT_EQ(module->mainContainer()->numChildren(), 1) << "the side animated away is gone";
    }
}

// The second draw is stopped 200 ms into its 700 and never reports; the third does. Together with
// the first draw, which reports at once, that makes 2.
TEST_F(CardContainerTest, DrawDuringAnAnimationCutsItShort) {
    oneFold();
    module->drawSection(false, 1);
    module->drawSection(true);
    advance(200);
    ASSERT_TRUE(module->animation());
    module->drawSection(false, 0);
    advance(1000);
    EXPECT_EQ(drawn, 2) << "the first draw, then only the last one";
    EXPECT_EQ(module->mainContainer()->numChildren(), 1);
    // The pages have to belong to the last side drawn even though the one before never finished.
    EXPECT_FALSE(module->pages().empty());
    EXPECT_FALSE(view->perspectiveProjection()) << "the scene's projection restored";
}

// The faces of a flip and the panel of a fold, turning over what lies under
// them, leave out what their opaque pixels cover: every frame is what a whole
// redraw of the stage shows at that moment.
TEST_F(CardContainerTest, EveryFrameOfAFlipAndAFoldIsWhatAWholeRedrawShows) {
    struct Case {
        const char* name;
        bool horizontal;
        std::pair<bool, int> from, to;
    };
    const std::vector<Case> cases{
        {"front to back", false, {false, 1}, {false, 0}},
        {"front to inside", false, {false, 1}, {true, -1}},
        {"inside to front", false, {true, -1}, {false, 1}},
        {"horizontal front to inside", true, {false, 1}, {true, -1}},
    };
    // Copies the stage's surface as 800 x 600 pixel values, so that two renders can be compared
    // after the surface has been drawn over.
    auto pixels = [this] {
        cairo_surface_t* s = stage->surface();
        // Cairo requires a flush before the pixels are read directly; without it pending drawing
        // might be missing from the copy.
        cairo_surface_flush(s);
        const auto* data = cairo_image_surface_get_data(s);
        // The stride is in bytes and may exceed the width of a row, so each row is found by byte
        // offset first and read as 32-bit pixels after that.
        const int stride = cairo_image_surface_get_stride(s);
        std::vector<uint32_t> out;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) out.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // A colour unlike the white of the pages makes wrongly skipped or left-over areas stand
        // out.
        stage->setColor(0x3A5F8C);
        oneFold(c.horizontal);
        module->drawSection(c.from.first, c.from.second);
        advance(800);
        // Brings the surface up to date before the change starts, so the first frame is drawn over
        // a finished picture.
        stage->render();
        module->drawSection(c.to.first, c.to.second);
        ASSERT_TRUE(module->animation());
        int frames = 0;
        // Steps of 20 ms give about 35 frames for 700 ms. The limit of 60 ends the loop if an
        // animation never finishes, and the step on which it does finish is still compared.
        while (module->animation() && frames < 60) {
            SCOPED_TRACE(frames);
            advance(20);
            stage->render();
            const auto frame = pixels();
            // The first render may redraw only what has changed; marking everything as changed and
            // rendering again gives the reference for the same moment.
            stage->invalidateAll();
            stage->render();
            const auto whole = pixels();
            int differing = 0;
            // Each comparison adds 0 or 1, so the sum is the number of pixels that differ.
            for (size_t i = 0; i < frame.size(); ++i) differing += frame[i] != whole[i];
            EXPECT_EQ(differing, 0);
            ++frames;
        }
        // Guards against a pass that means nothing because the animation ended almost at once.
        EXPECT_GT(frames, 10);
    }
}

// The whole side is 200 wide and a single panel 100, so changing between inside and outside keeps
// the scale, while going to one panel enlarges it. The new fit in 800 x 600 is min(8, 6) = 6.
TEST_F(CardContainerTest, FitKeepsWithinTwoUnits) {
    open(false, CardDataVO::ORIENTATION_VERTICAL, std::vector<double>{100});
    module->drawSection(true);
    const double scale = module->mainContainer()->scaleX();
    module->drawSection(false);  // the same extent: no new fit
    EXPECT_EQ(module->mainContainer()->scaleX(), scale);
    // Lets the change of side end first, so that the scale read midway comes from the last draw
    // alone.
    advance(1000);
    module->drawSection(false, 1);  // half the extent: tweens to the new fit
    advance(100);
    const double midway = module->mainContainer()->scaleX();
    EXPECT_GT(midway, scale);
    advance(1000);
    EXPECT_DOUBLE_EQ(module->mainContainer()->scaleX(), std::min(800.0 / 100, 600.0 / 100));
}

// A flat single-sided card has one page, which becomes the edit page as soon as it is drawn.
// Preparing it again is an error because it is already being edited, and finishing leaves it in
// editing instead of closing it.
TEST_F(CardContainerTest, SingleSidedFlatCardIsEditedInPlace) {
    open(true, CardDataVO::ORIENTATION_NONE, std::nullopt);
    module->drawSection(true);
    ASSERT_TRUE(module->editPage());
    EXPECT_EQ(module->editPage(), module->pages().front());
    EXPECT_TRUE(module->editPage()->pageContainer()->editPageMode());
    EXPECT_THROW(module->prepareForEditing(module->pages().front()), std::logic_error);
    EXPECT_NO_THROW(module->finishEditing(true, true));
    EXPECT_EQ(module->editPage(), module->pages().front());
}

// One fold gives two panels on the inside and two on the outside, and a photo in one of them does
// not change the count of four.
TEST_F(CardContainerTest, FourStatusesOfAOneFoldCard) {
    oneFold();
    card->pages()[1]->sections()[0]->updateHolders({photoFrame(9)});
    const auto statuses = module->isValid();
    EXPECT_EQ(statuses.size(), 4u);
}

// Panel 1 of the outside is section 1 of card page 1. Finishing puts the edited page data into
// that section in place of the old one, while the card's page objects stay the same.
TEST_F(CardContainerTest, WriteBackOfOnePanel) {
    oneFold();
    module->drawSection(false, 1);
    auto panel = module->pages().front();
    auto inside = card->pages()[0];
    auto outside = card->pages()[1];
    auto section = outside->sections()[1];
    module->prepareForEditing(panel);
    EXPECT_THROW(module->prepareForEditing(panel), std::logic_error);
    module->editPage()->pageData()->updateHolders({photoFrame(21)});
    // The photo counts as used while the edit is still open, before anything is written to the
    // card.
    EXPECT_TRUE(module->isImageUsed(21));
    int changes = 0;
    // Added after the edit page has been filled, so only the events sent by finishing are counted.
    module->addEventListener(PageEvent::PAGE_CONTENT_CHANGE, [&](platform::Event&) { ++changes; });
    auto edited = module->editPage();
    module->finishEditing(true, true);
    EXPECT_EQ(card->pages()[0], inside) << "the card's pages list keeps its objects";
    EXPECT_EQ(card->pages()[1], outside);
    EXPECT_EQ(outside->sections()[1], edited->pageData());
    EXPECT_EQ(edited->pageData()->holders().size(), 1u);
    // The edited page itself takes the place of the old panel on screen.
    EXPECT_EQ(module->pages().front(), edited);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(module->isImageUsed(21));
    // The edit was closed by the call above; finishing without an open edit is an error.
    EXPECT_THROW(module->finishEditing(true, true), std::logic_error);
    (void)section;
}

// With false as second argument the whole card is written back, not just the edited panel. The
// photo is put into a panel other than the one being edited, to show that its change is kept too.
TEST_F(CardContainerTest, WriteBackOfTheWholeCardRefillsTheShownPanels) {
    oneFold();
    module->drawSection(true);
    auto panel = module->pages()[0];
    auto shownOther = module->pages()[1];
    auto otherData = shownOther->pageData();
    auto oldInside = card->pages()[0];
    module->prepareForEditing(panel);
    // The edit works on copies of the card's pages, so the panel on screen learns of this photo
    // only when the edit is finished.
    module->editPagesData()[0]->sections()[1]->updateHolders({photoFrame(33)});
    module->finishEditing(true, false);
    EXPECT_NE(card->pages()[0], oldInside) << "every card page replaced by its copy";
    // The new card page takes over the data object the panel already shows and fills it with the
    // edited content, so the screen and the card keep sharing one object.
    EXPECT_EQ(card->pages()[0]->sections()[1], otherData) << "panels on screen keep their live data";
    EXPECT_TRUE(otherData->isImageUsed(33));
}

// With false as first argument the copies are dropped: card page and section remain the very same
// objects, and no edit page is left.
TEST_F(CardContainerTest, CancelledEditTouchesNothing) {
    oneFold();
    module->drawSection(true);
    auto before = card->pages()[0];
    auto sectionBefore = before->sections()[0];
    module->prepareForEditing(module->pages()[0]);
    module->finishEditing(false, true);
    EXPECT_EQ(card->pages()[0], before);
    EXPECT_EQ(before->sections()[0], sectionBefore);
    EXPECT_FALSE(module->editPage());
}

// The old panel may still be visible while the fold runs, but it stops being editable as soon as
// the next side is drawn; no time passes before the check.
TEST_F(CardContainerTest, PagesOfASideAnimatedAwayCannotBeEdited) {
    oneFold();
    module->drawSection(false, 1);
    auto old = module->pages().front();
    module->drawSection(true);
    EXPECT_THROW(module->prepareForEditing(old), std::logic_error);
}

// The two boxes differ in width, 100 against 90, so a measured size shows which one was used. They
// start at x = 10 rather than 0, so that a position merely reset to zero would be noticed.
class CardAnimationTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 0.35;
        stage->addChild(card);
        front = namedBox("front", 100, 80);
        back = namedBox("back", 90, 80);
        front->setX(10);
        back->setX(10);
        card->addChild(front);
        card->addChild(back);
    }
    void TearDown() override {
        factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
        DesignerTest::TearDown();
    }
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(400, 300);
    std::shared_ptr<platform::Sprite> card = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> front, back;
    int completed = 0;
};

// Stops the flip at 500 of 700 ms, in its second half, where the back is already turning.
// Disposing has to restore parent, child order, position, scale, visibility and projection, and
// must not call the completion callback, not even later.
TEST_F(CardAnimationTest, DisposeHalfWayRestoresEverythingWithoutCallback) {
    FrontToBackCardFlip flip(front, back, card, false, [this] { ++completed; });
    // Disposing an effect that has not been played changes nothing and does not prevent it from
    // being played afterwards.
    flip.dispose();  // before play: nothing
    EXPECT_EQ(front->parent(), card.get());
    flip.play();
    // The width is that of the back, the side being turned to.
    EXPECT_EQ(flip.sectionWidth(), 90);
    // The scene's root: the stage's child holding the card.
    ASSERT_TRUE(card->perspectiveProjection());
    EXPECT_EQ(card->perspectiveProjection()->fieldOfView, 10);
    advance(500);
    flip.dispose();
    EXPECT_EQ(front->parent(), card.get());
    EXPECT_EQ(card->getChildIndex(front), 0);
    EXPECT_EQ(card->getChildIndex(back), 1);
    EXPECT_EQ(front->x(), 10);
    EXPECT_EQ(back->x(), 10);
    EXPECT_EQ(back->scaleX(), 1);
    EXPECT_TRUE(front->visible());
    EXPECT_TRUE(back->visible());
    EXPECT_FALSE(card->perspectiveProjection());
    advance(1000);
    EXPECT_EQ(completed, 0);
}

// The time before the pause counts: 300 + 390 = 690 ms is just short of the 700, and 30 more pass
// it. The 2000 ms spent in the pause add nothing.
TEST_F(CardAnimationTest, PauseAndResumeKeepTheTwoHalves) {
    BackToFrontCardFlip flip(front, back, card, true, [this] { ++completed; });
    flip.play();
    advance(300);
    flip.pause();
    advance(2000);
    EXPECT_EQ(completed, 0);
    flip.play();
    advance(390);
    EXPECT_EQ(completed, 0);
    advance(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(front->parent(), card.get());
    // This flip is made for a horizontal fold, so it turns along the vertical axis and would leave
    // its trace in scaleY, not scaleX.
    EXPECT_EQ(front->scaleY(), 1) << "unmirrored";
}

// Playing takes the panels of the inside apart, so afterwards they have to return in their old
// order with the guides last; otherwise the guide lines could end up beneath a panel.
TEST_F(CardAnimationTest, FoldPutsThePanelsBackInOrder) {
    auto inside = std::make_shared<display::AbstractSprite>();
    auto outside = std::make_shared<display::AbstractSprite>();
    // A size is set explicitly here, equal to one panel of the inside.
    outside->setWidth(100);
    outside->setHeight(80);
    auto p0 = namedBox("p0", 100, 80), p1 = namedBox("p1", 100, 80), guides = namedBox("guides", 1, 1);
    p1->setX(100);
    inside->addChild(p0);
    inside->addChild(p1);
    inside->addChild(guides);
    outside->addChild(namedBox("front", 100, 80));
    auto main = std::make_shared<platform::Sprite>();
    stage->addChild(main);
    main->addChild(inside);
    main->addChild(outside);
    FrontToInsideCardAnimation fold(outside, inside, main, false, [this] { ++completed; });
    fold.play();
    // The inside stays hidden during the fold and is shown again at the end.
    EXPECT_FALSE(inside->visible());
    advance(350);
    // At 350 ms the first half is over and the sheet has moved by one panel width, 100.
    EXPECT_NEAR(fold.sheetA()->x(), 100, 1) << "the translation ends half-way";
    advance(400);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(inside->numChildren(), 3);
    EXPECT_EQ(inside->getChildAt(0), p0);
    EXPECT_EQ(inside->getChildAt(1), p1);
    EXPECT_EQ(inside->getChildAt(2), guides);
    EXPECT_EQ(p1->x(), 100);
    EXPECT_TRUE(inside->visible());
    EXPECT_EQ(outside->parent(), main.get());
    // The fold removes neither side from the parent; taking away the side that is no longer shown
    // is left to its user.
    EXPECT_EQ(main->numChildren(), 2);
}

// The same restoring for a horizontal fold, with the panels stacked at y = 0 and y = 80, and
// stopped at 300 ms, still in the first half.
TEST_F(CardAnimationTest, FoldDisposedHalfWayRestoresWithoutCallback) {
    auto inside = std::make_shared<display::AbstractSprite>();
    auto outside = std::make_shared<display::AbstractSprite>();
    outside->setWidth(100);
    outside->setHeight(80);
    auto p0 = namedBox("p0", 100, 80), p1 = namedBox("p1", 100, 80);
    p1->setY(80);
    inside->addChild(p0);
    inside->addChild(p1);
    auto main = std::make_shared<platform::Sprite>();
    stage->addChild(main);
    main->addChild(inside);
    main->addChild(outside);
    InsideToFrontCardAnimation fold(outside, inside, main, true, [this] { ++completed; });
    fold.play();
    advance(300);
    fold.dispose();
    advance(1000);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(inside->getChildAt(0), p0);
    EXPECT_EQ(p1->y(), 80);
    EXPECT_EQ(main->getChildIndex(outside), 1);
    EXPECT_FALSE(main->perspectiveProjection());
}

}  // namespace
