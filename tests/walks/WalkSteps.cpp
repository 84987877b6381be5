// The steps that several roads share, each from the screen it starts on.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "demo/backend/PaymentPageColours.h"
#include "walks/ProgramWalk.h"

namespace walks {

namespace {

std::vector<ShownView> rowsOf(const Screen& s) {
    std::vector<ShownView> rows;
    for (const auto& v : s.front())
        if (v.row) rows.push_back(v);
    return rows;
}

}  // namespace

void ProgramWalk::lookAt(const std::string& name) {
    waitForPictures(name);
    // A picture that has come fades in: two pictures of the window alike.
    if (!stillPicture(400)) throw std::runtime_error("the window's picture never stood still for " + name);
    checkPicture(name);
    shot(name);
}

ShownView ProgramWalk::expectWhole(const std::string& text) {
    const ShownView view = waitForView(text);
    EXPECT_FALSE(view.clipped) << "\"" << text << "\" lies partly out of sight: " << view.describe();
    EXPECT_EQ(view.shown, view.text) << "\"" << text << "\" is cut with dots: " << view.describe();
    return view;
}

void ProgramWalk::expectNoTextCut(const Screen& s, const std::string& where) {
    for (const auto& v : s.front())
        if (!v.isInput() && v.shown != v.text)
            ADD_FAILURE() << "on " << where << " a text is cut to \"" << v.shown << "\": " << v.describe();
}

void ProgramWalk::clickRow(std::size_t index) {
    const auto s = waitFor([&](const Screen& s) { return s.settled() && rowsOf(s).size() > index; },
                           "saw row " + std::to_string(index + 1) + " of a list");
    click(rowsOf(s)[index]);
}

std::optional<ShownView> ProgramWalk::control(const std::string& className, const std::string& name) {
    for (const auto& v : screen().front())
        if (v.className == className && v.name == name) return v;
    return std::nullopt;
}

void ProgramWalk::tick(const std::string& name) {
    // The box is the toggle's left square (a square container inside it);
    // the rest is its text (and a link), which the container's edge may cut.
    const auto box = [&](const Screen& s) -> std::optional<ShownView> {
        std::optional<ShownView> toggle;
        for (const auto& v : s.front()) {
            if (v.className == "ToggleButton" && v.name == name) toggle = v;
            else if (toggle && v.name == name && v.className == "ViewContainer" && v.width == v.height && !v.clipped)
                return v;
        }
        if (toggle && !toggle->clipped) {
            ShownView square = *toggle;
            square.width = toggle->height;
            return square;
        }
        return std::nullopt;
    };
    scrollUntil([&](const Screen& s) { return box(s).has_value(); }, "the tick box " + name);
    if (control("ToggleButton", name)->selected) return;
    click(*box(screen()));
    waitFor(
        [&](const Screen&) {
            auto now = control("ToggleButton", name);
            return now && now->selected;
        },
        "saw the tick box " + name + " ticked");
}

Screen ProgramWalk::waitForPictures(const std::string& what) {
    const auto s = waitFor(
        [](const Screen& s) {
            if (!s.settled()) return false;
            for (const auto& v : s.front())
                if (!v.image.empty() && v.imagePending) return false;
            return true;
        },
        "saw every picture of " + what);
    for (const auto& v : s.front())
        EXPECT_FALSE(v.imageError) << what << " shows a broken picture: " << v.describe() << " (" << v.image << ")";
    return s;
}

void ProgramWalk::expectRowsPictured(const Screen& s, const std::string& rowClass, const std::string& what) {
    const auto front = s.front();
    int rows = 0;
    for (const auto& row : front) {
        if (row.className.rfind(rowClass, 0) != 0) continue;
        ++rows;
        // The row's largest picture: its product's (a row may show small icons beside it).
        std::optional<ShownView> picture;
        for (const auto& v : front)
            if (v.className == "ImageView" && v.x >= row.x && v.y >= row.y && v.x + v.width <= row.x + row.width &&
                v.y + v.height <= row.y + row.height && (!picture || v.width * v.height > picture->width * picture->height))
                picture = v;
        if (!picture) {
            ADD_FAILURE() << what << ": the row " << row.describe() << " has no picture\n" << s.texts();
            continue;
        }
        EXPECT_FALSE(picture->image.empty()) << what << ": the row " << row.describe() << " shows the empty-picture icon";
        EXPECT_FALSE(picture->imageError) << what << ": the row " << row.describe() << " shows a broken picture ("
                                          << picture->image << ")";
        EXPECT_FALSE(picture->imagePending) << what << ": the row " << row.describe() << "'s picture never came";
    }
    EXPECT_GT(rows, 0) << what << " show no row\n" << s.texts();
}

void ProgramWalk::scrollUntil(const std::function<bool(const Screen&)>& shows, const std::string& what) {
    // Where the drags go across the screen: its middle, then (when a drag
    // there moved nothing, as over a column that does not scroll) its right
    // and its left half's middles. When no drag moves anything the content
    // ends there for now: what is still to come (the home's products, after
    // its banner and best sellers) is waited for, then dragged to.
    const int across[] = {2, 3, 1};
    std::size_t at = 0;
    int still = 0;
    std::string before;
    const auto places = [](const Screen& s) {
        std::string p;
        for (const auto& v : s.front()) p += v.className + "@" + std::to_string(v.x) + "," + std::to_string(v.y) + ";";
        return p;
    };
    const auto deadline = std::chrono::steady_clock::now() + patient(std::chrono::seconds(180));
    for (;;) {
        Screen s = waitFor([](const Screen& s) { return s.settled(); }, "saw the screen settle");
        if (shows(s)) return;
        if (std::chrono::steady_clock::now() > deadline) break;
        const std::string now = places(s);
        if (!before.empty() && now == before) {
            at = (at + 1) % 3;
            if (++still >= 3) {
                // Every drag moved nothing: wait until the screen shows more or other.
                waitFor([&](const Screen& later) { return later.settled() && (shows(later) || places(later) != now); },
                        "saw " + what + " come, the screen's content dragged to its end");
                still = 0;
                before.clear();
                continue;
            }
        } else {
            still = 0;
        }
        before = now;
        // The screen's content pushed up by three tenths of the window.
        int width = 0, height = 0;
        for (const auto& v : s.views)
            if (v.className == "NavigableScreen" && v.layer == "screen") {
                width = v.width;
                height = v.height;
            }
        // A screen of its own class (the home): its outermost view.
        for (const auto& v : s.views)
            if (height == 0 && v.layer == "screen") {
                width = v.width;
                height = v.height;
            }
        if (height == 0) break;
        const int x = width * across[at] / 4;
        drag(x, height * 6 / 10, x, height * 3 / 10);
    }
    waitFor([&](const Screen& s) { return s.settled() && shows(s); }, "saw " + what + " wholly");
}

void ProgramWalk::openHomeTile(const std::string& tile) {
    waitForScreen("HomeScreenController");
    // The home's grid may move under the eye (its best sellers arriving
    // above the tiles push them below the window's edge): a tile gone out of
    // sight is scrolled to anew, and a click that opened nothing is given
    // again, as a person does.
    for (int attempt = 1;; ++attempt) {
        try {
            scrollTo(tile);
            click(tile, std::chrono::seconds(10));
            waitFor([](const Screen& s) { return s.name != "HomeScreenController"; }, "saw the home go on",
                    std::chrono::seconds(20));
            return;
        } catch (const std::runtime_error&) {
            if (attempt == 3) throw;
        }
    }
}

void ProgramWalk::scrollTo(const std::string& textOrName) {
    scrollUntil(
        [&](const Screen& s) {
            auto found = s.find(textOrName);
            return found && !found->clipped;
        },
        "\"" + textOrName + "\"");
}

std::vector<std::string> ProgramWalk::pickDevicePhotos(const std::string& album, int count, const Look& look) {
    const auto choice = waitForScreen("ImageSelectionScreenController");
    EXPECT_FALSE(choice.find("eventsSource")) << "a source's name shows as its text key\n" << choice.texts();
    // An album's name lies under its picture, below a landscape window's edge.
    scrollTo(album);
    click(album);
    return pickGridPhotos(count, look);
}

std::vector<std::string> ProgramWalk::pickGridPhotos(int count, const Look& look) {
    // The emulated device's own grid: a photo's mark ticks it. A grid with
    // more rows than its room shows (a landscape window) scrolls under a drag.
    std::set<std::string> ticked;  // "N FILE" of the marks ticked
    std::vector<std::string> files;  // the photos' files, in the order ticked
    for (int look = 0; static_cast<int>(ticked.size()) < count; ++look) {
        if (look == 8)
            throw std::runtime_error("the album shows fewer than " + std::to_string(count) + " photos to tick\n" +
                                     screen().texts());
        std::optional<ShownView> grid;
        std::vector<ShownView> marks;
        waitFor(
            [&](const Screen& s) {
                grid.reset();
                marks.clear();
                for (const auto& v : s.front()) {
                    if (v.className != "NativeDisplay") continue;
                    if (v.name == "nativeImageSelection") grid = v;
                    else if (v.name.rfind("mark ", 0) == 0) marks.push_back(v);
                    else if (v.name.rfind("marked ", 0) == 0) ticked.insert(v.name.substr(7));
                }
                return s.settled() && grid && (!marks.empty() || !ticked.empty());
            },
            "saw the album's photos");
        for (const auto& mark : marks) {
            if (static_cast<int>(ticked.size()) == count) break;
            // A mark wholly in sight (one cut by the grid's edge shows shorter).
            if (mark.height < mark.width - 1 || mark.y + mark.height > grid->y + grid->height) continue;
            const std::string photo = mark.name.substr(5);
            click(mark);
            waitFor([&](const Screen& s) { return s.find("marked " + photo).has_value(); }, "saw the photo " + photo + " ticked");
            ticked.insert(photo);
            files.push_back(photo.substr(photo.find(' ') + 1));
        }
        if (static_cast<int>(ticked.size()) < count)
            drag(grid->centreX(), grid->y + grid->height * 8 / 10, grid->centreX(), grid->y + grid->height * 2 / 10);
    }
    // The selections tab's count: one text for every number ("1 photos" too).
    waitForView(std::to_string(count) + " photos");
    if (look) look("photo-choice");
    click("Continue");
    return files;
}

void ProgramWalk::orderPrints(const std::string& album, int count, const Look& look) {
    const auto at = [&](const std::string& where) {
        if (look) look(where);
    };
    // Below the slide show and the best sellers in a landscape window.
    openHomeTile("Photo prints");
    waitForScreen("ProductSelectionController");
    at("product-choice");
    clickRow(0);
    waitForScreen("PaperTypeSelectionController");
    at("paper-type");
    click("Gloss");
    pickDevicePhotos(album, count, look);
    // Two of each: the stepper's second button.
    auto s = waitForScreen("PriceBreaksQuantityController");
    at("quantity");
    std::vector<ShownView> stepper;
    bool inStepper = false;
    for (const auto& v : s.front()) {
        if (v.className == "NumStepper") inStepper = true;
        else if (inStepper && v.className == "Button") stepper.push_back(v);
    }
    if (stepper.size() < 2) throw std::runtime_error("the quantity has no stepper\n" + s.texts());
    click(stepper[1]);
    waitForView(std::to_string(2 * count) + " prints in total");
    click("Continue");
    waitForScreen("PrintsSelectionController");
    waitForPrintsEditor();
    at("prints-editor");
    click("Add to cart");
    waitForScreen("CartController");
}

Screen ProgramWalk::printsPhotoChoice() {
    openHomeTile("Photo prints");
    waitForScreen("ProductSelectionController");
    clickRow(0);
    waitForScreen("PaperTypeSelectionController");
    click("Gloss");
    return waitForScreen("ImageSelectionScreenController");
}

std::vector<std::string> ProgramWalk::glossPrintsOf(const std::string& album, int count) {
    waitForScreen("ProductSelectionController");
    clickRow(0);
    waitForScreen("PaperTypeSelectionController");
    click("Gloss");
    const auto chosen = pickDevicePhotos(album, count);
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("PrintsSelectionController");
    waitForPrintsEditor();
    return chosen;
}

void ProgramWalk::waitForPrintsEditor() {
    // The editor shows its prints once it has the sizes, and with them its
    // first-run hint, which lies over its footer.
    const auto editor = waitFor(
        [](const Screen& s) {
            for (const auto& v : s.front())
                if (v.className == "DigitalPrintView") return s.settled();
            return false;
        },
        "saw the prints in the editor");
    if (editor.find("Got it")) {
        click("Got it");
        waitForGone("Got it");
    }
}

void ProgramWalk::printInStoreAt(const std::string& store) {
    openStoreFinder();
    click(store);
}

void ProgramWalk::openStoreFinder(const Look& look) {
    // At once on a first start that offers both ways, else through the home's "Change".
    const auto first = waitFor([](const Screen& s) {
        return s.settled() && (s.name == "HomeScreenController" || s.name == "AppModeSelectionController");
    }, "saw the home or the choice of the way of working");
    if (first.name == "HomeScreenController") click("Change");
    waitForScreen("AppModeSelectionController");
    // Each way's description reads whole: the window has room for it.
    expectWhole("Order from your phone and have your prints delivered or collect them");
    expectNoTextCut(screen(), "the choice of the way of working");
    if (look) look("mode-choice");
    click("Print in store");
    waitForScreen("BYODStoreSummaryController");
    click("Find a store");
    waitForScreen("BYODLocationStoreSelectionController");
}

namespace {

bool menuShows(const Screen& s) {
    for (const auto& v : s.views)
        if (v.className == "SideMenuOptionView") return true;
    return false;
}

}  // namespace

void ProgramWalk::menu(const std::string& text) {
    openMenu(false);
    chooseFromMenu(text);
}

Screen ProgramWalk::openMenu(bool settled) {
    const auto s = waitFor([](const Screen& s) { return s.settled() && !s.alert; }, "saw a screen to open the menu on");
    std::optional<ShownView> button;
    for (const auto& v : s.views)
        if (v.layer == "screen" && v.className == "Button" && v.y < 60 && (!button || v.x > button->x)) button = v;
    if (!button) throw std::runtime_error("the screen has no menu button\n" + s.texts());
    click(*button);
    if (!settled) return screen();
    return waitFor([](const Screen& s) { return menuShows(s) && s.settled(); }, "saw the side menu open");
}

Screen ProgramWalk::menuOptionInSight(const std::string& text) {
    // An option below the window's edge (a landscape window's menu is
    // longer than the window is high) is dragged into sight over the menu.
    for (int drags = 0;; ++drags) {
        const auto s = waitFor([](const Screen& s) { return s.settled(); }, "saw the side menu settle");
        const auto option = s.find(text);
        if ((option && !option->clipped) || drags == 6) return s;
        int left = s.width, top = s.height, bottom = 0;
        for (const auto& v : s.views)
            if (v.className == "SideMenuOptionView") {
                left = std::min(left, v.x);
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y + v.height);
            }
        if (bottom <= top) return s;
        const int x = (left + s.width) / 2, from = std::min(bottom, s.height) * 8 / 10;
        drag(x, from, x, top + (from - top) / 4);
    }
}

