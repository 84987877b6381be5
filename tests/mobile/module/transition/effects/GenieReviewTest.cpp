// The genie of the photo-library service on a captured screen (the tablet's
// mode choice in the running composition, a titled screen of buttons), at
// 0.3 and 0.7 of its run in both directions, as review pictures; the first
// against its golden picture.
#include <gtest/gtest.h>

#include "support/ReviewPicture.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/transition/effects/SteppedEffects.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/ui/ReviewPictures.h"

namespace mobile::module::ui::test {
namespace {

using transition::effects::GenieEffect;

using effects_test::SteppedGenie;

class GenieReview : public AppScreens {};

TEST_F(GenieReview, TheScreenIsSuckedIntoTheBottomCentreOverACopyOfItself) {
    start(TABLET);
    manager->setCurrentProcess("AppModeSelectionProcess", false, true);
    settle();
    loadPictures();  // the background, read on a worker
    auto screen = manager->topController()->view()->renderedView();
    ASSERT_TRUE(screen);
    auto parent = screen->sharedParent();
    ASSERT_TRUE(parent);
    SteppedGenie genie(0.1, 1.1, platform::Ease::quadInOut, GenieEffect::capturedScreenSettings());
    EXPECT_EQ(genie.triangleIndices().size(), 0u);
    for (bool reverse : {false, true}) {
        genie.prepare(parent, screen, reverse);
        genie.execute(parent, screen, screen, reverse);
        // Past the delay by two frames: the delayed start runs on a frame, and
        // the frames' phase against the clock depends on what ran before.
        advance(134);
        EXPECT_EQ(genie.triangleIndices().size(), 128u * 3);
        for (double progress : {0.3, 0.7}) {
            genie.interpolate(progress, *genie.drawArea(), genie.postSnapshot().get(), *parent);
            const std::string name = std::string("genie-") + (reverse ? "reverse-" : "") +
                                     std::to_string(progress).substr(0, 3) + "-tablet";
            auto picture = stage->snapshot();
            std::filesystem::create_directories(reviewFolder());
            const auto file = reviewFolder() / (name + ".png");
            test_support::writeReviewPicture(*picture, file);
            if (!reverse && progress == 0.3)
                mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("tablet/genie-0.3.png"), file);
        }
        advance(1200);
        EXPECT_TRUE(screen->visible());
        EXPECT_FALSE(genie.isExecuting());
    }
}

}  // namespace
}  // namespace mobile::module::ui::test
