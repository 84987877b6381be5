// The hidden square's double tap on the virtual clock: 999 and 1000 ms apart
// open the overlay, 1001 ms do not (the second is a new first tap); three
// quick taps open it once, since the open overlay disables the square.
#include "mobile/module/debug/DebugLogButton.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"

namespace {

using mobile::module::debug::DebugLogButton;

class DebugLogButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button().setDisabled(false);
        button().init(root, nullptr, [this] {
            ++opened;
            button().setDisabled(true);  // as the overlay does while it is open
        });
    }
    void TearDown() override { button().setDisabled(false); }
    static DebugLogButton& button() { return DebugLogButton::logButton(); }
    // A tap on the square after `ms` more milliseconds; a disabled square lets it through.
    void tapAfter(double ms) {
        clock.advance(ms);
        if (button().hitArea()->mouseEnabled())
            button().hitArea()->dispatchEvent(std::make_shared<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }

    platform::ScopedVirtualClock clock{50000};
    platform::Sprite root;
    int opened = 0;
};

struct Gap {
    double ms;
    bool opens;
};

class DoubleTap : public DebugLogButtonTest, public ::testing::WithParamInterface<Gap> {};

TEST_P(DoubleTap, TwoTapsOpenTheOverlayOnlyWithinASecond) {
    tapAfter(5000);
    tapAfter(GetParam().ms);
    EXPECT_EQ(opened, GetParam().opens ? 1 : 0);
    if (GetParam().opens) return;
    tapAfter(GetParam().ms == 1001 ? 400 : 0);
    EXPECT_EQ(opened, 1) << "the late second tap started a new double tap";
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTap, ::testing::Values(Gap{999, true}, Gap{1000, true}, Gap{1001, false}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.ms)) + "ms"; });

TEST_F(DebugLogButtonTest, ThreeQuickTapsOpenItOnceAndAfterClosingItOpensAgain) {
    tapAfter(5000);
    tapAfter(100);
    tapAfter(100);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(button().hitArea()->mouseEnabled()) << "taps reach what lies beneath";
    button().setDisabled(false);  // the overlay closed
    tapAfter(100);
    tapAfter(100);
    EXPECT_EQ(opened, 2);
}

TEST_F(DebugLogButtonTest, ASingleTapSoonAfterTheStartIsNoDoubleTap) {
    platform::ScopedVirtualClock start{0};
    DebugLogButton::logButton().init(root, nullptr, [this] { ++opened; });
    tapAfter(0);
    EXPECT_EQ(opened, 0);
}

TEST_F(DebugLogButtonTest, ANewRootViewGetsANewSquareOnTop) {
    auto first = button().hitArea();
    platform::Sprite restarted;
    restarted.addChild(std::make_shared<platform::Sprite>());  // the engine's display lies beneath
    button().init(restarted, nullptr, [] {});
    EXPECT_NE(button().hitArea(), first);
    EXPECT_EQ(restarted.getChildAt(restarted.numChildren() - 1), button().hitArea());
    EXPECT_GT(button().side(), 0);
}

}  // namespace
