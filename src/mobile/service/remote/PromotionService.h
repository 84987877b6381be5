#pragma once

#include <string>
#include <vector>

#include "model/IPromotion.h"

namespace mobile::service::remote {

// The backend's promotion checks. Each call is answered by exactly one event
// on the bus: "validatePromotionCodeSuccess" or
// "validatePromotionCodeFailure"; "validateManualPromotionsSuccess" or
// "validateManualPromotionsFailure"; "validateAutomaticPromotionSuccess"
// (with no promotions after a fault). Implemented over the backend by
// PromotionServiceImpl; the promotion module's commands call it.
class PromotionService {
public:
    virtual ~PromotionService() = default;
    virtual void validatePromoCode(const std::string& code) = 0;
    virtual void validateManualPromotions(const std::vector<::model::IPromotionPtr>& promotions) = 0;
    virtual void validateAutomaticPromotion(const std::vector<::model::IPromotionPtr>& promotions) = 0;
};

}  // namespace mobile::service::remote
