// The in-store roads, walked in the program's window on the phone layout
// against the demo backend serving the demo store's kiosk on loopback: the
// store chosen, a print order sent to the kiosk over FTP with its photos
// and paid at the store, then photos sent to the kiosk with its transfer
// code (discovery over UDP, the key agreement with the key-exchange prime
// and the transfer key of the application folder's settings, FTPS). The
// kiosk's deciphered files are the outcome.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <set>

#include "support/SamePhoto.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

// A UDP port nobody listens on now, for the kiosk's answers.
int freeUdpPort() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The JPEG files of a folder, by name.
std::vector<std::string> photosIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".jpg" && textOf(entry.path()).rfind("\xFF\xD8\xFF", 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class KioskRoadWalk : public ProgramWalk {
protected:
    // The demo backend with the kiosk and the retailer allowing the in-store
    // mode and the transfer, with its form for guests in store; the program pointed at the kiosk as
    // scripts/run --kiosk points it. The key settings are the application
    // folder's own (app/config), which name the demo kiosk's.
    Launch kioskLaunch() {
        const int replies = freeUdpPort();
        startBackend({"--kiosk", "--kiosk-response-port", std::to_string(replies), "--app-modes",
                      "mobile,in-store,transfers", "--guest-data-capture"});
        std::map<std::string, std::string> kiosk;
        std::ifstream in(backend().stateFolder() / "kiosk" / "kiosk.properties");
        for (std::string line; std::getline(in, line);)
            if (auto eq = line.find('='); eq != std::string::npos) kiosk[line.substr(0, eq)] = line.substr(eq + 1);
        Launch how = Launch::emulatedPhone();
        how.extra = {"--kiosk-broadcast", "127.0.0.1", "--kiosk-ports",
                     kiosk["discovery_port"] + ":" + std::to_string(replies), "--kiosk-ca", kiosk["ftps_ca"]};
        return how;
    }
    fs::path arrived() { return backend().stateFolder() / "kiosk" / "arrived"; }
    // The kiosk's order folders, by name.
    std::set<std::string> kioskOrders() {
        std::set<std::string> ids;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(arrived(), ec))
            if (entry.is_directory() && entry.path().filename() != "transfer") ids.insert(entry.path().filename().string());
        return ids;
    }
    // In store at Sydney, on the home: the way of working and the store
    // chosen on the store finder, whose tiles show their texts whole; its
    // picture kept as `finderShot` when one is named, and the choice of the
    // way of working's as kiosk-road-mode-choice.
    void chooseSydney(const std::string& finderShot = "") {
        openStoreFinder([&](const std::string& where) {
            if (!finderShot.empty()) shot("kiosk-road-" + where);
        });
        waitForView("Brisola Demo Photo Sydney");
        expectTilesWhole(screen());
        if (!finderShot.empty()) shot(finderShot);
        click("Brisola Demo Photo Sydney");
        waitForScreen("HomeScreenController");
        waitForView("Print in store");
    }
    // Every text of the store finder's tiles (name, address, distance) lies
    // wholly in its tile, drawn and uncut.
    static void expectTilesWhole(const Screen& s) {
        int tiles = 0;
        for (const auto& tile : s.front()) {
            if (tile.className != "StoreView") continue;
            ++tiles;
            int texts = 0;
            for (const auto& v : s.front()) {
                if (v.text.empty() || v.centreX() < tile.x || v.centreX() > tile.x + tile.width ||
                    v.centreY() < tile.y || v.centreY() > tile.y + tile.height)
                    continue;
                ++texts;
                EXPECT_FALSE(v.clipped) << "a store tile's text is cut: " << v.describe();
                EXPECT_TRUE(v.drawn) << "a store tile's text is not drawn: " << v.describe();
                EXPECT_GE(v.height, 10) << "a store tile's text is squeezed: " << v.describe();
                EXPECT_TRUE(v.x >= tile.x && v.x + v.width <= tile.x + tile.width && v.y >= tile.y &&
                            v.y + v.height <= tile.y + tile.height)
                    << "a store tile's text runs out of its tile " << tile.describe() << ": " << v.describe();
            }
            EXPECT_EQ(texts, 3) << "a store tile shows other than its name, address and distance: " << tile.describe()
                                << "\n" << s.texts();
        }
        EXPECT_GT(tiles, 0) << s.texts();
    }
    // Prints of two photos from the home, the store's terms accepted; ends
    // in the prints editor with the prints shown. The photos chosen, by file.
    std::vector<fs::path> makePrints() {
        click("Photo prints");
        waitForScreen("TermsController");
        click("Accept");
        return photosOf("Beach", glossPrintsOf("Beach", 2));
    }
    // The emulated phone's photos of `album` named so.
    static std::vector<fs::path> photosOf(const std::string& album, const std::vector<std::string>& names) {
        std::vector<fs::path> files;
        for (const auto& name : names) files.push_back(photoFolder() / album / name);
        return files;
    }
    // The photos that arrived in `folder` (`arrivedNames` of it) are the
    // photos chosen, by content: each arrived photo is one chosen, and each
    // chosen photo arrived once.
    static void expectPhotosAsChosen(const fs::path& folder, const std::vector<std::string>& arrivedNames,
                                     const std::vector<fs::path>& chosen) {
        ASSERT_EQ(arrivedNames.size(), chosen.size()) << "photos arrived in " << folder;
        std::vector<bool> matched(chosen.size(), false);
        for (const auto& name : arrivedNames) {
            std::string nearest;
            bool found = false;
            for (std::size_t i = 0; i < chosen.size() && !found; ++i) {
                if (matched[i] || !test_support::samePhoto(chosen[i], folder / name)) continue;
                matched[i] = found = true;
            }
            for (const auto& c : chosen)
                nearest += "\n  " + c.filename().string() + ": " +
                           std::to_string(test_support::photoDifference(c, folder / name));
            EXPECT_TRUE(found) << folder / name << " is none of the photos chosen; its differences from them:" << nearest;
        }
    }
    // From the store network's question after the login: the first way of
    // collecting, the terms ticked, paid at the store; the thanks.
    ShownView payAtTheStore() {
        waitFor([](const Screen& s) { return s.alert && s.find("Continue"); }, "saw the store network's question");
        click("Continue");
        waitForScreen("LogisticsSelectionController");
        clickRow(0);
        waitForScreen("CheckoutController");
        tick("terms");
        tick("privacy");
        click("Continue");
        waitForScreen("PaymentSelectionController", std::chrono::seconds(120));
        click("Pay at the store");
        return waitForView("Thank you for your order!");
    }
};

