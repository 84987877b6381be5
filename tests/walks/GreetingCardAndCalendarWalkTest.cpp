// The road of designed products, walked in the program's window on the phone
// layout: a greeting card from a design template with its greeting changed and
// a wall calendar with a photo on each page, ordered together with delivery to
// an address typed into the address form, paid on the demo gateway's page. The
// paid order at the demo backend holds both products, the card's project XML
// the greeting typed, and the address typed in.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

class GreetingCardAndCalendarWalk : public ProgramWalk {
protected:
    // An album of `count` photos in the pictures folder, each its own colour (a calendar
    // takes a photo for each of its 13 pages, more than the demo photos are).
    void drawPhotos(const std::string& album, int count) {
        drawAlbum(
            album, count,
            [](int i) {
                return (static_cast<uint32_t>(i * 53 % 256) << 16) | (static_cast<uint32_t>(255 - i * 11) << 8) |
                       static_cast<uint32_t>(i * 17);
            },
            [](int i) { return platform::Rectangle(100 + i * 30, 200, 300, 300); });
    }
    // Ticks every photo of the album shown in the device's grid, `count` of them, the grid
    // dragged up for those below its fold; then Continue.
    void pickWholeAlbum(const std::string& album, int count) {
        waitForScreen("ImageSelectionScreenController");
        scrollTo(album);
        click(album);
        int ticked = 0;
        const auto photosShow = [](const Screen& s) {
            for (const auto& v : s.views)
                if (v.className == "NativeDisplay" && v.name.rfind("mark", 0) == 0) return s.settled();
            return false;
        };
        for (int turn = 0; turn < 8 && ticked < count; ++turn) {
            const auto s = waitFor(photosShow, "saw the album's photos");
            std::optional<ShownView> grid;
            for (const auto& v : s.views) {
                if (v.className == "NativeDisplay" && v.name == "nativeImageSelection") grid = v;
                if (v.className != "NativeDisplay" || v.name.rfind("mark ", 0) != 0) continue;
                if (grid && (v.y < grid->y || v.y + v.height > grid->y + grid->height)) continue;
                const std::string marked = "marked " + v.name.substr(5);
                if (s.find(marked)) continue;
                click(v);
                waitFor([&](const Screen& now) { return now.find(marked).has_value(); }, "saw the photo " + marked);
                ++ticked;
            }
            if (ticked < count && grid)
                drag(grid->centreX(), grid->y + grid->height * 8 / 10, grid->centreX(), grid->y + grid->height * 2 / 10);
        }
        // The count under "Selected" (the album's own count reads the same).
        const std::string chosen = std::to_string(count) + " photos";
        waitFor(
            [&](const Screen& s) {
                const auto selected = s.find("Selected");
                if (!selected) return false;
                for (const auto& v : s.views)
                    if (v.text == chosen && v.y > selected->y && v.y < selected->y + 2 * selected->height &&
                        v.centreX() > selected->x && v.centreX() < selected->x + selected->width)
                        return true;
                return false;
            },
            "saw " + chosen + " selected");
        click("Continue");
    }
    // The first view of this class or name over the screen (a page editor's, which lies outside the screen's layer).
    static std::optional<ShownView> overScreen(const Screen& s, const std::string& classOrName) {
        for (const auto& v : s.views)
            if (v.layer != "screen" && (v.className == classOrName || v.name == classOrName)) return v;
        return std::nullopt;
    }

    // Waits until `done` holds and the window stands still: the report unchanged across a
    // picture the program drew (the edit button slides to a new holder, which the report's
    // "animating" does not count).
    Screen standing(const std::function<bool(const Screen&)>& done, const std::string& what) {
        for (int look = 0; look < 100; ++look) {
            const auto before = waitFor(done, what);
            picture();
            const auto after = screen();
            if (after.sequence == before.sequence) return after;
        }
        throw std::runtime_error("the window never stood still after it " + what);
    }

