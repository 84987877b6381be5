/*
 * Prepares the account module for navigation in two steps: it defines the view classes that the
 * screens inflate, then maps the screens in the given injector. The definitions go into one shared
 * registry, so a static flag limits them to the first call, while the mappings are made on every
 * call because they belong to the injector passed in.
 */
#include "mobile/module/account/screens/AccountScreens.h"

#include "mobile/module/account/addressBook/AddressBookScreen.h"
#include "mobile/module/account/forms/AddressBookEntryController.h"
#include "mobile/module/account/forms/CustomerDetailsScreens.h"
#include "mobile/module/account/orders/OrderScreens.h"
#include "mobile/module/account/password/PasswordScreens.h"
#include "mobile/module/account/screens/LoginScreens.h"
#include "mobile/module/account/screens/MyAccountScreen.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::account {

void mapAccountScreens(platform::Injector& injector) {
    static bool defined = false;
    if (!defined) {
        defined = true;
        // This has to stay ahead of the define calls below, which refer to base classes in the
        // registry.
        ui::defineModuleViews();  // the rows build on the UI module's item views
        auto& registry = mobile::ui::view::ClassRegistry::shared();
        defineLoginViews(registry);
        defineOrderViews(registry);
        defineMyAccountViews(registry);
        defineAddressEntryViews(registry);
        defineAddressBookViews(registry);
        definePasswordViews(registry);
    }
    // The second argument gives the name a flow asks for where it differs from the class name, as
    // with the Impl classes; a flow asking for "LoginController" gets a LoginControllerImpl.
    navigation::mapScreen<LoginControllerImpl>(injector, "LoginController");
    navigation::mapScreen<CustomerAuthenticationController>(injector);
    navigation::mapScreen<ForgotPasswordControllerImpl>(injector, "ForgotPasswordController");
    navigation::mapScreen<OrdersController>(injector);
    navigation::mapScreen<OrderDetailController>(injector);
    navigation::mapScreen<AccountController>(injector);
    navigation::mapScreen<AddressBookEntryController>(injector);
    navigation::mapScreen<AddressBookController>(injector);
    navigation::mapScreen<ResetPasswordController>(injector);
    navigation::mapScreen<RegistrationControllerImpl>(injector, "RegistrationController");
    navigation::mapScreen<SSOMissingDetailsController>(injector);
    navigation::mapScreen<CustomerDetailsController>(injector);
    navigation::mapScreen<GuestRegistrationController>(injector);
}

}  // namespace mobile::module::account
