// The demo retailer's stock pictures show what they stand for, never their
// ids: the same stock data under other picture ids draws the same pictures,
// and no two things of the data share one picture. A review sheet of every
// picture goes to build/review/demo/stock-pictures.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/backend/StockMethods.h"
#include "demo/backend/StockPictures.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "support/ReviewPicture.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr long long kShift = 100000;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool isImageIdKey(const std::string& key) {
    return key.size() >= 8 && key.compare(key.size() - 8, 8, "image_id") == 0;
}

// The data with every picture id (the "...image_id" keys and the picture
// addresses) moved up by kShift.
void shiftIds(json& node) {
    static const std::regex address(R"(\{origin\}/quenlowPHP/images/([0-9]+)\.png)");
    if (node.is_string()) {
        std::smatch m;
        const std::string text = node.get<std::string>();
        if (std::regex_match(text, m, address))
            node = "{origin}/quenlowPHP/images/" + std::to_string(std::stoll(m[1]) + kShift) + ".png";
    } else if (node.is_array()) {
        for (json& item : node) shiftIds(item);
    } else if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if (isImageIdKey(key) && value.is_number_integer() && value.get<long long>() > 0)
                value = value.get<long long>() + kShift;
            else shiftIds(value);
        }
    }
}

// The picture ids of the data's rows by what the rows are: "product",
// "paper type", "cover"...
void idsByRole(const json& node, const std::string& role, std::map<long long, std::set<std::string>>& roles) {
    if (node.is_array()) {
        for (const json& item : node) idsByRole(item, role, roles);
    } else if (node.is_object()) {
        const std::string alias = node.value("$alias", "");
        std::string here = role;
        if (!alias.empty()) here = alias.substr(alias.rfind('.') + 1);
        for (const auto& [key, value] : node.items()) {
            if (isImageIdKey(key) && value.is_number_integer() && value.get<long long>() > 0)
                roles[value.get<long long>()].insert(here + " " + key);
            else idsByRole(value, here, roles);
        }
    }
}

// The texts the stock data gives its pictures to draw: the retailer's name
// in each language of its texts and its business name (its logos, its home
// slides), and each language's own name.
std::vector<std::string> textsDrawn(const json& stock) {
    std::vector<std::string> texts;
    const json methods = stock.value("methods", json::object());
    if (const auto translations = methods.value("getTranslation", json::object()).value("data", json::object());
        translations.is_object())
        for (const auto& [language, table] : translations.items())
            for (const auto& pair : table.value("data", json::object()).value("values", json::array()))
                if (pair.is_array() && pair.size() == 2 && pair[0] == "appTitle" && pair[1].is_string())
                    texts.push_back(pair[1].get<std::string>());
    const auto business = methods.value("getStoreInfo", json::object()).value("data", json::object()).value("business", json());
    if (business.is_string()) texts.push_back(business.get<std::string>());
    for (const auto& language : methods.value("getLanguages", json::object()).value("data", json::array()))
        if (language.is_object() && language.value("native_text_image_id", 0LL) > 0)
            texts.push_back(language.value("native_text", ""));
    return texts;
}

TEST(StockPictures, APictureShowsWhatItStandsForAndNeverItsId) {
    const json stock = demo::backend::readStockData(BRISOLA_DEMO_DATA_DIR);
    json shifted = stock;
    shiftIds(shifted);
    test_support::ScopedTempFolder folder{"stock_pictures"};
    demo::backend::makeStockPictures(stock, folder.path() / "own");
    demo::backend::makeStockPictures(shifted, folder.path() / "shifted");
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder.path() / "own")) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const long long id = std::stoll(entry.path().stem().string());
        SCOPED_TRACE(id);
        const std::string other = bytesOf(folder.path() / "shifted" / (std::to_string(id + kShift) + ".png"));
        ASSERT_FALSE(other.empty());
        EXPECT_TRUE(bytesOf(entry.path()) == other) << "the picture of " << id << " changes with its id";
    }
    EXPECT_GT(pictures, 60);

    // One picture shows one thing: no id is a product's and a paper type's.
    std::map<long long, std::set<std::string>> roles;
    idsByRole(stock["methods"]["getProducts"]["data"], "product", roles);
    idsByRole(stock["methods"]["getPaperTypes"]["data"], "paper type", roles);
    for (const auto& [id, of] : roles) {
        std::string listed;
        for (const auto& role : of) listed += role + "; ";
        EXPECT_EQ(of.size(), 1u) << id << " is the picture of " << listed;
    }

    // The review sheet: every picture, fitted into tiles of 200 x 150, judged
    // by the texts the pictures draw (the retailer's name, the languages' own names).
    const int columns = 8, rows = (pictures + columns - 1) / columns;
    platform::BitmapData sheet(columns * 210, rows * 160, false, 0xFF808080u);
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path() / "own"))
        if (entry.path().extension() == ".png") files.insert(entry.path());
    int n = 0;
    for (const fs::path& file : files) {
        const auto picture = platform::ImageCodec::decodeFile(file.string());
        ASSERT_TRUE(picture.ok()) << file << ": " << picture.error;
        const double w = picture.bitmap->width(), h = picture.bitmap->height();
        const double scale = std::min(200 / w, 150 / h);
        platform::Matrix place;
        place.scale(scale, scale);
        place.translate((n % columns) * 210 + 5 + (200 - w * scale) / 2, (n / columns) * 160 + 5 + (150 - h * scale) / 2);
        sheet.draw(*picture.bitmap, place, {}, platform::BlendMode::Normal, {}, true);
        ++n;
    }
    EXPECT_TRUE(test_support::writeReviewPicture(sheet, fs::current_path() / "review" / "demo" / "stock-pictures.png",
                                                 textsDrawn(stock)));
}

}  // namespace
