/*
 * Works out the photos a calendar needs from its first product, falling back to the general rule
 * when that product holds no calendar.
 */
#include "mobile/model/transient/CartItemCalendar.h"

#include "mobile/model/domain/Calendar.h"

namespace mobile::model::transient {

int32_t CartItemCalendar::minImagesRequired() const {
    auto first = getFirstProduct();
    const auto* calendar =
        first && first->getProduct() ? dynamic_cast<const domain::Calendar*>(first->getProduct()->getObj().get()) : nullptr;
    if (!calendar) return CartItem::minImagesRequired();
    // With 13 pages, double-sided and without a front page, this gives 12.
    return calendar->numPages - (!calendar->singleSide() && !calendar->hasFrontPage() ? 1 : 0);
}

}  // namespace mobile::model::transient