void ProgramWalk::chooseFromMenu(const std::string& text) {
    menuOptionInSight(text);
    // The menu takes no press while it slides in, and a press may come just
    // before its slide starts: one that leaves the menu open is repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
        click(text);
        try {
            waitFor([&](const Screen& s) { return !menuShows(s); }, "saw the menu close", std::chrono::seconds(10));
            return;
        } catch (const std::runtime_error&) {
        }
    }
    waitFor([&](const Screen& s) { return !menuShows(s); }, "saw the menu close after \"" + text + "\"");
}

std::optional<ShownView> ProgramWalk::anywhere(const Screen& s, const std::string& text) {
    for (const auto& v : s.views)
        if (v.text == text && v.pressable) return v;
    return std::nullopt;
}

std::string ProgramWalk::allTexts(const Screen& s) {
    std::string texts;
    for (const auto& v : s.views)
        if (!v.text.empty()) texts += v.text + "\n";
    return texts;
}

void ProgramWalk::clickOverlay(const std::string& text) {
    auto s = waitFor([&](const Screen& s) { return s.settled() && anywhere(s, text); }, "saw \"" + text + "\"");
    for (int tip = 0; tip < 12 && anywhere(s, text); ++tip) {
        const std::string before = allTexts(s);
        click(*anywhere(s, text));
        s = waitFor([&](const Screen& now) { return now.settled() && (!anywhere(now, text) || allTexts(now) != before); },
                    "saw \"" + text + "\" answered");
    }
    if (anywhere(s, text)) throw std::runtime_error("\"" + text + "\" never closed the help\n" + allTexts(s));
}

