/*
 * Sends the cart's order to the backend, takes in the answer and then starts the payment for it.
 * The cart's current order is the shared state: the response command writes the backend's number
 * into its orderRemoteId, and the status check, pay at store and the zero payment read it from
 * there. An order therefore has to be accepted before those calls carry a usable id. A refusal
 * leaves the number alone, passes on whatever newer stock data came with it and ends in a fault.
 * The commands hold no state of their own and find their collaborators through the injector at
 * each run.
 */
#include "mobile/module/payment/OrderCommands.h"

#include <cmath>
#include <stdexcept>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/OrderService.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

namespace events = service::events;
using controller::navDef::PaymentChoices;
using controller::navDef::PaymentMethod;
using controller::navDef::PaymentMethods;
using events::OrderServiceResponseEvent;
using events::PaymentServiceEvent;
using events::UpdateServiceResponseEvent;
using platform::Value;
using service::remote::Response;
using service::remote::ResponseError;
using service::remote::ResponseFault;

namespace {

// Without bound application properties the answer is false, so the app counts as outside the
// in-store mode.
bool inStore(platform::Injector& injector) {
    auto properties = injector.tryGet<service::local::ApplicationProperties>();
    return properties && properties->isBYOD();
}

// The backend's number for an accepted order: a whole number above 0,
// written as a number or as its text; none otherwise.
std::optional<int32_t> acceptedOrderId(const Value& result) {
    if (!result.isObject() || !result.has("order_id")) return std::nullopt;
    const Value id = result["order_id"];
    // Other kinds of value are turned away before toNumber(), so a boolean, for instance, can't be
    // converted into an order number.
    if (!id.isNumber() && !id.isText()) return std::nullopt;
    const double number = id.toNumber();
    // The range is checked before the cast, because casting a double that doesn't fit into int32_t
    // is undefined. The number 1204 and the text "1204" both give 1204, while 0, 12.5 and
    // 2147483648 give none.
    if (!std::isfinite(number) || number < 1 || number != std::floor(number) || number > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(number);
}

// The version number sits two levels deep: the block's "version" is itself a record with a
// "version" field.
int versionOf(const Value& block) { return block["version"]["version"].toInt(); }

}  // namespace

void SetOrderCommand::execute() {
    auto cart = injector().get<model::ShoppingCart>();
    auto order = cart->order();
    if (!order) throw std::logic_error("SetOrderCommand: the cart has no order to set");
    // Counted before the conversion, so the translator sees the order with the new attempt already
    // in it. A failed attempt stays counted; only an accepted reply sets the count back to 0.
    ++order->attemptNum;
    auto translator = injector().get<service::stock::translator::ObjectTranslator>();
    const bool kiosk = inStore(injector());
    Value vo = translator->convertToOrderVO(*order, *injector().get<model::Stock>(), kiosk, true);
    auto service = injector().get<service::remote::OrderService>();
    // An id above 0 means an earlier reply was accepted. Outside the in-store mode such an order
    // still goes through setOrder.
    if (kiosk && order->orderRemoteId > 0) {
        // Only the transfer object is changed. The order keeps its remote id, which goes to
        // recreateOrder as a separate argument.
        if (vo.isObject()) vo.set("online_order_id", 0);
        service->recreateOrder(order->orderRemoteId, vo);
    } else {
        service->setOrder(vo);
    }
}

void SetOrderResponseCommand::execute() {
    const auto& event = eventAs<OrderServiceResponseEvent>();
    // Every path through execute() ends in one call of this, and the accepted and fault paths
    // return with it, so listeners get a single completion event per reply.
    auto complete = [this](std::shared_ptr<const Response> response) {
        dispatch<OrderServiceResponseEvent>(OrderServiceResponseEvent::SET_ORDER_RESPONSE_COMPLETE, std::move(response));
    };
    // Leaves before the result is read, so a fault changes neither the order nor the stock, and
    // the attempt count stays raised.
    if (event.isErrorResponse()) return complete(event.response);
    auto cart = injector().get<model::ShoppingCart>();
    auto order = cart->order();
    const Value& result = event.result();
    // Both parts are needed: a valid number with no order in the cart has nowhere to be stored and
    // is handled as a refusal below, where the data blocks are skipped for want of an order.
    if (auto id = acceptedOrderId(result); id && order) {
        order->attemptNum = 0;
        order->orderRemoteId = *id;
        order->registeredPaymentMethodId = order->paymentMethodId;
        auto account = injector().get<model::Account>();
        // Only a guest's session follows the reply. A null session_id clears the stored one, and a
        // registered customer's session is left as it is.
        if (account->customer() && account->customer()->isGuest) {
            const Value session = result["session_id"];
            account->setSessionId(session.isNullish() ? std::nullopt : std::optional<std::string>(session.toString()));
        }
        return complete(event.response);
    }
    // A reply that isn't an object yields null for both, which ends as an unknown error with an
    // empty message.
    const Value code = result.isObject() ? result["code"] : Value();
    const Value error = result.isObject() ? result["error"] : Value();
    // Set once any block below hands on newer data. It later decides whether an unknown error is
    // reported as changed prices.
    bool fresh = false;
    if (result.isObject() && order) {
        if (const Value breaks = result["priceBreaks"]; breaks.isObject()) {
            fresh = true;
            Value ids = Value::array();
            // The price reply doesn't say which products were asked for, so the remote ids of the
            // order's lines travel with the event, one per line and in line order.
            for (const auto& line : order->getJobDetails()) ids.push(line->getProductRemoteId());
            dispatch<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PRICES_FOR_SPECIFIC_PRODUCTS_RESPONSE,
                                                 Value::array({breaks["products"], breaks["prices"]}),
                                                 UpdateServiceResponseEvent::NO_VERSION, std::nullopt, ids);
        }
        // In the in-store mode the block is neither dispatched nor counted as fresh, so a refusal
        // carrying logistics alone and no code stays an unknown error there.
        if (const Value logistics = result["logistics"]; logistics.isObject() && !inStore(injector())) {
            fresh = true;
            dispatch<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_LOGISTICS_RESPONSE, logistics["data"],
                                                 versionOf(logistics));
        }
        if (const Value papers = result["papertypes"]; papers.isObject()) {
            fresh = true;
            dispatch<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_PAPER_TYPES_RESPONSE, papers["data"],
                                                 versionOf(papers));
        }
        if (const Value store = result["storeInfo"]; store.isObject()) {
            fresh = true;
            // The settings record is wrapped in an array of one, the shape this event is given
            // here, unlike the logistics and paper types, whose data goes on as it came.
            dispatch<UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_GENERAL_SETTINGS_RESPONSE,
                                                 Value::array({store["data"]}), versionOf(store));
        }
        if (const Value promotions = result["promotions"]; promotions.isArray()) {
            fresh = true;
            dropRefusedPromotions(*order, promotions);
        }
    }
    auto responseError = code.isNullish() ? ResponseError::UNKNOWN_ERROR() : ResponseError::fromCode(code.toString());
    // A recognised code wins over the fresh data. A reply with price breaks and no code becomes
    // SET_ORDER_INVALID_PRICES, while the same reply with a known code keeps that code's error.
    if (fresh && responseError == ResponseError::UNKNOWN_ERROR()) responseError = ResponseError::SET_ORDER_INVALID_PRICES();
    auto fault = std::make_shared<ResponseFault>(responseError, error.isNullish() ? std::string() : error.toString());
    // The new response keeps the endpoint, token and arguments of the request, so it can still be
    // matched to it. The refused result itself is replaced by an empty value.
    complete(std::make_shared<Response>(event.response->requestEndpoint(), event.response->requestToken(),
                                        event.response->requestArguments(), Value(), fault));
}

