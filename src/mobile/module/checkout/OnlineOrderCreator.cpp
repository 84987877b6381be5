/*
 * Fills in the parts of an order that depend on the standard mode's logistic choice: the address
 * id, the user groups that hand out and fulfil a job, and the shipping fees. The chosen address
 * and store are read from logisticChoices_, and a choice that cannot be used ends in an
 * OrderValidationError.
 */
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/module/checkout/ShippingRates.h"
#include "mobile/service/stock/translator/OrderValidationError.h"

namespace mobile::module::checkout {

using service::stock::translator::OrderValidationError;

void OnlineOrderCreator::setApplicationModeProperties(Order& order) {
    order.kioskName.clear();
    const auto address = logisticChoices_->deliveryAddress();
    order.addressBookRemoteId = address ? address->addressRemoteId : 0;
    // No address at all passes with id 0; only an address that is present must have an id of 1 or
    // more.
    if (address && address->addressRemoteId < 1)
        throw OrderValidationError(OrderValidationError::DELIVERY_ADDRESS_INVALID_ID);
}

void OnlineOrderCreator::setLogisticsUserGroupIds(Job& job, const controller::navDef::LogisticMethod& method) {
    const auto store = logisticChoices_->selectedStore();
    job.pickupSiteUserGroupId = method.isPickup() && store ? store->userGroupRemoteId : -1;
    // An outstore id already on the job outranks both the method and the chosen store.
    if (job.outstoreUserGroupId != -1) {
        job.fulfillUserGroupId = job.outstoreUserGroupId;
    } else if (method.isPickup()) {
        // A pick-up without store never gets here (3003 comes first).
        job.fulfillUserGroupId = store->isPickupStore ? store->fulfillmentUserRemoteId : store->userGroupRemoteId;
    } else if (settings() && settings()->selectDeliveryFrom) {
        if (!store) throw OrderValidationError(OrderValidationError::NO_DELIVERY_FROM_STORE_SELECTED);
        job.fulfillUserGroupId = store->userGroupRemoteId;
    } else {
        job.fulfillUserGroupId = settings() ? settings()->deliveryUserGroupId : -1;
    }
}

void OnlineOrderCreator::setShippingFee(Order& order, const std::vector<std::string>& maincats) {
    // chargeShipping() adds to these sums, so they have to start at zero.
    order.shippingFee = 0;
    order.shippingFeeTax = 0;
    const auto money = pricing();
    for (const auto& code : maincats) {
        const auto jobs = jobsOf(order, code);
        if (jobs.empty()) continue;
        // The method of the category's first job picks the rows for all its jobs, while the
        // quantity is summed over them, so two jobs of 3 and 4 are priced as 7.
        const int32_t methodId = jobs.front()->logisticMethodRemoteId;
        std::vector<std::shared_ptr<model::domain::Logistic>> rows;
        if (const auto& all = stock_->logistics())
            for (const auto& row : *all)
                if (row && row->maincat == code && row->logisticMethodRemoteId == methodId) rows.push_back(row);
        int32_t quantity = 0;
        for (const auto& job : jobs) quantity += job->getTotalQuantity();
        const auto fee = categoryFee(rows, quantity);
        // A missing row is an error, unlike a row that costs 0, which gives a fee of 0.
        if (!fee) throw OrderValidationError(OrderValidationError::NO_LOGISTICS);
        money.chargeShipping(order, jobs, fee->fee, fee->taxed);
    }
}

}  // namespace mobile::module::checkout
