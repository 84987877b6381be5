#pragma once

#include <cstdint>
#include <string>

#include "model/IPromotion.h"

namespace model {

// A priced catalogue entry as the promotion engine sees it.
class IProductPriceBreaksLks {
public:
    virtual ~IProductPriceBreaksLks() = default;
    virtual int32_t getRemoteId() const = 0;
    virtual std::string getMaincatCode() const = 0;
    virtual IPromotionPtr getPromotion() const = 0;
    virtual void setPromotion(IPromotionPtr promotion) = 0;
    virtual double getSalePricePerItem(int32_t qty) const = 0;
    virtual double getPricePerItem(int32_t qty) const = 0;
};

}  // namespace model
