// The program in its window, on an X display of the test's own, started up
// against the demo backend: once navigation has enabled the home screen, the
// window shows the home stand-in in its navigation frame, as read back from
// the display (build/review/first-screen.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/BackendProcess.h"
#include "executable/DisplayedWindow.h"
#include "executable/ProgramRun.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "support/ScopedTempFolder.h"
#include "support/TestDisplay.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Brisola Mobile";

// The navigation frame stands in place: its bar runs across the whole top
// edge in one colour, neither the splash's white nor the unpainted black (a
// bar still sliding in covers only part of it).
bool showsTheFrame(const platform::BitmapData& picture) {
    const uint32_t bar = picture.getPixel(0, 1);
    if (bar == 0xFFFFFF || bar == 0) return false;
    for (int x = 1; x < picture.width(); ++x)
        if (picture.getPixel(x, 1) != bar) return false;
    return true;
}

TEST(FirstScreenWindow, StartUpEndsAtTheHomeStandInInItsNavigationFrame) {
    if (const std::string& why = test_support::missingDisplay(); !why.empty()) GTEST_SKIP() << why;
    test_support::ScopedTempFolder home("brisola-first-screen");
    demo_tests::BackendProcess backend;
    backend.writeAppFolder(home / "app", BRISOLA_APP_DIR);
    executable_tests::RunningProgram program(BRISOLA_PROGRAM, {"--app-dir", (home / "app").string()}, home.path(),
                                             {std::string("DISPLAY=") + std::getenv("DISPLAY")});
    ASSERT_TRUE(program.waitForText("screen enabled: HomeScreenController")) << program.err();

    executable_tests::DisplayedWindow window(kTitle);
    ASSERT_TRUE(window.found()) << "no window titled " << kTitle;
    // The frame is on the display at the program's next presentation.
    platform::BitmapDataPtr picture;
    for (bool running = true; running; running = program.readFor(50)) {
        picture = window.picture();
        if (picture && showsTheFrame(*picture)) break;
    }
    ASSERT_TRUE(picture) << "the window was never shown\n" << program.err();
    fs::create_directories("review");
    EXPECT_TRUE(platform::ImageCodec::writePNG(*picture, "review/first-screen.png"));
    EXPECT_TRUE(showsTheFrame(*picture)) << "see build/review/first-screen.png\n" << program.err();
}

}  // namespace
