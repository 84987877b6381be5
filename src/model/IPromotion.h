#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Value.h"

namespace model {

// The promotion vocabulary: scopes and types.
class PromotionValues {
public:
    PromotionValues() = delete;
    static constexpr const char* APPLICABLE_BY_ALL = "ALL";
    static constexpr const char* APPLICABLE_BY_MAINCAT = "MAINCAT";
    static constexpr const char* APPLICABLE_BY_PRODUCT = "PRODUCT";
    static constexpr const char* TYPE_DOLLAR = "DOLLAR";
    static constexpr const char* TYPE_PERCENT = "PERCENT";
    static constexpr const char* TYPE_FLAT_RATE = "FLAT_RATE";
};

// A promotion as the promotion engine and the orders see it. Dates are
// milliseconds since the epoch, NaN when unset.
class IPromotion {
public:
    virtual ~IPromotion() = default;
    virtual int32_t getRemoteId() const = 0;
    virtual bool getAutoPromo() const = 0;
    virtual std::string getPromoType() const = 0;
    virtual double getPromoValue() const = 0;
    virtual std::string getPromoCode() const = 0;
    virtual std::string getApplicableBy() const = 0;
    virtual int32_t getApplicableQty() const = 0;
    virtual bool getMultipleUse() const = 0;
    virtual double getStartDate() const = 0;
    virtual double getEndDate() const = 0;
    virtual std::string getPromoDescription() const = 0;
    virtual std::string getLogisticPromoType() const = 0;
    virtual double getLogisticPromoValue() const = 0;
    virtual bool getApplyToExtraPages() const = 0;
    // The applicable main-category codes or product ids (as texts); an
    // empty array when there are none.
    virtual platform::Value getApplicableValues() const = 0;
    virtual int32_t getApplicableQtyLeft() const = 0;
    virtual void setApplicableQtyLeft(int32_t value) = 0;
    virtual double getSavings() const = 0;
    virtual void setSavings(double value) = 0;
    virtual bool getActive() const = 0;
    virtual void setActive(bool value) = 0;
};

using IPromotionPtr = std::shared_ptr<IPromotion>;

}  // namespace model
