#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/OrderCreator.h"
#include "mobile/module/checkout/OrderPricing.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class Account;
class ShoppingCart;
class Stock;
}  // namespace mobile::model
namespace mobile::model::domain {
class GeneralSettings;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::checkout {

// The order of the checkout, built from the cart's valid items: one job per
// item (prints: one per fulfilling user group of its used products), its
// master, extra-page and paper-type lines priced from the price breaks,
// taxes, totals, shipping and surcharge. The ordering modes fill the four
// hooks; everything else is here. Keeps no state between calls: every call
// reads the current cart, choices and settings.
//
// Validation, before any job is built: 3002 without a method, 3007 for a
// delivery without address, 3003 for a pick-up without store; 1001 for an
// item whose main category is not in the stock, 1002 for a prints item with
// no quantity on any print; without XMLs, 1004 for an item without design.
class AbstractOrderCreator : public model::transient::OrderCreator {
public:
    using Order = model::transient::Order;
    using Job = model::transient::Job;
    using JobPtr = model::transient::JobPtr;
    using CartItem = model::transient::CartItem;

    explicit AbstractOrderCreator(platform::Injector& injector);

    std::shared_ptr<Order> createOrder(bool includeProjectXmls) override;
    std::vector<::model::IPromotionPtr> applyPromotion(Order& order,
                                                       const std::vector<::model::IPromotionPtr>& promotions) override;

protected:
    // Steps the editions' creators build on.
    virtual void addCartItemJobs(Order& order, CartItem& item, bool includeProjectXmls);
    virtual void setLogistics(Job& job, int32_t outstoreUserGroupId);
    virtual void finishOrderCreation(Order& order, const std::vector<std::string>& maincats);
    virtual void updateOrderJobsTotal(Order& order);
    virtual void updateOrderTotalsWithShipping(Order& order);
    virtual void updateOrderSurchargeAndTaxRate(Order& order);
    double roundNearest(double value) const;
    double getTaxAmmount(double value, double rate = NAN) const;

    // The mode hooks, in this order of use; empty here.
    virtual void setApplicationModeProperties(Order&) {}
    virtual void setLogisticsUserGroupIds(Job&, const controller::navDef::LogisticMethod&) {}
    virtual void setCustomerDetails(Order&) {}
    virtual void setShippingFee(Order&, const std::vector<std::string>& /*maincats*/) {}

    // The money rules under the current settings.
    OrderPricing pricing() const;
    const model::domain::GeneralSettings* settings() const;
    // The jobs of the order of one main category, in order.
    static std::vector<JobPtr> jobsOf(const Order& order, const std::string& maincat);

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::shared_ptr<model::Account> account_;
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<controller::navDef::LogisticChoices> logisticChoices_;
    std::shared_ptr<controller::navDef::PaymentChoices> paymentChoices_;

    // The item checks (1001, 1002, 1004), before any of its jobs is built.
    void checkItem(const CartItem& item, bool includeProjectXmls) const;

private:
    void checkLogistics() const;
    JobPtr makeJob(Order& order, const CartItem& item, const std::string& maincatCode,
                   const model::transient::ProductPriceBreaksLksPtr& product);
    void addMasterLine(Job& job, CartItem& item, const model::transient::ProductPriceBreaksLksPtr& product,
                       int32_t quantity);
    void addPaperTypeLines(Job& job, const CartItem& item, model::transient::JobDetail& master) const;
};

}  // namespace mobile::module::checkout
