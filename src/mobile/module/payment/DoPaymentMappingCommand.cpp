/*
 * Wires the payment module into the application: request and response events are tied to the
 * commands that serve them, the payment choices are bound in the injector, and the payment screens
 * are registered. Events drive the work afterwards, so a command runs when its event type is
 * dispatched and finds the cart, the services and the choices through the injector. The screens
 * have a function of their own, which can also be called without the event mappings.
 */
#include "mobile/module/payment/DoPaymentMappingCommand.h"

#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/payment/OrderCommands.h"
#include "mobile/module/payment/PaymentMethod.h"
#include "mobile/module/payment/view/ConfirmationScreenController.h"
#include "mobile/module/payment/view/PaymentScreens.h"
#include "mobile/module/payment/view/PaymentSelectionController.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/service/events/OrderServiceEvents.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::payment {

using service::events::OrderServiceEvent;
using service::events::OrderServiceResponseEvent;
using service::events::PaymentServiceEvent;

void DoPaymentMappingCommand::execute() {
    auto& c = commandMap();
    c.mapEvent<SetOrderCommand, OrderServiceEvent>(OrderServiceEvent::SET_ORDER_REQUESTED);
    c.mapEvent<SetOrderResponseCommand, OrderServiceResponseEvent>(OrderServiceResponseEvent::SET_ORDER_RESPONSE);
    c.mapEvent<CheckOrderPaymentCommand, OrderServiceEvent>(OrderServiceEvent::CHECK_ORDER_PAYMENT_REQUESTED);
    c.mapEvent<SetCheckoutPaymentCommand, PaymentServiceEvent>(PaymentServiceEvent::SET_CHECKOUT_PAYMENT);
    c.mapEvent<PayPalDoPaymentCommand, PaymentServiceEvent>(PaymentServiceEvent::DO_PAYPAL_PAYMENT);
    c.mapEvent<PayPalGetDetailsCommand, PaymentServiceEvent>(PaymentServiceEvent::GET_PAYPAL_DETAILS);
    auto& in = injector();
    // Both aliases lead to this one object. The stock writes gateway settings through
    // PaymentMethodConfigs and the screens read options through navDef::PaymentChoices, so
    // separate instances would leave the screens without the configured gateways.
    in.mapSingleton<PaymentChoices>();
    in.mapAlias<controller::navDef::PaymentChoices, PaymentChoices>();
    in.mapAlias<controller::stock::PaymentMethodConfigs, PaymentChoices>();
    mapPaymentScreens(in);
}

void mapPaymentScreens(platform::Injector& injector) {
    // The view definitions go into a shared registry, so they are made once per process, however
    // many injectors are passed in.
    static bool defined = false;
    if (!defined) {
        defined = true;
        ui::defineModuleViews();  // the rows build on the UI module's item views
        auto& registry = mobile::ui::view::ClassRegistry::shared();
        defineSelectionViews(registry);
        defineConfirmationViews(registry);
    }
    // The screen mappings belong to the given injector, so they stay outside the guard and are
    // made again at each call.
    navigation::mapScreen<PaymentSelectionController>(injector);
    navigation::mapScreen<ConfirmationScreenController>(injector);
    navigation::mapScreen<QuickpayController>(injector);
    navigation::mapScreen<QuickpayV10Controller>(injector);
    navigation::mapScreen<VCSController>(injector);
    navigation::mapScreen<DIBSController>(injector);
    navigation::mapScreen<WindcaveController>(injector);
    navigation::mapScreen<PayUController>(injector);
    navigation::mapScreen<AdyenController>(injector);
    navigation::mapScreen<PayPalController>(injector);
    navigation::mapScreen<PayAtStoreController>(injector);
    navigation::mapScreen<ZeroOrderController>(injector);
}

}  // namespace mobile::module::payment
