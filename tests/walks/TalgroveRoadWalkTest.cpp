// The Talgrove edition's road, walked in the program's window on the phone
// and the tablet layouts against the demo backend, which also answers for the retailer's
// customer API and web shop (as scripts/run --talgrove runs it): the
// edition's home, a print order, the guest's check-out handed over to the
// web shop's pages in the web view, the order placed there (collected in
// store, or sent by courier to the address typed into the shop's page), the
// shop's call back to the app and its page, and home again with "Close".
// The shop's session and the stored order are the outcome.
#include <fstream>
#include <sstream>

#include "demo/backend/WebShopColours.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class TalgroveRoadWalk : public ProgramWalk {
protected:
    // The application folder bound to the Talgrove retailer, its customer
    // API and web shop on the demo backend's own address.
    void bindTalgrove() {
        startBackend();
        const fs::path config = home() / "app" / "config" / "brisola_mobile.properties";
        std::ifstream in(config);
        std::ostringstream kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("retailer_name=", 0) != 0 && line.rfind("retailer_api_domain=", 0) != 0 &&
                line.rfind("retailer_web_domain=", 0) != 0)
                kept << line << "\n";
        in.close();
        const std::string port = std::to_string(backend().port());
        fs::remove(config);
        // The shop under "localhost", as scripts/run --talgrove names it, so
        // that its call back ("app." before the host) is an address the web
        // view takes.
        std::ofstream(config) << kept.str() << "retailer_name=talgrove\nretailer_api_domain=127.0.0.1:" << port
                              << "\nretailer_web_domain=localhost:" << port << "\n";
    }
    void clickColour(unsigned rgb, const std::string& what) {
        const auto box = waitForColour(rgb, what);
        clickAt(static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height / 2));
    }
    std::size_t storedOrders() {
        std::size_t count = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(backend().stateFolder() / "orders", ec))
            if (entry.path().extension() == ".json" && entry.path().filename().string().find('.') ==
                                                           entry.path().filename().string().rfind('.'))
                ++count;
        return count;
    }
    // The courier's address as the customer types it into the shop's page.
    struct Address {
        std::string name, street, city, postcode;
    };
    // The road in the window `how` opens, its pictures named after
    // `pictures`: collected in store, or with `courier` sent to that address.
    void orderInTheWebShop(const Launch& how, const std::string& pictures, const std::optional<Address>& courier = {});
    // On the shop's delivery step: the courier chosen and the address typed,
    // each field clicked into and typed.
    void chooseTheCourier(const Address& address) {
        clickColour(demo::backend::kCourierColour, "the shop's courier choice");
        waitForColour(demo::backend::kCourierChosenColour, "the courier chosen");
        const std::string* typed[] = {&address.name, &address.street, &address.city, &address.postcode};
        for (std::size_t i = 0; i < 4; ++i) {
            clickColour(demo::backend::kAddressFieldColours[i], "an address field of the shop's page");
            waitForColour(demo::backend::kFocusedAddressFieldColour, "the address field take the focus");
            type(*typed[i]);
        }
    }
    // The editor's buttons on its prints (Edit, Fit) lie clear of its paper bar.
    static void expectPrintButtonsClearOfThePaperBar(const Screen& s) {
        std::optional<ShownView> bar;
        for (const auto& v : s.front())
            if (v.text.rfind("Paper:", 0) == 0) bar = v;
        ASSERT_TRUE(bar) << "the editor shows no paper bar\n" << s.texts();
        int buttons = 0;
        for (const auto& v : s.front()) {
            if (v.text != "Edit" && v.text != "Fit") continue;
            ++buttons;
            const bool overlaps = v.x < bar->x + bar->width && bar->x < v.x + v.width && v.y < bar->y + bar->height &&
                                  bar->y < v.y + v.height;
            EXPECT_FALSE(overlaps) << v.describe() << " lies under " << bar->describe();
            EXPECT_TRUE(v.drawn) << v.describe();
        }
        EXPECT_GT(buttons, 0) << "the prints show no Edit or Fit\n" << s.texts();
    }
};

