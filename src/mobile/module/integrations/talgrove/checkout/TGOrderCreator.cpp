/*
 * Builds an order from the cart in a single pass: the header fields first, then the checks and
 * jobs of each valid item, then the totals over all jobs. The inherited creator supplies the item
 * checks, the job building and the sums. The code here picks the customer's id, fixes the payment
 * and shipping values, and overrides the step that fills the logistics fields of a job.
 */
#include "mobile/module/integrations/talgrove/checkout/TGOrderCreator.h"

#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::integrations::talgrove {

namespace {
constexpr int32_t NEW_ORDER_PAYMENT_STATUS = 4;
constexpr int32_t NO_METHOD = -1;
constexpr int32_t NO_GROUP = -1;
}  // namespace

TGOrderCreator::TGOrderCreator(platform::Injector& injector)
    : OnlineOrderCreator(injector), guests_(injector.get<model::GuestAccount>()) {}

std::shared_ptr<model::transient::Order> TGOrderCreator::createOrder(bool includeProjectXmls) {
    const auto items = cart_->validCartItems();
    auto order = std::make_shared<Order>();
    const auto customer = account_->customer();
    const auto guest = guests_->guest();
    order->isDelivery = false;
    // The guest flag decides which record gives the id. An id of 0 stands for nobody known: no
    // customer at all, or a guest customer without a guest record.
    if (customer && customer->isGuest)
        order->customerRemoteId = guest ? guest->getRemoteId() : 0;
    else
        order->customerRemoteId = customer ? customer->getRemoteId() : 0;
    order->userGroupRemoteId = properties_->userGroupId();
    // Prices count as tax inclusive when no settings are present.
    order->taxInclusive = settings() ? settings()->taxInclusive : true;
    order->platform = properties_->platformForServer();
    order->paymentStatus = NEW_ORDER_PAYMENT_STATUS;
    order->paymentMethodId = NO_METHOD;
    order->logisticsMethodId = NO_METHOD;

    order->imagesSelectedTotal = 0;
    order->imagesUsedTotal = 0;
    for (const auto& item : items) {
        // An item the stock cannot price fails the whole order (which is
        // dropped), before its own jobs are built.
        checkItem(*item, includeProjectXmls);
        addCartItemJobs(*order, *item, includeProjectXmls);
        // Both counters add up over the items: 10 images with 4 used, then 5 with 5 used, give 15
        // selected and 9 used.
        order->imagesSelectedTotal += static_cast<int32_t>(item->projectImages.length());
        order->imagesUsedTotal += static_cast<int32_t>(item->getUsedImages().length());
    }
    order->shippingFee = 0;
    order->shippingFeeTax = 0;
    // The sums need the complete job list, so they come after the loop.
    updateOrderJobsTotal(*order);
    updateOrderSurchargeAndTaxRate(*order);
    return order;
}

void TGOrderCreator::setLogistics(Job& job, int32_t outstoreUserGroupId) {
    job.isTranslated = false;
    job.preTranslationOutstoreUserGroupId = NO_GROUP;
    job.dataUserGroupId = properties_->userGroupId();
    job.outstoreUserGroupId = outstoreUserGroupId;
    job.logisticMethodRemoteId = NO_METHOD;
    job.logisticMethod.clear();
    // With -1 the job keeps the fulfilment group it came with; with 12 both the out-store and the
    // fulfilment group become 12.
    if (outstoreUserGroupId != NO_GROUP) job.fulfillUserGroupId = outstoreUserGroupId;
}

}  // namespace mobile::module::integrations::talgrove
