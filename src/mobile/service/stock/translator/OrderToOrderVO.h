#pragma once

#include "mobile/model/domain/Language.h"
#include "mobile/model/transient/Order.h"
#include "platform/core/Value.h"

namespace mobile::service::stock::translator {

// The order transfer object (OrderVO with its JobVOs, JobDetailVOs and
// PromotionVOs, untyped) of an order the order creator completed.
//
// - A master line with an extra-page line carries that line's total per copy
//   in its sale price and its discount in its own; the extra-page line still
//   gets its own entry, at its price per page without discount.
// - A job has one PromotionVO per distinct promotion of its lines, in the
//   order of first use, summing the lines' own discounts.
// - A kiosk-mode order sent to the backend sends photo ids 0 for every
//   `item` with an `originated_from` or a `path` without "http".
// Raises nothing: the order is expected complete.
class OrderToOrderVO {
public:
    OrderToOrderVO(bool kioskMode, model::domain::Language language, bool sendOrderOnline)
        : kioskMode_(kioskMode), language_(std::move(language)), sendOrderOnline_(sendOrderOnline) {}

    platform::Value convert(const model::transient::Order& order) const;

    // The project XML text with the kiosk photos' and social photos' ids set
    // to 0; unchanged when it does not parse.
    static std::string withOnlineImageIds(const std::string& projectXml);

private:
    platform::Value jobOf(const model::transient::Job& job) const;

    bool kioskMode_;
    model::domain::Language language_;
    bool sendOrderOnline_;
};

}  // namespace mobile::service::stock::translator
