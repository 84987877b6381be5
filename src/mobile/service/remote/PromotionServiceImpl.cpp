/*
 * Asks the backend which promotions hold and publishes the confirmed ones on the bus. Code checks
 * run through checkCodes, which picks the member or guest method, while automatic promotions have
 * a call of their own. Answers pass through convert and leave through dispatchSuccess; faults of
 * the code checks leave as failure events instead. Converted promotions get their codes from the
 * request, so that step has to come before the dispatch. Analytics hears only about the
 * single-code form.
 */
#include "mobile/service/remote/PromotionServiceImpl.h"

#include <algorithm>

#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/remote/SessionArgument.h"

namespace mobile::service::remote {

using ::model::IPromotionPtr;
using model::domain::Promotion;
using model::domain::PromotionPtr;
using events::PromotionEvent;
using events::PromotionFailureEvent;
using platform::Value;

namespace {

constexpr const char* kPromoCodeForm = "add promo code";

// The distinct values in the order of their first appearance.
template <typename T>
Value distinct(const std::vector<IPromotionPtr>& promotions, T (::model::IPromotion::*read)() const) {
    // A linear search over `seen` needs nothing but equality from T and keeps the first-seen
    // order: codes "A", "B", "A" become ["A", "B"]. Null promotions are skipped.
    std::vector<T> seen;
    Value list = Value::array();
    for (const auto& promotion : promotions) {
        if (!promotion) continue;
        T value = ((*promotion).*read)();
        if (std::find(seen.begin(), seen.end(), value) != seen.end()) continue;
        seen.push_back(value);
        list.asArray().push_back(value);
    }
    return list;
}

}  // namespace

// Only `translate` is taken over by the service; the other dependencies stay references to the
// caller's objects.
PromotionServiceImpl::PromotionServiceImpl(Dependencies deps)
    : AbstractServiceImpl(deps.connection, deps.properties),
      bus_(deps.bus),
      account_(deps.account),
      translate_(std::move(deps.translate)),
      analytics_(deps.analytics) {}

void PromotionServiceImpl::checkCodes(Value codes, ResponseHandler onResult, ResponseHandler onFault) {
    // The guest call has no session slot, so its arguments start with the user group. Only one
    // branch runs, which is why both may move the handlers.
    if (account_.isLoggedIn()) {
        callMethod("getManualPromotions", Value::array({sessionArgument(account_), userGroup(), codes}),
                   std::move(onResult), std::move(onFault));
    } else {
        callMethod("getGuestManualPromotions", Value::array({userGroup(), codes}), std::move(onResult),
                   std::move(onFault));
    }
}

std::vector<PromotionPtr> PromotionServiceImpl::convert(const Value& result) {
    std::vector<PromotionPtr> promotions;
    // The translator is never called with null, a non-array or an empty list; these simply mean no
    // promotions.
    if (!result.isArray() || result.size() == 0) return promotions;
    for (const auto& record : translate_(result)) {
        // Records of another type, and null ones, fail the cast and are dropped, so callers can
        // use each result without a null check.
        if (auto promotion = std::dynamic_pointer_cast<Promotion>(record)) promotions.push_back(promotion);
    }
    return promotions;
}

void PromotionServiceImpl::dispatchSuccess(const char* type, const std::vector<PromotionPtr>& promotions) {
    events::PromotionList list(promotions.begin(), promotions.end());
    bus_.dispatch<PromotionEvent>(type, std::nullopt, std::move(list));
}

void PromotionServiceImpl::validatePromoCode(const std::string& code) {
    // Reported before the call goes out, so that the submission precedes its response; each of the
    // two handlers below then reports one outcome.
    analytics_.formSubmitted(kPromoCodeForm);
    checkCodes(
        Value::array({code}),
        [this, code](const Response& response) {
            auto promotions = convert(response.result());
            if (promotions.empty()) {
                // This fault is made for the analytics report alone; the bus still gets the
                // success event with an empty list.
                auto invalid = std::make_shared<ResponseFault>(ResponseError::UNKNOWN_ERROR(), "Invalid code");
                analytics_.formResponse(kPromoCodeForm, invalid);
            } else {
                // Only the first promotion takes the typed code; any others stay as converted.
                // front() needs a non-empty list, which this branch guarantees.
                promotions.front()->setPromoCode(code);
                analytics_.formResponse(kPromoCodeForm, nullptr);
            }
            dispatchSuccess(PromotionEvent::VALIDATE_PROMOTION_CODE_SUCCESS, promotions);
        },
        [this](const Response& response) {
            analytics_.formResponse(kPromoCodeForm, response.fault());
            bus_.dispatch<PromotionFailureEvent>(PromotionFailureEvent::VALIDATE_PROMOTION_CODE_FAILURE,
                                                 response.fault());
        });
}

void PromotionServiceImpl::validateManualPromotions(const std::vector<IPromotionPtr>& promotions) {
    // The handler holds its own copy of the list, since the answer may come after the caller's
    // vector is gone.
    checkCodes(
        distinct(promotions, &::model::IPromotion::getPromoCode),
        [this, promotions](const Response& response) {
            auto converted = convert(response.result());
            for (const auto& promotion : converted) {
                // Matches by remote id, and the first match wins. If id 12 was given with code
                // "SPRING", the returned 12 gets "SPRING"; a returned 15 that was not given is
                // still announced, without a code set here.
                auto given = std::find_if(promotions.begin(), promotions.end(), [&](const IPromotionPtr& p) {
                    return p && p->getRemoteId() == promotion->getRemoteId();
                });
                if (given != promotions.end()) promotion->setPromoCode((*given)->getPromoCode());
            }
            dispatchSuccess(PromotionEvent::VALIDATE_MANUAL_PROMOTIONS_SUCCESS, converted);
        },
        [this](const Response& response) {
            bus_.dispatch<PromotionFailureEvent>(PromotionFailureEvent::VALIDATE_MANUAL_PROMOTIONS_FAILURE,
                                                 response.fault());
        });
}

void PromotionServiceImpl::validateAutomaticPromotion(const std::vector<IPromotionPtr>& promotions) {
    // lifetime: callMethod binds both answers to this service's life
    auto answer = [this](const Response& response) {
        // One handler serves both outcomes, so the fault is tested first and the result is not
        // converted after one. Listeners get the success event either way.
        auto converted = response.fault() ? std::vector<PromotionPtr>() : convert(response.result());
        dispatchSuccess(PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS, converted);
    };
    Value ids = distinct(promotions, &::model::IPromotion::getRemoteId);
    // Unlike the code checks, this uses one method whether or not someone is logged in, and the
    // session keeps its slot in both cases.
    callMethod("getPromotionsList", Value::array({sessionArgument(account_), userGroup(), ids}), answer, answer);
}

}  // namespace mobile::service::remote
