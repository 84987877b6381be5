// The window a start opens and the layout it shows: a start without options
// (as scripts/run makes it) opens the 540 x 960 window of the help with the
// phone layout, so does the kiosk's emulated phone, and the size alone
// chooses the layout.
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

}  // namespace
}  // namespace walks
