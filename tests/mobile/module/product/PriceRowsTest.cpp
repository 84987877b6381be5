/*
 * Checks the texts of a product's price table and of its single price line. The breaks pass
 * through rowsOf() and then priceRowText(), or straight into priceLineText(). The resolver here
 * writes keys and parameters instead of translations, so an expected text shows which key was
 * chosen and what was put into it.
 */
#include <gtest/gtest.h>

#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/product/prices/ProductPriceBreakAdapter.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::module::product {
namespace {

using model::domain::ProductPriceBreak;
using model::domain::ProductPriceBreakPtr;

// Writes a key with its parameters: "key[p1,p2]".
class KeyTexts : public ::ui::localization::ILocaleResolver {
public:
    platform::Signal<>& languageChanged() override { return changed_; }
    // A missing key gives just the brackets, and the last argument is ignored, so a default text
    // can never hide a wrong key.
    std::optional<std::string> getLocalizedText(std::optional<std::string_view> key, const ::ui::localization::LocaleParams& params,
                                                std::optional<std::string_view>) override {
        std::string text = std::string(key.value_or("")) + "[";
        for (size_t i = 0; i < params.size(); ++i) text += (i ? "," : "") + params[i].value().toString();
        return text + "]";
    }
    std::string localizeObject(const ::ui::localization::LocaleParam& p) override { return p.value().toString(); }

private:
    platform::Signal<> changed_;
};

// The pairs are written quantity first, whereas the constructor takes the price first.
std::vector<ProductPriceBreakPtr> breaks(std::initializer_list<std::pair<int, double>> rows) {
    std::vector<ProductPriceBreakPtr> list;
    for (const auto& [qty, price] : rows) list.push_back(std::make_shared<ProductPriceBreak>(price, qty));
    return list;
}

TEST(PriceRows, RangesRunToTheNextBreakAndTheLastIsOpenEnded) {
    KeyTexts texts;
    util::GeneralSettingResolver settings;
    struct Case {
        std::vector<ProductPriceBreakPtr> breaks;
        std::vector<std::string> quantities;
    };
    // A range ends one below the next break: 1 and 10 give "1 - 9". Breaks at 1 and 2 leave a
    // range of a single quantity, written "1" and not "1 - 1".
    for (const auto& c : {Case{breaks({{1, 1}, {10, 0.9}, {50, 0.8}}), {"1 - 9", "10 - 49", "priceRowNOrMore[50]"}},
                          Case{breaks({{1, 1}, {2, 0.9}}), {"1", "priceRowNOrMore[2]"}},
                          Case{breaks({{5, 1}}), {"priceRowNOrMore[5]"}}}) {
        std::vector<std::string> shown;
        for (const auto& row : ProductPriceBreakAdapter::rowsOf(c.breaks)) shown.push_back(priceRowText(row, settings, texts).quantity);
        EXPECT_EQ(shown, c.quantities);
    }
}

TEST(PriceRows, APromotionStrikesTheRegularPriceThrough) {
    KeyTexts texts;
    util::GeneralSettingResolver settings;
    auto list = breaks({{1, 2.5}});
    auto plain = priceRowText(ProductPriceBreakAdapter::rowsOf(list)[0], settings, texts);
    EXPECT_FALSE(plain.discounted);
    EXPECT_EQ(plain.cost, "$2.50");
    // The list holds pointers, so this changes the break itself; the rows are then built anew. The
    // regular price stays in cost and the promotion price goes to sale.
    list[0]->setSalePrice(2);
    auto promoted = priceRowText(ProductPriceBreakAdapter::rowsOf(list)[0], settings, texts);
    EXPECT_TRUE(promoted.discounted);
    EXPECT_EQ(promoted.cost, "$2.50");
    EXPECT_EQ(promoted.sale, "$2.00");
}

TEST(PriceLine, ZeroPriceIsBlankOnlyWhereHiddenAndTheSettingPicksTheLabel) {
    KeyTexts texts;
    util::GeneralSettingResolver settings;
    auto free = std::make_shared<model::transient::ProductPriceBreaksLks>();
    free->setPriceBreaks(breaks({{1, 0}}));
    auto priced = std::make_shared<model::transient::ProductPriceBreaksLks>();
    priced->setPriceBreaks(breaks({{1, 3}, {10, 2}}));
    // The flag blanks a price of zero only; the $3.00 below shows in spite of it.
    EXPECT_EQ(priceLineText(*free, true, settings, texts), "");
    EXPECT_EQ(priceLineText(*free, false, settings, texts), "highestPriceLabel[$0.00]");
    EXPECT_EQ(priceLineText(*priced, true, settings, texts), "highestPriceLabel[$3.00]");
    // The same breaks now give the price from 10 on, $2.00, in place of the highest, $3.00.
    settings.showLowestPrice = true;
    EXPECT_EQ(priceLineText(*priced, true, settings, texts), "lowestPriceLabel[$2.00]");
}

}  // namespace
}  // namespace mobile::module::product
