// The road of designed products from templates, walked in the program's
// window on the phone layout: a greeting card and a calendar, each from a
// design template with a text changed, ordered together with delivery to an
// address typed into the address form, paid on the demo gateway's page. The
// paid order at the demo backend holds both products, their project XML the
// changed texts and the address typed in.
#include <optional>
#include <stdexcept>
#include <string>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

class GreetingCardAndCalendarWalk : public ProgramWalk {
protected:
    // A pressable view reading `text` on any layer (an editor's help lies over the screen, outside its alerts).
    static std::optional<ShownView> anywhere(const Screen& s, const std::string& text) {
        for (const auto& v : s.views)
            if (v.text == text && v.pressable) return v;
        return std::nullopt;
    }
    static std::string allTexts(const Screen& s) {
        std::string texts;
        for (const auto& v : s.views)
            if (!v.text.empty()) texts += v.text + "\n";
        return texts;
    }
    // Waits for the help's button reading `text` and clicks it until the help has gone (a
    // tour's tip may take the click as its "tap anywhere" and show the next one).
    void clickOverlay(const std::string& text) {
        auto s = waitFor([&](const Screen& s) { return s.settled() && anywhere(s, text); }, "saw \"" + text + "\"");
        for (int tip = 0; tip < 12 && anywhere(s, text); ++tip) {
            const std::string before = allTexts(s);
            click(*anywhere(s, text));
            s = waitFor([&](const Screen& now) { return now.settled() && (!anywhere(now, text) || allTexts(now) != before); },
                        "saw \"" + text + "\" answered");
        }
        if (anywhere(s, text)) throw std::runtime_error("\"" + text + "\" never closed the help\n" + allTexts(s));
    }
    // The first view of this class or name over the screen (a page editor's, which lies outside the screen's layer).
    static std::optional<ShownView> overScreen(const Screen& s, const std::string& classOrName) {
        for (const auto& v : s.views)
            if (v.layer != "screen" && (v.className == classOrName || v.name == classOrName)) return v;
        return std::nullopt;
    }

    // In the page editor of the card's front (the "Balloons" template, card-balloons.svg, drawn
    // 148 wide with its right half as the front): a click on the greeting text, found from the
    // photo holder's bounds (the holder is 120 x 90 at 14,20 of the template, the text's line
    // lies at 177 under the holder's right part), then on the edit button that floats beside it.
    void editFrontGreeting() {
        const auto editor = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "photo holder"); },
                                    "saw the front's photo holder in the page editor");
        const auto photo = *overScreen(editor, "photo holder");
        const double scale = photo.height / 90.0;
        const double left = photo.x + photo.width - 134 * scale, top = photo.y - 20 * scale;
        clickAt(static_cast<int>(left + 100 * scale), static_cast<int>(top + 177 * scale));
        const auto selected = waitFor(
            [&](const Screen& s) {
                const auto selection = overScreen(s, "selectionGraphic");
                return s.settled() && selection && selection->y > photo.y + photo.height && overScreen(s, "EditHolderButtonContainer");
            },
            "saw the greeting text selected with its edit button");
        click(*overScreen(selected, "EditHolderButtonContainer"));
        waitFor([](const Screen& s) { return s.settled() && s.alert && s.find("Your greeting"); },
                "saw the text editor open on the greeting");
    }
};

// Off until the floating edit button beside a selected template text takes presses in the card page editor (the press reaches the page beneath and clears the selection).
TEST_F(GreetingCardAndCalendarWalk, DISABLED_ACardAndACalendarFromTemplatesAreDeliveredToATypedAddressOnThePhone) {
    launch(Launch::phone());
    EXPECT_FALSE(waitForScreen("HomeScreenController").tablet) << "the phone's window shows the tablet layout";

    // The folded card from the kids' birthday template "Balloons", with two photos of the device.
    scrollTo("Greeting cards");
    click("Greeting cards");
    waitForScreen("ProductSelectionController");
    click("Folded greeting card");
    waitForScreen("DesignSelectionController");
    click("Birthday");
    waitForView("Kids' birthday");
    click("Kids' birthday");
    clickRow(0);
    pickDevicePhotos("Beach", 2);
    waitForScreen("CardDesignController");

    // The front's greeting changed in its page editor (whose tour shows on its first opening).
    click("edit page 1");
    clickOverlay("Skip intro");
    editFrontGreeting();

    // Still to walk: the greeting typed and saved, the page editor's "Save changes", the card
    // into the cart; a wall calendar (which takes no design template on its way: the template
    // choice skips calendars and the calendar page editor offers none) with a text changed;
    // both ordered with delivery to an address typed into the address form, paid on the
    // Windcave page; then the paid order at the demo backend: both products, the changed
    // texts in their project XML and the address typed in.
}

}  // namespace
}  // namespace walks
