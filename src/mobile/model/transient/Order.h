/*
 * Holds an order while it is being placed: its jobs, their lines, the project XMLs and the
 * promotions. The order shares ownership of its jobs, and each job holds its JobDetail lines, from
 * which quantities and id lists are derived on request. Money totals are plain fields that callers
 * fill in; adding a job or changing a line does not update them. Fill the jobs before asking for
 * quantities or lines.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/util/date/Date.h"
#include "model/IPromotion.h"
#include "mobile/model/transient/JobDetail.h"
#include "platform/core/Value.h"

namespace mobile::model::transient {

// One job of an order: the lines of one cart-item project (or of one
// out-store user group of a digital-print item).
class Job {
public:
    // Holds master lines and others alike; entries must not be null, as the totals read through
    // them.
    std::vector<JobDetailPtr> jobDetails;
    std::string kioskJobNo;
    int32_t jobRemoteId = 0;
    // Matched exactly, case included, by Order::getTotalQuantityForMaincat.
    std::string maincat;
    int32_t logisticMethodRemoteId = 0;
    std::string cartId;
    double jobTotal = 0;
    std::string logisticMethod;
    double shippingFee = 0;
    double shippingFeeTax = 0;
    double shippingFeePromoDiscount = 0;
    int32_t outstoreUserGroupId = 0;
    int32_t fulfillUserGroupId = 0;
    int32_t pickupSiteUserGroupId = 0;
    int32_t dataUserGroupId = 0;
    std::string printOutput;
    int32_t outputDpi = 0;
    double jobTaxTotal = 0;
    std::string directToInstantPrinter;
    bool printJobSeparatorFirst = false;
    std::string frontendVersionCreated;
    std::string frontendVersionUpdated;
    int32_t preTranslationOutstoreUserGroupId = 0;
    bool isTranslated = false;
    // NaN until set, unlike jobTotal, which starts at 0; test it with std::isnan, since NaN equals
    // nothing.
    double jobTotalBeforePromo = NAN;

    // The sum of the master lines' quantities.
    int32_t getTotalQuantity() const;
    std::vector<int32_t> getUsedProductsIds() const;
};

using JobPtr = std::shared_ptr<Job>;

// The order being placed; never stored. Unset amounts are NaN.
class Order {
public:
    // Records the time the object is built, not the time it is sent; placedAt is public and can be
    // replaced.
    Order() : placedAt(common::util::date::Date::now()) {}

    int32_t orderRemoteId = 0;
    int32_t kioskOrderId = 0;
    std::string kioskOrderNo;
    platform::Value customer;  // the details sent with a kiosk order, or undefined
    int32_t imagesSelectedTotal = 0;
    int32_t imagesUsedTotal = 0;
    bool isDelivery = false;
    int32_t customerRemoteId = 0;
    int32_t userGroupRemoteId = 0;
    double orderTotal = NAN;
    int32_t addressBookRemoteId = 0;
    double shippingFee = NAN;
    double shippingFeeTax = NAN;
    common::util::date::Date placedAt;
    double orderTaxTotal = NAN;
    double taxRate = NAN;
    bool taxInclusive = false;
    int32_t attemptNum = 0;
    std::string kioskName;
    int32_t paymentStatus = 0;
    int32_t paymentMethodId = 0;
    // Starts at -1, unlike the other numeric ids of the order, which start at 0.
    int32_t registeredPaymentMethodId = -1;
    int32_t logisticsMethodId = 0;
    double orderSurcharge = NAN;
    double orderSurchargeTax = NAN;
    double deliveryFee = NAN;
    double pickupFee = NAN;
    std::string platform;
    double promoDiscountTotal = NAN;
    double shippingBeforeDiscount = NAN;
    double orderTotalBeforePromo = NAN;

    // Gives the list itself, so callers add jobs in place; entries must not be null, since the
    // totals dereference them.
    std::vector<JobPtr>& jobs() { return jobs_; }
    const std::vector<JobPtr>& jobs() const { return jobs_; }
    std::vector<std::string>& projectXmls() { return projectXmls_; }
    const std::vector<std::string>& projectXmls() const { return projectXmls_; }

    int32_t getTotalQuantityForMaincat(const std::string& maincat) const;
    int32_t getTotalQtyForMasterProducts() const;
    std::vector<int32_t> getUsedProductsIds() const;
    std::vector<std::string> getUsedProjectIds() const;
    // Every line of every job, job by job: the lines the engine prices.
    std::vector<JobDetailPtr> getJobDetails() const;

    const std::vector<::model::IPromotionPtr>& getPromotions() const { return promotions_; }
    // Replaces the order's list only; the promotion held by each line is left as it is.
    void setPromotions(std::vector<::model::IPromotionPtr> promotions) { promotions_ = std::move(promotions); }
    std::vector<::model::IPromotionPtr> getManualPromotions() const;
    bool hasLimitedPromotions() const;

private:
    std::vector<JobPtr> jobs_;
    std::vector<std::string> projectXmls_;
    std::vector<::model::IPromotionPtr> promotions_;
};

using OrderPtr = std::shared_ptr<Order>;

}  // namespace mobile::model::transient
