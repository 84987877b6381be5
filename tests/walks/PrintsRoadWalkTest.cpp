// The standard road of a print order, walked in the program's window on the
// phone layout: home, Photo prints, a size, Gloss, three photos of an album,
// the quantity, the prints editor (its photo editor's effects), the cart (an
// item saved for later and moved back), a new account, pick-up in store at
// Sydney, the check-out, Windcave's page in the web view, a name, Pay and the
// thanks; the order is paid at the demo backend. The home comes back from
// the cart and from the thanks as it was. The same road is looked at on the
// tablet and in a small landscape window: each screen's picture is kept
// (build/review/walks/prints-road-*.png) once its pictures are drawn.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TextInk.h"
#include "walks/ProgramWalk.h"


namespace walks {
namespace {

class PrintsRoadWalk : public ProgramWalk {
protected:
    // Where the home's category tiles show (those in the window), in order.
    static std::vector<std::pair<int, int>> tiles(const Screen& s) {
        std::vector<std::pair<int, int>> shown;
        for (const auto& tile : s.front())
            if (tile.className == "MaincatView") shown.emplace_back(tile.x, tile.y);
        return shown;
    }
    // Where the home's grid shows what lies in the window: its category
    // tiles and its best sellers' title (a tablet's slide show and strip may
    // fill the window above the tiles).
    static std::vector<std::pair<int, int>> homeLayout(const Screen& s) {
        auto shown = tiles(s);
        for (const auto& v : s.front())
            if (v.text == "Best sellers") shown.emplace_back(v.x, v.y);
        return shown;
    }
    // How many best-seller strips this run has shown.
    int strips() const {
        const std::string log = runLog(), line = "best sellers shown: ";
        int n = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // The first home, once the best sellers' strip heads its categories (it
    // comes after the tiles): a report written after the strip was placed,
    // with its grid in the window (tiles or the strip's title: a tablet's or
    // a landscape window's slide show and strip may fill it).
    Screen firstHome() {
        waitForScreen("HomeScreenController");
        waitFor([&](const Screen&) { return strips() > 0; }, "the home's best sellers");
        const long long placed = screen().sequence;
        return waitFor(
            [&](const Screen& s) {
                return s.name == "HomeScreenController" && s.settled() && s.sequence > placed && !homeLayout(s).empty();
            },
            "the home's tiles or best sellers under its slide show");
    }
    // Clicks `press` and waits until the home made again shows its tiles
    // where `first` shows them (its best sellers' strip may come a moment
    // after its tiles); a home whose tiles stay elsewhere fails here.
    void expectHomeAsAt(const Screen& first, const std::string& press, const std::string& what) {
        click(press);
        waitFor(
            [&](const Screen& s) {
                return s.name == "HomeScreenController" && s.settled() && homeLayout(s) == homeLayout(first);
            },
            "the home's tiles where they were at first, " + what, std::chrono::seconds(60));
    }
    // The buttons of the tab bar (TabMenu) of `count` tabs in the layer `layer`, in order; none when none shows.
    static std::vector<ShownView> tabsOf(const Screen& s, const std::string& layer, std::size_t count) {
        for (const auto& menu : s.views) {
            if (menu.layer != layer || menu.className != "TabMenu") continue;
            std::vector<ShownView> tabs;
            for (const auto& v : s.views)
                if (v.layer == layer && v.className == "Button" && v.x >= menu.x &&
                    v.x + v.width <= menu.x + menu.width && v.y >= menu.y && v.y + v.height <= menu.y + menu.height)
                    tabs.push_back(v);
            if (tabs.size() == count) return tabs;
        }
        return {};
    }
    // In the prints editor: its first print's Edit, the photo editor's
    // effects (the tool bar's third tab), sepia (the third sample) chosen and
    // marked as chosen; then Cancel, back to the editor.
    void lookAtEffects(const std::string& road) {
        click("Edit");
        // The editor takes no press while it makes its panes, and a press
        // may come just before: one that changes nothing is repeated.
        const auto pressUntil = [&](const std::function<ShownView(const Screen&)>& tab,
                                    const std::function<bool(const Screen&)>& done, const std::string& what) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                click(tab(screen()));
                try {
                    waitFor([&](const Screen& s) { return s.settled() && done(s); }, what, std::chrono::seconds(10));
                    return;
                } catch (const std::runtime_error&) {
                }
            }
            waitFor([&](const Screen& s) { return s.settled() && done(s); }, what, std::chrono::seconds(10));
        };
        waitFor([](const Screen& s) { return s.settled() && !tabsOf(s, "other", 6).empty(); }, "the photo editor's tools",
                std::chrono::seconds(30));
        pressUntil([](const Screen& s) { return tabsOf(s, "other", 6)[2]; },
                   [](const Screen& s) { return !tabsOf(s, "other", 3).empty(); }, "the photo editor's effects");
        pressUntil([](const Screen& s) { return tabsOf(s, "other", 3)[2]; },
                   [](const Screen& s) {
                       const auto samples = tabsOf(s, "other", 3);
                       return !samples.empty() && samples[2].selected && !samples[0].selected;
                   },
                   "sepia marked as the chosen effect");
        lookAt(road + "-photo-editor-effects");
        click("Cancel");
        waitForPrintsEditor();
    }
    // On the cart: "Save for later" (the tablet row's link, the phone row's
    // menu); the saved item's row (its picture), then "Move to cart", back
    // on the cart's tab.
    void lookAtSavedForLater(const std::string& road) {
        // The row's first button: the phone's menu, the tablet's link.
        const auto rowButton = [](const Screen& s) -> std::optional<ShownView> {
            bool inRow = false;
            for (const auto& v : s.front()) {
                if (v.row) inRow = true;
                else if (inRow && v.className == "Button" && v.pressable) return v;
            }
            return std::nullopt;
        };
        const auto press = [&](const std::string& entry) {
            const auto s = waitFor([&](const Screen& s) { return s.settled() && rowButton(s); }, "the cart's row");
            if (!s.find(entry)) click(*rowButton(s));
            click(entry);
        };
        // The cart's two tabs: "Shopping Cart" and "Saved for Later".
        const auto onTab = [](const Screen& s, std::size_t tab) {
            const auto tabs = tabsOf(s, "screen", 2);
            return s.settled() && !tabs.empty() && tabs[tab].selected;
        };
        const std::chrono::seconds bound(30);
        press("Save for later");
        waitFor([&](const Screen& s) { return onTab(s, 0) && !rowButton(s); }, "the item gone from the cart's tab", bound);
        click(tabsOf(screen(), "screen", 2)[1]);
        const auto saved =
            waitFor([&](const Screen& s) { return onTab(s, 1) && rowButton(s); }, "the saved item's row", bound);
        lookAt(road + "-saved-for-later");
        bool picture = false;
        for (const auto& v : screen().front())
            if (v.className == "ImageView" && !v.image.empty() && !v.imageError && v.width > 40) picture = true;
        EXPECT_TRUE(picture) << "the saved item's row shows no picture\n" << saved.texts();
        press("Move to cart");
        waitFor([&](const Screen& s) { return onTab(s, 1) && !rowButton(s); }, "the saved item gone from its tab", bound);
        click(tabsOf(screen(), "screen", 2)[0]);
        waitFor([&](const Screen& s) { return onTab(s, 0) && rowButton(s) && (s.find("Qty: 6") || s.find("6")); },
                "the item back in the cart", bound);
    }
    // The home's header shows the cart's count, "1" for the one item in the
    // cart: where its box lies clear of the cart's icon, enough of its pixels
    // stand out from the header's colour (the phone's home header is white).
    // The picture is kept as `name`.
    void lookAtCartCount(const std::string& name) {
        // The count lies on the cart's button, among the header's buttons at its right.
        const auto count = [](const Screen& s) -> std::optional<ShownView> {
            for (const auto& v : s.views)
                if (v.text == "1" && v.layer == "screen" && v.centreX() > s.width / 2 && v.centreY() < s.height / 10)
                    return v;
            return std::nullopt;
        };
        const auto home = waitFor([&](const Screen& s) { return s.name == "HomeScreenController" && s.settled() && count(s); },
                                  "the cart's count on the home's header", std::chrono::seconds(30));
        const auto badge = *count(home);
        // The count lies over a corner of the cart's icon: its box without the icon's columns.
        int left = badge.x, right = badge.x + badge.width;
        for (const auto& icon : home.views) {
            if (icon.className != "ImageView" || icon.x >= right || icon.x + icon.width <= left ||
                icon.y >= badge.y + badge.height || icon.y + icon.height <= badge.y)
                continue;
            if (icon.centreX() < badge.centreX()) left = std::max(left, icon.x + icon.width);
            else right = std::min(right, icon.x);
        }
        ASSERT_GT(right - left, 3) << "the cart's icon covers its count: " << badge.describe();
        const auto picture = restingPicture();
        ASSERT_TRUE(picture) << "the window gave no picture of the home";
        // The header's colour: the most common one across the header's rows.
        std::map<uint32_t, int> colours;
        for (int y = 0; y < badge.y + badge.height; ++y)
            for (int x = 0; x < picture->width(); ++x) ++colours[picture->getPixel32(x, y) & 0xFFFFFF];
        const uint32_t header = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                                    return a.second < b.second;
                                })->first;
        int standing = 0;
        for (int y = std::max(0, badge.y); y < badge.y + badge.height; ++y)
            for (int x = left; x < right; ++x)
                if (test_support::ink_detail::distance(picture->getPixel32(x, y) & 0xFFFFFF, header) >=
                    test_support::kInkContrast)
                    ++standing;
        EXPECT_GE(standing, 6) << "the cart's count " << badge.describe() << " stands out from the header's colour #"
                               << std::hex << header << std::dec << " in " << standing << " pixels only";
        shot(name);
    }
    // The road's screens looked at, from the first home to the thanks: the
    // shots are named `road`-SCREEN. Each of the three photos of the Beach
    // album printed twice, paid by a new customer (`email`) picking them up
    // at Sydney. From the cart to the home (`first`) and back: the home's
    // tiles where they were.
    void lookAlongTheRoad(const Screen& first, const std::string& road, const std::string& email) {
        lookAt(road + "-home");
        orderPrints("Beach", 3, [&](const std::string& where) {
            lookAt(road + "-" + where);
            if (where == "prints-editor") lookAtEffects(road);
        });
        lookAt(road + "-cart");
        lookAtSavedForLater(road);
        expectHomeAsAt(first, "Continue Shopping", "from the cart");
        lookAtCartCount(road == "prints-road" ? "home-cart-count" : road + "-home-cart-count");
        menu("Shopping cart");
        waitForScreen("CartController");
        checkOutAsNewCustomer("Ida", "Moss", email);
        pickUpInStore("Brisola Demo Photo Sydney", [&](const std::string& where) {
            lookAt(road + "-" + where);
            const auto s = screen();
            if (s.tablet) expectRowsPictured(s, "JobDetailView", "the check-out's order lines");
            const auto total = s.find("Total"), button = s.find("Continue");
            ASSERT_TRUE(total && button) << s.texts();
            EXPECT_LE(total->y + total->height, button->y) << "the order's total under the footer\n" << s.texts();
            // The automatic promotion's name (its one line) above what it saves.
            const auto front = s.front();
            const auto saves = std::find_if(front.begin(), front.end(),
                                            [](const ShownView& v) { return v.text.rfind("You save ", 0) == 0; });
            ASSERT_NE(saves, front.end()) << s.texts();
            for (const auto& v : front) {
                if (v.text == "10% off all prints") {
                    EXPECT_GE(saves->y, v.y + saves->height) << v.describe() << " over " << saves->describe();
                }
            }
        });
        payOnWindcave("Ida Moss");
        waitForView("Thank you for your order!");
        lookAt(road + "-thanks");
    }
};