// From a fresh installation (no stored catalogue): the first store choice
// changes the mode, and the restart that follows starts from the store and
// the stock it stored.
TEST_F(KioskRoadWalk, AnOrderAndThenPhotosReachTheStoresKioskOnThePhone) {
    launch(kioskLaunch());
    // The ways of working offered (at once on a first start with both, or
    // through the home's "Change"), then the Sydney store, whose kiosk it is;
    // prints of two photos, the store's terms first.
    EXPECT_FALSE(waitFor([](const Screen& s) { return s.settled(); }, "saw the first screen").tablet);
    chooseSydney("kiosk-road-store-finder");
    const auto printed = makePrints();
    click("Add to cart");
    checkOutAsNewCustomer("Ada", "Kiosk", "ada.kiosk@demo.invalid");
    // The store's network, then the kiosk is reached.
    const auto thanks = payAtTheStore();
    shot("kiosk-road-thanks");

    // The kiosk holds the order deciphered: its data naming both photos by
    // the paths it keeps them under, the photos, and the closing file.
    std::string orderId;
    for (const auto& entry : fs::directory_iterator(arrived()))
        if (entry.is_directory() && entry.path().filename() != "transfer") orderId = entry.path().filename().string();
    ASSERT_FALSE(orderId.empty()) << "no order arrived at the kiosk";
    const fs::path order = arrived() / orderId;
    EXPECT_EQ(photosIn(order), (std::vector<std::string>{"1.jpg", "2.jpg"}));
    expectPhotosAsChosen(order, photosIn(order), printed);
    const std::string data = textOf(order / (orderId + ".json"));
    EXPECT_NE(data.find("<path>" + orderId + "/1.jpg</path>"), std::string::npos) << data.substr(0, 2000);
    EXPECT_NE(data.find("<path>" + orderId + "/2.jpg</path>"), std::string::npos);
    EXPECT_NE(data.find("ada.kiosk@demo.invalid"), std::string::npos) << "the customer goes with the order";
    EXPECT_TRUE(fs::exists(order / "done.txt")) << "the order was not finalised at the kiosk";
    EXPECT_TRUE(screen().find("Your order number is K" + orderId)) << screen().texts();
    (void)thanks;

    // Photos to the kiosk: its code, two photos, sent as they are picked.
    click("Continue Shopping");
    waitForScreen("HomeScreenController");
    click("Send photos to a kiosk");
    waitForScreen("TransferCodeController");
    // The field taking the focus moves nothing: the desktop has no
    // on-screen keyboard to make room for, and the form's title stays
    // below the header.
    const std::string title = "Send your photos to the kiosk";
    const auto before = waitForView(title);
    fill("Kiosk code", "9999");
    const auto focused = waitForView(title);
    EXPECT_EQ(focused.y, before.y) << "the form moved when its field took the focus";
    EXPECT_FALSE(focused.clipped) << "the form's title went under the header: " << focused.describe();
    shot("kiosk-road-transfer-code");
    // A code no kiosk knows: told so, with the error's triangle; the code
    // then mended.
    click("Submit");
    // The transfer's own dialogue, over the screen.
    waitFor(
        [](const Screen& s) {
            for (const auto& v : s.views)
                if (v.layer == "other" && v.text == "No kiosk found") return s.settled();
            return false;
        },
        "saw no kiosk found told");
    shot("kiosk-road-no-kiosk");
    click("OK");
    waitForGone("No kiosk found");
    fill("Kiosk code", "1234");
    click("Submit");
    const auto sent = photosOf("Garden", pickDevicePhotos("Garden", 2));
    waitForView("Transfer complete");
    shot("kiosk-road-transfer-complete");
    EXPECT_EQ(photosIn(arrived() / "transfer").size(), 2u) << "the photos did not arrive deciphered";
    expectPhotosAsChosen(arrived() / "transfer", photosIn(arrived() / "transfer"), sent);
    // The closing file follows the last photo on the kiosk's own connection.
    waitFor([&](const Screen&) { return fs::exists(arrived() / "transfer" / "done.txt"); },
            "saw the kiosk close the transfer", std::chrono::seconds(60));
}

}  // namespace
}  // namespace walks

