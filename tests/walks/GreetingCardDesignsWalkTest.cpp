// The folded greeting card walked with every design the demo offers for it, in the
// program's window on the phone layout: each design's front, inside and back looked
// at, every photo frame showing a photo of the customer's over its whole box; a design
// chosen on the inside after the front's greeting was changed, its warning naming the
// whole card and the front keeping the customer's photo; and a message longer than its
// box, told to the customer before the card goes on to the paper's choice.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

// The photos' colours, each photo a colour of its own with a white square.
constexpr uint32_t PHOTO_COLOURS[] = {0xE53935, 0x1E88E5, 0x8E24AA, 0xFB8C00};

// A design of the folded card: the rows clicked on the design choice, its name there,
// and the photo frames of its front, inside and back.
struct CardDesign {
    const char* shot;
    std::vector<std::string> categories;
    const char* name;
    std::size_t row;  // its row on the design choice
    int front, inside, back;
};

class GreetingCardDesignsWalk : public ProgramWalk {
protected:
    // An album "Family" in the pictures folder of as many photos as there are colours.
    void drawPhotos() {
        drawAlbum(
            "Family", static_cast<int>(std::size(PHOTO_COLOURS)), [](int i) { return PHOTO_COLOURS[i - 1]; },
            [](int) { return platform::Rectangle(450, 300, 300, 300); }, 92);
    }
    // The desktop's program as scripts/run starts it (its own window, the phone's
    // layout), the walk's album among the pictures folder's: the designer draws the
    // cards' texts itself (a phone's native side draws them for it).
    void launchWithPhotos() {
        drawPhotos();
        launch(Launch::phone());
        waitForScreen("HomeScreenController");
    }
    // From the home: the folded card in this design, with `photos` photos of the album.
    void openCard(const CardDesign& design, int photos) {
        openHomeTile("Greeting cards");
        waitForScreen("ProductSelectionController");
        click("Folded greeting card");
        waitForScreen("DesignSelectionController");
        for (const auto& category : design.categories) {
            waitForView(category);
            click(category);
        }
        clickRow(design.row);
        pickDevicePhotos("Family", photos);
        waitForScreen("CardDesignController");
        waitForPictures("the card's front");
    }
    // The first design's picture (a design thumbnail) over the screen: the page
    // editor's designs, those of the category open.
    void clickDesignOverScreen() {
        const auto s = waitFor(
            [](const Screen& now) {
                if (!now.settled()) return false;
                for (const auto& v : now.views)
                    if (v.layer != "screen" && v.image.find("svg-thumbs") != std::string::npos && !v.imagePending) return true;
                return false;
            },
            "saw the designs of the category");
        for (const auto& v : s.views)
            if (v.layer != "screen" && v.image.find("svg-thumbs") != std::string::npos) return click(v);
    }
    // The card's tab `tab` ("Front", "Inside", "Back") shown, with `frames` photo frames, at rest.
    Screen showTab(const std::string& tab, int frames) {
        click(tab);
        return atRest(
            [&](const Screen& s) {
                return s.settled() && s.name == "CardDesignController" && framesOf(s).size() == static_cast<size_t>(frames);
            },
            "showed the card's " + tab + " with " + std::to_string(frames) + " photo frames");
    }
    static std::vector<ShownView> framesOf(const Screen& s) {
        std::vector<ShownView> frames;
        for (const auto& v : s.views)
            if (v.layer == "screen" && v.name == "photo holder") frames.push_back(v);
        return frames;
    }
    // The first view of this class, name or text over the screen (a page editor's).
    static std::optional<ShownView> overScreen(const Screen& s, const std::string& classOrName) {
        for (const auto& v : s.views)
            if (v.layer != "screen" && (v.className == classOrName || v.name == classOrName || v.text == classOrName)) return v;
        return std::nullopt;
    }
    // Waits until `done` holds with the window's picture standing still (a frame
    // sliding to its place, a fold turning), and still holds after.
    Screen atRest(const std::function<bool(const Screen&)>& done, const std::string& what) {
        for (int look = 0; look < 20; ++look) {
            waitFor(done, what);
            stillPicture(8);
            const auto after = screen();
            if (done(after)) return after;
        }
        throw std::runtime_error("the window never rested after it " + what);
    }
    // Whether a pixel is of one of the photos (its colour or its white square), as
    // scaled and compressed.
    static bool ofAPhoto(uint32_t pixel) {
        const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        if (r >= 230 && g >= 230 && b >= 230) return true;
        for (uint32_t colour : PHOTO_COLOURS)
            if (std::abs(r - int((colour >> 16) & 0xFF)) < 48 && std::abs(g - int((colour >> 8) & 0xFF)) < 48 &&
                std::abs(b - int(colour & 0xFF)) < 48)
                return true;
        return false;
    }
    // Every photo frame the screen shows shows a photo over its whole box: each ninth of
    // the box (its edges left out, where a turned frame leaves corners) is mostly photo,
    // so no fold, panel or empty frame cuts it.
    void expectFramesWhole(const Screen& s, const std::string& where) {
        const auto shown = stillPicture(8);
        ASSERT_TRUE(shown) << "the window never stood still on " << where;
        for (const auto& frame : framesOf(s)) {
            const double inset = 0.15;
            const double x0 = frame.x + frame.width * inset, y0 = frame.y + frame.height * inset;
            const double w = frame.width * (1 - 2 * inset) / 3, h = frame.height * (1 - 2 * inset) / 3;
            for (int cy = 0; cy < 3; ++cy)
                for (int cx = 0; cx < 3; ++cx) {
                    int photo = 0, all = 0;
                    for (int y = int(y0 + cy * h); y < int(y0 + (cy + 1) * h); y += 2)
                        for (int x = int(x0 + cx * w); x < int(x0 + (cx + 1) * w); x += 2) {
                            if (x < 0 || y < 0 || x >= shown->width() || y >= shown->height()) continue;
                            ++all;
                            photo += ofAPhoto(shown->getPixel32(x, y));
                        }
                    EXPECT_GT(photo * 2, all) << where << ": the photo frame " << frame.describe()
                                              << " shows no photo in its part " << cx + 1 << "," << cy + 1
                                              << " (of three by three): cut, or empty";
                }
            // The photo's white square lies in the middle of the photo, which the
            // frame shows whole and centred: a frame cut by a panel (the part shown
            // being less than the frame) shows the square off its middle, or cut.
            int left = frame.x + frame.width, top = frame.y + frame.height, right = -1, bottom = -1;
            for (int y = frame.y + 3; y < frame.y + frame.height - 3; ++y)
                for (int x = frame.x + 3; x < frame.x + frame.width - 3; ++x) {
                    if (x < 0 || y < 0 || x >= shown->width() || y >= shown->height()) continue;
                    const uint32_t pixel = shown->getPixel32(x, y);
                    if (((pixel >> 16) & 0xFF) < 230 || ((pixel >> 8) & 0xFF) < 230 || (pixel & 0xFF) < 230) continue;
                    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
                }
            ASSERT_GE(right, 0) << where << ": the photo frame " << frame.describe() << " shows no middle of a photo";
            EXPECT_NEAR((left + right) / 2.0, frame.centreX(), frame.width * 0.08)
                << where << ": the photo's middle stands off the frame's " << frame.describe() << ": the frame is cut";
            EXPECT_NEAR((top + bottom) / 2.0, frame.centreY(), frame.height * 0.08)
                << where << ": the photo's middle stands off the frame's " << frame.describe() << ": the frame is cut";
        }
    }
    // In the page editor: a click at the point (x, y) of the template, found from the
    // photo frame's box (`frameX`, `frameY`, `frameHeight` of the template: the frame's
    // bounds, turned frames included), then on the edit button that floats beside it;
    // waits for the text editor on it.
    void editTextAt(double frameX, double frameY, double frameHeight, double x, double y) {
        const auto editor = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "photo holder"); },
                                    "saw a photo frame in the page editor");
        if (anywhere(editor, "Skip intro")) clickOverlay("Skip intro");
        const auto photo = *overScreen(screen(), "photo holder");
        const double scale = photo.height / frameHeight;
        const double left = photo.x - frameX * scale, top = photo.y - frameY * scale;
        clickAt(static_cast<int>(left + x * scale), static_cast<int>(top + y * scale));
        const auto selected = atRest(
            [&](const Screen& s) {
                const auto selection = overScreen(s, "selectionGraphic");
                const bool onText = selection && (selection->y >= photo.y + photo.height || selection->y + selection->height <= photo.y);
                return s.settled() && onText && overScreen(s, "EditHolderButtonContainer");
            },
            "saw the text selected with its edit button");
        click(*overScreen(selected, "EditHolderButtonContainer"));
        waitFor([](const Screen& s) { return s.settled() && overScreen(s, "TextInput") && overScreen(s, "TextInput")->focused; },
                "saw the text editor open");
    }
    // The focused text editor made to hold these lines (what it held taken back
    // first, a line break between the lines), then its Save.
    void retypeLines(const std::vector<std::string>& lines) {
        takeBack(overScreen(screen(), "TextInput")->text);
        std::string whole;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i) {
                key("Return");
                whole += "\n";
            }
            type(lines[i]);
            whole += lines[i];
        }
        waitFor([&](const Screen& s) { return overScreen(s, "TextInput") && overScreen(s, "TextInput")->text == whole; },
                "saw the text editor hold the text typed");
        click(*anywhere(screen(), "Save"));
        waitFor([](const Screen& s) { return s.settled() && !overScreen(s, "TextInput"); }, "saw the text editor close");
    }
    // The page editor's Save changes, back on the card designer.
    void saveChanges() {
        const auto editor = waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Save changes"); },
                                    "saw the page editor's Save changes take presses");
        click(*anywhere(editor, "Save changes"));
        // Back on the designer: the page editor, Save changes with it, shows no more.
        waitFor(
            [](const Screen& s) {
                return s.settled() && s.name == "CardDesignController" &&
                       std::none_of(s.views.begin(), s.views.end(), [](const ShownView& v) { return v.text == "Save changes"; });
            },
            "saw the card designer again");
    }
};

