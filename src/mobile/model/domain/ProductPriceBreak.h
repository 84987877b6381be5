#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mobile/model/domain/DomainObject.h"

namespace mobile::model::domain {

// A quantity price break of a product: `price` per item from `qty` on. The
// sale price (set by the entry's promotion) and the invalid flag (a break
// replaced by a refreshed set, never inserted) live in memory only.
class ProductPriceBreak : public DomainObject {
public:
    explicit ProductPriceBreak(double price = 0, int32_t qty = 0, int32_t productRemoteId = 0)
        : price(price), qty(qty), productRemoteId(productRemoteId), salePrice_(price) {}

    double price;
    int32_t qty;
    int32_t productRemoteId;
    std::string maincatCode;

    double getSalePrice() const { return salePrice_; }
    void setSalePrice(double value) { salePrice_ = value; }
    void invalidate() { invalid_ = true; }
    bool isInvalid() const { return invalid_; }

    BRISOLA_RECORD_TABLE(ProductPriceBreak)

private:
    double salePrice_;
    bool invalid_ = false;
};

using ProductPriceBreakPtr = std::shared_ptr<ProductPriceBreak>;

}  // namespace mobile::model::domain
