/*
 * Sends orders and payments to the backend and reports the answers as bus events. Each operation
 * passes one handler for both success and fault, so listeners must look for a fault in the
 * response itself instead of relying on the event type. Order calls choose their session through
 * orderSession, which treats guests apart; payment calls take the account's session directly.
 * Arguments are positional, and their order differs between backend methods.
 */
#include "mobile/service/remote/OrderServiceImpl.h"

#include "mobile/service/events/OrderServiceEvents.h"
#include "mobile/service/remote/RESTfulEndpoint.h"
#include "mobile/service/remote/SessionArgument.h"

namespace mobile::service::remote {

using events::OrderServiceResponseEvent;
using events::PaymentServiceResponseEvent;
using platform::Value;

OrderServiceImpl::OrderServiceImpl(platform::EventDispatcher& bus, Connection& connection,
                                   const BackendProperties& properties, const IAccount& account)
    : AbstractServiceImpl(connection, properties), bus_(bus), account_(account) {}

ResponseHandler OrderServiceImpl::getResponseHandler(const char* eventType) {
    return [this, eventType](const Response& response) {
        bus_.dispatch<OrderServiceResponseEvent>(eventType, std::make_shared<const Response>(response));
    };
}

Value OrderServiceImpl::orderSession() const {
    auto customer = account_.customer();
    // Only a known guest gets the empty text. With no customer at all the code falls through to
    // the account's session. The choice is made anew for each order call, so the account must be
    // up to date before it.
    if (customer && customer->isGuest) return std::string();
    return sessionArgument(account_);
}

void OrderServiceImpl::setOrder(const Value& order) {
    const char* type = OrderServiceResponseEvent::SET_ORDER_RESPONSE;
    auto handler = getResponseHandler(type);
    callMethod("setOrder", Value::array({orderSession(), order}), handler, handler, Connection::TIMEOUT_LONG,
               PlatformInfo(), type, false);
}

void OrderServiceImpl::recreateOrder(int previousOrderId, const Value& order) {
    const char* type = OrderServiceResponseEvent::SET_ORDER_RESPONSE;
    auto handler = getResponseHandler(type);
    // An order that is no object gives null here, which still fills its slot so the later
    // arguments keep their positions.
    Value kioskOrderNo = order.isObject() ? order["kiosk_order_no"] : Value(nullptr);
    // For previous order 41 and a kiosk number of 7 the arguments are 41, 7, the session and the
    // whole order. The answer comes under the same event type as setOrder.
    callMethod("reCreateOrder", Value::array({previousOrderId, kioskOrderNo, orderSession(), order}), handler,
               handler, Connection::TIMEOUT_LONG, PlatformInfo(), type, false);
}

void OrderServiceImpl::checkOrderPaymentStatus(int orderId) {
    static const RESTfulEndpoint status(
        "/{applicationPlatformName}/{userGroupId}/brisola_frontend/order/{orderId}/payment_status");
    const char* type = OrderServiceResponseEvent::ORDER_PAYMENT_STATUS_RESPONSE;
    // The REST call goes straight to the connection, so the handler is bound to the service's life
    // here; callMethod does that for the other operations.
    auto handler = whileServing(getResponseHandler(type));
    connection_.callRESTfulService(status.route({properties_.platformForServer(), properties_.userGroupId(), orderId}),
                                   handler, handler, nullptr, "GET", type);
}

PaymentServiceImpl::PaymentServiceImpl(platform::EventDispatcher& bus, Connection& connection,
                                       const BackendProperties& properties, const IAccount& account)
    : AbstractServiceImpl(connection, properties), bus_(bus), account_(account) {}

// The common exit of all payment calls. `eventType` is captured as a pointer and must be a
// constant, as it is read again when the answer arrives.
void PaymentServiceImpl::send(const std::string& methodName, Value params, const char* eventType) {
    // lifetime: callMethod binds both answers to this service's life
    auto handler = [this, eventType](const Response& response) {
        bus_.dispatch<PaymentServiceResponseEvent>(eventType, std::make_shared<const Response>(response));
    };
    callMethod(methodName, std::move(params), handler, handler, -1, PlatformInfo(), eventType);
}

void PaymentServiceImpl::insertRecord(const std::string& methodName, const Value& order) {
    // Thrown to the caller before anything is sent, so no answer event follows in this case.
    if (!order.isObject()) throw std::logic_error("A payment order must be an object");
    // The five gateways differ only in the method name; their fields go out one by one in this
    // fixed order. An order with id 41, total 100, currency "EUR", shipping 5 and tax 20 is sent
    // as session, 41, 100, "EUR", 5, 20.
    send(methodName,
         Value::array({sessionArgument(account_), order["orderId"], order["paymentTotal"], order["currencyCode"],
                       order["shippingTotal"], order["taxTotal"]}),
         PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE);
}

void PaymentServiceImpl::setPayPalCheckout(const Value& order) {
    // Here the session comes before the user group; doPayPalPayment sends them the other way
    // round, so the two lists must not be aligned.
    send("requestSetExpressCheckout", Value::array({sessionArgument(account_), userGroup(), order}),
         PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE);
}

void PaymentServiceImpl::getPayPalDetails(const std::string& checkoutToken) {
    // The one payment call without a session: the checkout token, wrapped in an object under
    // "TOKEN", identifies the payment.
    send("requestGetExpressCheckoutDetails", Value::array({userGroup(), Value::object({{"TOKEN", checkoutToken}})}),
         PaymentServiceResponseEvent::GET_PAYPAL_DETAILS_RESPONSE);
}

void PaymentServiceImpl::doPayPalPayment(const Value& details) {
    send("requestDoExpressCheckoutPayment", Value::array({userGroup(), sessionArgument(account_), details}),
         PaymentServiceResponseEvent::DO_PAYPAL_PAYMENT_RESPONSE);
}

void PaymentServiceImpl::processPayAtStore(int orderId) {
    // Pay-at-store and zero orders need only the order id, and are answered under the same event
    // type as the gateway checkouts.
    send("processPayAtStoreOrder", Value::array({sessionArgument(account_), orderId}),
         PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE);
}

void PaymentServiceImpl::processZeroOrder(int orderId) {
    send("processZeroOrder", Value::array({sessionArgument(account_), orderId}),
         PaymentServiceResponseEvent::SET_CHECKOUT_PAYMENT_RESPONSE);
}

}  // namespace mobile::service::remote