void TalgroveRoadWalk::orderInTheWebShop(const Launch& how, const std::string& pictures,
                                         const std::optional<Address>& courier) {
    bindTalgrove();
    launch(how);
    EXPECT_EQ(waitForScreen("TGHomeScreenController").tablet, how.size == Launch::tablet().size)
        << "the window shows the other device's layout";
    const std::size_t before = storedOrders();
    click("Photo prints");
    glossPrintsOf("Beach", 2);
    expectPrintButtonsClearOfThePaperBar(screen());
    shot(pictures + "-prints-editor");
    // The edition's editor goes on to its cart: two 4x6" prints at 0.45,
    // 10% off as the retailer's automatic promotion.
    click("Continue");
    waitForScreen("CartController");
    EXPECT_TRUE(waitForView("$0.81").text == "$0.81") << "the cart's total without shipping";
    // The edition's cart rows show their items' pictures.
    expectRowsPictured(waitForPictures("the edition's cart"), "CartItemView", "the edition's cart rows");
    shot(pictures + "-cart");
    // The edition's check-out reads "Add to cart" in the phone's bottom bar, "Continue" on the tablet.
    click(screen().find("Continue") ? "Continue" : "Add to cart");
    waitFor([](const Screen& s) { return s.alert && s.find("Add to cart"); }, "saw the hand-over's question");
    click("Add to cart");
    waitForScreen("LoginController");
    click("Continue as a guest");
    // The shop's pages in the web view under the screen's header.
    waitForScreen("TGCheckoutController");
    waitForView("Checkout");
    click("Checkout");
    if (courier) {
        chooseTheCourier(*courier);
        shot(pictures + "-shop-delivery");
    }
    clickColour(demo::backend::kPlaceOrderColour, "the shop's Place order button");
    // The confirmation: "Close" ends the hand-over, the back button is gone.
    waitForView("Close");
    EXPECT_FALSE(screen().find("Cancel")) << screen().texts();
    waitForColour(demo::backend::kBackToAppColour, "the shop's confirmation");
    shot(pictures + "-shop-confirmation");
    const auto handOvers = adminGet("/admin/webshop/sessions").size();
    // The shop's own way back calls the application back: its page says the
    // order is with the shop, and the screen keeps "Close" as the one way
    // home and hands nothing over again.
    clickColour(demo::backend::kBackToAppColour, "the shop's Back to the app button");
    waitFor([&](const Screen&) {
        const auto now = adminGet("/admin/webshop/sessions");
        return now.is_array() && !now.empty() && now.back().value("step", "") == "returned";
    }, "saw the shop call the application back");
    waitForLog("the shop called the application back");
    waitForColour(demo::backend::kCalledBackColour, "the page of the shop's call back");
    const auto calledBack = screen();
    EXPECT_EQ(calledBack.name, "TGCheckoutController");
    EXPECT_TRUE(calledBack.find("Close")) << calledBack.texts();
    EXPECT_FALSE(calledBack.find("Cancel")) << calledBack.texts();
    EXPECT_FALSE(calledBack.alert) << calledBack.texts();
    EXPECT_TRUE(findColour(*picture(), demo::backend::kBackToAppColour).isEmpty())
        << "the confirmation still shows after the call back";
    EXPECT_EQ(runLog().find("refused the certificate"), std::string::npos) << runLog();
    shot(pictures + "-shop-called-back");
    click("Close");
    waitForScreen("TGHomeScreenController");
    EXPECT_EQ(storedOrders(), before + 1) << "the edition's order was not stored at the backend";
    const auto sessions = adminGet("/admin/webshop/sessions");
    EXPECT_EQ(sessions.size(), handOvers) << "the order was handed over again";
    ASSERT_TRUE(sessions.is_array() && !sessions.empty()) << sessions.dump();
    EXPECT_EQ(sessions.back().value("customer", ""), "guest") << sessions.dump();
    EXPECT_EQ(sessions.back().value("step", ""), "returned") << sessions.dump();
    EXPECT_GT(sessions.back().value("orderId", 0LL), 0) << sessions.dump();
    EXPECT_EQ(log().find("tg-auth-token:"), std::string::npos) << "the retailer's token reached the log";
    EXPECT_EQ(log().find("A page of the web shop failed to load"), std::string::npos) << log();
    // The stored order, the cart's total and the shop agree: the retailer's
    // promotion in it, collected in store.
    const auto stored = orders().rbegin()->second;
    if (!courier) {
        EXPECT_NEAR(stored.value("order_total", 0.0), 0.81, 1e-9) << stored.dump();
        EXPECT_EQ(stored["jobs"][0]["logistic_method"], "P") << stored.dump();
        return;
    }
    // Sent by the shop's courier (its logistic method 2) to the address as typed, its charge on top.
    EXPECT_EQ(stored["jobs"][0].value("logistic_method_id", 0LL), 2) << stored.dump();
    EXPECT_NE(stored["jobs"][0].value("logistic_method", ""), "P") << stored.dump();
    EXPECT_GT(stored.value("order_total", 0.0), 0.81) << stored.dump();
    const nlohmann::json typed{
        {"name", courier->name}, {"street", courier->street}, {"city", courier->city}, {"postcode", courier->postcode}};
    EXPECT_EQ(stored.value("delivery_address", nlohmann::json()), typed) << stored.dump();
}

TEST_F(TalgroveRoadWalk, AGuestsPrintsAreHandedOverToTheWebShopAndOrderedThereOnThePhone) {
    orderInTheWebShop(Launch::phone(), "talgrove-road");
}

TEST_F(TalgroveRoadWalk, AGuestsPrintsAreHandedOverToTheWebShopAndOrderedThereOnTheTablet) {
    orderInTheWebShop(Launch::tablet(), "talgrove-road-tablet");
}

TEST_F(TalgroveRoadWalk, AGuestsPrintsGoByTheShopsCourierToTheAddressTypedInTheWebShopOnThePhone) {
    orderInTheWebShop(Launch::phone(), "talgrove-courier", Address{"Ida Moss", "12 Harbour Street", "Sydney", "2000"});
}

}  // namespace
}  // namespace walks
