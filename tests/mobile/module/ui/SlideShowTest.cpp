// The home slide show with a scripted image master on the virtual clock:
// its timer and changes, pause and play, a new list, failed downloads over
// one, two and three pictures, another animation on the screen, and disposal.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "mobile/module/ui/SlideShowFixture.h"
#include "ui/UIEngine.h"

namespace mobile::module::ui::test {
namespace {

constexpr uint32_t RED = 0xCC2020, GREEN = 0x20AA40, BLUE = 0x2040CC;

class SlideShow : public SlideShowFixture {
protected:
    // Runs frames until `done` holds, for at most `ms` of clock time.
    bool until(const std::function<bool()>& done, double ms = 3000) {
        const double end = now() + ms;
        while (!done() && now() < end) frames(1);
        return done();
    }
    // The clock time of the n-th download asked for.
    double askedAt(size_t n) const { return master->asked.at(n).at; }
    // A red and a green picture played while something else on the screen
    // animates (the engine's animation lock, as a turning spinner holds it),
    // from before play or from when the first picture is in the image view.
    void playWhileSpinning(bool fromTheStart) {
        struct Spinner {
            Spinner() { ::ui::UIEngine::sharedEngine().lockForAnimation(this); }
            ~Spinner() { ::ui::UIEngine::sharedEngine().unlockAnimation(this); }
        };
        std::optional<Spinner> spinner;
        if (fromTheStart) spinner.emplace();
        master->colours = {{"A", RED}, {"B", GREEN}};
        show->setAssets(assetsNamed({"A", "B"}));
        show->play();
        if (!fromTheStart) {
            ASSERT_TRUE(until([&] { return show->imageView->getCachedImage() != nullptr; }));
            ASSERT_FALSE(show->isPictureShown()) << "the picture was drawn before the spinner started";
            spinner.emplace();
        }
        ASSERT_TRUE(until([&] { return show->isPictureShown(); }, 1000));
        const double firstShown = now();
        EXPECT_EQ(seen(), RED);
        EXPECT_TRUE(show->isTimerRunning());
        ASSERT_TRUE(until([&] { return show->isChangeRunning(); }, 15000));
        EXPECT_NEAR(askedAt(1) - firstShown, 14000, 200);
        advance(6200);
        EXPECT_FALSE(show->isChangeRunning());
        EXPECT_EQ(seen(), GREEN);
        advance(14000 + 6200);
        EXPECT_EQ(seen(), RED);
    }
    // A red and a green picture, played until the change to the green one.
    void playUntilTheFirstChange() {
        master->colours = {{"A", RED}, {"B", GREEN}};
        show->setAssets(assetsNamed({"A", "B"}));
        show->play();
        ASSERT_TRUE(until([&] { return show->isChangeRunning(); }, 16000));
    }
};

TEST_F(SlideShow, OnePictureIsShownWithoutTimerOrChange) {
    master->colours = {{"HOME_SLIDESHOW_1", RED}};
    show->setAssets(assetsNamed({"HOME_SLIDESHOW_1"}));
    EXPECT_TRUE(master->asked.empty()) << "nothing is fetched before play";
    show->play();
    ASSERT_TRUE(until([&] { return show->isPictureShown(); }));
    EXPECT_EQ(seen(), RED);
    EXPECT_FALSE(show->isTimerRunning());
    advance(60000);
    EXPECT_EQ(master->names(), (std::vector<std::string>{"HOME_SLIDESHOW_1"}));
    EXPECT_FALSE(show->isChangeRunning());
    EXPECT_EQ(seen(), RED);
}

TEST_F(SlideShow, EachPictureStaysFourteenSecondsFromTheStartOfItsChangeThroughWhite) {
    master->colours = {{"A", RED}, {"B", GREEN}, {"C", BLUE}};
    show->setAssets(assetsNamed({"A", "B", "C"}));
    show->play();
    ASSERT_TRUE(until([&] { return show->isPictureShown(); }));
    const double firstShown = now();
    EXPECT_EQ(seen(), RED);
    EXPECT_TRUE(show->isTimerRunning());
    EXPECT_FALSE(show->isChangeRunning());  // the first picture comes without one

    ASSERT_TRUE(until([&] { return master->asked.size() == 2; }, 15000));
    EXPECT_NEAR(askedAt(1) - firstShown, 14000, 100);
    ASSERT_TRUE(until([&] { return show->isChangeRunning(); }));
    const double changeStarted = now();
    advance(100 + 3000);  // the delay, then half of the six seconds
    EXPECT_EQ(seen(), 0xFFFFFFu);
    advance(3100);
    EXPECT_FALSE(show->isChangeRunning());
    EXPECT_EQ(seen(), GREEN);

    ASSERT_TRUE(until([&] { return master->asked.size() == 3; }, 15000));
    EXPECT_NEAR(askedAt(2) - changeStarted, 14000, 100);
    // The next cycle needs no download: the pictures stay in memory.
    advance(14000 + 7000);
    EXPECT_EQ(seen(), RED);
    advance(14000);
    EXPECT_EQ(seen(), GREEN);
    EXPECT_EQ(master->asked.size(), 3u);
    EXPECT_EQ(show->currentIndex(), 1);
}

// While anything else on the screen animates (the best sellers' spinner as
// a first start stores the stock, pictures fading in) the shared raster
// queue stands still; the show goes on all the same, whether the animation
// began before it or between its picture's load and its drawing.
TEST_F(SlideShow, PicturesFollowEachOtherWhileASpinnerTurnsFromTheStart) { playWhileSpinning(true); }

TEST_F(SlideShow, PicturesFollowEachOtherWhenASpinnerStartsAsThePictureArrives) { playWhileSpinning(false); }

TEST_F(SlideShow, WithTheSecondOfTwoFailingThreeCyclesInARowItIsDroppedAndTheFirstStays) {
    master->colours = {{"A", RED}};
    show->setAssets(assetsNamed({"A", "B"}));
    show->play();
    ASSERT_TRUE(until([&] { return show->isPictureShown(); }));
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const size_t asks = master->asked.size();
        ASSERT_TRUE(until([&] { return master->asked.size() == asks + 1; }, 15000));
        advance(200);
        EXPECT_EQ(show->failedCycles(), cycle);
        EXPECT_EQ(seen(), RED);
        if (cycle < 3) advance(30000);  // the wait after a cycle that ended in a failure
    }
    EXPECT_EQ(show->assets().size(), 1u);
    EXPECT_FALSE(show->isTimerRunning());
    advance(120000);
    EXPECT_EQ(master->names(), (std::vector<std::string>{"A", "B", "B", "B"}));
    EXPECT_EQ(seen(), RED);
}

TEST_F(SlideShow, WithTheLastOfThreeFailingEachCycleWaitsThirtySecondsMoreUntilItIsDropped) {
    master->colours = {{"A", RED}, {"B", GREEN}};
    show->setAssets(assetsNamed({"A", "B", "C"}));
    show->play();
    ASSERT_TRUE(until([&] { return show->isPictureShown(); }));
    // Every change with the time it began and the picture it brings.
    std::vector<std::pair<double, int>> changes;
    bool running = false;
    const double end = now() + 175000;
    while (now() < end) {
        frames(1);
        if (show->isChangeRunning() && !running) changes.push_back({now(), show->currentIndex()});
        running = show->isChangeRunning();
    }
    // After B, C fails 14 s later, so B stays 30 s longer; after the third
    // failure C is gone and A comes at once; from then on every 14 s. (A
    // wait starts in the frame its timer fired in: at the idle rate of 12
    // frames a second each may end up to a frame late.)
    const std::vector<std::pair<double, int>> expected{{0, 1},   {44, 0},  {14, 1}, {44, 0},
                                                       {14, 1}, {14, 0}, {14, 1}, {14, 0}};
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_NEAR((changes[i].first - changes[i - 1].first) / 1000, expected[i].first, 0.25);
        }
        EXPECT_EQ(changes[i].second, expected[i].second);
    }
    EXPECT_EQ(show->assets().size(), 2u);
    EXPECT_EQ(master->names(), (std::vector<std::string>{"A", "B", "C", "C", "C"}));
}

