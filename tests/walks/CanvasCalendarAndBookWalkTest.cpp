// Three designers walked in the program's default window (the phone layout):
// a canvas started from scratch with one photo, ordered and paid, whose photo
// the order's XML at the demo backend places centred on its frame; the A3 wall
// calendar, which takes the number of photos it asks for into every frame and
// is paid; and a photo book turned spread by spread to its back cover and back
// to its front cover, and turned forward straight from the spread it opens on,
// the window's picture and the header checked after every turn. The roads keep
// their pictures as build/review/walks/canvas-road-*.png, calendar-road-*.png,
// book-turns-*.png and book-forward-first-*.png.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class CanvasCalendarAndBookWalk : public ProgramWalk {
protected:
    // Launches the phone's window, as scripts/run does, with an album of `count`
    // photos among the pictures, each its own colour with a white square left of
    // its middle, so an off-centre crop shows.
    void launchWith(const std::string& album, int count) {
        drawAlbum(
            album, count,
            [](int i) {
                return (static_cast<uint32_t>(i * 71 % 256) << 16) | (static_cast<uint32_t>(200 - i * 7) << 8) |
                       static_cast<uint32_t>(i * 13 % 256);
            },
            [](int) { return platform::Rectangle(450, 300, 300, 300); });
        launch(Launch::phone());
        EXPECT_FALSE(waitForScreen("HomeScreenController").tablet) << "the phone's window shows the tablet layout";
    }
    bool photosDrawn(const Screen& s);
    // The photo book's designer on the book's spreads, with the geometry of
    // its spread (from its edit buttons: a press halfway across a page, below
    // its edit button, turns it) and the spreads its turns showed, from the first.
    struct OpenBook {
        std::vector<int> first;
        int left = -1, spine = 0, outer = -1, below = 0;
        std::vector<std::vector<int>> shown;
    };
    OpenBook openBook();
    // Turns the book one spread; the turn ends on one spread (a cover alone,
    // or two pages), standing still with its photos drawn, whose picture and
    // header are checked.
    void turnBook(OpenBook& book, bool forward);
    // From the quantity to the paid order of one item, picked up in store by a
    // new customer of this name: the project XML of the one new paid order.
    void payForTheItem(const std::string& first, const std::string& last, std::size_t paidBefore, std::string& xml) {
        waitForScreen("PriceBreaksQuantityController");
        click("Continue");
        waitForScreen("CartController");
        std::string email = first + "." + last + "@demo.invalid";
        std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
        checkOutAsNewCustomer(first, last, email);
        pickUpInStore("Brisola Demo Photo Sydney");
        const auto order = payAndFindTheOrder(first + " " + last, paidBefore);
        ASSERT_TRUE(order.contains("project_xmls") && order["project_xmls"].size() == 1u) << "the item's project XML";
        xml = order["project_xmls"][0].get<std::string>();
    }
};

// --- the canvas ----------------------------------------------------------------

// One photo frame of a project XML (a "holder" or "full_image" element): the
// frame and the placement of its photo in it, in the XML's own units.
struct PlacedPhoto {
    std::string photo;  // its local id, "" for an empty frame
    double width = 0, height = 0;
    double insideX = 0, insideY = 0, insideWidth = 0, insideHeight = 0, insideRotation = 0;
};

double numberIn(const std::string& text, const std::string& tag) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("<" + tag + ">(-?[0-9.eE+-]+)</" + tag + ">"))) return std::nan("");
    return std::stod(m[1].str());
}

std::vector<PlacedPhoto> placedPhotos(const std::string& xml) {
    std::vector<PlacedPhoto> found;
    const std::regex element("<(holder|full_image)\\b[^>]*>([\\s\\S]*?)</\\1>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[2].str();
        const auto data = body.find("<data>");
        if (data == std::string::npos) continue;
        const std::string frame = body.substr(0, data), inside = body.substr(data);
        std::smatch id;
        PlacedPhoto p;
        if (std::regex_search(inside, id, std::regex("<local_image_id>([0-9]+)</local_image_id>")) && id[1].str() != "0")
            p.photo = id[1].str();
        p.width = numberIn(frame, "width");
        p.height = numberIn(frame, "height");
        p.insideX = numberIn(inside, "inside_x");
        p.insideY = numberIn(inside, "inside_y");
        p.insideWidth = numberIn(inside, "inside_width");
        p.insideHeight = numberIn(inside, "inside_height");
        p.insideRotation = numberIn(inside, "inside_rotation");
        found.push_back(p);
    }
    return found;
}

