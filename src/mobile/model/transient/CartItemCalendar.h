#pragma once

#include "mobile/model/transient/CartItem.h"

namespace mobile::model::transient {

// A calendar: one photo per page, but a double-sided calendar without a
// front page shows no photo on its last page.
class CartItemCalendar : public CartItem {
public:
    using CartItem::CartItem;
    int32_t minImagesRequired() const override;
};

}  // namespace mobile::model::transient
