#pragma once

#include <memory>
#include <string>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/OrderCalls.h"
#include "demo/backend/PaymentPageColours.h"
#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The payment calls. Each registers or completes the payment of an order
// that arrived ("UNKNOWN_ORDER" otherwise), for a session that may pay it
// (OrderBook::checkPayer: the guest order's own session or its customer's;
// "SESSION_TIMEOUT" for a session it does not know):
//   insertVCSRecord, insertQuickpayRecord, insertQuickpay10Record,
//   insertDIBSRecord, insertWindcaveRecord(session, orderId, paymentTotal,
//        currencyCode, shippingTotal, taxTotal)             true; status "Pending"
//   processPayAtStoreOrder, processZeroOrder(session, orderId)  true; status "Success"
//   requestSetExpressCheckout(session, userGroup, order)    {ACK, TOKEN}; the order's
//        `PAYMENTREQUEST_0_INVNUM` names the order
//   requestGetExpressCheckoutDetails(userGroup, {TOKEN})    the details, with PAYERID once
//        the payer approved on the PayPal page
//   requestDoExpressCheckoutPayment(userGroup, session, details) {ACK}; "Success" only
//        for an approved token
// A refusal of PayPal is an answer with ACK "Failure" and L_SHORTMESSAGE0.
//   REST GET /{platform}/{userGroupId}/brisola_frontend/order/{orderId}/payment_status
//        "Success", "Pending" or "Cancelled"; 404 "UNKNOWN_ORDER"
void addPaymentCalls(AmfGateway& gateway, RestRouter& router, const RetailerConfig& config,
                     std::shared_ptr<OrderBook> orders, std::shared_ptr<const CustomerAccounts> accounts);

// A gateway's page for one order, as a web view opens it (PaymentPages.cpp):
//   GET  .../public/payment/{gateway}/{orderId}         the page: the amount, a
//        form with the name on the card and Pay, a form with Cancel, the terms
//   POST .../public/payment/{gateway}/{orderId}/pay     paid (PayPal: approved; the
//        posted "cardholder" kept with the payment), then 303 to ".../response/success"
//   POST .../public/payment/{gateway}/{orderId}/cancel  303 to ".../response/cancel"
//   GET  .../response/success|cancel|fail               the closing page
// Gateways: "vcs", "quickpay", "quickpay10", "dibs", "windcave", "paypal", "payu", "adyen". The
// page's parts have the colours of PaymentPageColours.h.
struct PageReply {
    int status = 200;
    std::string html;
    std::string location;  // for a redirect
};
struct PagePost {
    std::string cardholder;
};
PageReply paymentPage(OrderBook& orders, const std::string& method, const std::string& gateway,
                      const std::string& orderId, const std::string& action, const std::string& pagePath,
                      const PagePost& post = {});

// A configured gateway's page (Gateways.h), as the retailer's settings name it:
//   GET  /demo/gateway/{gateway}?orderId=N (PayPal: ?cmd=...&token=EC-N-...)  the page
//   POST /demo/gateway/{gateway}/pay?orderId=N       paid, 303 to ".../return?orderId=N"
//   POST /demo/gateway/{gateway}/cancel?orderId=N    303 to ".../cancelled?orderId=N"
//   GET  .../return|cancelled|error                  the closing page
// The REST gateways "payu" and "adyen" have no configured page; their REST
// page records the pending payment when it opens, and a paid PayU order
// stays "Pending" for its next two status checks.
struct ConfiguredQuery {
    std::string orderId;
    std::string token;
};
PageReply configuredPaymentPage(OrderBook& orders, const std::string& method, const std::string& gateway,
                                const std::string& action, const ConfiguredQuery& query, const PagePost& post = {});


}  // namespace demo::backend
