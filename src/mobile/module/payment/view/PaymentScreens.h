#pragma once

#include "mobile/module/payment/view/AbstractPaymentController.h"

namespace mobile::module::payment {

// A gateway whose page is the retailer's configured address: after the
// registration it opens the page with the order id and the method's other
// parameters (the language for Quickpay v10 and DIBS, the platform name for
// Windcave).
class GatewayPaymentController : public AbstractPaymentController {
public:
    BRISOLA_NAV_CLASS(GatewayPaymentController, AbstractPaymentController)
    using AbstractPaymentController::AbstractPaymentController;

protected:
    void processSetPaymentResult(const platform::Value& result) override;
    // The parameters of the page's address; `orderId` unless overridden.
    virtual Parameters gatewayParameters();
};

class QuickpayController : public GatewayPaymentController {
public:
    BRISOLA_NAV_CLASS(QuickpayController, GatewayPaymentController)
    explicit QuickpayController(platform::Injector& injector)
        : GatewayPaymentController(injector, PaymentMethod::QUICKPAY, "pleaseWaitRedirectingToQuickpay") {}
};

class QuickpayV10Controller : public GatewayPaymentController {
public:
    BRISOLA_NAV_CLASS(QuickpayV10Controller, GatewayPaymentController)
    explicit QuickpayV10Controller(platform::Injector& injector)
        : GatewayPaymentController(injector, PaymentMethod::QUICKPAY_V10, "pleaseWaitRedirectingToQuickpay") {}

protected:
    Parameters gatewayParameters() override;
};

class VCSController : public GatewayPaymentController {
public:
    BRISOLA_NAV_CLASS(VCSController, GatewayPaymentController)
    explicit VCSController(platform::Injector& injector)
        : GatewayPaymentController(injector, PaymentMethod::VCS, "pleaseWaitRedirectingToVCS") {}
};

class DIBSController : public GatewayPaymentController {
public:
    BRISOLA_NAV_CLASS(DIBSController, GatewayPaymentController)
    explicit DIBSController(platform::Injector& injector)
        : GatewayPaymentController(injector, PaymentMethod::DIBS, "pleaseWaitRedirectingToDIBS") {}

protected:
    Parameters gatewayParameters() override;
};

class WindcaveController : public GatewayPaymentController {
public:
    BRISOLA_NAV_CLASS(WindcaveController, GatewayPaymentController)
    explicit WindcaveController(platform::Injector& injector)
        : GatewayPaymentController(injector, PaymentMethod::WINDCAVE, "pleaseWaitRedirectingToWindcave") {}

protected:
    Parameters gatewayParameters() override;
};

// The backend's own payment route (the REST kind): no registration call;
// PayU's status is polled.
class PayUController : public AbstractPaymentController {
public:
    BRISOLA_NAV_CLASS(PayUController, AbstractPaymentController)
    explicit PayUController(platform::Injector& injector)
        : AbstractPaymentController(injector, PaymentMethod::PAYU, "pleaseWaitRedirectingToPayU") {}
};

class AdyenController : public AbstractPaymentController {
public:
    BRISOLA_NAV_CLASS(AdyenController, AbstractPaymentController)
    explicit AdyenController(platform::Injector& injector)
        : AbstractPaymentController(injector, PaymentMethod::ADYEN, "pleaseWaitRedirectingToAdyen") {}
};

// PayPal's express checkout: the registration is SetExpressCheckout with
// the order's PayPal fields; its token (kept in the cart, never logged)
// opens PayPal's mobile page, whose return leads the flow to the review. An
// answer without success is "P1002" with PayPal's long message, retried
// with the order set again.
class PayPalController : public AbstractPaymentController {
public:
    BRISOLA_NAV_CLASS(PayPalController, AbstractPaymentController)
    explicit PayPalController(platform::Injector& injector)
        : AbstractPaymentController(injector, PaymentMethod::PAYPAL, "pleaseWaitRedirectingToPayPal") {}

protected:
    platform::Value generateOrderForPayment() override;
    void processSetPaymentResult(const platform::Value& result) override;
};

// No page: the registration's success clears the wait panel and continues.
class NoPageController : public AbstractPaymentController {
public:
    BRISOLA_NAV_CLASS(NoPageController, AbstractPaymentController)
    NoPageController(platform::Injector& injector, PaymentMethod method)
        : AbstractPaymentController(injector, method, "", false) {}

protected:
    void processSetPaymentResult(const platform::Value& result) override;
};

class PayAtStoreController : public NoPageController {
public:
    BRISOLA_NAV_CLASS(PayAtStoreController, NoPageController)
    explicit PayAtStoreController(platform::Injector& injector) : NoPageController(injector, PaymentMethod::PAY_AT_STORE) {}
};

class ZeroOrderController : public NoPageController {
public:
    BRISOLA_NAV_CLASS(ZeroOrderController, NoPageController)
    explicit ZeroOrderController(platform::Injector& injector) : NoPageController(injector, PaymentMethod::ZERO_PAYMENT) {}
};

}  // namespace mobile::module::payment
