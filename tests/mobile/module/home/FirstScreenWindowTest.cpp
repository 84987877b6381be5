// The program's window on a real X display (a private Xvfb): start-up
// against the demo backend reaches the home screen, and the pixels read
// back from the window are the stage's, written to build/review/first-screen.png.
#include "support/ReviewPicture.h"
#include "mobile/module/home/DemoApplication.h"

#include "mobile/ui/ReviewPictures.h"
#include "platform/window/StageWindow.h"
#include "support/XvfbDisplay.h"

namespace mobile::module::home::test {
namespace {

class FirstScreenWindow : public DemoApplication {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
};

// The window's picture as bitmap data (its rows are 0xAARRGGBB already).
platform::BitmapDataPtr windowPicture(platform::StageWindow& window) {
    int width = 0, height = 0;
    auto pixels = window.readPixels(width, height);
    if (pixels.empty()) return nullptr;
    auto picture = std::make_shared<platform::BitmapData>(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture->setPixel32(x, y, pixels[static_cast<size_t>(y) * width + x] | 0xFF000000u);
    return picture;
}

TEST_F(FirstScreenWindow, TheProgramsWindowShowsTheDemoHome) {
    test_support::XvfbDisplay display;
    if (!display.started()) GTEST_SKIP() << display.error();
    test_support::ScopedDisplay onDisplay(display.name());

    start(ui::test::PHONE);
    platform::StageWindow window(stage, &platform::FrameLoop::main());
    ASSERT_TRUE(window.open()) << window.lastError();
    ASSERT_TRUE(runUntil([&] { return atHome(); })) << enabledScreen();
    frames(2);
    auto headless = stage->snapshot();
    stage->invalidateAll();
    stage->render();  // what the window shows follows every render
    auto shown = windowPicture(window);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->width(), stage->stageWidth());
    ASSERT_EQ(shown->height(), stage->stageHeight());
    const fs::path file = fs::current_path() / "review" / "first-screen.png";
    test_support::writeReviewPicture(*shown, file);
    EXPECT_LT(mobile::ui::test::differingShare(*shown, *headless), 0.01)
        << "the window shows what the stage drew: " << file;
}

}  // namespace
}  // namespace mobile::module::home::test
