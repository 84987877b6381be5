/*
 * Formats a price by rounding its absolute value first and then putting sign and currency symbol
 * around the digits.
 */
#include "mobile/util/GeneralSettingResolver.h"

#include "common/util/maths/Num.h"

namespace mobile::util {

using common::util::maths::Num;

std::string GeneralSettingResolver::getDisplayPrice(double price) const {
    bool negative = false;
    std::string amount;
    if (price < 0) {
        amount = Num::roundNearest(-price, currencyDecimalPlaces);
        // Compares the rounded texts, not the numbers: with two decimals -0.004 matches zero and
        // loses its sign, while -1.5 becomes "-$1.50".
        negative = amount != Num::roundNearest(0, currencyDecimalPlaces);
    } else {
        amount = Num::roundNearest(price, currencyDecimalPlaces);
    }
    std::string text;
    text.reserve(amount.size() + currencySymbol.size() + 1);
    if (negative) text.push_back('-');
    if (currencySymbolRight) {
        text.append(amount).append(currencySymbol);
    } else {
        text.append(currencySymbol).append(amount);
    }
    return text;
}

}  // namespace mobile::util
