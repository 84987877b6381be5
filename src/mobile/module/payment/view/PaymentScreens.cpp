/*
 * Decides what follows once a payment has been registered: a redirect to a payment page, an error,
 * or straight on with the flow. Each class plugs into the abstract payment controller by
 * overriding processSetPaymentResult, and PayPal also supplies the order data for the
 * registration. The gateways share one redirect and differ only in the parameter list they build
 * for the page's address.
 */
#include "mobile/module/payment/view/PaymentScreens.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/service/remote/Server.h"
#include "ui/view/TextView.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"

namespace mobile::module::payment {

// The answer's content is not looked at. gatewayParameters is virtual, so the redirect carries the
// list of the concrete gateway.
void GatewayPaymentController::processSetPaymentResult(const platform::Value&) {
    redirectToPaymentSite(gatewayParameters());
}

// An order with orderRemoteId 512 gives orderId=512; without a cart or an order the id is 0.
GatewayPaymentController::Parameters GatewayPaymentController::gatewayParameters() {
    auto order = cart ? cart->order() : nullptr;
    return {{"orderId", std::to_string(order ? order->orderRemoteId : 0)}};
}

namespace {

// The language id is -1 when the application properties are absent.
std::pair<std::string, std::string> languageOf(const std::shared_ptr<service::local::ApplicationProperties>& p) {
    return {"language_id", std::to_string(p ? p->languageId() : -1)};
}

}  // namespace

// Extends the base list instead of replacing it, so orderId stays first and language_id follows.
QuickpayV10Controller::Parameters QuickpayV10Controller::gatewayParameters() {
    auto params = GatewayPaymentController::gatewayParameters();
    params.push_back(languageOf(appProperties));
    return params;
}

DIBSController::Parameters DIBSController::gatewayParameters() {
    auto params = GatewayPaymentController::gatewayParameters();
    params.push_back(languageOf(appProperties));
    return params;
}

WindcaveController::Parameters WindcaveController::gatewayParameters() {
    auto params = GatewayPaymentController::gatewayParameters();
    params.emplace_back("applicationPlatformName", appProperties ? appProperties->platformForServer() : "");
    return params;
}

// Stock, cart, account and configuration are required, and a null value is returned if one is
// missing. The server and the logistic choices are optional: they become an empty base URL and a
// null pointer.
platform::Value PayPalController::generateOrderForPayment() {
    auto configuration = config();
    if (!stock || !cart || !account || !configuration) return platform::Value(nullptr);
    auto logistics = injector().tryGet<controller::navDef::LogisticChoices>();
    auto texts = ::ui::view::TextView::localeResolver();
    // The fallback text is used in three cases: no resolver, an empty key, or a key without a
    // translation.
    PaymentOrderCreator::Texts text = [texts](const std::string& key, const std::string& fallback) {
        if (!texts || key.empty()) return fallback;
        return texts->getLocalizedText(key, {}, fallback).value_or(fallback);
    };
    return PaymentOrderCreator::getPayPalOrder(*stock, server ? server->baseUrl() : std::string(), *account,
                                               cart->order().get(), logistics.get(), *configuration, text);
}

void PayPalController::processSetPaymentResult(const platform::Value& result) {
    const std::string ack = result.isObject() ? result["ACK"].toString() : std::string();
    // The comparison is exact, so any other ACK, or an answer that is not an object, takes the
    // error path below.
    if (ack == "Success") {
        const std::string token = result["TOKEN"].toString();
        // Stored before the redirect because the review fetches the checkout details later with
        // the cart's token.
        if (cart) cart->paypalCheckoutToken = token;
        return redirectToPaymentSite({{"cmd", "_express-checkout-mobile"}, {"token", token}});
    }
    common::util::logging::Log::w("SetExpressCheckout answered " + ack + ": " +
                                      (result.isObject() ? result["L_SHORTMESSAGE0"].toString() : std::string()),
                                  "PayPalController");
    const std::string message = result.isObject() ? result["L_LONGMESSAGE0"].toString() : std::string();
    // Without a long message from PayPal the key "paymentFailed" stands in for it.
    showError(ERROR_SET_PAYMENT_INVALID_RESULT, true, message.empty() ? "paymentFailed" : message);
}

void NoPageController::processSetPaymentResult(const platform::Value&) {
    // This path opens no page, so the wait panel is cleared here before the flow moves on.
    if (commProxy) commProxy->clearWait();
    continueFlow();
}

}  // namespace mobile::module::payment
