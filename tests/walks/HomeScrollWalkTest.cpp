// The home's lower categories reached with the mouse, as a person reaches
// them on the desktop: plain scripts/run (the default window, the phone
// layout), "Canvas prints" lying below the window's edge. Once by the mouse
// wheel, once by dragging the grid up with the button held; each time the
// category opens and shows its canvases. The walk looks once the best
// sellers have come: until then the bare grid shows "Canvas prints" in the
// window, and the strip, placed above the tiles as it arrives, pushes it
// below the edge.
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/ShellCommand.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

class HomeScrollWalk : public ProgramWalk {
protected:
    // The display the program's window is on: the DISPLAY of the process
    // the walk started (scripts/run), told apart from the display's own
    // server by the walk's list of missed lookups in its environment.
    std::string displayName() {
        DIR* proc = opendir("/proc");
        if (!proc) return "";
        std::string found;
        for (dirent* entry; found.empty() && (entry = readdir(proc));) {
            const std::string pid = entry->d_name;
            if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream stat("/proc/" + pid + "/stat");
            std::string line;
            std::getline(stat, line);
            // "pid (name) state ppid ...": the name may hold spaces.
            const auto close = line.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(line.substr(close + 1));
            std::string state;
            long parent = 0;
            rest >> state >> parent;
            if (parent != static_cast<long>(getpid())) continue;
            std::ifstream env("/proc/" + pid + "/environ", std::ios::binary);
            std::string display;
            bool walked = false;
            for (std::string var; std::getline(env, var, '\0');) {
                if (var.rfind("DISPLAY=", 0) == 0) display = var.substr(8);
                walked = walked || var.rfind("BRISOLA_MISSED_LOOKUPS=", 0) == 0;
            }
            if (walked) found = display;
        }
        closedir(proc);
        return found;
    }

    // Turns the mouse wheel `notches` notches towards the person (the content
    // goes up) with the pointer at a window position: X's buttons 5, one a notch.
    void wheelDown(int x, int y, int notches) {
        if (display_.empty()) display_ = displayName();
        ASSERT_FALSE(display_.empty()) << "no display found for the program's window";
        const std::string x11 = "DISPLAY=" + display_ + " xdotool ";
        int status = 0;
        std::string window = test_support::runCommand(x11 + "search --onlyvisible --name '^Brisola Mobile$'", &status);
        ASSERT_EQ(status, 0) << "the program's window is not on " << display_;
        window = window.substr(0, window.find('\n'));
        const std::string out = test_support::runCommand(
            x11 + "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " +
                std::to_string(notches) + " --delay 30 5 2>&1",
            &status);
        ASSERT_EQ(status, 0) << out;
    }

    // The home, started as a person starts it, with its best sellers placed
    // (they push the grid down as they come); "Canvas prints" below the window's edge.
    Screen openHome() {
        launchAsUser();
        waitForScreen("HomeScreenController");
        waitForLog("best sellers shown:");
        const auto home = waitFor([](const Screen& s) { return s.settled() && s.find("Photo prints"); },
                                  "saw the home's categories");
        const auto canvas = home.find("Canvas prints");
        EXPECT_TRUE(!canvas || canvas->clipped) << "\"Canvas prints\" shows wholly before any scroll\n" << home.texts();
        return home;
    }

    // The categories' grid: the scrolling list of the home's tiles.
    static std::optional<ShownView> grid(const Screen& s) {
        for (const auto& v : s.front())
            if (v.className == "GridView" && v.height > 0) return v;
        return std::nullopt;
    }

    static bool canvasInSight(const Screen& s) {
        const auto canvas = s.find("Canvas prints");
        return s.settled() && canvas && !canvas->clipped;
    }

    // Where the shown texts stand, to tell whether a step moved the list
    // (a picture that arrives meanwhile adds a view, and moves none).
    static std::string places(const Screen& s) {
        std::string p;
        for (const auto& v : s.front())
            if (!v.text.empty()) p += v.text + "@" + std::to_string(v.x) + "," + std::to_string(v.y) + ";";
        return p;
    }

    // Opens "Canvas prints" and waits for its canvases.
    void openCanvasPrints(const std::string& how) {
        click("Canvas prints");
        waitFor(
            [](const Screen& s) {
                if (!s.settled() || s.name == "HomeScreenController") return false;
                for (const auto& v : s.front())
                    if (v.text.rfind("Canvas 12x16", 0) == 0) return true;
                return false;
            },
            "saw the canvas products after \"Canvas prints\"");
        lookAt("home-scroll-" + how + "-canvas-products");
    }

    std::string display_;
};

TEST_F(HomeScrollWalk, TheMouseWheelOverTheHomesCategoriesBringsCanvasPrintsIntoSight) {
    const auto home = openHome();
    const auto tiles = grid(home);
    ASSERT_TRUE(tiles) << "the home shows no grid of categories\n" << home.texts();
    // The pointer stays where it is put, high in the list: over the best
    // sellers' strip (which scrolls sideways only) at first, then over the
    // tiles that come up under it.
    const int x = tiles->centreX(), y = tiles->y + tiles->height / 4;
    Screen now = home;
    for (int turn = 0; turn < 20 && !canvasInSight(now); ++turn) {
        const std::string before = places(now);
        wheelDown(x, y, 1);
        if (HasFatalFailure()) return;
        // Each notch moves the grid ("Canvas prints" shows before its end).
        try {
            now = waitFor([&](const Screen& s) { return s.settled() && places(s) != before; },
                          "saw a notch of the wheel move the home", std::chrono::seconds(15));
        } catch (const std::runtime_error&) {
            ADD_FAILURE() << "notch " << turn + 1 << " of the wheel over the categories moved nothing\n"
                          << screen().texts();
            return;
        }
    }
    ASSERT_TRUE(canvasInSight(now)) << "the wheel never brought \"Canvas prints\" wholly into sight\n" << now.texts();
    lookAt("home-scroll-wheel");
    openCanvasPrints("wheel");
}

TEST_F(HomeScrollWalk, DraggingTheHomesCategoriesUpWithTheButtonHeldBringsCanvasPrintsIntoSight) {
    const auto home = openHome();
    const auto tiles = grid(home);
    ASSERT_TRUE(tiles) << "the home shows no grid of categories\n" << home.texts();
    Screen now = home;
    for (int turn = 0; turn < 10 && !canvasInSight(now); ++turn) {
        const std::string before = places(now);
        // From low in the grid to high in it, over the tiles: a drag, not a tap on the tile under it.
        drag(tiles->centreX(), tiles->y + tiles->height * 8 / 10, tiles->centreX(), tiles->y + tiles->height * 3 / 10);
        now = waitFor([](const Screen& s) { return s.settled(); }, "saw the home settle after a drag");
        ASSERT_EQ(now.name, "HomeScreenController") << "a drag over the categories was taken as a tap on a tile";
        ASSERT_TRUE(places(now) != before) << "drag " << turn + 1 << " over the categories moved nothing\n" << now.texts();
    }
    ASSERT_TRUE(canvasInSight(now)) << "dragging never brought \"Canvas prints\" wholly into sight\n" << now.texts();
    lookAt("home-scroll-drag");
    openCanvasPrints("drag");
}

}  // namespace
}  // namespace walks