TEST_F(PrintsRoadWalk, APrintOrderIsPaidOnTheWindcavePageOnThePhone) {
    launch(Launch::phone());
    const auto home = firstHome();
    EXPECT_FALSE(home.tablet) << "the phone's window shows the tablet layout";
    ASSERT_FALSE(tiles(home).empty()) << home.texts();
    const auto before = paidOrders().size();
    lookAlongTheRoad(home, "prints-road", "ida.prints@demo.invalid");
    const auto paid = paidOrders();
    ASSERT_EQ(paid.size(), before + 1) << "the demo backend holds no new paid order";
    const auto& [id, order] = *paid.rbegin();
    const auto payment = payments().at(id);
    EXPECT_EQ(payment.value("method", ""), "windcave") << payment.dump(1);
    EXPECT_EQ(payment.dump().find("Ida Moss") != std::string::npos, true) << "the name typed on the page " << payment.dump(1);
    // The new account's order: two prints of each of the three photos, picked up at Sydney.
    EXPECT_EQ(account(order.value("customer_id", 0LL)).value("email", ""), "ida.prints@demo.invalid");
    ASSERT_EQ(order["jobs"].size(), 1u) << order.dump(1);
    const auto& job = order["jobs"][0];
    EXPECT_EQ(job.value("logistic_method", ""), "P");
    EXPECT_EQ(job.value("pickup_site_user_group_id", 0), 4712) << "the Sydney store's group";
    EXPECT_EQ(job["job_details"][0].value("description1", ""), "Print 4x6\"");
    EXPECT_EQ(job["job_details"][0].value("quantity", 0), 6);

    // Back to the home from the thanks: its tiles where they were at first.
    expectHomeAsAt(home, "Continue Shopping", "from the thanks");
}

