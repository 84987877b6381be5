// The designs the demo offers for its folded cards, read as the program reads
// them and laid on the panels of each card's folds (the catalogue's card record).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mobile/module/svg/SVGParser.h"
#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace mobile::module::svg::demo_card_templates {
namespace {

namespace fs = std::filesystem;
using namespace project_designer::views::containers;

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path DEMO_DATA = fs::path(BRISOLA_SOURCE_DIR) / "demo/data";

// Every design the demo offers for a folded card, on the panels of that card's
// folds (the catalogue's card record): each photo frame and each text the customer
// fills lies wholly on one panel of its spread, so each panel shows it whole. A
// design the demo has no drawing of would be served as a plain frame across the
// whole sheet, which a fold cuts: every folded card's design is drawn here.
TEST(DemoCardTemplate, EveryFoldedCardsDesignKeepsWhatACustomerFillsOnOnePanel) {
    const auto catalogue = nlohmann::json::parse(read(DEMO_DATA / "catalogue.json"));
    const auto& cards = catalogue["methods"]["getProducts"]["data"]["Q"]["objs"];
    const auto& byProduct = catalogue["designTemplates"]["byProduct"];
    std::map<int, nlohmann::json> cardOf;
    for (const auto& card : cards) cardOf[card.value("obj_card_id", 0)] = card;
    int looked = 0;
    for (const auto& product : catalogue["methods"]["getProducts"]["data"]["Q"]["data"]) {
        const auto card = cardOf.find(product.value("obj_id", 0));
        const auto designs = byProduct.find(std::to_string(product.value("product_id", 0)));
        if (card == cardOf.end() || designs == byProduct.end() || card->second["obj_folds"].empty()) continue;
        const bool across = card->second.value("fold_orientation", "") == "HORIZONTAL";
        std::vector<double> folds;
        for (const auto& fold : card->second["obj_folds"]) folds.push_back(fold.value("distance", 0.0));
        const size_t sides = static_cast<size_t>(card->second.value("no_of_pages", 1));
        for (const auto& entry : (*designs)["designTemplates"]) {
            const std::string url = entry.value("url", "");
            const std::string file = url.substr(url.rfind('/') + 1, url.find('?') - url.rfind('/') - 1);
            SCOPED_TRACE(product.value("description1", "") + ": " + file);
            if (entry.value("spreads", 1) != static_cast<int>(sides)) continue;  // refused by the card: never shown
            const std::string text = read(DEMO_DATA / "templates" / file);
            ASSERT_FALSE(text.empty()) << "the demo draws no " << file << ": a plain frame across the fold would be served";
            auto record = std::make_shared<model::transient::DesignTemplate>();
            record->width = entry.value("width", 0);
            record->height = entry.value("height", 0);
            record->baseUrl = "http://127.0.0.1/templates";
            record->queryParams = "?v=1";
            auto page = std::make_shared<PageVO>(record->width, record->height);
            page->setDisplayX(0);
            page->setDisplayY(0);
            page->setDislpayDimensions(record->width, record->height);
            SVGParser parser;
            auto result = parser.parse(record, text, page.get());
            ASSERT_TRUE(result) << (parser.lastError() ? parser.lastError()->message : std::string());
            ASSERT_EQ(result->pages.size(), sides);
            ++looked;
            for (size_t spread = 0; spread < result->pages.size(); ++spread) {
                int photos = 0;
                for (const auto& element : result->pages[spread].holders) {
                    const auto* textVO = dynamic_cast<const SVGTextVO*>(element.get());
                    const bool photo = dynamic_cast<HolderVO*>(element.get()) != nullptr;
                    if (!photo && !(textVO && textVO->isEditable())) continue;
                    photos += photo;
                    auto bounds = project_designer::utils::TransformationUtil::getTransformedBounds(*element);
                    if (textVO && !std::isnan(textVO->width()) && textVO->matrix())
                        bounds = platform::Rectangle(textVO->matrix()->tx, textVO->matrix()->ty + textVO->baselineOffset,
                                                     textVO->width() * textVO->matrix()->a, textVO->height() * textVO->matrix()->d);
                    ASSERT_TRUE(bounds);
                    const double start = across ? bounds->y : bounds->x;
                    const double end = start + (across ? bounds->height : bounds->width);
                    for (double fold : folds)
                        EXPECT_TRUE(end <= fold + 0.5 || start >= fold - 0.5)
                            << "spread " << spread + 1 << ": " << (photo ? std::string("a photo frame") : "the text \"" + textVO->label + "\"")
                            << " from " << start << " to " << end << " crosses the fold at " << fold;
                }
                EXPECT_GT(photos, 0) << "spread " << spread + 1 << " has no photo frame";
            }
        }
    }
    EXPECT_GE(looked, 4) << "the folded cards' designs were not found in the catalogue";
}

}  // namespace
}  // namespace mobile::module::svg::demo_card_templates
