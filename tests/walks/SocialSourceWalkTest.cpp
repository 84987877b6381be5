// Photos from a social site, walked in the program's window on the phone
// and the tablet layouts: the demo's emulated Facebook signed in to on its page in the login
// web view, two of its photos picked into a print order (the prints editor
// showing the pictures ticked), the customer logged in with Facebook at the
// check-out, and the order paid, reaching the demo backend with those photos
// as that customer's.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "demo/backend/SocialSiteColours.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

// The mean colour of the middle half of a box of the window's picture
// (clear of a photo's frame and tick mark), as red, green and blue.
struct MeanColour {
    double r = 0, g = 0, b = 0;
    double distance(const MeanColour& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    std::string describe() const {
        std::ostringstream out;
        out << "rgb(" << static_cast<int>(r) << ", " << static_cast<int>(g) << ", " << static_cast<int>(b) << ")";
        return out.str();
    }
};

MeanColour meanColourOf(const platform::BitmapData& picture, const ShownView& box) {
    MeanColour mean;
    long long count = 0;
    for (int y = box.y + box.height / 4; y < box.y + box.height * 3 / 4; ++y)
        for (int x = box.x + box.width / 4; x < box.x + box.width * 3 / 4; ++x) {
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            const uint32_t p = picture.getPixel32(x, y);
            mean.r += (p >> 16) & 0xFF;
            mean.g += (p >> 8) & 0xFF;
            mean.b += p & 0xFF;
            ++count;
        }
    if (count > 0) {
        mean.r /= static_cast<double>(count);
        mean.g /= static_cast<double>(count);
        mean.b /= static_cast<double>(count);
    }
    return mean;
}

// How far apart two pictures' mean colours may lie and still be one photo
// (another crop of one picture, scaled): the demo's photos differ by far more.
constexpr double kSamePicture = 40;

class SocialSourceWalk : public ProgramWalk {
protected:
    // The road in the window `how` opens, its pictures named after `pictures`.
    void printTwoFacebookPhotos(const Launch& how, const std::string& pictures);
    // The mean colours of the photos ticked on the photo choice shown.
    std::vector<MeanColour> tickedPhotoColours() {
        const auto s = screen();
        const auto shown = picture();
        std::vector<MeanColour> colours;
        for (const auto& mark : s.front()) {
            if (mark.className != "NativeDisplay" || mark.name.rfind("marked ", 0) != 0) continue;
            for (const auto& photo : s.front())
                if (photo.className == "NativeDisplay" && photo.name == "photo " + mark.name.substr(7))
                    colours.push_back(meanColourOf(*shown, photo));
        }
        return colours;
    }
    // The mean colours of the prints' pictures the editor shows wholly (a
    // print's picture is drawn in the placeholder of its view; the bars at
    // the window's foot cover those it cuts).
    std::vector<MeanColour> printColours() {
        const auto s = screen();
        const auto shown = picture();
        std::vector<MeanColour> colours;
        for (const auto& print : s.front()) {
            if (print.className != "DigitalPrintView") continue;
            for (const auto& v : s.front())
                if (v.className == "Placeholder" && !v.clipped && v.x >= print.x &&
                    v.y >= print.y && v.x + v.width <= print.x + print.width && v.y + v.height <= print.y + print.height)
                    colours.push_back(meanColourOf(*shown, v));
        }
        return colours;
    }
    // On the login: "Log in with Facebook", the emulated site's Allow when
    // it asks; ends once the login has gone on (or failed, which fails the walk).
    void logInWithFacebook() {
        click("Log in with Facebook");
        bool allowed = false;
        waitFor([&](const Screen& s) {
            if (s.alert || (s.name == "LogisticsSelectionController" && s.settled())) return true;
            if (allowed) return false;
            // The site's page asks only when the program holds no live sign-in of it.
            const auto shown = picture();
            const auto allow = shown ? findColour(*shown, demo::backend::kAllowColour) : platform::Rectangle();
            if (allow.width > 0) {
                allowed = true;
                clickAt(static_cast<int>(allow.x + allow.width / 2), static_cast<int>(allow.y + allow.height / 2));
            }
            return false;
        }, "saw the login with Facebook go on to the delivery");
        const auto after = screen();
        ASSERT_FALSE(after.alert) << "the login with Facebook failed:\n" << after.texts();
    }
    // The customer of the stored order `number` (state/orders/N.json), -1 for a guest.
    long long customerOfOrder(long long number) {
        std::ifstream in(stateFolder() / "orders" / (std::to_string(number) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        const auto record = nlohmann::json::parse(text.str(), nullptr, false);
        return record.is_object() ? record.value("customer", -1LL) : -1;
    }
};

void SocialSourceWalk::printTwoFacebookPhotos(const Launch& how, const std::string& pictures) {
    // The retailer lets its customers log in with Facebook too.
    startBackend({"--facebook-login"});
    launch(how);
    openHomeTile("Photo prints");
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
    std::vector<MeanColour> ticked;
    pickGridPhotos(2, [&](const std::string& where) {
        if (where != "photo-choice") return;
        waitForPictures("the album's photos");
        shot(pictures + "-photo-choice");
        ticked = tickedPhotoColours();
    });
    ASSERT_EQ(ticked.size(), 2u) << "the photo choice shows no two ticked photos\n" << screen().texts();
    waitForScreen("PriceBreaksQuantityController");
    click("Continue");
    waitForScreen("PrintsSelectionController");
    waitFor([](const Screen& s) {
        for (const auto& v : s.front())
            if (v.className == "DigitalPrintView") return s.settled();
        return false;
    }, "saw the prints in the editor");
    if (screen().find("Got it")) click("Got it");
    // The editor shows the photos ticked: each print is the picture of one
    // of them (its larger size), not another photo.
    waitForPictures("the prints' pictures");
    shot(pictures + "-prints-editor");
    const auto prints = printColours();
    ASSERT_FALSE(prints.empty()) << "the editor shows no print's picture wholly\n" << screen().texts();
    for (const auto& print : prints) {
        double nearest = 1e9;
        std::string seen;
        for (const auto& photo : ticked) {
            nearest = std::min(nearest, print.distance(photo));
            seen += " " + photo.describe();
        }
        EXPECT_LT(nearest, kSamePicture) << "a print shows " << print.describe()
                                         << ", none of the photos ticked:" << seen;
    }
    click("Add to cart");
    waitForScreen("CartController");
    const auto before = paidOrders().size();
    // The login offers the site's own sign-in beside the account's.
    checkOut();
    const auto login = waitForScreen("LoginController");
    const auto facebookLogin = login.find("Log in with Facebook");
    EXPECT_TRUE(facebookLogin && !facebookLogin->clipped) << login.texts();
    shot(pictures + "-login");
    // The customer logs in with Facebook (the emulated site's Sam, who shares
    // his e-mail address), and the check-out goes on as his.
    logInWithFacebook();
    // Signed in: the side menu offers Log out (dragged into sight on the
    // tablet, whose window cuts the menu off); a press beside the menu closes it.
    openMenu();
    const auto signedIn = menuOptionInSight("Log out");
    const auto logOut = signedIn.find("Log out");
    EXPECT_TRUE(logOut && !logOut->clipped) << "the customer is not signed in after the login with Facebook\n"
                                            << allTexts(signedIn);
    shot(pictures + "-logged-in");
    int menuLeft = signedIn.width;
    for (const auto& v : signedIn.views)
        if (v.className == "SideMenuOptionView") menuLeft = std::min(menuLeft, v.x);
    clickAt(menuLeft / 2, signedIn.height * 9 / 10);
    waitFor([](const Screen& s) {
        for (const auto& v : s.views)
            if (v.className == "SideMenuOptionView") return false;
        return s.name == "LogisticsSelectionController" && s.settled();
    }, "saw the side menu close over the delivery");
    pickUpInStore("Brisola Demo Photo Sydney");
    payOnWindcave("Sam Fields");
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
    const auto customer = account(customerOfOrder(paid.rbegin()->first));
    ASSERT_TRUE(customer.is_object()) << "the order is no customer's";
    EXPECT_EQ(customer.value("email", ""), "sam.fields@demo.invalid") << customer.dump(1);
}

TEST_F(SocialSourceWalk, TwoPhotosOfTheEmulatedFacebookArePrintedAndPaidOnThePhone) {
    printTwoFacebookPhotos(Launch::phone(), "social-source");
}

TEST_F(SocialSourceWalk, TwoPhotosOfTheEmulatedFacebookArePrintedAndPaidOnTheTablet) {
    printTwoFacebookPhotos(Launch::tablet(), "social-source-tablet");
}

}  // namespace
}  // namespace walks