namespace walks {
namespace {

// The retailer's form for guests in store offers the guest's road at the
// login: the guest's details typed, the order goes to the store's kiosk with
// them and is paid at the store, no account made.
TEST_F(KioskRoadWalk, AGuestChecksOutInStoreWithTheRetailersGuestForm) {
    launch(kioskLaunch());
    chooseSydney();
    const auto printed = makePrints();
    click("Add to cart");
    checkOut();
    waitForScreen("LoginController");
    click("Continue as a guest");
    waitForScreen("GuestRegistrationController");
    shot("kiosk-road-guest-details");
    fill("firstName", "Gus");
    fill("lastName", "Guest");
    fill("emailAddress", "gus.guest@demo.invalid");
    click("Continue");
    payAtTheStore();

    const auto arrivedOrders = kioskOrders();
    ASSERT_EQ(arrivedOrders.size(), 1u) << "no order arrived at the kiosk";
    const std::string orderId = *arrivedOrders.begin();
    const std::string data = textOf(arrived() / orderId / (orderId + ".json"));
    EXPECT_NE(data.find("gus.guest@demo.invalid"), std::string::npos) << "the guest's details go with the order\n"
                                                                      << data.substr(0, 2000);
    EXPECT_TRUE(fs::exists(arrived() / orderId / "done.txt")) << "the order was not finalised at the kiosk";
    expectPhotosAsChosen(arrived() / orderId, photosIn(arrived() / orderId), printed);
    EXPECT_TRUE(screen().find("Your order number is K" + orderId)) << screen().texts();
    std::ifstream in(backend().stateFolder() / "accounts.json");
    const std::string accounts((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(accounts.find("gus.guest@demo.invalid"), std::string::npos) << "the guest became an account";
}

}  // namespace
}  // namespace walks
