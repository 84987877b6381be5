// The phone's photo editor laid out for a landscape window, walked in the
// program's default window: the A4 wall calendar's designer turns the window
// to the calendar's landscape, and a photo of its page, opened from the page
// editor, opens the photo editor with its tools down its side, the chosen
// one marked in the window's picture (kept as
// build/review/walks/calendar-road-photo-editor-landscape.png). The phone
// turns to landscape only where a screen asks for it: the prints road's
// photo editor opens upright, even in a window opened in landscape.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TextInk.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class PhoneLandscapeEditorWalk : public ProgramWalk {
protected:
    // An album of `count` photos in the pictures folder, each its own colour
    // (a calendar takes a photo for each of its 13 pages).
    void drawPhotos(const std::string& album, int count) {
        drawAlbum(
            album, count,
            [](int i) {
                return (static_cast<uint32_t>(i * 29 % 256) << 16) | (static_cast<uint32_t>(240 - i * 13) << 8) |
                       static_cast<uint32_t>(i * 19);
            },
            [](int i) { return platform::Rectangle(200 + i * 20, 250, 300, 300); });
    }
    // The first view named so (or starting so) over the screen (a page
    // editor's or the photo editor's, which lie outside the screen's layer).
    static std::optional<ShownView> overScreen(const Screen& s, const std::string& name) {
        for (const auto& v : s.views)
            if (v.layer != "screen" && (v.className == name || v.name == name)) return v;
        return std::nullopt;
    }
    // The photo editor's tool bar: a tab bar over the screen holding four
    // tools or more, one chosen; its tabs are the views listed right after it
    // (a view's own follow it) within its box (a page editor under the photo
    // editor has tabs of its own). None when none shows.
    static std::vector<ShownView> toolsOf(const Screen& s) {
        for (std::size_t at = 0; at < s.views.size(); ++at) {
            const auto& bar = s.views[at];
            if (bar.layer == "screen" || bar.className != "TabMenu") continue;
            std::vector<ShownView> tabs;
            for (std::size_t i = at + 1; i < s.views.size(); ++i) {
                const auto& v = s.views[i];
                if (v.layer != bar.layer || v.x < bar.x || v.y < bar.y || v.x + v.width > bar.x + bar.width ||
                    v.y + v.height > bar.y + bar.height)
                    break;
                if (v.className == "Button") tabs.push_back(v);
            }
            if (tabs.size() >= 4 && std::count_if(tabs.begin(), tabs.end(), [](const ShownView& t) { return t.selected; }) == 1)
                return tabs;
        }
        return {};
    }
    // The photo editor over the screen marks its chosen tool in the window's
    // picture: away from its icon (its background, a bar along an edge) the
    // chosen tab's cell differs from every other tool's, and those look
    // alike; `what` names the editor.
    void expectChosenToolMarked(const std::string& what) {
        const auto s = waitFor([](const Screen& s) { return s.settled() && !toolsOf(s).empty(); },
                               "saw the tools of " + what + ", one chosen", std::chrono::seconds(30));
        const auto tabs = toolsOf(s);
        const auto picture = restingPicture();
        ASSERT_TRUE(picture) << "the window gave no picture of " << what;
        // A tab shows as large as its cell once it draws a background; one that
        // does not is listed at its icon's size: every tab's cell is the largest
        // tab's size about the tab's middle.
        int cellWidth = 0, cellHeight = 0;
        for (const auto& tab : tabs) cellWidth = std::max(cellWidth, tab.width), cellHeight = std::max(cellHeight, tab.height);
        // The colours of a cell clear of its icon: inside its top left corner and
        // along the middle of each edge, where a selection bar would lie.
        const auto marks = [&](const ShownView& tab) {
            const int x = tab.centreX() - cellWidth / 2, y = tab.centreY() - cellHeight / 2, w = cellWidth, h = cellHeight;
            std::vector<uint32_t> colours;
            for (const auto& [px, py] : {std::pair{x + 3, y + 3}, std::pair{x + w / 2, y + 1}, std::pair{x + w / 2, y + h - 2},
                                         std::pair{x + 1, y + h / 2}, std::pair{x + w - 2, y + h / 2}})
                colours.push_back(px >= 0 && py >= 0 && px < picture->width() && py < picture->height()
                                      ? picture->getPixel32(px, py) & 0xFFFFFF
                                      : 0);
            return colours;
        };
        // How far two cells' marks lie apart: the largest difference at one place.
        const auto apart = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
            int most = 0;
            for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
                most = std::max(most, test_support::ink_detail::distance(a[i], b[i]));
            return most;
        };
        const auto chosen = std::find_if(tabs.begin(), tabs.end(), [](const ShownView& t) { return t.selected; });
        const auto chosenMarks = marks(*chosen);
        std::optional<std::vector<uint32_t>> first;
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i].selected) continue;
            const auto other = marks(tabs[i]);
            // A tint of the tab's background is enough for the eye (a light grey on white).
            EXPECT_GE(apart(chosenMarks, other), test_support::kInkContrast / 3)
                << "in " << what << " the chosen tool " << chosen->describe() << " looks like the tool " << tabs[i].describe();
            if (!first) first = other;
            else
                EXPECT_LT(apart(*first, other), test_support::kInkContrast / 6)
                    << "in " << what << " the tool " << tabs[i].describe() << " looks unlike the other tools not chosen";
        }
    }
};

TEST_F(PhoneLandscapeEditorWalk, ThePhonesLandscapePhotoEditorMarksItsChosenTool) {
    drawPhotos("Family", 13);
    launch(Launch::phone());
    EXPECT_FALSE(waitForScreen("HomeScreenController").tablet) << "the phone's window shows the tablet layout";
    openHomeTile("Calendars");
    waitForScreen("ProductSelectionController");
    click("Wall calendar A4");
    pickDevicePhotos("Family", 13);
    waitForScreen("CalendarStartDateController");
    click("Continue");
    // The designer turns the window to the calendar's landscape.
    const auto designer = waitFor(
        [](const Screen& s) {
            if (!s.settled() || s.name != "CalendarDesignController" || s.width <= s.height || !s.find("photo holder"))
                return false;
            for (const auto& v : s.views)
                if (v.name.rfind("edit page ", 0) == 0) return true;
            return false;
        },
        "saw the calendar's page in its turned window");
    std::optional<ShownView> edit;
    for (const auto& v : designer.views)
        if (!edit && v.name.rfind("edit page ", 0) == 0) edit = v;
    click(*edit);
    // The page editor (its tour on its first opening), a photo of the page
    // chosen and its edit button pressed.
    const auto editor = waitFor(
        [](const Screen& s) { return s.settled() && (anywhere(s, "Skip intro") || overScreen(s, "photo holder")); },
        "saw the page editor");
    if (anywhere(editor, "Skip intro")) clickOverlay("Skip intro");
    auto page = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "photo holder"); },
                        "saw the page editor's photos");
    if (!overScreen(page, "EditHolderButtonContainer")) click(*overScreen(page, "photo holder"));
    page = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "EditHolderButtonContainer"); },
                   "saw the photo's edit button");
    click(*overScreen(page, "EditHolderButtonContainer"));
    waitFor([](const Screen& s) { return s.settled() && s.width > s.height && overScreen(s, "PhotoEditor"); },
            "saw the photo editor in the turned window");
    expectChosenToolMarked("the phone's landscape photo editor");
    lookAt("calendar-road-photo-editor-landscape");
}

}  // namespace
}  // namespace walks
