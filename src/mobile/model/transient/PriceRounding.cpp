#include <charconv>
#include <string>

#include "common/util/maths/Num.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"

namespace mobile::model::transient {

// Through the rounded text, so that a total equals the amount shown.
double PriceRounding::cleanPrice(double price, int32_t quantity) {
    const std::string text = common::util::maths::Num::roundNearest(price * quantity, currencyDecimals);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace mobile::model::transient