// The demo's designs of the folded card ("Birthday" holds "Kids' birthday" and Confetti).
const CardDesign BALLOONS{"balloons", {"Birthday", "Kids' birthday"}, "Balloons", 0, 1, 1, 0};
const CardDesign CONFETTI{"confetti", {"Birthday"}, "Confetti", 1, 1, 2, 0};
const CardDesign THANKS{"thanks", {"Thank you"}, "Thanks", 0, 1, 1, 0};
void PrintTo(const CardDesign& design, std::ostream* out) { *out << design.name; }

class EveryCardDesignWalk : public GreetingCardDesignsWalk, public ::testing::WithParamInterface<CardDesign> {};

TEST_P(EveryCardDesignWalk, ItsFrontInsideAndBackShowEachPhotoFrameWholeWithACustomersPhoto) {
    const CardDesign& design = GetParam();
    launchWithPhotos();
    openCard(design, 3);
    const std::string name = std::string("card-design-") + design.shot;
    for (const auto& [tab, frames] : {std::pair<std::string, int>{"Front", design.front}, {"Inside", design.inside},
                                      {"Back", design.back}}) {
        SCOPED_TRACE(tab);
        const auto shown = showTab(tab, frames);
        waitForPictures("the card's " + tab);
        checkPicture("the card's " + tab);
        expectFramesWhole(shown, std::string(design.name) + "'s " + tab);
        std::string lower = tab;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        shot(name + "-" + lower);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, EveryCardDesignWalk, ::testing::Values(BALLOONS, CONFETTI, THANKS),
                         [](const auto& info) { return std::string(info.param.name); });

// A design covers the whole card: chosen on the inside after the front's greeting was
// changed, it is chosen only after a warning that says so, and the front then shows the
// new design's front with the customer's photo in its frame, not an empty frame.
TEST_F(GreetingCardDesignsWalk, ADesignChosenOnTheInsideAfterTheFrontChangedIsWarnedOfAsTheWholeCardAndKeepsTheFrontsPhoto) {
    launchWithPhotos();
    openCard(BALLOONS, 2);
    // The front's greeting changed in its page editor (its tour shows on its first
    // opening): the Balloons front's frame is 60 x 120 at 81,22, its greeting's line at 167.
    click("edit page 1");
    clickOverlay("Skip intro");
    editTextAt(81, 22, 120, 111, 167);
    retypeLines({"Hooray for Ida"});
    saveChanges();

    // On the inside's page editor, the design "Thanks" of "Thank you".
    showTab("Inside", BALLOONS.inside);
    click("edit page 1");
    waitFor([](const Screen& s) { return s.settled() && overScreen(s, "photo holder") && anywhere(s, "Save changes"); },
            "saw the inside's page editor");
    if (anywhere(screen(), "Skip intro")) clickOverlay("Skip intro");
    // The tab menu's buttons: page layouts, designs, pictures (and colours).
    std::vector<ShownView> tabs;
    waitFor(
        [&](const Screen& s) {
            tabs.clear();
            std::optional<ShownView> menu;
            for (const auto& v : s.views) {
                if (v.layer != "screen" && v.className == "DesignScreenTabMenu") menu = v;
                if (menu && v.layer != "screen" && v.className == "Button" && v.y >= menu->y && v.y < menu->y + menu->height)
                    tabs.push_back(v);
            }
            return s.settled() && tabs.size() >= 2;
        },
        "saw the page editor's tabs");
    shot("card-design-inside-editor");
    click(tabs[1]);
    // The category's name under its picture.
    const auto categories = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "Thank you"); },
                                    "saw the designs' categories");
    shot("card-design-inside-editor-designs");
    click(*overScreen(categories, "Thank you"));
    clickDesignOverScreen();
    const auto warning = waitFor([](const Screen& s) { return s.settled() && s.alert && s.find("Continue"); },
                                 "saw the warning before the design replaces the card");
    shot("card-design-inside-warning");
    EXPECT_NE(warning.texts().find("whole card"), std::string::npos)
        << "the warning does not say the design replaces the whole card\n" << warning.texts();
    EXPECT_EQ(warning.texts().find("this page"), std::string::npos) << "the warning speaks of the page alone\n" << warning.texts();
    click("Continue");
    waitFor([](const Screen& s) { return s.settled() && !s.alert && anywhere(s, "Save changes"); }, "saw the design applied");
    saveChanges();

    // The front: the new design's, its frame showing one of the customer's photos whole.
    const auto front = showTab("Front", THANKS.front);
    waitForPictures("the card's new front");
    expectFramesWhole(front, "the front after the inside's design");
    shot("card-design-front-after-inside-design");
    const auto inside = showTab("Inside", THANKS.inside);
    waitForPictures("the card's new inside");
    expectFramesWhole(inside, "the inside after its design");
    shot("card-design-inside-after-inside-design");
}

