#include "mobile/module/promotion/PromotionCollaborators.h"

namespace mobile::module::promotion {

std::vector<model::domain::PromotionPtr> Stock::limitedPromotions() const {
    std::vector<model::domain::PromotionPtr> limited;
    if (auto all = promotions())
        for (const auto& promotion : *all)
            if (!promotion->getMultipleUse()) limited.push_back(promotion);
    return limited;
}

}  // namespace mobile::module::promotion
