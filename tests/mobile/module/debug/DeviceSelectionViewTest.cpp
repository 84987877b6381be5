// The desktop's device chooser: the first tap simulates its device and calls
// back once; later taps do nothing; its review picture in the 400 x 400
// window the entry shows it in.
#include "support/ReviewPicture.h"
#include "mobile/module/debug/DeviceSelectionView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "util/system/DeviceScreen.h"

namespace {

using mobile::module::debug::DeviceSelectionView;
using util::system::DeviceScreen;

// The click goes straight to the field without a pointer position or a stage, so it also works on
// a chooser that was not added to one.
void tap(platform::TextField& field) { field.dispatchEvent(std::make_shared<platform::MouseEvent>(platform::MouseEvent::CLICK)); }

struct Choice {
    const char* name;
    bool tablet;  // the field tapped
    double dpi;
    int width, height;
};

// DeviceScreen keeps its facts in static state. Resetting them on both sides of a test keeps a
// simulated tablet or phone from reaching the next one.
class DeviceChooser : public ::testing::TestWithParam<Choice> {
protected:
    void SetUp() override { DeviceScreen::setRuntimeFacts({}); }
    void TearDown() override { DeviceScreen::setRuntimeFacts({}); }
};

TEST_P(DeviceChooser, TheFirstTapSimulatesItsDeviceAndCallsBackOnce) {
    const auto& c = GetParam();
    int called = 0;
    DeviceSelectionView chooser([&] { ++called; });
    EXPECT_EQ(chooser.tabletField()->text(), "Tablet");
    EXPECT_EQ(chooser.phoneField()->text(), "Phone");
    EXPECT_EQ(chooser.phoneField()->x(), 160) << "10 px right of the 150 px tablet field";
    EXPECT_FALSE(chooser.tabletField()->selectable());
    tap(c.tablet ? *chooser.tabletField() : *chooser.phoneField());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(DeviceScreen::dpi(), c.dpi);
    EXPECT_EQ(DeviceScreen::resolutionX(), c.width);
    EXPECT_EQ(DeviceScreen::resolutionY(), c.height);

    // Both fields are tapped, the chosen one and the other. After the tablet choice a phone field
    // that still listened would turn 132 dpi into 326 and raise the count to 2.
    tap(*chooser.tabletField());
    tap(*chooser.phoneField());
    EXPECT_EQ(called, 1) << "both stop listening after the choice";
    EXPECT_EQ(DeviceScreen::dpi(), c.dpi);
}

// This runs once, outside the parameter list, so GetParam() must not be called here.
TEST_F(DeviceChooser, ShowsTwoWhiteFieldsSideBySideInTheEntrysWindow) {
    platform::FrameLoop loop;
    auto stage = std::make_shared<platform::Stage>(400, 400, &loop);
    stage->setColor(0x808080);  // grey, so that the white fields stand out
    auto chooser = std::make_shared<DeviceSelectionView>([] {});
    stage->addChild(chooser);
    stage->render();
    auto picture = stage->snapshot();
    EXPECT_EQ(picture->getPixel(5, 5), 0xFFFFFFu) << "the tablet field's background";
    // The phone field starts at x 160, so 165 lies 5 px inside it, while 155 falls between the
    // tablet field's end at 150 and that start.
    EXPECT_EQ(picture->getPixel(165, 45), 0xFFFFFFu) << "the phone field's background";
    EXPECT_EQ(picture->getPixel(155, 25), 0x808080u) << "the gap between them";
    auto folder = std::filesystem::current_path() / "review" / "shell";
    std::filesystem::create_directories(folder);
    test_support::writeReviewPicture(*picture, folder / "device-chooser.png");
}

// The name becomes part of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceChooser,
                         ::testing::Values(Choice{"Tablet", true, 132, 1024, 768}, Choice{"Phone", false, 326, 640, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
