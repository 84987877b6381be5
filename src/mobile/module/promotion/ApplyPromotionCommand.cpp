/*
 * Prices either catalogue products or a whole order, depending on the type of the event that
 * started it. Both paths begin with a local copy of the stock promotions. Products go straight to
 * PromotionManager with the current time, while an order also gets the customer's manual
 * promotions, loses the excluded ones, and has its result written back into the event.
 */
#include <algorithm>
#include <stdexcept>

#include "common/util/date/Date.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "platform/framework/Injector.h"
#include "promotion/PromotionManager.h"

namespace mobile::module::promotion {

namespace {
PromotionList stockPromotions(const Stock& stock) {
    PromotionList list;
    if (auto promotions = stock.promotions()) list.assign(promotions->begin(), promotions->end());
    return list;
}

// Matches by remote id, so a separate object for the same promotion still counts as excluded.
bool excluded(const ::model::IPromotionPtr& promotion, model::domain::Customer& customer) {
    const auto& exclusions = customer.getExcludePromotion();
    return std::any_of(exclusions.begin(), exclusions.end(),
                       [&](const auto& e) { return e->getRemoteId() == promotion->getRemoteId(); });
}
}  // namespace

void ApplyPromotionCommand::execute() {
    auto& event = eventAs<PromotionEvent>();
    const double now = common::util::date::Date::now().time();
    PromotionList promotions = stockPromotions(*injector().get<Stock>());
    if (event.type() == PromotionEvent::APPLY_PROMOTION) {
        ::promotion::PromotionManager::applyAutoPromotion(promotions, event.products().value_or(PromotionEvent::Products{}),
                                                          now);
        return;
    }
    if (!event.order) throw std::logic_error("\"applyPromotionToOrder\" needs the order to price");
    auto customer = injector().get<Account>()->customer();
    promotions.insert(promotions.end(), customer->getManualPromotion().begin(), customer->getManualPromotion().end());
    // Filtering after the append lets an exclusion strike manual promotions as well as stock ones.
    std::erase_if(promotions, [&](const auto& p) { return excluded(p, *customer); });
    event.promotions = injector().get<OrderCreator>()->applyPromotion(*event.order, promotions);
}

}  // namespace mobile::module::promotion
