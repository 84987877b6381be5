/*
 * Builds an order from the valid cart items: it checks the logistics choice and the items, fills
 * the order's own fields, adds jobs with priced lines and then has the totals computed.
 * createOrder() drives this; addCartItemJobs() opens jobs through makeJob() and prices them
 * through addMasterLine(), which goes on to the paper type lines. The checks must come before the
 * job steps, because those dereference the method, the first product and the main category without
 * testing them again. Rounding and totals go through an OrderPricing made from the current
 * settings.
 */
#include "mobile/module/checkout/AbstractOrderCreator.h"

#include <algorithm>

#include "common/util/date/Date.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "platform/framework/Injector.h"

namespace mobile::module::checkout {

using model::transient::JobDetail;
using model::transient::JobDetailPtr;
using model::transient::ProductPriceBreaksLksPtr;
using service::stock::translator::OrderValidationError;

namespace {
constexpr int32_t NEW_ORDER_PAYMENT_STATUS = 4;
}

// PaymentChoices is the one dependency taken with tryGet, so it may be null; createOrder() tests
// it before use.
AbstractOrderCreator::AbstractOrderCreator(platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      account_(injector.get<model::Account>()),
      cart_(injector.get<model::ShoppingCart>()),
      logisticChoices_(injector.get<controller::navDef::LogisticChoices>()),
      paymentChoices_(injector.tryGet<controller::navDef::PaymentChoices>()) {}

// May be null, and callers then fall back on their own defaults. The pointer is not owned, so
// fetch it again for each use and do not store it.
const model::domain::GeneralSettings* AbstractOrderCreator::settings() const { return stock_->generalSettings().get(); }

// Made anew on each call, so a change of the settings takes effect at the next calculation.
// Without settings the defaults of OrderPricing::Settings stay in force.
OrderPricing AbstractOrderCreator::pricing() const {
    OrderPricing::Settings values;
    if (const auto* s = settings()) {
        values.currencyDecimalPlaces = s->currencyDecimalPlaces;
        values.taxRate = s->taxRate;
        values.taxInclusive = s->taxInclusive;
        values.orderSurcharge = s->orderSurcharge;
    }
    return OrderPricing(values);
}

double AbstractOrderCreator::roundNearest(double value) const { return pricing().roundNearest(value); }
double AbstractOrderCreator::getTaxAmmount(double value, double rate) const { return pricing().getTaxAmmount(value, rate); }
void AbstractOrderCreator::updateOrderJobsTotal(Order& order) { pricing().updateOrderJobsTotal(order); }
void AbstractOrderCreator::updateOrderTotalsWithShipping(Order& order) { pricing().updateOrderTotalsWithShipping(order); }
void AbstractOrderCreator::updateOrderSurchargeAndTaxRate(Order& order) { pricing().updateOrderSurchargeAndTaxRate(order); }

// The current time is passed along with the promotions, so the same call can give another result
// at another moment.
std::vector<::model::IPromotionPtr> AbstractOrderCreator::applyPromotion(
    Order& order, const std::vector<::model::IPromotionPtr>& promotions) {
    return pricing().applyPromotion(order, promotions, common::util::date::Date::now().time());
}

std::vector<AbstractOrderCreator::JobPtr> AbstractOrderCreator::jobsOf(const Order& order, const std::string& maincat) {
    std::vector<JobPtr> jobs;
    for (const auto& job : order.jobs())
        if (job->maincat == maincat) jobs.push_back(job);
    return jobs;
}

// The method is tested first because the choice between address and store depends on it.
// createOrder() and setLogistics() rely on this check when they dereference the selected method.
void AbstractOrderCreator::checkLogistics() const {
    const auto method = logisticChoices_->selected();
    if (!method) throw OrderValidationError(OrderValidationError::LOGISTIC_EMPTY);
    if (method->isDelivery()) {
        if (!logisticChoices_->deliveryAddress())
            throw OrderValidationError(OrderValidationError::NO_DELIVERY_ADDRESS_SELECTED);
    } else if (!logisticChoices_->selectedStore()) {
        throw OrderValidationError(OrderValidationError::NO_PICKUP_STORE_SELECTED);
    }
}

// A first product with a known main category is what makeJob() and the loop in createOrder() take
// for granted. The checks run in a fixed order and the first failure throws, so an item with
// several problems reports one.
void AbstractOrderCreator::checkItem(const CartItem& item, bool includeProjectXmls) const {
    auto first = item.getFirstProduct();
    if (!first || !stock_->getMaincatByCode(first->getMaincatCode()))
        throw OrderValidationError(OrderValidationError::MAINCAT_MISMATCH);
    if (const auto* prints = dynamic_cast<const model::transient::CartItemDigitalPrint*>(&item);
        prints && prints->getUsedProductsLks().empty())
        throw OrderValidationError(OrderValidationError::MISSING_PRODUCT_QUANTITY);
    // The design data is required just when no project XML is going to be created for the order.
    if (!includeProjectXmls && !item.moduleDataXML())
        throw OrderValidationError(OrderValidationError::MODULE_DATA_INCORRECT);
}

std::shared_ptr<model::transient::Order> AbstractOrderCreator::createOrder(bool includeProjectXmls) {
    auto order = std::make_shared<Order>();
    // Runs on the still empty order, before validation. Fields assigned further down, such as
    // paymentStatus or logisticsMethodId, overwrite whatever this hook put in them.
    setApplicationModeProperties(*order);
    checkLogistics();
    const auto items = cart_->validCartItems();
    // All items are checked in a loop of their own, so a bad last item throws before a project XML
    // or job has been created for the first.
    for (const auto& item : items) checkItem(*item, includeProjectXmls);

    const auto method = logisticChoices_->selected();
    const auto customer = account_->customer();
    order->isDelivery = method->isDelivery();
    // A missing customer and a guest both give the id 0.
    order->customerRemoteId = !customer || customer->isGuest ? 0 : customer->getRemoteId();
    order->userGroupRemoteId = properties_->userGroupId();
    order->taxInclusive = settings() ? settings()->taxInclusive : true;
    order->paymentStatus = NEW_ORDER_PAYMENT_STATUS;
    // Without payment choices, or with none selected, the payment method id is -1.
    const auto payment = paymentChoices_ ? paymentChoices_->selected() : std::nullopt;
    order->paymentMethodId = payment ? controller::navDef::PaymentMethods::remoteId(*payment) : -1;
    order->logisticsMethodId = -1;
    order->imagesSelectedTotal = 0;
    order->imagesUsedTotal = 0;

    std::vector<std::string> maincats;
    for (const auto& item : items) {
        const auto code = item->getFirstProduct()->getMaincatCode();
        // Collects each main category once, in cart order: items of categories A, B, A give A, B.
        // The list goes to the shipping fee hook.
        if (std::find(maincats.begin(), maincats.end(), code) == maincats.end()) maincats.push_back(code);
        addCartItemJobs(*order, *item, includeProjectXmls);
        order->imagesSelectedTotal += static_cast<int32_t>(item->projectImages.length());
        order->imagesUsedTotal += static_cast<int32_t>(item->getUsedImages().length());
    }
    finishOrderCreation(*order, maincats);
    return order;
}

// The order of the steps matters: the hooks put customer details and shipping fee on the order
// before the totals are worked out, and the jobs total is updated before the totals with shipping.
// An override that adds jobs or fees has to do so before the total steps. With an empty cart this
// still runs, with no jobs and no categories.
void AbstractOrderCreator::finishOrderCreation(Order& order, const std::vector<std::string>& maincats) {
    setCustomerDetails(order);
    setShippingFee(order, maincats);
    updateOrderJobsTotal(order);
    updateOrderTotalsWithShipping(order);
    updateOrderSurchargeAndTaxRate(order);
}

void AbstractOrderCreator::addCartItemJobs(Order& order, CartItem& item, bool includeProjectXmls) {
    if (includeProjectXmls) order.projectXmls().push_back(item.createProjectXML(true));
    const auto first = item.getFirstProduct();
    const auto code = first->getMaincatCode();
    const auto* prints = dynamic_cast<const model::transient::CartItemDigitalPrint*>(&item);
    // An item other than digital prints becomes one job with one master line for its whole
    // quantity.
    if (!prints) {
        auto job = makeJob(order, item, code, first);
        addMasterLine(*job, item, first, item.getQuantity());
        return;
    }
    const auto used = prints->getUsedProductsLks();
    // The distinct user groups in order of first use. Used products with groups 5, 7, 5 give two
    // jobs: the first holds the first and third product, the second holds the one in between.
    std::vector<int32_t> groups;
    for (const auto& product : used)
        if (std::find(groups.begin(), groups.end(), product->getOutstoreUserGroupId()) == groups.end())
            groups.push_back(product->getOutstoreUserGroupId());
    for (int32_t group : groups) {
        JobPtr job;
        for (const auto& product : used) {
            if (product->getOutstoreUserGroupId() != group) continue;
            // The job is opened by the first product found for the group. As each group comes from
            // a used product, no job is left without a line.
            if (!job) job = makeJob(order, item, code, product);
            // Set again for each product, so the last one of the group decides the job's output
            // format; "JPG" stands in when the product link has no product.
            job->printOutput = product->getProduct() ? product->getProduct()->getPrintOutput() : "JPG";
            addMasterLine(*job, item, product, prints->getQuantityByProduct(product->getRemoteId()));
        }
    }
}

// The job joins the order before it has any lines. The caller adds them through the returned
// pointer, which shares the same job. The main category is dereferenced at once, which checkItem()
// has made possible.
AbstractOrderCreator::JobPtr AbstractOrderCreator::makeJob(Order& order, const CartItem& item,
                                                           const std::string& maincatCode,
                                                           const ProductPriceBreaksLksPtr& product) {
    const auto maincat = stock_->getMaincatByCode(maincatCode);
    auto job = std::make_shared<Job>();
    job->maincat = maincat->code;
    job->outputDpi = maincat->outputDpi;
    job->directToInstantPrinter = maincat->directToInstantPrinter;
    job->printJobSeparatorFirst = maincat->printJobSeparatorFirst;
    job->frontendVersionCreated = item.frontendVersionCreated();
    job->frontendVersionUpdated = item.frontendVersionUpdated();
    job->cartId = item.uniqueId();
    job->printOutput = product->getProduct() ? product->getProduct()->getPrintOutput() : "JPG";
    setLogistics(*job, product->getOutstoreUserGroupId());
    order.jobs().push_back(job);
    return job;
}

// The hook comes last, so an ordering mode can replace the user group ids set just above it.
void AbstractOrderCreator::setLogistics(Job& job, int32_t outstoreUserGroupId) {
    const auto method = logisticChoices_->selected();
    job.dataUserGroupId = properties_->userGroupId();
    job.outstoreUserGroupId = outstoreUserGroupId;
    job.logisticMethodRemoteId = method->logisticRemoteId();
    job.logisticMethod = method->logisticType();
    setLogisticsUserGroupIds(job, *method);
}

void AbstractOrderCreator::addMasterLine(Job& job, CartItem& item, const ProductPriceBreaksLksPtr& product,
                                         int32_t quantity) {
    // With tiered pricing, also assumed without settings, the price break is chosen by the item's
    // total for the product and not by this line's quantity. With a total of 10 and a line of 3,
    // the unit price is that for 10, while the line total is that price times 3.
    const bool tiered = settings() ? settings()->tieredPricing : true;
    const int32_t priceQty = tiered ? item.getTotalJobs(product->getRemoteId()) : quantity;
    const double unitPrice = product->getPricePerItem(priceQty);
    auto master = std::make_shared<JobDetail>(product, item.additionalObj);
    master->type = JobDetail::MASTER_PRODUCT_TYPE;
    master->setQuantity(quantity);
    master->setIntPricePerItem(unitPrice);
    master->setSalePrice(unitPrice);
    // The unit price is kept unrounded and just the product is rounded: for 0.125 times 3,
    // roundNearest() gets 0.375.
    master->setIntTotalPrice(roundNearest(unitPrice * quantity));
    master->setPromoDiscount(0);
    master->taxRate = product->getTaxRate();
    master->setProdNum(product->getProdNum());
    job.jobDetails.push_back(master);

    auto* book = dynamic_cast<model::transient::ICartItemPageBased*>(&item);
    if (book && book->useExtraPage() && product->getProdAddOnPriceBreakLks()) {
        // The extra-page line is one shared object reached from three places: the master's extra
        // page, its add-ons and the job's lines. A change made through one shows in the others.
        if (auto extra = book->getExtraPageJobDetail()) {
            extra->taxRate = master->taxRate;
            master->setJobDetailExtraPage(extra);
            master->addOnsJobDetail.push_back(extra);
            job.jobDetails.push_back(extra);
        }
    }
    // Comes after the master has its product number and its place in the job, since a matching
    // paper type link replaces that number.
    addPaperTypeLines(job, item, *master);
}

void AbstractOrderCreator::addPaperTypeLines(Job& job, const CartItem& item, JobDetail& master) const {
    for (const auto& link : item.getPaperTypeLks()) {
        if (link->productRemoteId != master.getProductRemoteId()) continue;
        // The link's alias replaces the product's own number; with several links for this product,
        // the last one stands.
        master.setProdNum(link->aliasNo());
        JobDetailPtr existing;
        // Searches this job's lines from the newest back, so a paper type is shared within a job
        // and not between jobs.
        for (auto it = job.jobDetails.rbegin(); it != job.jobDetails.rend() && !existing; ++it)
            if ((*it)->getProductRemoteId() == link->paperTypeProductRemoteId()) existing = *it;
        const bool perPage = link->chargeBy() == "PAGE";
        if (existing && !perPage) {
            // Charged once per job ("JOB"); any other kind adds nothing more.
            if (link->chargeBy() == "JOB") master.addOnsJobDetail.push_back(existing);
            continue;
        }
        // The price is that for a quantity of 1, so a larger quantity does not reach a cheaper
        // price break here.
        const double price = link->paperType->getPricePerItem(1);
        // A "JOB" charge counts the item's quantity; other kinds take the quantity of the link
        // itself.
        const int32_t quantity = link->chargeBy() == "JOB" ? item.getQuantity() : link->getQuantity();
        auto line = std::make_shared<JobDetail>(link->paperType);
        line->type = JobDetail::PAPER_TYPE_TYPE;
        line->setQuantity(quantity);
        line->setIntPricePerItem(price);
        line->setSalePrice(price);
        line->setIntTotalPrice(roundNearest(price * quantity));
        line->setPromoDiscount(0);
        line->taxRate = link->paperType->getTaxRate();
        line->masterProductId = master.getProductRemoteId();
        // Per-page charges for the same paper add up in one job line: quantities of 4 and 6 become
        // 10. The totals added were each rounded beforehand, and the sum is not rounded again.
        if (perPage && existing) {
            existing->setQuantity(existing->getQuantity() + line->getQuantity());
            existing->setIntTotalPrice(existing->getIntTotalPrice() + line->getIntTotalPrice());
        } else {
            job.jobDetails.push_back(line);
        }
        master.addOnsJobDetail.push_back(line);
    }
}

}  // namespace mobile::module::checkout
