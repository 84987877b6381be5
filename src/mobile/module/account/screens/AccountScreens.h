#pragma once

namespace platform {
class Injector;
}

namespace mobile::module::account {

// The account module's screens under the names the flows ask for them:
// "LoginController" (LoginControllerImpl), "CustomerAuthenticationController",
// "ForgotPasswordController" (ForgotPasswordControllerImpl),
// "OrdersController", "OrderDetailController", "AccountController" (My
// Account), "AddressBookController", "AddressBookEntryController" and
// "ResetPasswordController"; a new screen for each
// request. Their views are defined with the inflater's classes once per run.
void mapAccountScreens(platform::Injector& injector);

}  // namespace mobile::module::account
