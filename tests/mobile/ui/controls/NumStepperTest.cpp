/*
 * Drives a hand-built NumStepper on a 320 x 480 test stage with pointer events and a virtual
 * clock, so repeat timing is checked without real waiting. The fixture's handler appends the
 * quantity to seen at each announcement; comparing that record with quantity() and the label tells
 * silent changes from announced ones. Press points come from rendered bounds, so the stepper has
 * to be shown and run for some frames before a test can touch it.
 */
#include "mobile/ui/controls/NumStepper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ErrorText.h"
#include "ui/UITestSupport.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/layout/LinearLayout.h"

namespace mobile::ui::controls {
namespace {

class NumStepperTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(320, 480);
        stepper = std::make_shared<NumStepper>(std::make_shared<::ui::layout::LinearLayout>(200, 40, 1), nullptr);
        auto style = std::make_shared<::ui::style::Style>();
        style->backgroundColor = 0x336699;  // drawn, so the buttons take touches
        stepper->minusButton = std::make_shared<Button>(ui_test::fixedLayout(40, 40), style);
        stepper->quantityLabel = std::make_shared<::ui::view::TextView>(ui_test::fixedLayout(60, 40));
        stepper->plusButton = std::make_shared<Button>(ui_test::fixedLayout(40, 40), style);
        stepper->addView(stepper->minusButton);
        stepper->addView(stepper->quantityLabel);
        stepper->addView(stepper->plusButton);
        stepper->init();
        engine().addContentViewAt(stepper);
        frames(2);
        // Connected after init() and the first frames, so seen records what the test causes and
        // nothing from the setup.
        stepper->quantityChanged().connect([this](NumStepper* s) { seen.push_back(s->quantity()); });
    }
    // The tracker is reached through a static call, not through this fixture, so a press that a
    // failed test left open is dropped here before the base class tears down.
    void TearDown() override {
        ::ui::interaction::ButtonTracker::clearActiveTracker();
        UITest::TearDown();
    }
    // Bounds are taken relative to the stage, so the result can go straight to pointerDown and
    // pointerUp.
    platform::Point middle(const ::ui::view::View& v) {
        auto b = v.renderedView()->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void press(const ::ui::view::View& v) {
        auto p = middle(v);
        stage->pointerDown(p.x, p.y);
    }
    void release(const ::ui::view::View& v) {
        auto p = middle(v);
        stage->pointerUp(p.x, p.y);
    }
    // Moves the virtual clock on by `ms`, frame by frame.
    void wait(int ms) {
        auto& loop = platform::FrameLoop::main();
        loop.advance(ms);
    }

    std::shared_ptr<NumStepper> stepper;
    std::vector<double> seen;
};

TEST_F(NumStepperTest, ATapStepsOnceAtTheRelease) {
    press(*stepper->plusButton);
    EXPECT_TRUE(seen.empty());
    release(*stepper->plusButton);
    EXPECT_EQ(seen, (std::vector<double>{1}));
    EXPECT_EQ(stepper->quantityLabel->text(), "1");
}

TEST_F(NumStepperTest, AHeldButtonRepeatsFasterDownTo250Ms) {
    press(*stepper->plusButton);
    // 500, +800, +640, +512, +409.6, +327.68, +262.144, then every 250 ms
    const int at[] = {500, 1300, 1940, 2452, 2862, 3190, 3452, 3702, 3952};
    int now = 0, expected = 0;
    // Each gap is 0.8 of the one before until the 250 ms floor: 262.144 * 0.8 would be 209.7.
    // Fractional due times are rounded up in the table, so 2861.6 is listed as 2862.
    for (int t : at) {
        // Looks 1 ms before and 1 ms after each due time. For t = 1300, now is 501: wait(798)
        // stops at 1299 and wait(2) reaches 1301.
        wait(t - 1 - now);
        EXPECT_EQ(static_cast<int>(seen.size()), expected) << "just before " << t << " ms";
        wait(2);
        now = t + 1;
        EXPECT_EQ(static_cast<int>(seen.size()), ++expected) << "at " << t << " ms";
    }
    release(*stepper->plusButton);
    EXPECT_EQ(static_cast<int>(seen.size()), expected);  // no extra step at the release
}

TEST_F(NumStepperTest, StopSteppingFromTheHandlerEndsTheRepeat) {
    stepper->quantityChanged().connect([this](NumStepper* s) {
        if (s->quantity() >= 2) s->stopStepping();
    });
    press(*stepper->plusButton);
    // Left alone, 3000 ms would hold four steps, at 500, 1300, 1940 and 2452 ms.
    wait(3000);
    EXPECT_EQ(seen, (std::vector<double>{1, 2}));
    release(*stepper->plusButton);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(NumStepperTest, LimitsClampAndTellOnlyWhenAsked) {
    // Raising the minimum to 1 moves the initial 0 up to 1 without an announcement.
    stepper->setLimits(1, NumStepper::NO_LIMIT);
    EXPECT_EQ(stepper->quantity(), 1);
    EXPECT_TRUE(seen.empty());
    // 1 - 1 = 0 is clamped back to 1, and an unchanged quantity is not announced.
    press(*stepper->minusButton);
    release(*stepper->minusButton);
    EXPECT_EQ(stepper->quantity(), 1);
    EXPECT_TRUE(seen.empty());
    stepper->setQuantity(150);
    stepper->setLimits(0, 100);
    EXPECT_EQ(stepper->quantityLabel->text(), "100");
    EXPECT_TRUE(seen.empty());
    // The third argument asks for the announcement, so 100 clamped to 50 is reported.
    stepper->setLimits(0, 50, true);
    EXPECT_EQ(seen, (std::vector<double>{50}));
    stepper->setLimits(10, 5);
    EXPECT_EQ(stepper->quantity(), 5);  // the maximum wins
    stepper->setStepSize(0.5);
    stepper->setLimits(NumStepper::NO_LIMIT, NumStepper::NO_LIMIT);
    // With both limits lifted, the step starts from the clamped 5: 5 + 0.5 = 5.5.
    press(*stepper->plusButton);
    release(*stepper->plusButton);
    EXPECT_EQ(stepper->quantityLabel->text(), "5.5");
}

TEST_F(NumStepperTest, NaNIsRefused) {
    stepper->setQuantity(5);
    EXPECT_EQ(test_support::errorOf([&] { stepper->setQuantity(std::nan("")); }), "Cannot set NumStepper value to NaN");
    // The refused NaN leaves the earlier quantity in place.
    EXPECT_EQ(stepper->quantity(), 5);
    EXPECT_EQ(test_support::errorOf([&] { stepper->setStepSize(std::nan("")); }),
              "Cannot set NumStepper stepSize to NaN");
    stepper->setDisabled(true);
    EXPECT_TRUE(stepper->plusButton->disabled() && stepper->minusButton->disabled());
}

}  // namespace
}  // namespace mobile::ui::controls
