#pragma once

#include <vector>

#include "mobile/module/promotion/PromotionCollaborators.h"
#include "mobile/service/events/PromotionEvent.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Command.h"

namespace mobile::module::promotion {

// The promotion events of the bus, which the promotion service answers with.
using service::events::PromotionEvent;
using service::events::PromotionFailureEvent;
using service::events::PromotionList;

// "checkPromotion": gives the event's catalogue entries their best automatic
// stock promotion. "applyPromotionToOrder": prices the event's order with
// the stock promotions and the customer's promo codes, less the customer's
// exclusions, and writes the promotions valid for some line into the event
// before the dispatch returns. Uses Stock, Account and OrderCreator.
class ApplyPromotionCommand : public platform::Command {
public:
    void execute() override;
};

// "addManualPromotion": adds the first promotion to the customer's promo
// codes and announces "orderPromotionUpdated" with the event's list.
class AddManualPromotionCommand : public platform::Command {
public:
    void execute() override;
};

// "removeManualPromotion": removes the first promotion from the customer's
// promo codes only when it is itself (the very object) one of the cart
// order's promo codes, then announces "orderPromotionUpdated" without
// promotions; otherwise nothing happens.
class RemoveManualPromotionCommand : public platform::Command {
public:
    void execute() override;
};

// "validatePromotionCode": asks the promotion service, which answers on the
// bus. "validatePromotionToServer": checks the order's promo codes, then its
// limited automatic promotions, with the backend and answers
// "validatePromotionToServerSuccess" with the invalid ones (promo codes
// first; they leave the customer's list, the automatic ones become the
// exclusions) or "validatePromotionToServerFail" when the promo-code check
// failed. Stays alive until it has answered; a failed automatic check
// confirms none.
class ValidatePromotionCommand : public platform::Command {
public:
    void execute() override;

private:
    void checkManual();
    void checkLimited();
    void finish(bool success);
    void listen(const char* type, platform::EventDispatcher::Listener listener);
    void stopListening();

    PromotionList manual_;
    PromotionList limited_;
    PromotionList invalid_;
    std::vector<platform::Subscription> listeners_;
};

// "validateAutomaticPromotion": decides which limited stock promotions the
// next order pricing may use (for a logged-in customer, those the backend
// confirms; otherwise all), then announces "limitedAutomaticPromoValidated".
class ValidateLimitedAutoPromoCommand : public platform::Command {
public:
    void execute() override;

private:
    void done(const std::vector<model::domain::PromotionPtr>& limited);

    platform::Subscription listener_;
};

// Maps the promotion commands for the life of the application (on
// "startSubModulesMapping"), and the promo-code dialogue's controller.
class DoPromotionMappingCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::promotion