    // In the page editor of the card's front (the "Balloons" template, card-balloons.svg, drawn
    // 148 wide with its right half as the front): a click on the greeting text, found from the
    // photo holder's bounds (the holder is 60 x 120 at 81,22 of the template, the text's line,
    // centred under it, lies at 167), then on the edit button that floats beside it.
    void editFrontGreeting() {
        const auto editor = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "photo holder"); },
                                    "saw the front's photo holder in the page editor");
        const auto photo = *overScreen(editor, "photo holder");
        const double scale = photo.height / 120.0;
        const double left = photo.x - 81 * scale, top = photo.y - 22 * scale;
        clickAt(static_cast<int>(left + 111 * scale), static_cast<int>(top + 167 * scale));
        const auto selected = standing([&](const Screen& s) {
            const auto selection = overScreen(s, "selectionGraphic");
            return s.settled() && selection && selection->y > photo.y + photo.height && overScreen(s, "EditHolderButtonContainer");
        }, "saw the greeting text selected with its edit button");
        click(*overScreen(selected, "EditHolderButtonContainer"));
        waitFor([](const Screen& s) { return s.settled() && overScreen(s, "TextInput") && overScreen(s, "TextInput")->focused; },
                "saw the text editor open on the greeting");
    }
    // In the page editor of the card's inside (the "Balloons" template's second spread): a
    // click on the message's box (60 x 34 at 80,96 of the template), found from the photo
    // holder's bounds (56 x 50 at 82,140 turned by -4 degrees about 110,165: its bounds are
    // 59.4 x 53.8 about that centre), then on the edit button that floats beside it.
    void editInsideMessage() {
        const auto editor = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "photo holder"); },
                                    "saw the inside's photo holder in the page editor");
        if (anywhere(editor, "Skip intro")) clickOverlay("Skip intro");
        const auto photo = *overScreen(screen(), "photo holder");
        const double scale = photo.height / 53.8;
        const double left = photo.centreX() - 110 * scale, top = photo.centreY() - 165 * scale;
        clickAt(static_cast<int>(left + 110 * scale), static_cast<int>(top + 113 * scale));
        const auto selected = standing([&](const Screen& s) {
            const auto selection = overScreen(s, "selectionGraphic");
            return s.settled() && selection && selection->y + selection->height <= photo.y && overScreen(s, "EditHolderButtonContainer");
        }, "saw the message selected with its edit button");
        click(*overScreen(selected, "EditHolderButtonContainer"));
        waitFor([](const Screen& s) { return s.settled() && overScreen(s, "TextInput") && overScreen(s, "TextInput")->focused; },
                "saw the text editor open on the message");
    }
    // The form's text input `field` made to hold `text`, as a person fills it.
    void enter(const std::string& field, const std::string& text) { typeInto(field, text); }
    // Opens the form's country drop-down and types `text` at it (which no field takes);
    // the next field's click closes it.
    void chooseCountryTypingAtIt(const std::string& text) {
        scrollTo("country");
        const auto before = waitFor([](const Screen& s) { return s.settled(); }, "saw the form settle");
        click("country");
        waitFor([&](const Screen& s) { return s.settled() && s.views.size() != before.views.size(); },
                "saw the country's drop-down open");
        type(text);
    }
    // The focused text input over the screen made to hold `text` (what it held taken
    // back first), then the dialogue's Save.
    void retype(const std::string& text) {
        typeOver(text);
        saveText();
    }
    void typeOver(const std::string& text) {
        takeBack(overScreen(screen(), "TextInput")->text);
        type(text);
        waitFor([&](const Screen& s) { return overScreen(s, "TextInput") && overScreen(s, "TextInput")->text == text; },
                "saw the text editor hold \"" + text + "\"");
    }
    void saveText() {
        click(*anywhere(screen(), "Save"));
        waitFor([](const Screen& s) { return s.settled() && !overScreen(s, "TextInput"); }, "saw the text editor close");
    }
};

