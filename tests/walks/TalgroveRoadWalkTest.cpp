// The Talgrove edition's road, walked in the program's window on the tablet
// layout against the demo backend, which also answers for the retailer's
// customer API and web shop (as scripts/run --talgrove runs it): the
// edition's home, a print order, the guest's check-out handed over to the
// web shop's pages in the web view, the order placed there, back to the
// app and home again. The shop's session and the stored order are the outcome.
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
        const std::string host = "127.0.0.1:" + std::to_string(backend().port());
        fs::remove(config);
        std::ofstream(config) << kept.str() << "retailer_name=talgrove\nretailer_api_domain=" << host
                              << "\nretailer_web_domain=" << host << "\n";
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
};

TEST_F(TalgroveRoadWalk, AGuestsPrintsAreHandedOverToTheWebShopAndOrderedThereOnTheTablet) {
    bindTalgrove();
    launch(Launch::tablet());
    EXPECT_TRUE(waitForScreen("TGHomeScreenController").tablet) << "the tablet's window shows the phone layout";
    const std::size_t before = storedOrders();
    click("Photo prints");
    waitForScreen("ProductSelectionController");
    clickRow(0);
    waitForScreen("PaperTypeSelectionController");
    click("Gloss");
    pickDevicePhotos("Beach", 2);
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("PrintsSelectionController");
    const auto editor = waitFor([](const Screen& s) {
        for (const auto& v : s.front())
            if (v.className == "DigitalPrintView") return s.settled();
        return false;
    }, "saw the prints in the editor");
    if (editor.find("Got it")) {
        click("Got it");
        waitForGone("Got it");
    }
    // The edition's editor goes on to its cart.
    click("Continue");
    waitForScreen("CartController");
    click("Continue");
    waitFor([](const Screen& s) { return s.alert && s.find("Add to cart"); }, "saw the hand-over's question");
    click("Add to cart");
    waitForScreen("LoginController");
    click("Continue as a guest");
    // The shop's pages in the web view under the screen's header.
    waitForScreen("TGCheckoutController");
    waitForView("Checkout");
    click("Checkout");
    clickColour(demo::backend::kPlaceOrderColour, "the shop's Place order button");
    clickColour(demo::backend::kBackToAppColour, "the shop's Back to the app button");
    shot("talgrove-shop-confirmation");
    click("Close");
    waitForScreen("TGHomeScreenController");
    EXPECT_EQ(storedOrders(), before + 1) << "the edition's order was not stored at the backend";
    const auto sessions = adminGet("/admin/webshop/sessions");
    ASSERT_TRUE(sessions.is_array() && !sessions.empty()) << sessions.dump();
    EXPECT_EQ(sessions.back().value("customer", ""), "guest") << sessions.dump();
    EXPECT_EQ(sessions.back().value("step", ""), "returned") << sessions.dump();
    EXPECT_GT(sessions.back().value("orderId", 0LL), 0) << sessions.dump();
    EXPECT_EQ(log().find("tg-auth-token:"), std::string::npos) << "the retailer's token reached the log";
}

}  // namespace
}  // namespace walks
