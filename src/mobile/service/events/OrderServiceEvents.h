#pragma once

#include "mobile/service/events/ServiceResponseEvent.h"

namespace mobile::service::events {

// The order service's answers, success and fault alike.
// "setOrderResponseComplete" is dispatched by the checkout once it has read
// the raw "setOrderResponse".
class OrderServiceResponseEvent : public ServiceResponseEvent {
public:
    static constexpr const char* SET_ORDER_RESPONSE = "setOrderResponse";
    static constexpr const char* SET_ORDER_RESPONSE_COMPLETE = "setOrderResponseComplete";
    static constexpr const char* ORDER_PAYMENT_STATUS_RESPONSE = "orderPaymentStatusResponse";

    using ServiceResponseEvent::ServiceResponseEvent;
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<OrderServiceResponseEvent>(*this);
    }
};

// A request of the order service: "setOrderRequested" sends the cart's
// order to the backend (the checkout answers "setOrderResponseComplete");
// "checkOrderPaymentRequested" asks for the payment status of the cart's
// order ("orderPaymentStatusResponse").
class OrderServiceEvent : public platform::Event {
public:
    static constexpr const char* SET_ORDER_REQUESTED = "setOrderRequested";
    static constexpr const char* CHECK_ORDER_PAYMENT_REQUESTED = "checkOrderPaymentRequested";
    explicit OrderServiceEvent(std::string type) : Event(std::move(type)) {}
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<OrderServiceEvent>(*this); }
};

// The payment service's answers, success and fault alike.
class PaymentServiceResponseEvent : public ServiceResponseEvent {
public:
    static constexpr const char* SET_CHECKOUT_PAYMENT_RESPONSE = "setCheckoutPaymentResponse";
    static constexpr const char* DO_PAYPAL_PAYMENT_RESPONSE = "doPayPalPaymentResponse";
    static constexpr const char* GET_PAYPAL_DETAILS_RESPONSE = "getPayPalDetailsResponse";

    using ServiceResponseEvent::ServiceResponseEvent;
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<PaymentServiceResponseEvent>(*this);
    }
};

// A payment screen's request for a payment call; neither bubbles nor can be
// cancelled. `order` is the payment order or the PayPal details, null until
// set; `checkoutToken` the PayPal checkout token, null until set.
class PaymentServiceEvent : public platform::Event {
public:
    static constexpr const char* SET_CHECKOUT_PAYMENT = "setCheckoutPayment";
    static constexpr const char* DO_PAYPAL_PAYMENT = "doPayPalPayment";
    static constexpr const char* GET_PAYPAL_DETAILS = "getPayPalDetails";

    explicit PaymentServiceEvent(std::string type) : Event(std::move(type)) {}

    platform::Value checkoutToken{nullptr};
    platform::Value order{nullptr};

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<PaymentServiceEvent>(*this); }
};

}  // namespace mobile::service::events