void ProgramWalk::checkOut() {
    // "Check Out" on the phone, "Continue" on the tablet. While the stock
    // updates that follow a start arrive, the cart reloads its items and the
    // button is off for a moment: a press then does nothing, and a person
    // presses again.
    const auto cartReady = [](const Screen& s) {
        return s.name == "CartController" && s.settled() && !s.alert && (s.find("Check Out") || s.find("Continue"));
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto s = waitFor(cartReady, "saw the cart's check-out");
        click(s.find("Check Out") ? "Check Out" : "Continue");
        try {
            waitFor([](const Screen& s) { return s.name != "CartController" || s.alert; }, "saw the cart go on",
                    std::chrono::seconds(20));
            return;
        } catch (const std::runtime_error&) {
        }
    }
}

void ProgramWalk::checkOutAsNewCustomer(const std::string& firstName, const std::string& lastName,
                                        const std::string& email, const std::string& password) {
    checkOut();
    createAccount(firstName, lastName, email, password);
}

void ProgramWalk::createAccount(const std::string& firstName, const std::string& lastName, const std::string& email,
                                const std::string& password) {
    waitForScreen("LoginController");
    click("Create an account");
    waitForScreen("RegistrationController");
    fill("firstName", firstName);
    fill("lastName", lastName);
    fill("emailAddress", email);
    fill("password", password);
    tick("tocConfirmation");
    tick("privacyConfirmation");
    // Below the form's end in a landscape window.
    scrollUntil(
        [](const Screen& s) {
            auto button = s.find("Create an account");
            return button && button->pressable && !button->clipped;
        },
        "the button \"Create an account\"");
    click("Create an account");
    const auto welcome = waitFor([](const Screen& s) { return s.alert && s.find("Your account is ready. Welcome!"); },
                                 "saw the new account welcomed");
    EXPECT_TRUE(welcome.find("Registration")) << "the welcome's title\n" << welcome.texts();
    click("OK");
}

