// A customer's account across restarts, walked in the program's window on
// the tablet layout: an account made at the check-out, the program quit and
// started again, the customer logged in again from the stored password, the
// cart with its picture and the uploaded photos still there; after logging
// out and another restart nobody is logged in, and logging in again brings
// the cart back.
#include <filesystem>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class AccountRestartWalk : public ProgramWalk {
protected:
    // The pictures the demo backend holds from uploads.
    std::size_t uploadedPictures() {
        std::size_t count = 0;
        const fs::path folder = backend().stateFolder() / "uploads";
        if (!fs::exists(folder)) return 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) ++count;
        return count;
    }
    // The cart's rows and whether each shows its item's picture.
    std::vector<ShownView> cartRows(const Screen& s) {
        std::vector<ShownView> rows;
        for (const auto& v : s.front())
            if (v.row && v.className.rfind("CartItemView", 0) == 0) rows.push_back(v);
        return rows;
    }
    static bool showsPictureIn(const Screen& s, const ShownView& row) {
        for (const auto& v : s.front())
            if (v.className == "ImageView" && !v.image.empty() && !v.imageError && v.x >= row.x && v.y >= row.y &&
                v.x + v.width <= row.x + row.width && v.y + v.height <= row.y + row.height)
                return true;
        return false;
    }
    // The cart, once its row shows its picture.
    Screen cartWithPicture() {
        return waitFor(
            [&](const Screen& s) {
                auto rows = cartRows(s);
                return s.name == "CartController" && s.settled() && rows.size() == 1 && showsPictureIn(s, rows[0]);
            },
            "saw the cart's row with its item's picture");
    }
    // The header's cart button, found by the count it shows.
    void openCart(const std::string& count) {
        const auto s = waitFor(
            [&](const Screen& s) {
                for (const auto& v : s.views)
                    if (v.text == count && v.y < 60) return s.name == "HomeScreenController" && s.settled();
                return false;
            },
            "saw the cart button count " + count);
        std::optional<ShownView> badge, button;
        for (const auto& v : s.views)
            if (v.text == count && v.y < 60) badge = v;
        for (const auto& v : s.views)
            if (v.className == "Button" && v.x <= badge->centreX() && v.x + v.width >= badge->centreX() &&
                v.y <= badge->centreY() && v.y + v.height >= badge->centreY())
                button = v;
        click(button ? *button : *badge);
        waitForScreen("CartController");
    }
};

TEST_F(AccountRestartWalk, TheCustomerIsLoggedInAgainAfterARestartAndTheCartAndUploadsSurvive) {
    launch(Launch::tablet());
    ASSERT_TRUE(waitForScreen("HomeScreenController").tablet) << "the tablet's window shows the phone layout";
    orderPrints("Garden", 3);
    cartWithPicture();
    checkOutAsNewCustomer("Ida", "Moss", "ida.restart@demo.invalid");
    waitForScreen("LogisticsSelectionController");
    waitFor([&](const Screen&) { return uploadedPictures() >= 3; }, "saw the three photos uploaded");
    const std::size_t uploaded = uploadedPictures();

    quit();
    launch(Launch::tablet());
    waitForLog("customer set up: the remembered customer");
    openCart("1");
    cartWithPicture();
    shot("account-restart-cart");
    // Logged in from the stored password: the check-out goes on to the delivery.
    checkOut();
    waitFor([](const Screen& s) { return s.settled() && (s.name == "LogisticsSelectionController" || s.name == "LoginController"); },
            "saw the check-out go on");
    EXPECT_EQ(screen().name, "LogisticsSelectionController") << "the customer was not logged in again";
    EXPECT_EQ(uploadedPictures(), uploaded) << "the photos were uploaded again after the restart";
    EXPECT_EQ(runLog().find("Encryption error"), std::string::npos);
    EXPECT_EQ(runLog().find("Decryption error"), std::string::npos);

    // Logged out, the next start remembers nobody; logging in again brings
    // the cart back with its picture, its photos not uploaded again.
    menu("Home");
    waitForScreen("HomeScreenController");
    menu("Log out");
    waitForLog("customer set up: a new empty customer");
    quit();
    launch(Launch::tablet());
    waitForLog("customer set up:");
    EXPECT_EQ(runLog().find("the remembered customer"), std::string::npos) << "the logged-out customer came back";
    waitForScreen("HomeScreenController");
    menu("Log in");
    waitForScreen("LoginController");
    // Typed right after the click: the first key is not lost while the field takes the focus.
    clickAndType("emailAddress", "ida.restart@demo.invalid");
    fill("password", "Walk-s3cret");
    click("Log in");
    waitForScreen("HomeScreenController");
    menu("Shopping cart");
    cartWithPicture();
    shot("account-restart-cart-after-login");
    EXPECT_EQ(uploadedPictures(), uploaded) << "the photos were uploaded again after logging in";
}

// In the default window: after a restart the customer is remembered, not
// logged in, and the side menu offers "Log in"; pressing it logs the
// customer in from the stored password without a word typed, telling so
// while it does, and the menu then offers "Log out"; the cart is the
// customer's, with its picture.
TEST_F(AccountRestartWalk, TheSideMenusLogInLogsTheRememberedCustomerInWithoutTypingOnThePhone) {
    launch(Launch::phone());
    orderPrints("Garden", 1);
    checkOutAsNewCustomer("Ida", "Moss", "ida.menu@demo.invalid");
    waitForScreen("LogisticsSelectionController");
    quit();
    launch(Launch::phone());
    waitForLog("customer set up: the remembered customer");
    waitForScreen("HomeScreenController");
    const auto remembered = openMenu();
    EXPECT_TRUE(remembered.find("Log in")) << "a remembered customer is not logged in yet\n" << remembered.texts();
    shot("account-restart-menu");
    chooseFromMenu("Log in");
    // The login runs under its wait panel, over the home; no login screen asks for the password.
    waitForLog("process started: LoginProcess");
    bool waitPanelShown = false, loginScreenShown = false;
    waitFor(
        [&](const Screen& s) {
            for (const auto& v : s.views) waitPanelShown = waitPanelShown || v.text == "Logging you in…";
            loginScreenShown = loginScreenShown || s.name == "LoginController" || s.name == "CustomerAuthenticationController";
            return loginScreenShown || (s.process != "LoginProcess" && s.settled());
        },
        "saw the login end");
    EXPECT_FALSE(loginScreenShown) << "the login asked for what it remembers";
    const auto loggedIn = openMenu();
    EXPECT_TRUE(loggedIn.find("Log out")) << "the customer is not logged in after \"Log in\"\n" << loggedIn.texts();
    shot("account-restart-menu-logged-in");
    chooseFromMenu("Shopping cart");
    cartWithPicture();
    shot("account-restart-phone-cart");
    EXPECT_TRUE(waitPanelShown) << "the login ran unseen";
}

}  // namespace
}  // namespace walks
