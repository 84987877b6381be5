// The standard road of a print order, walked in the program's window on the
// phone layout: home, Photo prints, a size, Gloss, three photos of an album,
// the quantity, the prints editor, the cart, a new account, pick-up in
// store at Sydney, the check-out, Windcave's page in the web view, a name,
// Pay and the thanks; the order is paid at the demo backend. The home comes
// back from the cart and from the thanks as it was.
#include <string>
#include <utility>
#include <vector>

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
    // How many best-seller strips this run has shown.
    int strips() const {
        const std::string log = runLog(), line = "best sellers shown: ";
        int n = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // The first home, once the best sellers' strip heads its categories (it
    // comes after the tiles): a report written after the strip was placed.
    Screen firstHome() {
        waitForScreen("HomeScreenController");
        waitFor([&](const Screen&) { return strips() > 0; }, "the home's best sellers");
        const long long placed = screen().sequence;
        return waitFor(
            [&](const Screen& s) {
                return s.name == "HomeScreenController" && s.settled() && s.sequence > placed && !tiles(s).empty();
            },
            "the home's tiles under its best sellers");
    }
    // Clicks `press` and waits until the home made again shows its tiles
    // where `first` shows them (its best sellers' strip may come a moment
    // after its tiles); a home whose tiles stay elsewhere fails here.
    void expectHomeAsAt(const Screen& first, const std::string& press, const std::string& what) {
        click(press);
        waitFor(
            [&](const Screen& s) { return s.name == "HomeScreenController" && s.settled() && tiles(s) == tiles(first); },
            "the home's tiles where they were at first, " + what, std::chrono::seconds(60));
    }
};

TEST_F(PrintsRoadWalk, APrintOrderIsPaidOnTheWindcavePageOnThePhone) {
    launch(Launch::phone());
    const auto home = firstHome();
    EXPECT_FALSE(home.tablet) << "the phone's window shows the tablet layout";
    ASSERT_FALSE(tiles(home).empty()) << home.texts();
    const auto before = paidOrders().size();
    orderPrints("Beach", 3);
    // From the cart to the home and back: the home's tiles where they were.
    expectHomeAsAt(home, "Continue Shopping", "from the cart");
    menu("Shopping cart");
    waitForScreen("CartController");
    checkOutAsNewCustomer("Ida", "Moss", "ida.prints@demo.invalid");
    pickUpInStore("Brisola Demo Photo Sydney");
    payOnWindcave("Ida Moss");
    waitForView("Thank you for your order!");
    shot("prints-road-thanks");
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
// again (from the cart, twice) has its tiles where the first home had them.
TEST_F(PrintsRoadWalk, TheTabletsHomeComesBackFromTheCartAsItWas) {
    launch(Launch::tablet());
    const auto home = firstHome();
    ASSERT_FALSE(tiles(home).empty()) << home.texts();
    for (int again = 1; again <= 2; ++again) {
        menu("Shopping cart");
        waitForScreen("CartController");
        expectHomeAsAt(home, "Continue Shopping", "from the cart, time " + std::to_string(again));
    }
}

}  // namespace
}  // namespace walks
