// The road of a designed product, walked in the program's window on the
// phone (the default window) and on the tablet: a photo book (a size and a
// cover chosen, photos picked, laid out by the designer, its pages turned back
// to the cover and forward again, a photo changed in the page editor, paid by
// card). The window's picture is checked after every turn; the road keeps a
// picture of each screen as build/review/walks/book-road-<device>-<screen>.png.
// It ends at the demo backend: the paid order and what it names.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class DesignedProductsWalk : public ProgramWalk {
protected:
    // An album of `count` photos in the pictures folder, each its own colour
    // (a book takes more photos than the demo photos are).
    void drawPhotos(const std::string& album, int count) {
        drawAlbum(
            album, count,
            [](int i) {
                return (static_cast<uint32_t>(i * 37 % 256) << 16) | (static_cast<uint32_t>(255 - i * 9) << 8) |
                       static_cast<uint32_t>(i * 10);
            },
            [](int i) { return platform::Rectangle(100 + i * 30, 200, 300, 300); });
    }

    // The displays a screen names with `prefix` (a designer's page edit buttons, its photo holders).
    static std::vector<ShownView> named(const Screen& s, const std::string& prefix) {
        std::vector<ShownView> found;
        for (const auto& v : s.views)
            if (v.className == "Display" && v.name.rfind(prefix, 0) == 0) found.push_back(v);
        return found;
    }
    // The number of the page whose edit button lies furthest right (the right-hand page of the spread).
    static int rightPage(const Screen& s) {
        int page = -1, x = -1;
        for (const auto& v : named(s, "edit page "))
            if (v.x > x) {
                x = v.x;
                page = std::stoi(v.name.substr(10));
            }
        return page;
    }

    // Clicks `text` when it shows on the front now (a first-run help, a notice).
    bool clickIfShown(const std::string& text) {
        const auto s = waitFor([](const Screen& s) { return s.settled(); }, "saw the screen settle");
        if (!s.find(text)) return false;
        click(text);
        waitForGone(text);
        return true;
    }

    // The ids a project XML names of its photos, each as often as it is placed.
    static std::multiset<std::string> photosNamed(const std::string& xml) {
        std::multiset<std::string> ids;
        const std::regex id("<remote_image_id>([0-9]+)</remote_image_id>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), id); it != std::sregex_iterator(); ++it)
            ids.insert((*it)[1].str());
        return ids;
    }
    // Whether the demo backend received the picture of this id (in any album).
    bool arrived(const std::string& id) {
        const fs::path uploads = backend().stateFolder() / "uploads";
        if (!fs::exists(uploads)) return false;
        for (const auto& album : fs::directory_iterator(uploads))
            if (fs::exists(album.path() / id)) return true;
        return false;
    }

    // The book's road in this device's window; its pictures named `road`-<screen>.
    void walkTheBookRoad(const Launch& device, const std::string& road);
};

