/*
 * Carries promotion requests and their answers in one mutable event, and failed checks in a second
 * event with the fault. A sender passes products and promotions to the constructor and sets code
 * and order afterwards where the type needs them. Handlers may write back into the public members,
 * while the products can only be read from outside.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/IPromotion.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Event.h"

namespace mobile::service::events {

using PromotionList = std::vector<::model::IPromotionPtr>;

// The promotion requests, notices and answers of the bus: the promotion
// service answers with them, the promotion module's commands hear and send
// them.
// "applyPromotionToOrder" is answered in place: its command writes
// `promotions` into the event within the dispatch.
class PromotionEvent : public platform::Event {
public:
    // The text differs from the constant's name, so a listener registered with a literal
    // "applyPromotion" would not match.
    static constexpr const char* APPLY_PROMOTION = "checkPromotion";
    static constexpr const char* APPLY_PROMOTION_TO_ORDER = "applyPromotionToOrder";
    // The text lacks the "limited" of the name; its notice counterpart below is
    // "limitedAutomaticPromoValidated".
    static constexpr const char* VALIDATE_LIMITED_AUTOMATIC_PROMOTION = "validateAutomaticPromotion";
    static constexpr const char* LIMITED_AUTOMATIC_PROMOTION_VALIDATED = "limitedAutomaticPromoValidated";
    static constexpr const char* VALIDATE_PROMOTION_CODE = "validatePromotionCode";
    static constexpr const char* VALIDATE_PROMOTION_CODE_SUCCESS = "validatePromotionCodeSuccess";
    static constexpr const char* VALIDATE_MANUAL_PROMOTIONS_SUCCESS = "validateManualPromotionsSuccess";
    static constexpr const char* VALIDATE_AUTOMATIC_PROMOTION_SUCCESS = "validateAutomaticPromotionSuccess";
    static constexpr const char* ADD_MANUAL_PROMOTION = "addManualPromotion";
    static constexpr const char* REMOVE_MANUAL_PROMOTION = "removeManualPromotion";
    static constexpr const char* ORDER_PROMOTIONS_UPDATED = "orderPromotionUpdated";
    static constexpr const char* VALIDATE_PROMOTION_TO_SERVER = "validatePromotionToServer";
    static constexpr const char* VALIDATE_PROMOTION_TO_SERVER_SUCCESS = "validatePromotionToServerSuccess";
    static constexpr const char* VALIDATE_PROMOTION_TO_SERVER_FAIL = "validatePromotionToServerFail";

    using Products = std::vector<std::shared_ptr<::model::IProductPriceBreaksLks>>;

    // Products come before promotions in the arguments. Leaving either out gives an unset
    // optional, which is not the same as an empty list.
    explicit PromotionEvent(std::string type, std::optional<Products> products = std::nullopt,
                            std::optional<PromotionList> promotions = std::nullopt)
        : Event(std::move(type)), promotions(std::move(promotions)), products_(std::move(products)) {}

    // Writable so that a handler can leave its answer here; the sender reads it from the same
    // event object after the dispatch, as a write into a clone would not reach it.
    std::optional<PromotionList> promotions;
    std::string code;
    // Null until the sender sets it, so handlers check before use.
    std::shared_ptr<model::transient::Order> order;

    const std::optional<Products>& products() const { return products_; }
    // The first promotion, or none for a missing or empty list.
    ::model::IPromotionPtr firstPromotion() const {
        // Both tests are needed: the first guards the optional, the second front(), which is
        // undefined on an empty vector.
        return promotions && !promotions->empty() ? promotions->front() : nullptr;
    }

    // The lists are copied, but the products in them and the order stay shared with the original
    // event.
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<PromotionEvent>(*this); }

private:
    std::optional<Products> products_;
};

// A failed promotion check, with the backend's fault.
class PromotionFailureEvent : public platform::Event {
public:
    static constexpr const char* VALIDATE_PROMOTION_CODE_FAILURE = "validatePromotionCodeFailure";
    static constexpr const char* VALIDATE_MANUAL_PROMOTIONS_FAILURE = "validateManualPromotionsFailure";

    PromotionFailureEvent(std::string type, remote::ResponseFaultPtr fault)
        : Event(std::move(type)), fault(std::move(fault)) {}

    const remote::ResponseFaultPtr fault;
    // Copes with a missing fault by returning null, so a null error does not prove that a fault
    // was given.
    remote::ResponseErrorPtr error() const { return fault ? fault->error() : nullptr; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<PromotionFailureEvent>(*this); }
};

}  // namespace mobile::service::events
