#pragma once

#include "mobile/service/stock/converters/IObjectConverter.h"

namespace mobile::service::stock::converters {

// A promotion object with upper-case keys (stored promotions, validated
// ones, those returned with a placed order) as a Promotion.
// - The `applicable_value` of each APPLICABLE_BY_LKS element, in order, kept
//   as a JSON array text ("[]" without a list).
// - Of multiple use only when MULTIPLE_USE holds and PROMO_CODE_LIMIT is not
//   above 0.
// - Dates are local times, kept in milliseconds (0 for none).
// - Removable unless automatic.
class ObjectToPromotion : public IObjectConverter {
public:
    platform::orm::RecordPtr convert(const platform::Value& source) override;
};

}  // namespace mobile::service::stock::converters
