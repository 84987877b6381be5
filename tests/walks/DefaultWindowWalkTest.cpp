// The window a start opens and the layout it shows: a start without options
// (as scripts/run makes it) opens the 540 x 960 window of the help with the
// phone layout, so does the kiosk's emulated phone, and the size alone
// chooses the layout.
#include <filesystem>
#include <string>
#include <vector>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

class DefaultWindowWalk : public ProgramWalk {};

TEST_F(DefaultWindowWalk, TheWindowsSizeAloneChoosesThePhoneOrTabletLayout) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool tablet;
        int width, height;
    };
    const Case cases[] = {
        {"no options", {}, false, 540, 960},
        {"a phone's size", {"--size", "540x960"}, false, 540, 960},
        {"the kiosk's emulated phone", {"--device", "android"}, false, 540, 960},
        {"a tablet's size", {"--size", "1280x800"}, true, 1280, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Launch how = Launch::plain();
        how.extra = c.options;
        launch(how);
        const auto home = waitForScreen("HomeScreenController");
        EXPECT_EQ(home.tablet, c.tablet);
        EXPECT_EQ(home.width, c.width);
        EXPECT_EQ(home.height, c.height);
        shot(std::string("default-window-") + (c.tablet ? "tablet-" : "phone-") + std::to_string(home.width) + "x" +
             std::to_string(home.height));
    }
}

// A walk starts the program as a person starts scripts/run: no size,
// density, device or photo folder named, so the program's own default
// window (540 x 960, the phone layout) on the desktop, its photos those of
// the pictures folder (the demo photos' albums placed there); the tablet as
// scripts/run --size 1280x800 starts it.
TEST_F(DefaultWindowWalk, AWalkStartsTheProgramAsScriptsRunDoes) {
    struct Case {
        const char* what;
        Launch how;
        std::vector<std::string> options;
        bool tablet;
        int width, height;
    };
    const Case cases[] = {
        {"a walk's start", Launch::phone(), {}, false, 540, 960},
        {"a tablet walk's start", Launch::tablet(), {"--size", "1280x800"}, true, 1280, 800},
    };
    // The pictures folder holds an album of the person's own beside the demo's.
    placePictures();
    std::filesystem::create_directories(picturesFolder() / "Own snaps");
    std::filesystem::copy_file(photoFolder() / "Beach" / "Dunes.jpg", picturesFolder() / "Own snaps" / "Dunes.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        launch(c.how);
        // The options past the program's folders and the view report.
        std::vector<std::string> options;
        const auto args = commandLine();
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            if (a == "--app-dir" || a == "--storage-dir" || a == "--cache-dir" || a == "--documents-dir" ||
                a == "--temp-dir" || a == "--view-report")
                ++i;
            else
                options.push_back(a);
        }
        EXPECT_EQ(options, c.options);
        const auto home = waitForScreen("HomeScreenController");
        EXPECT_EQ(home.tablet, c.tablet);
        EXPECT_EQ(home.width, c.width);
        EXPECT_EQ(home.height, c.height);
    }
    // The desktop's photo choice shows the pictures folder's albums.
    printsPhotoChoice();
    scrollTo("Own snaps");
    lookAt("default-window-tablet-photo-choice");
}

}  // namespace
}  // namespace walks