// On the tablet the slide show heads the best sellers' strip: each home made
// again (from the cart, twice) has its tiles where the first home had them;
// then the road's screens are looked at on the tablet.
TEST_F(PrintsRoadWalk, TheTabletsHomeComesBackFromTheCartAsItWasAndItsRoadShowsWhole) {
    launch(Launch::tablet());
    const auto home = firstHome();
    ASSERT_FALSE(homeLayout(home).empty()) << home.texts();
    for (int again = 1; again <= 2; ++again) {
        menu("Shopping cart");
        waitForScreen("CartController");
        expectHomeAsAt(home, "Continue Shopping", "from the cart, time " + std::to_string(again));
    }
    lookAlongTheRoad(home, "prints-road-tablet", "ida.tablet@demo.invalid");
}

// The tablet layout in a small landscape window at a low density, as
// scripts/run --size 960x540 --screen-dpi 100 opens it: the road's screens
// show whole, the check-out's columns above its footer.
TEST_F(PrintsRoadWalk, TheRoadShowsWholeInASmallLandscapeWindow) {
    Launch small;
    small.size = "960x540";
    small.screenDpi = 100;
    launch(small);
    const auto home = firstHome();
    EXPECT_TRUE(home.tablet) << "a landscape window of 960 x 540 shows the tablet layout";
    lookAlongTheRoad(home, "prints-road-small", "ida.small@demo.invalid");
}

}  // namespace
}  // namespace walks
