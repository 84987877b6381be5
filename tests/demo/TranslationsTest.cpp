// The demo retailer's translations: a language it offers besides the
// application's own (English) holds every text of the application's locale
// file and every text the retailer has of its own, each with the same
// placeholders ({1}, %n) and markup as the English text, so no screen shows
// English beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/backend/StockMethods.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Texts = std::map<std::string, std::string>;

Texts textsOf(const json& values) {
    Texts texts;
    for (const json& pair : values) texts[pair.at(0).get<std::string>()] = pair.at(1).get<std::string>();
    return texts;
}

// The placeholders and tags of a text, in order.
std::vector<std::string> markersOf(const std::string& text) {
    static const std::regex marker(R"(\{[0-9]+\}|%n|<[^>]*>)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(DemoTranslations, EveryLanguageOfferedHoldsEveryTextWithItsPlaceholders) {
    std::ifstream in(fs::path(BRISOLA_DEMO_DATA_DIR) / "../../app/locale/default.json");
    const json locale = json::parse(in, nullptr, false);
    ASSERT_FALSE(locale.is_discarded());
    Texts english = textsOf(locale["values"]);
    ASSERT_GT(english.size(), 700u);
    const json stock = demo::backend::readStockData(BRISOLA_DEMO_DATA_DIR);
    const json& translations = stock["methods"]["getTranslation"]["data"];
    for (const auto& [key, text] : textsOf(translations["1"]["data"]["values"])) english[key] = text;

    int offered = 0;
    for (const json& language : stock["methods"]["getLanguages"]["data"]) {
        if (language.value("language_code", "") == "en") continue;
        ++offered;
        const std::string id = std::to_string(language.value("language_id", 0));
        SCOPED_TRACE(language.value("description", id));
        ASSERT_TRUE(translations.contains(id));
        const Texts texts = textsOf(translations[id]["data"]["values"]);
        std::set<std::string> missing, extra;
        for (const auto& [key, text] : english)
            if (!texts.count(key)) missing.insert(key);
        for (const auto& [key, text] : texts)
            if (!english.count(key)) extra.insert(key);
        EXPECT_TRUE(missing.empty()) << missing.size() << " texts missing, the first " << *missing.begin();
        EXPECT_TRUE(extra.empty()) << extra.size() << " texts of no English one, the first " << *extra.begin();
        for (const auto& [key, text] : texts) {
            if (!english.count(key)) continue;
            EXPECT_EQ(markersOf(text), markersOf(english[key])) << key << ": \"" << text << "\" for \"" << english[key] << "\"";
            EXPECT_FALSE(text.empty()) << key;
        }
    }
    EXPECT_GE(offered, 1) << "the demo offers French";
}

}  // namespace
