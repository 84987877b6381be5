#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/IPromotion.h"
#include "model/IJobDetail.h"

namespace promotion {

// The trial of one promotion on one master order line: what the line would
// sell for, how many of its items get the promotion and the rounded
// discount, without touching the line until applyPromotion(). A master line
// with an extra-page line carries one option trial for it, which always
// follows the master's promotion and sale quantity. The line must outlive
// the trial. Made for a line that is not a master line it throws
// std::logic_error. decimalPlace -1 leaves discounts unrounded.
class JobDetailPromotionLks {
public:
    JobDetailPromotionLks(::model::IJobDetail& jobDetail, int32_t decimalPlace);
    virtual ~JobDetailPromotionLks() = default;
    JobDetailPromotionLks(const JobDetailPromotionLks&) = delete;
    JobDetailPromotionLks& operator=(const JobDetailPromotionLks&) = delete;

    virtual void calculatePromotion(const ::model::IPromotionPtr& promotion);
    virtual void updateSaleQty(int32_t quantity);
    virtual void applyPromotion();

    double salePrice() const { return salePrice_; }
    int32_t saleQty() const { return saleQty_; }
    double promoDiscount() const { return promoDiscount_; }
    ::model::IJobDetail& jobDetail() const { return jobDetail_; }
    int32_t decimalPlace() const { return decimalPlace_; }
    const ::model::IPromotionPtr& promotion() const { return promotion_; }
    double totalPromoDiscount() const;
    double promoDiscountPerItem() const;

protected:
    // For the extra-page option, whose line is not a master line.
    struct OptionLine {};
    JobDetailPromotionLks(OptionLine, ::model::IJobDetail& jobDetail, int32_t decimalPlace);

    ::model::IJobDetail& jobDetail_;
    int32_t decimalPlace_;
    ::model::IPromotionPtr promotion_;
    double salePrice_ = 0;
    int32_t saleQty_ = 0;
    double promoDiscount_ = 0;
    std::vector<std::unique_ptr<JobDetailPromotionLks>> options_;
};

}  // namespace promotion