// The numbers of the pages whose edit buttons show, in order.
std::vector<int> pagesShown(const Screen& s) {
    std::vector<int> pages;
    for (const auto& v : s.views)
        if (v.className == "Display" && v.name.rfind("edit page ", 0) == 0) pages.push_back(std::stoi(v.name.substr(10)));
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::string listed(const std::vector<int>& pages) {
    std::string text;
    for (int page : pages) text += (text.empty() ? "" : ",") + std::to_string(page);
    return text;
}

void DesignedProductsWalk::walkTheBookRoad(const Launch& device, const std::string& road) {
    drawPhotos("Holiday", 24);
    launch(device);
    EXPECT_EQ(waitForScreen("HomeScreenController").tablet, device.size == Launch::tablet().size)
        << "the window shows the other device's layout";
    const auto before = paidOrders().size();

    // The size, then the cover, each tile with its picture.
    openHomeTile("Photo books");
    waitForScreen("ProductSelectionController");
    waitForView("Lay-flat photo book A4");
    waitForPictures("the books' sizes");
    shot(road + "-sizes");
    click("Lay-flat photo book A4");
    waitForScreen("AdditionalObjSelectionController");
    waitForView("Window cover");
    waitForPictures("the book's covers");
    shot(road + "-covers");
    click("Window cover");
    // Every photo of the album, found by its name among the pictures folder's.
    waitForScreen("ImageSelectionScreenController");
    scrollTo("Holiday");
    click("Holiday");
    // The tablet offers "Select all"; on the phone each photo is ticked.
    const auto album = waitFor(
        [](const Screen& s) {
            if (!s.settled()) return false;
            for (const auto& v : s.front())
                if (v.name.rfind("mark ", 0) == 0) return true;
            return s.find("Select all").has_value();
        },
        "saw the album's photos");
    if (album.find("Select all")) {
        click("Select all");
        waitForView("24 photos");
        click("Continue");
    } else {
        // The guide under the photos, once they are enough: the photos the
        // book takes, its pages and its total, each whole in the window.
        pickGridPhotos(24, [&](const std::string& where) {
            const auto front = screen().front();
            for (const char* guide : {"[0-9]+ to [0-9]+ photos", "[0-9]+ pages", "Total \\$[0-9.]+"}) {
                const auto text = std::find_if(front.begin(), front.end(),
                                               [&](const ShownView& v) { return std::regex_match(v.text, std::regex(guide)); });
                ASSERT_NE(text, front.end()) << "the guide shows no " << guide << "\n" << screen().texts();
                expectWhole(text->text);
            }
            shot(road + "-" + where);
        });
    }

    // The designer lays the book out by itself; on a first design its help
    // opens over the screen once the book is ready.
    waitForScreen("BookDesignController");
    waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Get started"); }, "saw the designer's help");
    checkPicture("the designer's help");
    shot(road + "-help");
    clickOverlay("Get started");
    auto book = waitFor([](const Screen& s) { return s.settled() && !s.alert && rightPage(s) >= 0; }, "saw the book's pages");
    const std::string title = "Lay-flat photo book A4";
    waitForView(title);
    waitForView("Rearrange photos");
    shot(road + "-designer");

    // The spread's geometry, from its edit buttons: the left-hand page's at
    // the spread's left edge, the right-hand page's at its outer edge.
    const auto spread = pagesShown(book);
    const auto right = *book.find("edit page " + std::to_string(rightPage(book)));
    int left = right.x;
    for (const auto& v : named(book, "edit page ")) left = std::min(left, v.x);
    const int outer = right.x + right.width, spine = (left + outer) / 2, below = right.y + right.height * 2;
    // A press halfway across a page, below its edit button, turns it.
    const auto turnBack = [&] { clickAt((left + spine) / 2, below); };
    const auto turnForward = [&] { clickAt((spine + outer) / 2, below); };
    const auto turnedTo = [&](const std::function<bool(const std::vector<int>&)>& pages, const std::string& what) {
        return waitFor([&](const Screen& s) { return s.settled() && !s.alert && pages(pagesShown(s)); },
                       "saw the pages turned " + what + " (from pages " + listed(spread) + ")");
    };
    // Back to the cover and forward again: the header keeps its title and its button.
    turnBack();
    // The cover alone, right of the spine, has no edit button.
    turnedTo([&](const std::vector<int>& p) { return p.empty() || p.back() < spread.front(); }, "back to the cover");
    checkPicture("the pages turned back to the cover");
    waitForView(title);
    waitForView("Rearrange photos");
    shot(road + "-cover");
    turnForward();
    book = turnedTo([&](const std::vector<int>& p) { return p == spread; }, "forward from the cover");
    checkPicture("the pages turned forward from the cover");
    waitForView(title);
    waitForView("Rearrange photos");
    shot(road + "-header-after-turns");

    // Forward once more: the next spread's two pages alone.
    const int first = rightPage(book);
    turnForward();
    book = turnedTo([&](const std::vector<int>& p) { return p.size() == 2 && p.front() > first; }, "over");
    checkPicture("the page turned");
    const int turned = rightPage(book);

    // A photo changed on that page: one of the photos dragged onto its first holder.
    click("edit page " + std::to_string(turned));
    waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Skip intro"); }, "saw the page editor");
    clickOverlay("Skip intro");
    // The pictures' tab: "Pictures" on the tablet; on the phone its icon alone, the
    // menu's second button (a book's page offers its layouts, its pictures and,
    // unless a photo fills it, its background).
    const auto picturesTab = [](const Screen& s) -> std::optional<ShownView> {
        if (auto tab = anywhere(s, "Pictures")) return tab;
        std::optional<ShownView> menu;
        std::vector<ShownView> buttons;
        for (const auto& v : s.views) {
            if (v.layer == "screen") continue;
            if (v.className == "DesignScreenTabMenu") menu = v;
            else if (menu && v.className == "Button" && v.pressable && v.x >= menu->x && v.y >= menu->y &&
                     v.x + v.width <= menu->x + menu->width && v.y + v.height <= menu->y + menu->height)
                buttons.push_back(v);
        }
        if (buttons.size() < 2) return std::nullopt;
        return buttons[1];
    };
    click(*picturesTab(waitFor([&](const Screen& s) { return s.settled() && picturesTab(s); }, "saw the editor's tabs")));
    // The pictures' panel beside the page: a picture of the book dragged onto the page's first photo holder
    // (a holder or a photo across the page; the editor's own holders: the book behind it keeps its own in
    // the screen's layer).
    const auto editorHolders = [](const Screen& s) {
        std::vector<ShownView> holders;
        for (const auto& h : named(s, "photo holder"))
            if (h.layer != "screen") holders.push_back(h);
        std::sort(holders.begin(), holders.end(), [](const ShownView& a, const ShownView& b) { return a.x < b.x; });
        return holders;
    };
    // The panel's pictures: drawn (the list drags the raster), clear of the page's holders.
    const auto panelPictures = [](const Screen& s, const std::vector<ShownView>& holders) {
        std::vector<ShownView> pictures;
        for (const auto& v : s.views) {
            if (v.image.empty() || v.imagePending || v.layer == "screen" || v.width <= 40) continue;
            bool onPage = false;
            for (const auto& h : holders)
                onPage = onPage || (v.x < h.x + h.width && h.x < v.x + v.width && v.y < h.y + h.height && h.y < v.y + v.height);
            if (!onPage) pictures.push_back(v);
        }
        return pictures;
    };
    // Settled, the panel has slid in and the page is fitted beside it.
    const auto editor = waitFor(
        [&](const Screen& s) {
            const auto holders = editorHolders(s);
            return s.settled() && !holders.empty() && !panelPictures(s, holders).empty();
        },
        "saw the pictures beside the page");
    checkPicture("the page editor's pictures");
    shot(road + "-page-editor");
    const auto holder = editorHolders(editor).front();
    const auto picture = panelPictures(editor, editorHolders(editor)).front();
    drag(picture.centreX(), picture.centreY(), holder.centreX(), holder.centreY());
    click(*anywhere(waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Save changes"); }, "saw Save changes"),
                    "Save changes"));
    waitFor([](const Screen& s) { return s.settled() && !anywhere(s, "Save changes") && s.find("Add to cart"); },
            "saw the book again");
    checkPicture("the book again");
    shot(road + "-changed");

    // Into the cart (past the photos' resolution notice), then paid.
    click("Add to cart");
    waitFor([](const Screen& s) { return s.settled() && (s.find("Accept") || s.name == "PriceBreaksQuantityController"); },
            "saw the book saved");
    clickIfShown("Accept");
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("CartController");
    checkOutAsNewCustomer("Nora", "Book", "nora.book@demo.invalid");
    pickUpInStore("Brisola Demo Photo Sydney", [&](const std::string&) { lookAt(road + "-check-out"); });
    // The backend holds the paid order of the book, whose design names the
    // photos that arrived: the changed one twice.
    const auto order = payAndFindTheOrder("Nora Book", before);
    shot(road + "-thanks");
    ASSERT_EQ(order["jobs"].size(), 1u) << order.dump(1);
    ASSERT_TRUE(order.contains("project_xmls") && order["project_xmls"].size() == 1u) << "the book's project XML";
    const std::string xml = order["project_xmls"][0].get<std::string>();
    EXPECT_NE(xml.find("Lay-flat photo book A4"), std::string::npos);
    EXPECT_NE(xml.find("<label>Window cover</label>"), std::string::npos) << "the cover chosen";
    const auto photos = photosNamed(xml);
    ASSERT_GE(photos.size(), 21u) << "a photo on every page";
    bool twice = false;
    for (const auto& id : std::set<std::string>(photos.begin(), photos.end())) {
        EXPECT_TRUE(arrived(id)) << "the photo " << id << " the design names never reached the backend";
        twice = twice || photos.count(id) > 1;
    }
    EXPECT_TRUE(twice) << "the photo dragged onto the turned page shows twice in the book";
}

TEST_F(DesignedProductsWalk, APhotoBookWithAChosenCoverIsLaidOutTurnedChangedAndPaidByCardOnThePhone) {
    walkTheBookRoad(Launch::phone(), "book-road-phone");
}

TEST_F(DesignedProductsWalk, APhotoBookWithAChosenCoverIsLaidOutTurnedChangedAndPaidByCardOnTheTablet) {
    walkTheBookRoad(Launch::tablet(), "book-road-tablet");
}

// The inside of a window cover, which the tablet's designer shows beside a
// single-sided book's first page when it opens (a lay-flat book's first page
// is designed, and no inside covers it): it reads "Inside cover" in the
// window, never its text's key.
TEST_F(DesignedProductsWalk, TheInsideOfAWindowCoverReadsInsideCoverOnTheTablet) {
    drawPhotos("Holiday", 24);
    launch(Launch::tablet());
    openHomeTile("Photo books");
    waitForScreen("ProductSelectionController");
    click("Single-sided photo book A4");
    waitForScreen("AdditionalObjSelectionController");
    click("Window cover");
    waitForScreen("ImageSelectionScreenController");
    scrollTo("Holiday");
    click("Holiday");
    click("Select all");
    waitForView("24 photos");
    click("Continue");
    waitForScreen("BookDesignController");
    clickOverlay("Get started");
    // The report lists the inside wherever the book lays it (the sheet under
    // the first page too); the one a person sees lies left of the spine.
    waitForView("Inside cover");
    const auto spread = waitForPictures("the book's first spread");
    std::optional<ShownView> seen;
    for (const auto& v : spread.views) {
        if (v.name != "inside cover") continue;
        EXPECT_EQ(v.text, "Inside cover") << v.describe();
        if (!seen || v.x < seen->x) seen = v;
    }
    ASSERT_TRUE(seen) << spread.texts();
    checkTextInk(*seen, "Inside cover");
    checkPicture("the inside of the cover");
    shot("book-road-tablet-cover-inside");
}

}  // namespace
}  // namespace walks