// The calendar takes no text: its design templates are not offered (the template choice
// skips calendars, its page editor has no templates tab) and its pages hold none of their own.
TEST_F(GreetingCardAndCalendarWalk, ACardFromATemplateWithItsGreetingChangedAndACalendarAreDeliveredToATypedAddressOnThePhone) {
    drawPhotos("Family", 13);
    launch(Launch::phone());
    EXPECT_FALSE(waitForScreen("HomeScreenController").tablet) << "the phone's window shows the tablet layout";
    const auto before = paidOrders().size();

    // The folded card from the kids' birthday template "Balloons", with two photos of the album.
    openHomeTile("Greeting cards");
    waitForScreen("ProductSelectionController");
    click("Folded greeting card");
    waitForScreen("DesignSelectionController");
    click("Birthday");
    waitForView("Kids' birthday");
    click("Kids' birthday");
    clickRow(0);
    pickDevicePhotos("Family", 2);
    waitForScreen("CardDesignController");
    waitForPictures("the card's front");
    shot("card-road-front");

    // The front's greeting changed in its page editor (whose tour shows on its first opening).
    click("edit page 1");
    clickOverlay("Skip intro");
    editFrontGreeting();
    retype("Hooray for Ida");
    click(*anywhere(screen(), "Save changes"));
    waitFor([](const Screen& s) { return s.settled() && s.name == "CardDesignController" && !anywhere(s, "Save changes"); },
            "saw the card designer again");

    // The inside's message changed in the multi-line text editor: its title above a
    // full-width box.
    // The inside shows when its photo holder does, about as wide as high (the front's is
    // twice as high as wide); its section's edit button reads as the front's.
    click("Inside");
    standing([](const Screen& s) {
        const auto holder = s.find("photo holder");
        return s.settled() && holder && holder->width > holder->height * 8 / 10 && s.find("edit page 1");
    }, "saw the card's inside");
    waitForPictures("the card's inside");
    checkPicture("the card's inside");
    shot("card-road-inside");
    click("edit page 1");
    editInsideMessage();
    // Three lines in the message's box: a longer one is cut by its box and warned of (GreetingCardDesignsWalk).
    const std::string message = "Love from Ida, Tom and all of us";
    typeOver(message);
    const auto editor = waitFor([](const Screen& s) { return s.settled() && overScreen(s, "TextInput") && anywhere(s, "Save"); },
                                "saw the text editor at rest");
    checkPicture("the text editor");
    shot("card-road-text-editor");
    const auto input = *overScreen(editor, "TextInput");
    std::optional<ShownView> title;
    for (const auto& v : editor.views)
        if (v.layer != "screen" && v.text == "Edit text") title = v;
    ASSERT_TRUE(title) << "the text editor has no title\n" << allTexts(editor);
    EXPECT_LE(title->y + title->height, input.y) << "the title " << title->describe() << " is not above the box " << input.describe();
    // The dialogue's width: from its Cancel button's left edge to its Save button's right one.
    const auto buttonAround = [&](const std::string& text) {
        const auto caption = *anywhere(editor, text);
        std::optional<ShownView> button;
        for (const auto& v : editor.views)
            if (v.className == "Button" && v.layer != "screen" && v.x <= caption.centreX() && caption.centreX() < v.x + v.width &&
                v.y <= caption.centreY() && caption.centreY() < v.y + v.height)
                button = v;
        return button ? *button : caption;
    };
    const auto cancel = buttonAround("Cancel"), save = buttonAround("Save");
    const int dialogue = save.x + save.width - cancel.x;
    EXPECT_GE(input.width, dialogue * 8 / 10) << "the box " << input.describe() << " is not the width of the dialogue, "
                                              << dialogue << " px wide";
    saveText();
    click(*anywhere(screen(), "Save changes"));
    waitFor([](const Screen& s) { return s.settled() && s.name == "CardDesignController" && !anywhere(s, "Save changes"); },
            "saw the card designer again after the inside");
    waitForPictures("the card's inside with its message");
    checkPicture("the card's inside with its message");
    shot("card-road-inside-with-message");
    click("Add to cart");
    waitForScreen("PaperTypeSelectionController");
    waitForView("Satin");
    waitForPictures("the paper types");
    shot("card-road-paper-types");
    click("Satin");
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("CartController");

    // The wall calendar, a photo of the album on each of its 13 pages, from the start offered.
    click("Continue Shopping");
    waitForScreen("HomeScreenController");
    openHomeTile("Calendars");
    waitForScreen("ProductSelectionController");
    click("Wall calendar A4");
    pickWholeAlbum("Family", 13);
    waitForScreen("CalendarStartDateController");
    click("Continue");
    // The designer turns the window to the calendar's landscape, then draws its pages.
    const auto designer = standing(
        [](const Screen& s) {
            return s.settled() && s.name == "CalendarDesignController" && s.width > s.height && s.find("Add to cart") &&
                   s.find("photo holder");
        },
        "saw the calendar drawn in its turned window");
    shot("card-road-calendar-designer");
    // The whole designer is laid out at the turned window's size, not left at the phone's width.
    const auto addToCart = *designer.find("Add to cart");
    EXPECT_GT(addToCart.x + addToCart.width, designer.height)
        << "the designer stays laid out at the phone's width in the turned window: " << addToCart.describe();
    for (const auto& v : designer.views) {
        if (v.name != "photo holder") continue;
        EXPECT_FALSE(v.clipped) << "the calendar's page does not fit the turned window: " << v.describe();
    }
    click(*designer.find("Add to cart"));
    // Its check asks about the pages not looked at (and the photos' resolution) in words.
    const auto check = waitFor([](const Screen& s) { return s.settled() && s.alert && s.find("Accept"); },
                               "saw the calendar's check");
    EXPECT_FALSE(check.find("lowResPreviewWarning") || check.find("previewWarning")) << "the check shows its key\n"
                                                                                        << check.texts();
    EXPECT_NE(check.texts().find("every page of your calendar yet"), std::string::npos)
        << "the check names the product in the singular, in the retailer's words\n" << check.texts();
    click("Accept");
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("CartController");

    // Both delivered by post to an address typed into the form, paid on Windcave's page.
    checkOutAsNewCustomer("Ida", "Card", "ida.card@demo.invalid");
    waitForScreen("LogisticsSelectionController");
    click("Standard post");
    waitForScreen("LogisticAddressEntryController");
    enter("description", "Home");
    enter("name", "Ida");
    enter("lastName", "Card");
    enter("email", "ida.card@demo.invalid");
    enter("mobileNumber", "0412345678");
    enter("city", "Sydney");
    // The address, then the country's drop-down opened and typed at, then the post code:
    // what is typed goes to the field that shows the focus alone.
    enter("addressOne", "12 Harbour Street");
    chooseCountryTypingAtIt("QQ");
    enter("postCode", "2000");
    waitFor([](const Screen& s) { return s.settled() && !s.alert; }, "saw the address form at rest");
    expectFields({{"description", "Home"}, {"name", "Ida"}, {"lastName", "Card"}, {"email", "ida.card@demo.invalid"},
                  {"mobileNumber", "0412345678"}, {"city", "Sydney"}, {"addressOne", "12 Harbour Street"},
                  {"postCode", "2000"}});
    for (const char* text : {"12 Harbour Street", "Sydney", "2000"}) waitForView(text);
    shot("card-road-address");
    click("Continue");
    waitForScreen("CheckoutController");
    tick("terms");
    tick("privacy");
    click("Continue");
    // The paid order: both products sent by post, the card's project with the greeting typed,
    // delivered to the address typed in.
    const auto order = payAndFindTheOrder("Ida Card", before);
    ASSERT_EQ(order["jobs"].size(), 2u) << order.dump(1);
    std::set<std::string> products;
    for (const auto& job : order["jobs"]) {
        EXPECT_EQ(job.value("logistic_method", ""), "D") << "a job not sent by post\n" << job.dump(1);
        products.insert(job["job_details"][0].value("description1", ""));
    }
    EXPECT_EQ(products, (std::set<std::string>{"Folded greeting card", "Wall calendar A4"}));
    ASSERT_TRUE(order.contains("project_xmls") && order["project_xmls"].size() == 2u) << "the two projects' XML";
    std::map<std::string, std::string> xmls;
    for (const auto& xml : order["project_xmls"]) {
        const std::string text = xml.get<std::string>();
        xmls[text.find("maincat=\"Q\"") != std::string::npos ? "card" : "calendar"] = text;
    }
    ASSERT_EQ(xmls.size(), 2u) << "the card's and the calendar's project";
    EXPECT_NE(xmls["card"].find("<text><![CDATA[Hooray for Ida]]></text>"), std::string::npos) << "the greeting typed";
    EXPECT_EQ(xmls["card"].find("<text><![CDATA[Happy birthday]]></text>"), std::string::npos) << "the template's greeting kept";
    EXPECT_NE(xmls["card"].find("Love from Ida, Tom and all of us"), std::string::npos) << "the message typed";
    EXPECT_NE(xmls["calendar"].find("Wall calendar A4"), std::string::npos);
    const auto addresses = account(order.value("customer_id", 0LL)).value("addresses", nlohmann::json::array());
    nlohmann::json delivered;
    for (const auto& entry : addresses)
        if (entry.value("ADDRESS_BOOK_ID", 0LL) == order.value("address_book_id", -1LL)) delivered = entry;
    ASSERT_FALSE(delivered.is_null()) << "the order's address is not in the account\n" << addresses.dump(1);
    EXPECT_EQ(delivered.value("FIRST_NAME", ""), "Ida");
    EXPECT_EQ(delivered.value("LAST_NAME", ""), "Card");
    EXPECT_EQ(delivered.value("ADDRESS", ""), "12 Harbour Street");
    EXPECT_EQ(delivered.value("SUBURB", ""), "Sydney");
    EXPECT_EQ(delivered.value("POST_CODE", ""), "2000");
    EXPECT_EQ(delivered.value("MOBILE", ""), "0412345678");
}

}  // namespace
}  // namespace walks