TEST_F(CanvasCalendarAndBookWalk, ACanvasFromScratchIsPaidWithItsPhotoCentredOnTheCanvas) {
    launchWith("Walls", 3);
    const auto before = paidOrders().size();

    // The canvas found by the home's search.
    clickAndType("Search all products", "Canvas");
    waitForView("Canvas 12x16\"");
    lookAt("canvas-road-search");
    click("Canvas 12x16\"");
    if (waitFor([](const Screen& s) { return s.settled() && s.name != "HomeScreenController"; }, "saw the canvas chosen").name ==
        "ProductSelectionController")
        click("Canvas 12x16\"");
    waitForScreen("DesignSelectionController");
    click("Start from scratch");
    pickDevicePhotos("Walls", 1);
    waitForScreen("CanvasDesignController");
    // The designer's tour comes up by itself over the canvas once it is drawn.
    waitFor([&](const Screen& s) { return s.settled() && s.find("photo holder") && photosDrawn(s) && anywhere(s, "Skip intro"); },
            "saw the canvas designer with its photo and its tour");
    clickOverlay("Skip intro");
    waitFor([&](const Screen& s) { return s.settled() && !s.alert && s.find("Add to cart") && photosDrawn(s); },
            "saw the canvas designer with its photo");
    lookAt("canvas-road-designer");

    // Into the cart (past the photo's resolution notice, where it shows), on
    // the canvas's papers, whose heading fits a canvas.
    click("Add to cart");
    waitFor([](const Screen& s) { return s.settled() && (s.find("Accept") || s.name == "PaperTypeSelectionController"); },
            "saw the canvas saved");
    if (screen().find("Accept")) click("Accept");
    waitForScreen("PaperTypeSelectionController");
    waitForView("Choose your paper");
    waitForPictures("the canvas's papers");
    lookAt("canvas-road-paper-types");
    click("Matte canvas");
    std::string xml;
    ASSERT_NO_FATAL_FAILURE(payForTheItem("Lena", "Canvas", before, xml));

    // The paid order's canvas: its one photo covers the canvas, centred on it
    // (as much of it beyond each edge as beyond the opposite one).
    EXPECT_NE(xml.find("Canvas 12x16"), std::string::npos);
    const auto photos = placedPhotos(xml);
    ASSERT_EQ(photos.size(), 1u) << "the canvas's one frame\n" << xml;
    ASSERT_FALSE(photos[0].photo.empty()) << "the canvas's frame is empty\n" << xml;
    for (const auto& p : photos) {
        SCOPED_TRACE("the photo " + p.photo + " in a " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                     " frame at " + std::to_string(p.insideX) + ", " + std::to_string(p.insideY) + ", " +
                     std::to_string(p.insideWidth) + " x " + std::to_string(p.insideHeight));
        EXPECT_EQ(p.insideRotation, 0);
        EXPECT_LE(p.insideX, 0.0);
        EXPECT_LE(p.insideY, 0.0);
        EXPECT_GE(p.insideX + p.insideWidth, p.width - 0.01) << "the photo does not reach the right edge";
        EXPECT_GE(p.insideY + p.insideHeight, p.height - 0.01) << "the photo does not reach the bottom edge";
        EXPECT_NEAR(p.insideX + p.insideWidth / 2, p.width / 2, 0.5) << "the photo is off-centre across";
        EXPECT_NEAR(p.insideY + p.insideHeight / 2, p.height / 2, 0.5) << "the photo is off-centre down";
    }
}

// --- the calendar ----------------------------------------------------------------

