#pragma once

#include <cstdint>
#include <string>

namespace mobile::util {

// The retailer's price display: the currency symbol and its side, the number
// of decimals and the lowest-price switch, copied in from the retailer's
// settings record whenever it loads. One injected instance.
class GeneralSettingResolver {
public:
    std::string currencySymbol = "$";
    int32_t currencyDecimalPlaces = 2;
    bool currencySymbolRight = false;
    // Product lists show a product's lowest price (else its highest).
    bool showLowestPrice = false;

    // Sign, symbol and amount (or sign, amount, symbol with the symbol on the
    // right), the amount rounded half away from zero to the decimals. A
    // negative price that rounds to zero shows no sign.
    std::string getDisplayPrice(double price) const;
};

}  // namespace mobile::util