// Compares by remote id. If the order holds automatic promotion 11 and manual promotions 12 and
// 13, and the reply lists only 13, then 11 is excluded and 12 is removed from the customer. An
// empty list refuses them all.
void SetOrderResponseCommand::dropRefusedPromotions(const model::transient::Order& order, const Value& accepted) {
    auto translator = injector().get<service::stock::translator::ObjectTranslator>();
    std::vector<int32_t> acceptedIds;
    for (const auto& record : translator->convertObjects(accepted, "Promotion"))
        if (auto promotion = std::dynamic_pointer_cast<model::domain::Promotion>(record))
            acceptedIds.push_back(promotion->getRemoteId());
    auto customer = injector().get<model::Account>()->customer();
    if (!customer) return;
    std::vector<model::domain::PromotionPtr> excluded;
    for (const auto& promotion : order.getPromotions()) {
        if (!promotion) continue;
        if (std::find(acceptedIds.begin(), acceptedIds.end(), promotion->getRemoteId()) != acceptedIds.end()) continue;
        auto record = std::dynamic_pointer_cast<model::domain::Promotion>(promotion);
        if (!record) continue;
        if (promotion->getAutoPromo()) excluded.push_back(record);
        else customer->removeManualPromotion(record);
    }
    // Called even when nothing was collected, so the customer is given exactly the automatic
    // promotions refused by this reply.
    customer->setExcludePromotion(std::move(excluded));
}