TEST_F(SlideShow, PauseLetsARunningChangeFinishAndPlayWaitsAFullFourteenSeconds) {
    playUntilTheFirstChange();
    advance(1000);
    show->pause();
    EXPECT_TRUE(show->isChangeRunning());
    advance(5300);
    EXPECT_FALSE(show->isChangeRunning());
    EXPECT_EQ(seen(), GREEN);
    advance(60000);
    EXPECT_EQ(show->currentIndex(), 1);  // paused: it stays
    show->play();
    const double played = now();
    ASSERT_TRUE(until([&] { return show->isChangeRunning(); }, 15000));
    EXPECT_NEAR(now() - played, 14000, 200);
    EXPECT_EQ(show->currentIndex(), 0);
}

TEST_F(SlideShow, ANewListWhilePlayingStartsAtItsFirstPictureWithoutAChange) {
    master->colours = {{"A", RED}, {"B", GREEN}, {"A2", BLUE}, {"B2", GREEN}};
    show->setAssets(assetsNamed({"A", "B"}));
    show->play();
    ASSERT_TRUE(until([&] { return show->isChangeRunning(); }, 16000));
    const auto old = show->pictureAt(0);
    ASSERT_TRUE(old);
    show->setAssets(assetsNamed({"A2", "B2"}));  // the language changed
    EXPECT_FALSE(show->isChangeRunning());
    EXPECT_TRUE(old->disposed());
    ASSERT_TRUE(until([&] { return show->isPictureShown(); }));
    EXPECT_EQ(master->asked.back().name, "A2");
    EXPECT_FALSE(show->isChangeRunning());
    EXPECT_EQ(seen(), BLUE);
}