// The A3 wall calendar (front page, 13 months, back page) asks for 13 photos:
// with 13 chosen it goes to the cart without an empty frame, and the paid
// order's calendar holds every photo in a frame of its own month.
TEST_F(CanvasCalendarAndBookWalk, AWallCalendarTakesThePhotosItAsksForAndIsPaidWithoutAnEmptyFrame) {
    launchWith("Family", 13);
    const auto before = paidOrders().size();
    openHomeTile("Calendars");
    waitForScreen("ProductSelectionController");
    click("Wall calendar A3");
    const auto choice = waitForScreen("ImageSelectionScreenController");
    EXPECT_NE(allTexts(choice).find("Choose 13 photos for your Wall calendar A3"), std::string::npos) << allTexts(choice);
    pickDevicePhotos("Family", 13);
    waitForScreen("CalendarStartDateController");
    click("Continue");
    const auto designer = waitFor(
        [&](const Screen& s) {
            return s.settled() && s.name == "CalendarDesignController" && s.find("Add to cart") && s.find("photo holder") &&
                   photosDrawn(s);
        },
        "saw the calendar drawn with its photos");
    lookAt("calendar-road-designer");
    click(*designer.find("Add to cart"));
    // Its check asks about the pages not looked at; it finds no frame empty.
    const auto check = waitFor([](const Screen& s) { return s.settled() && s.alert; }, "saw the calendar's check");
    lookAt("calendar-road-check");
    EXPECT_EQ(check.texts().find("still empty"), std::string::npos) << "the calendar refuses the photos it asked for\n"
                                                                   << check.texts();
    ASSERT_TRUE(check.find("Accept")) << check.texts();
    click("Accept");
    std::string xml;
    ASSERT_NO_FATAL_FAILURE(payForTheItem("Mara", "Calendar", before, xml));
    EXPECT_NE(xml.find("Wall calendar A3"), std::string::npos);
    std::set<std::string> photos;
    for (const auto& p : placedPhotos(xml)) {
        EXPECT_FALSE(p.photo.empty()) << "an empty frame in the paid calendar";
        photos.insert(p.photo);
    }
    EXPECT_EQ(photos.size(), 13u) << "the calendar shows each of the 13 photos";
}

// --- the book's turns ------------------------------------------------------------

// The numbers of the pages whose edit buttons show, in order.
std::vector<int> pagesWithEditButtons(const Screen& s) {
    std::vector<int> pages;
    for (const auto& v : s.views)
        if (v.className == "Display" && v.name.rfind("edit page ", 0) == 0) pages.push_back(std::stoi(v.name.substr(10)));
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Whether every photo holder of the screen shows its photo in the window's
// picture: the walk's photos are coloured where a frame not yet drawn is white.
bool CanvasCalendarAndBookWalk::photosDrawn(const Screen& s) {
    const auto shot = picture();
    if (!shot) return false;
    for (const auto& v : s.views) {
        if (v.className != "Display" || v.name != "photo holder" || v.layer != "screen") continue;
        const int x = v.x + v.width / 5, y = v.y + v.height / 2;
        if (x < 0 || y < 0 || x >= shot->width() || y >= shot->height()) continue;
        const uint32_t pixel = shot->getPixel32(x, y);
        if (((pixel >> 16) & 0xFF) > 235 && ((pixel >> 8) & 0xFF) > 235 && (pixel & 0xFF) > 235) return false;
    }
    return true;
}

// The spread shown: its two pages, or none for a cover alone (whose
// neighbour's edit button the report may still list, under the cover).
std::vector<int> spreadOf(const Screen& s) {
    auto pages = pagesWithEditButtons(s);
    if (pages.size() < 2) pages.clear();
    return pages;
}

std::string listed(const std::vector<int>& pages) {
    std::string text;
    for (int page : pages) text += (text.empty() ? "" : ",") + std::to_string(page);
    return text.empty() ? "a cover alone" : "pages " + text;
}

CanvasCalendarAndBookWalk::OpenBook CanvasCalendarAndBookWalk::openBook() {
    launchWith("Holiday", 24);
    openHomeTile("Photo books");
    waitForScreen("ProductSelectionController");
    click("Lay-flat photo book A4");
    waitForScreen("AdditionalObjSelectionController");
    click("Window cover");
    pickDevicePhotos("Holiday", 24);
    waitForScreen("BookDesignController");
    waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Get started"); },
                 "saw the designer's help");
    clickOverlay("Get started");
    const auto shown = waitFor([](const Screen& s) { return s.settled() && !s.alert && !spreadOf(s).empty(); },
                                    "saw the book's pages");
    OpenBook book;
    book.first = spreadOf(shown);
    book.shown = {book.first};
    for (const auto& v : shown.views) {
        if (v.className != "Display" || v.name.rfind("edit page ", 0) != 0) continue;
        book.left = book.left < 0 ? v.x : std::min(book.left, v.x);
        book.outer = std::max(book.outer, v.x + v.width);
        book.below = v.y + v.height * 2;
    }
    book.spine = (book.left + book.outer) / 2;
    return book;
}

