#pragma once

#include <string>

#include "mobile/service/remote/IAccount.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/OrderService.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The order service over the AMF gateway (setOrder, reCreateOrder, with the
// long time-out) and the REST payment-status route. The session sent is the
// empty text for a guest customer (the backend gives the guest's order a
// session of its own), else the account's session (null when nobody is
// logged in). Answers are dispatched unchanged. The bus, the connection,
// the properties and the account must outlive the service.
class OrderServiceImpl : public AbstractServiceImpl, public OrderService {
public:
    OrderServiceImpl(platform::EventDispatcher& bus, Connection& connection, const BackendProperties& properties,
                     const IAccount& account);

    void setOrder(const platform::Value& order) override;
    void recreateOrder(int previousOrderId, const platform::Value& order) override;
    void checkOrderPaymentStatus(int orderId) override;

protected:
    // A handler that dispatches an OrderServiceResponseEvent of `eventType`
    // (a type constant, whose address also tells merged calls apart).
    ResponseHandler getResponseHandler(const char* eventType);
    platform::Value orderSession() const;

    platform::EventDispatcher& bus_;
    const IAccount& account_;
};

// The payment service over the AMF gateway, with the default time-out. It
// always sends the account's session; after a guest's order the checkout has
// put the order's session there. The bus, the connection, the properties
// and the account must outlive the service.
class PaymentServiceImpl : public AbstractServiceImpl, public PaymentService {
public:
    PaymentServiceImpl(platform::EventDispatcher& bus, Connection& connection, const BackendProperties& properties,
                       const IAccount& account);

    void setVCSCheckout(const platform::Value& order) override { insertRecord("insertVCSRecord", order); }
    void setQuickpayCheckout(const platform::Value& order) override { insertRecord("insertQuickpayRecord", order); }
    void setQuickpayV10Checkout(const platform::Value& order) override {
        insertRecord("insertQuickpay10Record", order);
    }
    void setDIBSCheckout(const platform::Value& order) override { insertRecord("insertDIBSRecord", order); }
    void setWindcaveCheckout(const platform::Value& order) override { insertRecord("insertWindcaveRecord", order); }
    void setPayPalCheckout(const platform::Value& order) override;
    void getPayPalDetails(const std::string& checkoutToken) override;
    void doPayPalPayment(const platform::Value& details) override;
    void processPayAtStore(int orderId) override;
    void processZeroOrder(int orderId) override;

private:
    // The session, then the payment order's five fields as separate arguments.
    void insertRecord(const std::string& methodName, const platform::Value& order);
    void send(const std::string& methodName, platform::Value params, const char* eventType);

    platform::EventDispatcher& bus_;
    const IAccount& account_;
};

}  // namespace mobile::service::remote