TEST_F(SlideShow, ANewListCancelsTheDownloadUnderWay) {
    master->colours = {{"A", RED}};
    show->setAssets(assetsNamed({"A"}));
    show->play();
    ASSERT_EQ(master->asked.size(), 1u);
    EXPECT_TRUE(show->isDownloading());
    show->setAssets({});
    ASSERT_EQ(master->cancelled.size(), 1u);
    advance(1000);
    EXPECT_FALSE(show->isPictureShown());  // its answer is no longer listened to
}

TEST_F(SlideShow, AnEmptyListDoesNothingAndALaterPlayNeither) {
    show->setAssets({});
    show->play();
    advance(30000);
    EXPECT_TRUE(master->asked.empty());
    EXPECT_FALSE(show->isPictureShown());
}

TEST_F(SlideShow, APictureFileThatCannotBeReadCountsAsAFailedDownload) {
    master->colours = {{"A", RED}};
    master->unreadable = true;
    show->setAssets(assetsNamed({"A"}));
    show->play();
    advance(1000);
    EXPECT_EQ(show->failedCycles(), 1);
    EXPECT_FALSE(show->isPictureShown());
}

TEST_F(SlideShow, DisposalDuringAChangeEndsItAndGivesTheAnimationRateBack) {
    playUntilTheFirstChange();
    advance(500);
    EXPECT_EQ(platform::FrameLoop::main().frameRate(), 30);  // the animation rate
    show->removeFromParent();
    show->dispose();
    advance(500);
    EXPECT_EQ(platform::FrameLoop::main().frameRate(), 12);
    advance(60000);
    EXPECT_EQ(master->asked.size(), 2u);
}

}  // namespace
}  // namespace mobile::module::ui::test
