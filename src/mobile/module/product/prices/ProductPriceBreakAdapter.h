#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/ProductPriceBreak.h"
#include "model/IProductPriceBreaksLks.h"

namespace ui::localization {
class ILocaleResolver;
}
namespace mobile::util {
class GeneralSettingResolver;
}

namespace mobile::module::product {

// One row of a price table: a break with the quantity range it prices;
// `toQuantity` -1 marks the open-ended last row.
struct ProductPriceBreakAdapter {
    model::domain::ProductPriceBreakPtr productPriceBreak;
    int32_t fromQuantity = 0;
    int32_t toQuantity = -1;

    // The rows of a break list sorted by ascending quantity: each row runs
    // to one below the next break's quantity, the last is open-ended.
    static std::vector<ProductPriceBreakAdapter> rowsOf(const std::vector<model::domain::ProductPriceBreakPtr>& breaks);
};

// What a price row shows: the quantity text, the regular price, the sale
// price, and whether the regular price is struck through beside it.
struct PriceRowText {
    std::string quantity;
    std::string cost;
    std::string sale;
    bool discounted = false;
};

PriceRowText priceRowText(const ProductPriceBreakAdapter& row, const util::GeneralSettingResolver& settings,
                          ::ui::localization::ILocaleResolver& texts);

// The price line of a priced item in a list: the lowest (setting on) or the
// highest price per item as "lowestPriceLabel" / "highestPriceLabel" with the
// price shown as its parameter; none (blank) when `hideZeroPrice` and the
// price is below 0.0001.
struct PriceLine {
    std::string key;
    std::string price;
};
std::optional<PriceLine> priceLine(const ::model::IProductPriceBreaksLks& entry, bool hideZeroPrice,
                                   const util::GeneralSettingResolver& settings);
std::string priceLineText(const ::model::IProductPriceBreaksLks& entry, bool hideZeroPrice,
                          const util::GeneralSettingResolver& settings, ::ui::localization::ILocaleResolver& texts);

}  // namespace mobile::module::product
