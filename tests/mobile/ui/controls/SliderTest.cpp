/*
 * Drags a Slider on a test stage and sets its value from code, checking the thumb position against
 * the announced values. The thumb's left edge travels 200 - 20 = 180 pixels, and that range maps
 * onto the limits, 0 to 100 at the start. The handler collects announced values in seen.
 */
#include "mobile/ui/controls/Slider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ErrorText.h"
#include "ui/UITestSupport.h"

namespace mobile::ui::controls {
namespace {

class SliderTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        startEngine(320, 480);
        auto style = std::make_shared<::ui::style::Style>();
        style->backgroundColor = 0xDCDCDC;  // drawn, so it takes touches
        slider = std::make_shared<Slider>(ui_test::fixedLayout(200, 20), style);
        slider->thumbView = std::make_shared<::ui::view::View>(ui_test::fixedLayout(20, 20), style);
        slider->addView(slider->thumbView);
        engine().addContentViewAt(slider);
        frames(2);
        slider->valueChanged().connect([this](Slider* s) { seen.push_back(s->value()); });
        // Needs the frames above, since the bounds come from the rendered view; at() builds its
        // touch points on them.
        origin = slider->renderedView()->getBounds(stage.get());
    }
    // A stage point `x` pixels from the slider's left edge.
    platform::Point at(double x) { return {origin.x + x, origin.y + 10}; }
    double thumbX() { return slider->thumbView->renderedView()->x(); }

    std::shared_ptr<Slider> slider;
    std::vector<double> seen;
    platform::Rectangle origin;
};

TEST_F(SliderTest, ADragReportsTwiceASecondAndAtTheRelease) {
    stage->pointerDown(at(100).x, at(100).y);  // the thumb's middle at 100: 90 of 180
    EXPECT_TRUE(slider->isDragging());
    EXPECT_TRUE(engine().isAnimationLock(slider.get()));
    EXPECT_DOUBLE_EQ(thumbX(), 90);
    // The first report is due 500 ms after the press: nothing at 499, then 50 at 501, which is 90
    // / 180 of the range.
    platform::FrameLoop::main().advance(499);
    EXPECT_TRUE(seen.empty());
    platform::FrameLoop::main().advance(2);
    EXPECT_EQ(seen, (std::vector<double>{50}));
    stage->pointerMove(at(400).x, at(400).y);  // past the end: clamped
    EXPECT_DOUBLE_EQ(thumbX(), 180);
    // The release reports 100 at once instead of waiting for the next half second, and the 2000 ms
    // below show that the timer has ended with it.
    stage->pointerUp(at(400).x, at(400).y + 200);  // anywhere on the stage
    EXPECT_EQ(seen, (std::vector<double>{50, 100}));
    EXPECT_FALSE(slider->isDragging());
    EXPECT_FALSE(engine().isAnimationLock(slider.get()));
    platform::FrameLoop::main().advance(2000);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SliderTest, ValuesAreClampedAndPlaceTheThumb) {
    slider->setValue(150);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_DOUBLE_EQ(thumbX(), 180);
    slider->setLimits(0, 10);
    EXPECT_EQ(slider->value(), 10);
    // 2.5 of 10 puts the thumb at 0.25 * 180 = 45. The second argument asks for the announcement;
    // the changes before it stayed silent.
    slider->setValue(2.5, true);
    EXPECT_DOUBLE_EQ(thumbX(), 45);
    EXPECT_EQ(seen, (std::vector<double>{2.5}));
    // Equal limits leave no range to place the thumb in. Both refusals leave the value at 2.5.
    EXPECT_EQ(test_support::errorOf([&] { slider->setLimits(5, 5); }), "Invalid limits");
    EXPECT_EQ(test_support::errorOf([&] { slider->setValue(std::nan("")); }), "Cannot set Slider value to NaN");
    EXPECT_EQ(slider->value(), 2.5);
}

}  // namespace
}  // namespace mobile::ui::controls
