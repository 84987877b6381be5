/*
 * Holds the fixed facts about each payment method and works out which methods the current order
 * may be paid with. Gateway settings come in by method code through updateConfig and are kept per
 * method; options() then combines them with the order's total, the chosen logistic method, the
 * general settings and the in-store mode. Nothing is cached, so a change in any of these shows at
 * the next read.
 */
#include "mobile/module/payment/PaymentMethod.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/assets/AssetLibrary.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

using mobile::ui::assets::AssetLibrary;

// The table is static, so the returned reference stays valid. A method without a row makes at()
// throw std::out_of_range, so a new PaymentMethod needs a row here.
const PaymentMethodFacts& facts(PaymentMethod method) {
    static const std::map<PaymentMethod, PaymentMethodFacts> table = {
        {PaymentMethod::PAYPAL, {AssetLibrary::PAYPAL_CHECKOUT_BUTTON, "", "payPalInfo", false}},
        {PaymentMethod::VCS, {AssetLibrary::VCS_CHECKOUT_LOGO, "", "", false}},
        {PaymentMethod::DIBS, {AssetLibrary::DIBS_CHECKOUT_LOGO, "", "", false}},
        {PaymentMethod::QUICKPAY, {AssetLibrary::QUICKPAY_CHECKOUT_LOGO, "", "", false}},
        {PaymentMethod::QUICKPAY_V10, {AssetLibrary::QUICKPAY_CHECKOUT_LOGO, "", "", false}},
        {PaymentMethod::PAYU, {AssetLibrary::PAYU_CHECKOUT_LOGO, "payu", "", true}},
        {PaymentMethod::ADYEN, {AssetLibrary::ADYEN_CHECKOUT_LOGO, "adyen", "", false}},
        {PaymentMethod::WINDCAVE, {AssetLibrary::WINDCAVE_LOGO, "windcave", "", false}},
        {PaymentMethod::PAY_AT_STORE, {"", "", "", false}},
        {PaymentMethod::ZERO_PAYMENT, {"", "", "", false}},
    };
    return table.at(method);
}

// Besides the order, this list decides what counts as a gateway: updateConfig accepts only codes
// of methods found here, and options() offers configured methods from here alone. A new gateway
// left out could never be configured.
const std::vector<PaymentMethod>& gatewayOrder() {
    static const std::vector<PaymentMethod> order = {PaymentMethod::PAYPAL,       PaymentMethod::VCS,
                                                     PaymentMethod::QUICKPAY,     PaymentMethod::QUICKPAY_V10,
                                                     PaymentMethod::DIBS,         PaymentMethod::PAYU,
                                                     PaymentMethod::ADYEN,        PaymentMethod::WINDCAVE};
    return order;
}

namespace {

// Whether the method is a pick-up or a delivery, for a logistic method read
// as fields or through its accessors.
template <class M>
bool isPickup(const M& method) {
    // Decided at compile time; the branch that doesn't fit the type is discarded, so either form
    // of logistic method compiles.
    if constexpr (requires { method.isPickup(); }) return method.isPickup();
    else return method.isPickup;
}
template <class M>
bool isDelivery(const M& method) {
    if constexpr (requires { method.isDelivery(); }) return method.isDelivery();
    else return method.isDelivery;
}

}  // namespace

// The cart, stock and properties are looked up once, and each may be null, which options() allows
// for. The injector is kept by reference and must outlive this object.
PaymentChoices::PaymentChoices(platform::Injector& injector)
    : cart_(injector.tryGet<model::ShoppingCart>()),
      stock_(injector.tryGet<model::Stock>()),
      injector_(injector),
      properties_(injector.tryGet<service::local::ApplicationProperties>()) {}

void PaymentChoices::updateConfig(const std::string& methodCode, PaymentConfigPtr config) {
    for (PaymentMethod method : gatewayOrder()) {
        // A method that has no code compares unequal to every text, so it is passed over.
        if (PaymentMethods::code(method) != methodCode) continue;
        if (config) configs_[method] = std::move(config);
        else configs_.erase(method);
        return;
    }
}

PaymentConfigPtr PaymentChoices::config(PaymentMethod method) const {
    auto found = configs_.find(method);
    return found == configs_.end() ? nullptr : found->second;
}

std::vector<PaymentMethod> PaymentChoices::options() const {
    auto order = cart_ ? cart_->order() : nullptr;
    // Comes before the gateways are looked at, so a free order ignores their configuration. A NaN
    // total isn't equal to 0 and takes the normal path.
    if (order && order->orderTotal == 0) return {PaymentMethod::ZERO_PAYMENT};
    std::vector<PaymentMethod> methods;
    // Walks gatewayOrder() rather than configs_, whose map order follows the enum values and not
    // the order of offer.
    for (PaymentMethod gateway : gatewayOrder())
        if (configs_.count(gateway)) methods.push_back(gateway);
    // Looked up at each read: the logistic choices are bound after this model.
    auto logistics = injector_.tryGet<controller::navDef::LogisticChoices>();
    auto method = logistics ? logistics->selected() : nullptr;
    auto settings = stock_ ? stock_->generalSettings() : nullptr;
    const bool inStore = properties_ && properties_->isBYOD();
    // With no gateway configured, the in-store mode adds pay at store even before settings or a
    // logistic method exist. Once PayPal is configured, that rule no longer applies, and a pick-up
    // needs payAtStoreEnabled.
    const bool atStore = (inStore && methods.empty()) ||
                         (settings && method &&
                          ((settings->payAtStoreEnabled && isPickup(*method)) ||
                           (settings->payAtStoreDeliveryEnabled && isDelivery(*method))));
    if (atStore) methods.push_back(PaymentMethod::PAY_AT_STORE);
    return methods;
}

}  // namespace mobile::module::payment