void CanvasCalendarAndBookWalk::turnBook(OpenBook& book, bool forward) {
    const std::vector<int> from = book.shown.back();
    if (forward) clickAt((book.spine + book.outer) / 2, book.below);
    else clickAt((book.left + book.spine) / 2, book.below);
    const std::string what = std::string("saw the book turned ") + (forward ? "forward" : "back") + " from " + listed(from);
    const auto turned = [&](const Screen& s) {
        return s.settled() && !s.alert && pagesWithEditButtons(s).size() <= 2 && spreadOf(s) != from;
    };
    Screen now = waitFor(turned, what);
    for (int look = 0;; ++look) {
        ASSERT_LT(look, 100) << "the book never stood still after it " << what;
        picture();
        const auto after = screen();
        if (after.sequence == now.sequence && photosDrawn(after)) break;
        now = waitFor(turned, what);
    }
    const auto pages = spreadOf(now);
    checkPicture("the book turned to " + listed(pages));
    waitForView("Lay-flat photo book A4");
    waitForView("Rearrange photos");
    book.shown.push_back(pages);
}

TEST_F(CanvasCalendarAndBookWalk, APhotoBookTurnsToItsBackCoverAndBackToItsFrontCoverWithItsHeaderWhole) {
    OpenBook book = openBook();
    ASSERT_GT(book.outer, book.left) << "the book's spread shows no edit buttons";
    const auto& first = book.first;
    auto& shown = book.shown;

    // Back to the front cover first, which shows alone, without an edit button.
    ASSERT_NO_FATAL_FAILURE(turnBook(book, false));
    shot("book-turns-front-cover");
    // Forward, spread by spread, to the back cover, which shows alone too.
    do {
        ASSERT_LT(shown.size(), 40u) << "the book never came to its back cover";
        ASSERT_NO_FATAL_FAILURE(turnBook(book, true));
        shot("book-turns-forward-" + std::to_string(shown.size() - 2));
    } while (!shown.back().empty());
    shot("book-turns-back-cover");
    const std::vector<std::vector<int>> forward(shown.begin() + 1, shown.end());  // from the front cover on
    ASSERT_GE(forward.size(), 4u) << "the book has one spread only";
    EXPECT_EQ(forward[1], first) << "the first turn from the front cover shows another spread than the designer did";
    for (std::size_t i = 2; i + 1 < forward.size(); ++i)
        EXPECT_GT(forward[i].front(), forward[i - 1].back()) << "a turn forward showed " << listed(forward[i]) << " after "
                                                              << listed(forward[i - 1]);

    // Back again, spread by spread, to the front cover: every spread shows again, in turn.
    const std::size_t back = shown.size();
    do {
        ASSERT_LT(shown.size(), back + forward.size()) << "the book turned back past its spreads";
        ASSERT_NO_FATAL_FAILURE(turnBook(book, false));
        shot("book-turns-back-" + std::to_string(shown.size() - back));
    } while (!shown.back().empty());
    shot("book-turns-front-cover-again");
    const std::vector<std::vector<int>> expected(forward.rbegin() + 1, forward.rend());
    EXPECT_EQ(std::vector<std::vector<int>>(shown.begin() + static_cast<std::ptrdiff_t>(back), shown.end()), expected)
        << "the spreads on the way back are not those of the way forward";
}

// Turned forward straight from the spread the designer opens on, before any
// turn back to the cover: every spread reached shows in the window as the
// stage drawn afresh shows it, to the back cover and back to that spread.
TEST_F(CanvasCalendarAndBookWalk, APhotoBookTurnedForwardFromItsFirstSpreadShowsEverySpreadWhole) {
    OpenBook book = openBook();
    ASSERT_GT(book.outer, book.left) << "the book's spread shows no edit buttons";
    do {
        ASSERT_LT(book.shown.size(), 40u) << "the book never came to its back cover";
        ASSERT_NO_FATAL_FAILURE(turnBook(book, true));
        shot("book-forward-first-" + std::to_string(book.shown.size() - 1));
    } while (!book.shown.back().empty());
    const std::size_t spreads = book.shown.size();
    ASSERT_GE(spreads, 3u) << "the book has one spread only";
    while (book.shown.back() != book.first) {
        ASSERT_LT(book.shown.size(), 2 * spreads) << "the book turned back past the spread it opened on";
        ASSERT_NO_FATAL_FAILURE(turnBook(book, false));
    }
    shot("book-forward-first-again");
}

}  // namespace
}  // namespace walks
