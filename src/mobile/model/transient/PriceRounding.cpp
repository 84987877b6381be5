#include <cmath>

#include "mobile/model/transient/IProductPriceBreaksLks.h"

namespace mobile::model::transient {

double PriceRounding::cleanPrice(double price, int32_t quantity) {
    const double scale = std::pow(10.0, currencyDecimals);
    return std::round(price * quantity * scale) / scale;
}

}  // namespace mobile::model::transient
