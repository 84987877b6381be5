#pragma once

#include "model/IJobDetail.h"
#include "promotion/JobDetailPromotionLks.h"

namespace promotion {

// The extra-page part of a trial. A promotion that applies to extra pages
// is taken off the copy as a whole (master price + extra pages); what the
// master price already absorbed is not taken twice, so "DOLLAR" spills only
// its remainder onto the extra pages. The sale quantity is always the
// master trial's. Applying writes only the sale price and discount: the
// extra-page line never holds a promotion or sale quantity of its own.
class ExtraPageJobDetailPromoLk : public JobDetailPromotionLks {
public:
    ExtraPageJobDetailPromoLk(const JobDetailPromotionLks& master,
                              ::model::IJobDetailExtraPage& extraPage, int32_t decimalPlace);

    void calculatePromotion(const ::model::IPromotionPtr& promotion) override;
    void updateSaleQty(int32_t quantity) override;
    void applyPromotion() override;

private:
    void calculate(const ::model::IPromotionPtr& promotion);

    const JobDetailPromotionLks& master_;
};

}  // namespace promotion