void ProgramWalk::pickUpInStore(const std::string& store, const Look& look) {
    waitForScreen("LogisticsSelectionController");
    click("Pick up in store");
    waitForScreen("LogisticStoreController");
    click(store);
    waitForScreen("CheckoutController");
    if (look) look("check-out");
    tick("terms");
    tick("privacy");
    click("Continue");
    waitForScreen("PaymentSelectionController");
}

void ProgramWalk::payOnWindcave(const std::string& cardholder) {
    // The choice shows when the order may go to more than one gateway; with Windcave alone its page opens at once.
    const auto choice = waitFor(
        [](const Screen& s) { return s.settled() && (s.name == "PaymentSelectionController" || s.name == "WindcaveController"); },
        "saw the payment's choice or Windcave's page");
    if (choice.name == "PaymentSelectionController") clickRow(0);  // the demo's first gateway, Windcave (its row shows only its logo)
    waitForScreen("WindcaveController");
    const auto field = waitForColour(demo::backend::kFieldColour, "the page's name field");
    clickAt(static_cast<int>(field.x + field.width / 2), static_cast<int>(field.y + field.height / 2));
    waitForColour(demo::backend::kFocusedFieldColour, "the name field take the focus");
    type(cardholder);
    const auto pay = waitForColour(demo::backend::kPayColour, "the page's Pay button");
    clickAt(static_cast<int>(pay.x + pay.width / 2), static_cast<int>(pay.y + pay.height / 2));
    waitForScreen("ConfirmationScreenController");
}

}  // namespace walks
