#pragma once

#include "mobile/model/transient/Order.h"
#include "platform/core/Value.h"
#include "platform/framework/Command.h"

namespace mobile::module::payment {

// "setOrderRequested": counts the attempt and sends the cart's order. In the
// in-store mode an order the backend numbered before is registered again
// (reCreateOrder, its transfer object's online_order_id 0); every other
// order is set (setOrder). The service answers "setOrderResponse".
class SetOrderCommand : public platform::Command {
public:
    void execute() override;
};

// "setOrderResponse": announces "setOrderResponseComplete", exactly once.
//
// - A fault is passed on as it came.
// - Accepted only when `order_id` reads as a whole number above 0: the
//   order takes it as its remote id, its attempt count goes back to 0, its
//   registered payment method becomes its payment method, and a guest's
//   session becomes the reply's `session_id`. The reply is passed on.
// - Anything else is a refusal (a null, 0 or non-numeric `order_id` too, so
//   no payment runs for an order the backend never numbered): the fresh data
//   it carries is handed to the stock pipeline first (price breaks for the
//   order's products, logistics outside the in-store mode, paper types,
//   store settings), the promotions it no longer accepts leave the order's
//   customer (manual ones removed, automatic ones excluded), then a fault
//   of the reply's `code` and `error` is announced; an unknown code with
//   fresh data counts as changed prices.
class SetOrderResponseCommand : public platform::Command {
public:
    void execute() override;

private:
    void dropRefusedPromotions(const model::transient::Order& order, const platform::Value& accepted);
};

// "checkOrderPaymentRequested": asks for the payment status of the cart's
// order (id 0 without one); the service answers "orderPaymentStatusResponse".
class CheckOrderPaymentCommand : public platform::Command {
public:
    void execute() override;
};

// "setCheckoutPayment": the selected method's registration call with the
// event's order data; answered by "setCheckoutPaymentResponse". A method
// without one is a programming error ("Unsupported payment method: ...").
class SetCheckoutPaymentCommand : public platform::Command {
public:
    void execute() override;
};

// "getPayPalDetails": PayPal's checkout details for the event's token.
class PayPalGetDetailsCommand : public platform::Command {
public:
    void execute() override;
};

// "doPayPalPayment": completes PayPal's payment with the event's details.
class PayPalDoPaymentCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::payment
