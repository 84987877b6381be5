/*
 * Registers the checkout screens with the injector and translates the chosen payment method into
 * the form the kiosk order transfer reads. The view definitions are made once per program run,
 * while the mappings are made for every injector passed in.
 */
#include "mobile/module/payment/summary/CheckoutScreens.h"

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/payment/summary/CheckoutControllerImpl.h"
#include "mobile/module/payment/summary/PayPalSummaryController.h"
#include "mobile/module/payment/summary/SummaryController.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/service/local/transfer/OrderTransferCollaborators.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

namespace {

namespace nav = controller::navDef;
namespace transfer = service::local::transfer;

// Holds no choice of its own: selected() looks up the current one at every call, so a later change
// is seen. The injector is kept by reference and must outlive this object.
class KioskPaymentChoices final : public transfer::PaymentChoices {
public:
    explicit KioskPaymentChoices(platform::Injector& injector) : injector_(injector) {}
    std::optional<transfer::PaymentMethod> selected() const override {
        using Kind = transfer::PaymentMethod::Kind;
        auto choices = injector_.tryGet<nav::PaymentChoices>();
        // A missing service and a missing choice both fall back to paying at the store.
        const auto method = (choices ? choices->selected() : std::nullopt).value_or(nav::PaymentMethod::PAY_AT_STORE);
        if (method == nav::PaymentMethod::PAY_AT_STORE) return transfer::PaymentMethod{Kind::PAY_AT_STORE, 0};
        if (method == nav::PaymentMethod::ZERO_PAYMENT) return transfer::PaymentMethod{Kind::ZERO_PAYMENT, 0};
        // Any method other than the two above is online and carries its remote id; those two carry
        // 0.
        return transfer::PaymentMethod{Kind::ONLINE, nav::PaymentMethods::remoteId(method)};
    }

private:
    platform::Injector& injector_;
};

}  // namespace

void mapCheckoutScreens(platform::Injector& injector) {
    static bool defined = false;
    // Guards the shared class registry against a second definition when another injector is
    // mapped.
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the rows build on the UI module's item views
        defineSummaryViews(mobile::ui::view::ClassRegistry::shared());
    }
    navigation::mapScreen<OrderSummaryController>(injector);
    navigation::mapScreen<PayPalSummaryController>(injector);
    // The mapping uses the plain name, so flows that push "CheckoutController" get the
    // implementation.
    injector.mapClass<navigation::NavViewController, CheckoutControllerImpl>("CheckoutController");
    injector.mapSingletonOf<transfer::PaymentChoices, KioskPaymentChoices>();
}

}  // namespace mobile::module::payment
