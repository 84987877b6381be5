// Photos from a social site, walked in the program's window on the phone
// and the tablet layouts: the demo's emulated Facebook signed in to on its page in the login
// web view, two of its photos picked into a print order, which is paid and
// reaches the demo backend with those photos.
#include <regex>
#include <set>

#include "demo/backend/SocialSiteColours.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

class SocialSourceWalk : public ProgramWalk {
protected:
    // The road in the window `how` opens, its pictures named after `pictures`.
    void printTwoFacebookPhotos(const Launch& how, const std::string& pictures);
};

void SocialSourceWalk::printTwoFacebookPhotos(const Launch& how, const std::string& pictures) {
    // The retailer lets its customers log in with Facebook too.
    startBackend({"--facebook-login"});
    launch(how);
    waitForScreen("HomeScreenController");
    click("Photo prints");
    waitForScreen("ProductSelectionController");
    clickRow(0);
    waitForScreen("PaperTypeSelectionController");
    click("Gloss");
    // The sources: a strip across a narrow window, whose later ones lie past
    // its right edge until it is dragged along.
    const auto sources = waitForScreen("ImageSelectionScreenController");
    if (auto facebook = sources.find("Facebook"); facebook && facebook->clipped) {
        drag(facebook->x - 60, facebook->centreY(), facebook->x - 360, facebook->centreY());
        waitFor([](const Screen& s) { auto f = s.find("Facebook"); return s.settled() && f && !f->clipped; },
                "saw the source Facebook wholly");
    }
    click("Facebook");
    // The site's own sign-in page in the login web view: Allow.
    const auto allow = waitForColour(demo::backend::kAllowColour, "the emulated Facebook's Allow button");
    shot(pictures + "-sign-in");
    clickAt(static_cast<int>(allow.x + allow.width / 2), static_cast<int>(allow.y + allow.height / 2));
    // Back on the photo choice, the site's albums: its garden's eight photos.
    waitFor([](const Screen& s) { return s.name == "ImageSelectionScreenController" && s.settled() && s.find("8 photos"); },
            "saw the emulated Facebook's albums");
    click("8 photos");
    shot(pictures + "-albums");
    pickGridPhotos(2);
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("PrintsSelectionController");
    waitFor([](const Screen& s) {
        for (const auto& v : s.front())
            if (v.className == "DigitalPrintView") return s.settled();
        return false;
    }, "saw the prints in the editor");
    if (screen().find("Got it")) click("Got it");
    click("Add to cart");
    waitForScreen("CartController");
    const auto before = paidOrders().size();
    // The login offers the site's own sign-in beside the account's.
    checkOut();
    const auto login = waitForScreen("LoginController");
    const auto facebookLogin = login.find("Log in with Facebook");
    EXPECT_TRUE(facebookLogin && !facebookLogin->clipped) << login.texts();
    shot(pictures + "-login");
    createAccount("Ida", "Moss", "ida.social." + pictures + "@demo.invalid");
    pickUpInStore("Brisola Demo Photo Sydney");
    payOnWindcave("Ida Moss");
    waitForView("Thank you for your order!");
    const auto paid = paidOrders();
    ASSERT_EQ(paid.size(), before + 1) << "the demo backend holds no new paid order";
    const auto& order = paid.rbegin()->second;
    // One print of each of the two photos, named in the project by the site's own addresses.
    ASSERT_EQ(order["jobs"].size(), 1u) << order.dump(1);
    EXPECT_EQ(order["jobs"][0]["job_details"][0].value("quantity", 0), 2);
    ASSERT_EQ(order["project_xmls"].size(), 1u);
    const std::string xml = order["project_xmls"][0].get<std::string>();
    const std::regex picture(R"(<copy_path>https://127\.0\.0\.1:\d+/social/pictures/facebook/([^/<]+)/)");
    std::set<std::string> photos;
    for (auto m = std::sregex_iterator(xml.begin(), xml.end(), picture); m != std::sregex_iterator(); ++m)
        photos.insert((*m)[1]);
    EXPECT_EQ(photos.size(), 2u) << "the order's project names other photos than the two picked:\n" << xml;
}

TEST_F(SocialSourceWalk, TwoPhotosOfTheEmulatedFacebookArePrintedAndPaidOnThePhone) {
    printTwoFacebookPhotos(Launch::phone(), "social-source");
}

TEST_F(SocialSourceWalk, TwoPhotosOfTheEmulatedFacebookArePrintedAndPaidOnTheTablet) {
    printTwoFacebookPhotos(Launch::tablet(), "social-source-tablet");
}

}  // namespace
}  // namespace walks
