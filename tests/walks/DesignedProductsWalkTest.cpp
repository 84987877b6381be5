// The road of a designed product, walked in the program's window: a photo
// book on the tablet (a size and a cover chosen, photos picked, laid out by
// the designer, a page turned, a photo changed in the page editor, paid by
// card). It ends at the demo backend: the paid order and what it names.
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class DesignedProductsWalk : public ProgramWalk {
protected:
    // A photo library of one album of `count` photos, each its own colour
    // (a book takes more photos than the demo photos are).
    fs::path drawPhotos(const std::string& album, int count) {
        const fs::path folder = home() / "photos";
        fs::create_directories(folder / album);
        for (int i = 1; i <= count; ++i) {
            const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(i * 37 % 256) << 16) |
                                    (static_cast<uint32_t>(255 - i * 9) << 8) | static_cast<uint32_t>(i * 10);
            platform::BitmapData photo(1200, 900, false, colour);
            photo.fillRect(platform::Rectangle(100 + i * 30, 200, 300, 300), 0xFFFFFFFFu);
            char name[32];
            std::snprintf(name, sizeof name, "photo%02d.jpg", i);
            if (!platform::ImageCodec::writeJPEG(photo, (folder / album / name).string(), 85))
                throw std::runtime_error("cannot write the walk's photo " + std::string(name));
        }
        return folder;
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

    // Every text shown, on every layer.
    static std::string allTexts(const Screen& s) {
        std::string texts;
        for (const auto& v : s.views)
            if (!v.text.empty()) texts += v.text + "\n";
        return texts;
    }
    // A view reading `text` on any layer (a designer's help lies over the screen, outside its alerts).
    static std::optional<ShownView> anywhere(const Screen& s, const std::string& text) {
        for (const auto& v : s.views)
            if (v.text == text && v.pressable) return v;
        return std::nullopt;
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
};

TEST_F(DesignedProductsWalk, APhotoBookWithAChosenCoverIsLaidOutTurnedChangedAndPaidByCardOnTheTablet) {
    Launch how = Launch::tablet();
    how.photos = false;
    how.extra = {"--photos", drawPhotos("Holiday", 24).string()};
    launch(how);
    EXPECT_TRUE(waitForScreen("HomeScreenController").tablet) << "the tablet's window shows the phone layout";
    const auto before = paidOrders().size();

    // The size, then the cover.
    scrollTo("Photo books");
    click("Photo books");
    waitForScreen("ProductSelectionController");
    click("Lay-flat photo book A4");
    waitForScreen("AdditionalObjSelectionController");
    click("Window cover");
    // Every photo of the album.
    waitForScreen("ImageSelectionScreenController");
    click("Holiday");
    waitFor([](const Screen& s) { return s.settled() && s.find("Select all"); }, "saw the album's photos");
    click("Select all");
    waitForView("24 photos");
    click("Continue");

    // The designer lays the book out by itself.
    waitForScreen("BookDesignController");
    // On a first design its help opens over the screen once the book is ready.
    clickOverlay("Get started");
    auto book = waitFor([](const Screen& s) { return s.settled() && !s.alert && rightPage(s) >= 0; }, "saw the book's pages");
    shot("photo-book-laid-out");
    // A press on the right-hand page turns it: the next spread shows.
    const int first = rightPage(book);
    const auto right = *book.find("edit page " + std::to_string(first));
    int left = right.x;  // the spread's left edge: the left-hand page's edit button
    for (const auto& v : named(book, "edit page ")) left = std::min(left, v.x);
    // Halfway between the spine and the right-hand page's outer edge, below its edit button.
    const int outer = right.x + right.width, spine = (left + outer) / 2;
    clickAt((spine + outer) / 2, right.y + right.height * 2);
    // Turned over: the next spread's two pages alone, its right-hand edit button where the first one was.
    book = waitFor(
        [&](const Screen& s) {
            const auto edits = named(s, "edit page ");
            const auto now = s.find("edit page " + std::to_string(rightPage(s)));
            return s.settled() && rightPage(s) > first && edits.size() == 2 && now && now->x == right.x && now->y == right.y;
        },
        "saw the page turned");
    checkPicture("the page turned");
    const int turned = rightPage(book);

    // A photo changed on that page: one of the photos dragged onto its first holder.
    click("edit page " + std::to_string(turned));
    waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Skip intro"); }, "saw the page editor");
    clickOverlay("Skip intro");
    click(*anywhere(waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Pictures"); }, "saw the editor's tabs"),
                    "Pictures"));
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
    const auto picturesLeftOf = [](const Screen& s, int x) {
        std::vector<ShownView> pictures;
        for (const auto& v : s.views)
            if (!v.image.empty() && !v.imagePending && v.layer != "screen" && v.width > 40 && v.x + v.width < x)
                pictures.push_back(v);
        return pictures;
    };
    // Settled, the panel has slid in and the page is fitted beside it; a picture is
    // dragged once its raster is drawn (the list drags the raster).
    const auto editor = waitFor(
        [&](const Screen& s) {
            const auto holders = editorHolders(s);
            return s.settled() && !holders.empty() && !picturesLeftOf(s, holders.front().x).empty();
        },
        "saw the pictures beside the page");
    const auto holder = editorHolders(editor).front();
    const auto picture = picturesLeftOf(editor, holder.x).front();
    drag(picture.centreX(), picture.centreY(), holder.centreX(), holder.centreY());
    click(*anywhere(waitFor([](const Screen& s) { return s.settled() && anywhere(s, "Save changes"); }, "saw Save changes"),
                    "Save changes"));
    waitFor([](const Screen& s) { return s.settled() && !anywhere(s, "Save changes") && s.find("Add to cart"); },
            "saw the book again");
    shot("photo-book-changed");

    // Into the cart (past the photos' resolution notice), then paid.
    click("Add to cart");
    waitFor([](const Screen& s) { return s.settled() && (s.find("Accept") || s.name == "PriceBreaksQuantityController"); },
            "saw the book saved");
    clickIfShown("Accept");
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("CartController");
    checkOutAsNewCustomer("Nora", "Book", "nora.book@demo.invalid");
    pickUpInStore("Brisola Demo Photo Sydney");
    payOnWindcave("Nora Book");
    waitForView("Thank you for your order!");

    // The backend holds the paid order of the book, whose design names the
    // photos that arrived: the changed one twice.
    const auto paid = paidOrders();
    ASSERT_EQ(paid.size(), before + 1) << "the demo backend holds no new paid order";
    const auto& order = paid.rbegin()->second;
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

}  // namespace
}  // namespace walks
