#pragma once

#include "mobile/module/checkout/AbstractOrderCreator.h"

namespace mobile::module::checkout {

// The creator of the standard mode: no kiosk name; a delivery's address-book
// entry (3008 when it is not yet on the server); jobs fulfilled by their own
// out-store group, else by the pick-up store (its fulfilment user when it is
// a pick-up store), else by the delivery-from store (3009 without one), else
// by the settings' delivery group; each main category's shipping priced from
// the retailer's tiered rows of the chosen method (3004 without a row).
// Open to the editions' creators.
class OnlineOrderCreator : public AbstractOrderCreator {
public:
    using AbstractOrderCreator::AbstractOrderCreator;

protected:
    void setApplicationModeProperties(Order& order) override;
    void setLogisticsUserGroupIds(Job& job, const controller::navDef::LogisticMethod& method) override;
    void setShippingFee(Order& order, const std::vector<std::string>& maincats) override;
};

// The creator of the in-store mode: kiosk name "BYOD", the customer record
// carried in the order (with the delivery address for a delivery), jobs
// fulfilled by their out-store group or the app's user group, and the
// delivery charge by the settings' kiosk charge method ("ORDER", "MAINCAT",
// "PRODUCT"; anything else charges 0); a pick-up is free.
class KioskOrderCreator : public AbstractOrderCreator {
public:
    static constexpr const char* KIOSK_NAME = "BYOD";
    using AbstractOrderCreator::AbstractOrderCreator;

protected:
    void setApplicationModeProperties(Order& order) override;
    void setLogisticsUserGroupIds(Job& job, const controller::navDef::LogisticMethod& method) override;
    void setCustomerDetails(Order& order) override;
    void setShippingFee(Order& order, const std::vector<std::string>& maincats) override;
};

}  // namespace mobile::module::checkout
