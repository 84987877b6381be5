/*
 * Turns a product's quantity price breaks into the texts a price table row and a list line show.
 * rowsOf pairs each break with the range it prices, priceRowText renders one such row, and
 * priceLine picks a single price that priceLineText sets into a localized sentence. A text the
 * locale resolver has no answer for becomes an empty string.
 */
#include "mobile/module/product/prices/ProductPriceBreakAdapter.h"

#include <climits>

#include "mobile/util/GeneralSettingResolver.h"
#include "model/IProductPriceBreaksLks.h"
#include "ui/localization/ILocaleResolver.h"

namespace mobile::module::product {

namespace {
constexpr double LEAST_SHOWN_PRICE = 0.0001;
}

std::vector<ProductPriceBreakAdapter> ProductPriceBreakAdapter::rowsOf(
    const std::vector<model::domain::ProductPriceBreakPtr>& breaks) {
    std::vector<ProductPriceBreakAdapter> rows;
    for (size_t i = 0; i < breaks.size(); ++i) {
        // Breaks at 1, 10 and 50 give the rows 1 to 9, 10 to 49 and 50 to -1. An empty list gives
        // no rows; the entries must not be null.
        const int32_t to = i + 1 < breaks.size() ? breaks[i + 1]->qty - 1 : -1;
        rows.push_back({breaks[i], breaks[i]->qty, to});
    }
    return rows;
}

PriceRowText priceRowText(const ProductPriceBreakAdapter& row, const util::GeneralSettingResolver& settings,
                          ::ui::localization::ILocaleResolver& texts) {
    PriceRowText text;
    if (row.toQuantity == -1) {
        text.quantity = texts.getLocalizedText("priceRowNOrMore", {::ui::localization::LocaleParam(row.fromQuantity)})
                            .value_or("");
    } else if (row.fromQuantity == row.toQuantity) {
        // Breaks at 1 and 2 make a first row of 1 to 1, shown as "1" and not as "1 - 1".
        text.quantity = std::to_string(row.fromQuantity);
    } else {
        text.quantity = std::to_string(row.fromQuantity) + " - " + std::to_string(row.toQuantity);
    }
    const double price = row.productPriceBreak ? row.productPriceBreak->price : 0;
    const double sale = row.productPriceBreak ? row.productPriceBreak->getSalePrice() : 0;
    text.cost = settings.getDisplayPrice(price);
    text.sale = settings.getDisplayPrice(sale);
    text.discounted = price != sale;
    return text;
}

std::optional<PriceLine> priceLine(const ::model::IProductPriceBreaksLks& entry, bool hideZeroPrice,
                                   const util::GeneralSettingResolver& settings) {
    // The largest quantity is asked for the lowest price and a quantity of 1 for the highest,
    // which relies on prices falling as the quantity grows.
    const double price = entry.getPricePerItem(settings.showLowestPrice ? INT32_MAX : 1);
    if (hideZeroPrice && price < LEAST_SHOWN_PRICE) return std::nullopt;
    return PriceLine{settings.showLowestPrice ? "lowestPriceLabel" : "highestPriceLabel",
                     settings.getDisplayPrice(price)};
}

std::string priceLineText(const ::model::IProductPriceBreaksLks& entry, bool hideZeroPrice,
                          const util::GeneralSettingResolver& settings, ::ui::localization::ILocaleResolver& texts) {
    const auto line = priceLine(entry, hideZeroPrice, settings);
    if (!line) return "";
    return texts.getLocalizedText(line->key, {::ui::localization::LocaleParam(line->price)}).value_or("");
}

}  // namespace mobile::module::product
