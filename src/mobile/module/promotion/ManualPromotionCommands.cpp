/*
 * Adds or removes the first promotion of the event on the customer and then announces the change
 * on the bus. An event without a promotion ends either command silently, with no announcement.
 */
#include <algorithm>
#include <stdexcept>

#include "mobile/module/promotion/PromotionCommands.h"
#include "platform/framework/Injector.h"

namespace mobile::module::promotion {

namespace {
// The customer's list takes the concrete Promotion type, so any other IPromotion, or null, throws
// here. Both callers rule out null first.
model::domain::PromotionPtr stored(const ::model::IPromotionPtr& promotion) {
    auto record = std::dynamic_pointer_cast<model::domain::Promotion>(promotion);
    if (!record) throw std::logic_error("A customer's promo code must be a stored promotion");
    return record;
}
}  // namespace

void AddManualPromotionCommand::execute() {
    const auto& event = eventAs<PromotionEvent>();
    auto first = event.firstPromotion();
    if (!first) return;
    injector().get<Account>()->customer()->addManualPromotion(stored(first));
    dispatch<PromotionEvent>(PromotionEvent::ORDER_PROMOTIONS_UPDATED, std::nullopt, event.promotions);
}

void RemoveManualPromotionCommand::execute() {
    auto first = eventAs<PromotionEvent>().firstPromotion();
    if (!first) return;
    // Without an order there are no promo codes to compare against, so the customer's list stays
    // untouched.
    auto order = injector().get<ShoppingCart>()->order();
    if (!order) return;
    const auto manual = order->getManualPromotions();
    // The very object, so a look-alike with the same remote id removes nothing.
    if (std::find(manual.begin(), manual.end(), first) == manual.end()) return;
    injector().get<Account>()->customer()->removeManualPromotion(stored(first));
    dispatch<PromotionEvent>(PromotionEvent::ORDER_PROMOTIONS_UPDATED);
}

}  // namespace mobile::module::promotion
