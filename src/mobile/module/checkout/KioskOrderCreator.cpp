/*
 * Fills in the parts of an order that are particular to the in-store mode: kiosk name, fulfilling
 * groups, customer record and shipping fee. The customer record and the fee both read the selected
 * method from the logistic choices, so the selection and the delivery address must be settled
 * before the order is created. The fee follows the same charge setting that KioskLogisticChoices
 * uses for the delivery cost it shows, so a change to the charge rules has to be made in both
 * places.
 */
#include <cmath>

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/transient/Address.h"
#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/service/local/ApplicationProperties.h"

namespace mobile::module::checkout {

using platform::Value;

namespace {

// Turns an address into the record nested in the customer's; address_book_online_id carries the
// address's remote id.
Value addressBook(const model::transient::Address& a) {
    return Value::object({{"description", a.description},
                          {"first_name", a.firstName},
                          {"last_name", a.lastName},
                          {"address", a.addressLineOne},
                          {"address2", a.addressLineTwo},
                          {"suburb", a.suburb},
                          {"post_code", a.postCode},
                          {"state", a.state},
                          {"country", a.country},
                          {"email", a.emailAddress},
                          {"title", a.title},
                          {"phone", a.phoneNumber},
                          {"mobile", a.mobileNumber},
                          {"fax", a.faxNumber},
                          {"address_book_online_id", a.addressRemoteId}});
}

}  // namespace

void KioskOrderCreator::setApplicationModeProperties(Order& order) { order.kioskName = KIOSK_NAME; }

void KioskOrderCreator::setLogisticsUserGroupIds(Job& job, const controller::navDef::LogisticMethod& method) {
    // An out-store group of -1 means none: with -1 and data group 12 the job goes to 12, with 7
    // and 12 it goes to 7.
    job.fulfillUserGroupId = job.outstoreUserGroupId != -1 ? job.outstoreUserGroupId : job.dataUserGroupId;
    // Set for a pick-up only; a delivery leaves the job's pick-up site as it was.
    if (method.isPickup()) job.pickupSiteUserGroupId = properties_->userGroupId();
}

void KioskOrderCreator::setCustomerDetails(Order& order) {
    const auto customer = account_->customer();
    // An empty customer stands in when the account has none, so the record still has all its
    // fields. It is a named local because c refers to it until the end of the method.
    model::domain::Customer none;
    const auto& c = customer ? *customer : none;
    const auto& localization = stock_->localization();
    // A guest is sent with customer id 0 instead of its own remote id, and the language id is 0
    // while no localization is loaded.
    auto record = Value::object({{"object_name", "customer"},
                                 {"online_customer_id", c.isGuest ? 0 : c.getRemoteId()},
                                 {"title", c.title},
                                 {"first_name", c.firstName},
                                 {"last_name", c.lastName},
                                 {"phone", c.phoneNumber},
                                 {"mobile", c.mobileNumber},
                                 {"email", c.emailAddress},
                                 {"inactive", 0},
                                 {"accept_marketing", c.marketingOptIn ? 1 : 0},
                                 {"language_id", localization ? localization->languageRemoteId : 0},
                                 {"birthdate", c.birthdate},
                                 {"reward_number", c.rewardNumber},
                                 {"business", c.business},
                                 {"abn_acn_no", c.abnAcnNo},
                                 {"fax", c.faxNumber}});
    const auto method = logisticChoices_->selected();
    const auto address = logisticChoices_->deliveryAddress();
    // The method is checked as well as the address, so an address still held after switching to
    // pick-up is not sent.
    if (method && method->isDelivery() && address) record.set("address_book", addressBook(*address));
    order.customer = record;
}

// Both fees are zeroed before anything else, so a pick-up or a missing selection returns with 0
// rather than an earlier amount.
void KioskOrderCreator::setShippingFee(Order& order, const std::vector<std::string>& maincats) {
    order.shippingFee = 0;
    order.shippingFeeTax = 0;
    const auto method = logisticChoices_->selected();
    if (!method || method->isPickup()) return;
    const auto money = pricing();
    const std::string charge = settings() ? settings()->kioskDeliveryChargeMethod : std::string();
    if (charge == "MAINCAT") {
        // Each main category is charged over its own jobs. An unknown category or a NaN price
        // becomes 0, which keeps NaN out of the order's totals.
        for (const auto& code : maincats) {
            const auto maincat = stock_->getMaincatByCode(code);
            const double price = maincat && !std::isnan(maincat->deliveryPrice) ? maincat->deliveryPrice : 0;
            money.chargeShipping(order, jobsOf(order, code), price, true);
        }
    } else if (charge == "PRODUCT") {
        // Each job is charged by itself, with the fee worked out from that job.
        for (const auto& job : order.jobs()) money.chargeShipping(order, {job}, OrderPricing::productDeliveryFee(*job), true);
    } else {
        // One price is charged over all jobs together; a method other than "ORDER", or absent
        // settings, makes it 0.
        const double price = charge == "ORDER" && settings() ? settings()->kioskOrderDeliveryPrice : 0;
        money.chargeShipping(order, order.jobs(), price, true);
    }
}

}  // namespace mobile::module::checkout
