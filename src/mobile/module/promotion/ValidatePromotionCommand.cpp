/*
 * Checks promotions against the server and reports which ones it did not confirm. A single code
 * goes straight to the service, while a list is split into manual and limited promotions that are
 * checked one group after the other. Each check listens for its answer, sends its request and adds
 * what the answer lacks to invalid_. The command stays detained in between, and finish() sends the
 * outcome and lets it go.
 */
#include <algorithm>

#include "mobile/module/promotion/PromotionCommands.h"
#include "platform/framework/Injector.h"

namespace mobile::module::promotion {

namespace {
// The promotions of `asked` whose remote id the answer does not hold.
PromotionList unconfirmed(const PromotionList& asked, const platform::Event& answer) {
    // An answer of another type, or one without a list, confirms nothing, so all asked promotions
    // come back as missing. Asked for ids 1, 2 and 3 with an answer holding 1 and 3, the result is
    // the promotion with id 2.
    const auto* event = dynamic_cast<const PromotionEvent*>(&answer);
    const PromotionList confirmed = event && event->promotions ? *event->promotions : PromotionList{};
    PromotionList missing;
    for (const auto& promotion : asked) {
        // Null entries in the answer are skipped here, but those in `asked` are not tested:
        // execute() has already left them out of both lists.
        const bool found = std::any_of(confirmed.begin(), confirmed.end(), [&](const auto& c) {
            return c && c->getRemoteId() == promotion->getRemoteId();
        });
        if (!found) missing.push_back(promotion);
    }
    return missing;
}

// Entries that are not model::domain::Promotion are dropped, so the result can be shorter than the
// list passed in.
std::vector<model::domain::PromotionPtr> records(const PromotionList& promotions) {
    std::vector<model::domain::PromotionPtr> out;
    for (const auto& p : promotions)
        if (auto record = std::dynamic_pointer_cast<model::domain::Promotion>(p)) out.push_back(record);
    return out;
}
}  // namespace

void ValidatePromotionCommand::execute() {
    const auto& event = eventAs<PromotionEvent>();
    if (event.type() == PromotionEvent::VALIDATE_PROMOTION_CODE) {
        // This path neither detains the command nor sends an outcome event from here.
        injector().get<PromotionService>()->validatePromoCode(event.code);
        return;
    }
    for (const auto& promotion : event.promotions.value_or(PromotionList{})) {
        if (!promotion) continue;
        // An automatic promotion that may be used several times lands in neither list and is not
        // sent for checking.
        if (!promotion->getAutoPromo())
            manual_.push_back(promotion);
        else if (!promotion->getMultipleUse())
            limited_.push_back(promotion);
    }
    // Detaining comes first, because the answers arrive through listeners that capture this
    // command.
    detain();
    checkManual();
}

void ValidatePromotionCommand::checkManual() {
    if (manual_.empty()) return checkLimited();
    listen(PromotionEvent::VALIDATE_MANUAL_PROMOTIONS_SUCCESS, [this](platform::Event& answer) {
        // Both subscriptions go as soon as one answer is in, so the next check starts with an
        // empty list of listeners.
        stopListening();
        const PromotionList missing = unconfirmed(manual_, answer);
        auto customer = injector().get<Account>()->customer();
        for (const auto& record : records(missing)) customer->removeManualPromotion(record);
        invalid_.insert(invalid_.end(), missing.begin(), missing.end());
        checkLimited();
    });
    // A failure here ends the command without the limited check and leaves the customer's
    // promotions as they were.
    listen(PromotionFailureEvent::VALIDATE_MANUAL_PROMOTIONS_FAILURE, [this](platform::Event&) {
        stopListening();
        finish(false);
    });
    injector().get<PromotionService>()->validateManualPromotions(manual_);
}

void ValidatePromotionCommand::checkLimited() {
    if (limited_.empty()) return finish(true);
    listen(PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS, [this](platform::Event& answer) {
        stopListening();
        const PromotionList missing = unconfirmed(limited_, answer);
        // When the whole list is confirmed, the customer's excluded promotions are not touched.
        if (!missing.empty()) {
            invalid_.insert(invalid_.end(), missing.begin(), missing.end());
            injector().get<Account>()->customer()->setExcludePromotion(records(missing));
        }
        finish(true);
    });
    injector().get<PromotionService>()->validateAutomaticPromotion(limited_);
}

// Success means that the checks ran, not that each promotion is valid: the rejected ones travel in
// invalid_, which may be empty.
void ValidatePromotionCommand::finish(bool success) {
    if (success)
        dispatch<PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_SUCCESS, std::nullopt, invalid_);
    else
        dispatch<PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_FAIL);
    if (isDetained()) release();
}

void ValidatePromotionCommand::listen(const char* type, platform::EventDispatcher::Listener listener) {
    listeners_.push_back(eventDispatcher().subscribe(type, std::move(listener)));
}

void ValidatePromotionCommand::stopListening() {
    listeners_.clear();
}

}  // namespace mobile::module::promotion
