#pragma once

#include "platform/core/Value.h"

namespace mobile::service::remote {

// Sends the checkout's orders. Every operation is answered by one
// events::OrderServiceResponseEvent on the bus, success or fault:
// "setOrderResponse" with the backend's raw answer for setOrder and
// recreateOrder, "orderPaymentStatusResponse" for checkOrderPaymentStatus.
class OrderService {
public:
    virtual ~OrderService() = default;
    // `order` is an outgoing OrderVO.
    virtual void setOrder(const platform::Value& order) = 0;
    // Sends a kiosk order placed before under a new number: the order's
    // `kiosk_order_no` goes with the previous remote order id.
    virtual void recreateOrder(int previousOrderId, const platform::Value& order) = 0;
    virtual void checkOrderPaymentStatus(int orderId) = 0;
};

// Registers and completes the payment of a placed order. Every operation is
// answered by one events::PaymentServiceResponseEvent on the bus, success or
// fault. A payment order (the five gateways) carries `orderId`,
// `paymentTotal`, `currencyCode`, `shippingTotal` and `taxTotal`.
class PaymentService {
public:
    virtual ~PaymentService() = default;
    virtual void setVCSCheckout(const platform::Value& order) = 0;
    virtual void setQuickpayCheckout(const platform::Value& order) = 0;
    virtual void setQuickpayV10Checkout(const platform::Value& order) = 0;
    virtual void setDIBSCheckout(const platform::Value& order) = 0;
    virtual void setWindcaveCheckout(const platform::Value& order) = 0;
    // `order` is the whole express-checkout field set, sent as it is.
    virtual void setPayPalCheckout(const platform::Value& order) = 0;
    virtual void getPayPalDetails(const std::string& checkoutToken) = 0;
    virtual void doPayPalPayment(const platform::Value& details) = 0;
    virtual void processPayAtStore(int orderId) = 0;
    virtual void processZeroOrder(int orderId) = 0;
};

}  // namespace mobile::service::remote
