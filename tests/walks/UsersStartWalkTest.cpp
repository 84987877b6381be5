// A person's first start on the desktop: plain scripts/run, so the program
// opens its default window at the display's own density, as no emulated
// device, with the photos of the pictures folder (~/Pictures holding a few
// of the person's own). From the home the person orders prints of those
// photos up to the cart and pays them as a new customer; the window's size
// and layout are the program's choice, read from what it shows.
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

class UsersStartWalk : public ProgramWalk {
protected:
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The person's own photos, straight in ~/Pictures.
    std::vector<fs::path> pictures() {
        const fs::path folder = home() / "Pictures";
        fs::create_directories(folder);
        std::vector<fs::path> placed;
        for (const char* name : {"Dunes", "Lighthouse", "Sunset"}) {
            placed.push_back(folder / ("Holiday " + std::string(name) + ".jpg"));
            fs::copy_file(photoFolder() / "Beach" / (std::string(name) + ".jpg"), placed.back());
        }
        return placed;
    }
};

TEST_F(UsersStartWalk, PrintsOfThePicturesFoldersPhotosAreOrderedAndPaidFromAPlainStart) {
    const auto own = pictures();
    launchAsUser();
    const auto home = waitForScreen("HomeScreenController");
    // The window the program chose: its picture is the size the report gives.
    ASSERT_GT(home.width, 0);
    ASSERT_GT(home.height, 0);
    const auto picture = this->picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), home.width);
    EXPECT_EQ(picture->height(), home.height);
    lookAt("users-start-home");
    // Said in the walk's output, for whoever looks at its pictures.
    std::cout << "the default window: " << home.width << "x" << home.height << ", "
              << (home.tablet ? "the tablet layout" : "the phone layout") << "\n";

    // The desktop's photo library is the pictures folder: its photos in its one album.
    orderPrints("All Photos", 3);
    const auto cart = waitForScreen("CartController");
    lookAt("users-start-cart");
    // One item: two prints of each of the three photos.
    const auto rows = [](const Screen& s) {
        int n = 0;
        for (const auto& v : s.front()) n += v.row ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rows(cart), 1) << cart.texts();
    // The tablet's row steps its quantity ("6"), the phone's reads it ("Qty: 6").
    EXPECT_TRUE(cart.find("6") || cart.find("Qty: 6")) << "the item's quantity\n" << cart.texts();

    const auto before = paidOrders().size();
    checkOutAsNewCustomer("Noa", "Field", "noa.first@demo.invalid");
    pickUpInStore("Brisola Demo Photo Sydney");
    const auto order = payAndFindTheOrder("Noa Field", before);
    lookAt("users-start-thanks");
    EXPECT_EQ(account(order.value("customer_id", 0LL)).value("email", ""), "noa.first@demo.invalid");
    ASSERT_EQ(order["jobs"].size(), 1u) << order.dump(1);
    const auto& details = order["jobs"][0]["job_details"];
    ASSERT_FALSE(details.empty()) << order.dump(1);
    EXPECT_EQ(details[0].value("quantity", 0), 6) << order.dump(1);
    // The photos printed are the person's own: each print's picture, as the
    // demo backend received it, is one of the photos of ~/Pictures.
    const std::string xml = order["project_xmls"].dump();
    const std::regex id("<remote_image_id>([0-9]+)</remote_image_id>");
    std::set<fs::path> printed;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), id); it != std::sregex_iterator(); ++it) {
        std::optional<std::string> received;
        for (const auto& album : fs::directory_iterator(stateFolder() / "uploads"))
            if (fs::exists(album.path() / (*it)[1].str())) received = contents(album.path() / (*it)[1].str());
        ASSERT_TRUE(received) << "the demo backend never received the picture " << (*it)[1].str();
        for (const auto& photo : own)
            if (contents(photo) == *received) printed.insert(photo);
    }
    EXPECT_EQ(printed, std::set<fs::path>(own.begin(), own.end())) << "the prints' pictures\n" << xml;
}

}  // namespace
}  // namespace walks
