/*
 * Decides which limited-use stock promotions are active and then announces that validation is
 * over. Earlier flags are reset first; a guest gets the whole list activated at once, while a
 * logged-in customer waits for the promotion service. Each path ends with the same event, so
 * whoever waits for it need not know which one ran.
 */
#include "common/util/logging/Log.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "platform/framework/Injector.h"
#include "promotion/PromotionManager.h"

namespace mobile::module::promotion {

namespace {
PromotionList asList(const std::vector<model::domain::PromotionPtr>& promotions) {
    return PromotionList(promotions.begin(), promotions.end());
}
}  // namespace

void ValidateLimitedAutoPromoCommand::execute() {
    const auto limited = injector().get<Stock>()->limitedPromotions();
    if (limited.empty()) {
        dispatch<PromotionEvent>(PromotionEvent::LIMITED_AUTOMATIC_PROMOTION_VALIDATED);
        return;
    }
    const PromotionList list = asList(limited);
    ::promotion::PromotionManager::resetLimitedPromotion(list);
    if (!injector().get<Account>()->isLoggedIn()) {
        ::promotion::PromotionManager::flagActiveLimitedAutoPromotion(list, list);
        dispatch<PromotionEvent>(PromotionEvent::LIMITED_AUTOMATIC_PROMOTION_VALIDATED);
        return;
    }
    // Keeps the command alive after execute() returns, until the answer handler calls release().
    detain();
    // Subscribing before the request is sent means even an answer given during that call is heard.
    listener_ = eventDispatcher().subscribe(
        PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS, [this, list, limited](platform::Event& answer) {
            // Cancelled on the first answer, so a later one for another request does not finish
            // this command again.
            listener_.cancel();
            const auto* event = dynamic_cast<const PromotionEvent*>(&answer);
            // An answer after a fault confirms none.
            if (event && event->promotions)
                ::promotion::PromotionManager::flagActiveLimitedAutoPromotion(*event->promotions, list);
            done(limited);
            release();
        });
    injector().get<PromotionService>()->validateAutomaticPromotion(list);
}

// Logs by reading the flags from the same promotion objects that the handler has just flagged, so
// it must run after the flagging.
void ValidateLimitedAutoPromoCommand::done(const std::vector<model::domain::PromotionPtr>& limited) {
    for (const auto& promotion : limited)
        if (promotion->getActive())
            common::util::logging::Log::w("This promotion is active " + promotion->getPromoDescription());
    dispatch<PromotionEvent>(PromotionEvent::LIMITED_AUTOMATIC_PROMOTION_VALIDATED);
}

}  // namespace mobile::module::promotion
