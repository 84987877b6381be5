#pragma once

#include <cstdint>
#include <string>

#include "model/IProductPriceBreaksLks.h"
#include "model/IPromotion.h"

namespace model {

class IJobDetailExtraPage;

// One order line of type "MASTER_PRODUCT", "PAPER_TYPE" or "EXTRA_PAGE", as
// the promotion engine sees it.
class IJobDetail {
public:
    virtual ~IJobDetail() = default;
    virtual const IProductPriceBreaksLks& productLks() const = 0;
    virtual double getSalePrice() const = 0;
    virtual void setSalePrice(double value) = 0;
    virtual int32_t getSaleQty() const = 0;
    virtual void setSaleQty(int32_t value) = 0;
    virtual double getPromoDiscount() const = 0;
    virtual void setPromoDiscount(double value) = 0;
    virtual double getIntPricePerItem() const = 0;
    virtual void setIntPricePerItem(double value) = 0;
    virtual double getIntTotalPrice() const = 0;
    virtual void setIntTotalPrice(double value) = 0;
    virtual IPromotionPtr getPromotion() const = 0;
    virtual void setPromotion(IPromotionPtr value) = 0;
    virtual int32_t getPromotionId() const = 0;
    virtual std::string getPromoCode() const = 0;
    virtual int32_t getQuantity() const = 0;
    virtual bool isMasterProduct() const = 0;
    virtual int32_t getProductRemoteId() const = 0;
    virtual double getPromoDiscountWithAddOns() const = 0;
    virtual double getPromoDiscountPerItem() const = 0;
    virtual double getPromoDiscountWPerItemWithAddOns() const = 0;
    virtual void resetPromotion() = 0;
    // The photo book's extra-page line of a master line, or none.
    virtual IJobDetailExtraPage* extraPageLine() const = 0;
};

// The extra-page line of a photo book.
class IJobDetailExtraPage : public virtual IJobDetail {
public:
    virtual int32_t getNumOfPages() const = 0;
    virtual double getIntPricePerPage() const = 0;
};

}  // namespace model
