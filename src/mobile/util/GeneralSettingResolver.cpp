#include "mobile/util/GeneralSettingResolver.h"

#include "common/util/maths/Num.h"

namespace mobile::util {

using common::util::maths::Num;

std::string GeneralSettingResolver::getDisplayPrice(double price) const {
    std::string sign;
    std::string amount;
    if (price < 0) {
        amount = Num::roundNearest(-price, currencyDecimalPlaces);
        if (amount != Num::roundNearest(0, currencyDecimalPlaces)) sign = "-";
    } else {
        amount = Num::roundNearest(price, currencyDecimalPlaces);
    }
    return currencySymbolRight ? sign + amount + currencySymbol : sign + currencySymbol + amount;
}

}  // namespace mobile::util
