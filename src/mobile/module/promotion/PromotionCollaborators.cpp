/*
 * Adapts the application's stock and account models to the small interfaces the promotion commands
 * use, fetching each model from the injector at construction and querying it afresh on every call.
 */
#include "mobile/module/promotion/PromotionCollaborators.h"

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "platform/framework/Injector.h"

namespace mobile::module::promotion {

// Unloaded promotions and a stock without limited ones both give an empty list, so callers cannot
// tell them apart.
std::vector<model::domain::PromotionPtr> Stock::limitedPromotions() const {
    std::vector<model::domain::PromotionPtr> limited;
    if (auto all = promotions())
        for (const auto& promotion : *all)
            if (!promotion->getMultipleUse()) limited.push_back(promotion);
    return limited;
}

ModelStockPromotions::ModelStockPromotions(platform::Injector& injector) : stock_(injector.get<model::Stock>()) {}

std::optional<std::vector<model::domain::PromotionPtr>> ModelStockPromotions::promotions() const {
    const auto& list = stock_->promotions();
    // Keeps "not loaded" distinct from a loaded but empty list.
    if (!list) return std::nullopt;
    return std::vector<model::domain::PromotionPtr>(list->begin(), list->end());
}

ModelAccount::ModelAccount(platform::Injector& injector) : account_(injector.get<model::Account>()) {}

std::shared_ptr<model::domain::Customer> ModelAccount::customer() const { return account_->customer(); }

bool ModelAccount::isLoggedIn() const { return account_->isLoggedIn(); }

}  // namespace mobile::module::promotion