// A message of more lines than its box holds: the designer's own text drawing shows
// the box alone, so before the card goes on the customer is told; Cancel keeps the
// card in the designer, Continue goes on to the paper's choice.
TEST_F(GreetingCardDesignsWalk, AMessageLongerThanItsBoxIsToldBeforeTheCardGoesOn) {
    launchWithPhotos();
    openCard(BALLOONS, 2);
    showTab("Inside", BALLOONS.inside);
    click("edit page 1");
    // The Balloons inside: its frame (56 x 50 at 82,140 turned by -4 degrees about
    // 110,165) has bounds 59.4 x 53.8 from 80.3,138.1; its message's box is 60 x 34 at 80,96.
    editTextAt(80.3, 138.1, 53.8, 110, 113);
    retypeLines({"Dear all,", "thank you", "for the lovely", "gift!", "With love"});
    saveChanges();
    waitForPictures("the card's inside with its message");
    shot("card-design-long-message");
    click("Add to cart");
    auto told = waitFor([](const Screen& s) { return s.settled() && s.alert && s.find("Continue"); },
                        "saw the warning of the message cut by its box");
    shot("card-design-long-message-warning");
    EXPECT_NE(told.texts().find("longer than its box"), std::string::npos) << told.texts();
    click("Cancel");
    waitFor([](const Screen& s) { return s.settled() && !s.alert && s.name == "CardDesignController"; },
            "saw the card designer again after Cancel");
    click("Add to cart");
    waitFor([](const Screen& s) { return s.settled() && s.alert && s.find("Continue"); }, "saw the warning again");
    click("Continue");
    waitForScreen("PaperTypeSelectionController");
}

}  // namespace
}  // namespace walks