void CheckOrderPaymentCommand::execute() {
    auto order = injector().get<model::ShoppingCart>()->order();
    injector().get<service::remote::OrderService>()->checkOrderPaymentStatus(order ? order->orderRemoteId : 0);
}

void SetCheckoutPaymentCommand::execute() {
    const auto& event = eventAs<PaymentServiceEvent>();
    auto service = injector().get<service::remote::PaymentService>();
    auto choices = injector().get<PaymentChoices>();
    auto order = injector().get<model::ShoppingCart>()->order();
    // Used only by the two methods without a gateway, pay at store and the zero payment. The
    // gateway calls send the event's order data instead.
    const int32_t orderId = order ? order->orderRemoteId : 0;
    const auto method = choices->selected();
    // The fallback only gives the switch a value when nothing is selected. The test of method in
    // the ZERO_PAYMENT case then tells a chosen zero payment from no choice, which goes on to the
    // throw.
    switch (method.value_or(PaymentMethod::ZERO_PAYMENT)) {
        case PaymentMethod::PAYPAL: return service->setPayPalCheckout(event.order);
        case PaymentMethod::QUICKPAY: return service->setQuickpayCheckout(event.order);
        case PaymentMethod::QUICKPAY_V10: return service->setQuickpayV10Checkout(event.order);
        case PaymentMethod::VCS: return service->setVCSCheckout(event.order);
        case PaymentMethod::DIBS: return service->setDIBSCheckout(event.order);
        case PaymentMethod::WINDCAVE: return service->setWindcaveCheckout(event.order);
        case PaymentMethod::PAY_AT_STORE: return service->processPayAtStore(orderId);
        case PaymentMethod::ZERO_PAYMENT:
            if (method) return service->processZeroOrder(orderId);
            break;
        case PaymentMethod::PAYU:
        case PaymentMethod::ADYEN:
            break;  // paid on the backend's own page, never registered
    }
    // Reached by PAYU, ADYEN and a missing choice. The message ends in the method's code, or in
    // "none" when nothing was selected.
    throw std::logic_error("Unsupported payment method: " +
                           (method ? PaymentMethods::code(*method).value_or("") : std::string("none")));
}

void PayPalGetDetailsCommand::execute() {
    const auto& event = eventAs<PaymentServiceEvent>();
    // The token is sent as text, whatever kind of value the event carries.
    injector().get<service::remote::PaymentService>()->getPayPalDetails(event.checkoutToken.toString());
}

void PayPalDoPaymentCommand::execute() {
    const auto& event = eventAs<PaymentServiceEvent>();
    injector().get<service::remote::PaymentService>()->doPayPalPayment(event.order);
}

}  // namespace mobile::module::payment
