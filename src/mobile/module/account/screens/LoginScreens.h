#pragma once

#include <memory>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/Form.h"
#include "mobile/ui/input/TextInputField.h"
#include "ui/controls/TextInput.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::account {

// The login screen as the login flow asks for it (an edition maps its own):
// the flow may offer the guest choice before the view is built.
class LoginController : public controller::navDef::ILoginScreen {};
// The forgot-password dialogue as the login flow asks for it.
class ForgotPasswordController {
public:
    virtual ~ForgotPasswordController() = default;
};

// The login screen's content (layout "LoginPanel", phone and tablet).
class LoginPanel : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::input::TextInputField> emailAddressInput;
    std::shared_ptr<mobile::ui::input::TextInputField> passwordInput;
    mobile::ui::controls::ButtonPtr forgotPasswordButton;
    mobile::ui::controls::ButtonPtr signinButton;
    ::ui::view::ViewPtr facebookDivider;
    mobile::ui::controls::ButtonPtr facebookSigninButton;
    mobile::ui::controls::ButtonPtr createAccountButton;
    ::ui::view::ViewPtr guestDivider;
    mobile::ui::controls::ButtonPtr guestAccountButton;
};

// The re-authentication screen's content (layout "CustomerAuthentication").
class CustomerAuthentication : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::controls::TextInput> emailAddressInput;
    std::shared_ptr<mobile::ui::input::TextInputField> passwordInput;
    mobile::ui::controls::ButtonPtr signinButton;
    mobile::ui::controls::ButtonPtr forgotPasswordButton;
    mobile::ui::controls::ButtonPtr changeUserButton;
};

// The forgot-password dialogue's content (layout "ForgotPasswordContent").
class ForgotPasswordContent : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<mobile::ui::input::TextInputField> emailAddressInput;
    mobile::ui::controls::ButtonPtr cancelButton;
    mobile::ui::controls::ButtonPtr submitButton;
};

// The login screen ("loginScreen"): e-mail and password, checked together
// before the form goes to the login flow; the registration, password
// reminder and (when enabled before the view is built) guest choices go as
// their results; the Facebook button, where the retailer has single sign-on
// for an active Facebook service, starts a single sign-on (handing over a
// guest with a server id) and shows the wait panel once the backend is asked.
class LoginControllerImpl : public ui::NavScreenController, public LoginController {
public:
    BRISOLA_NAV_CLASS(LoginControllerImpl, NavScreenController)
    explicit LoginControllerImpl(platform::Injector& injector) : NavScreenController(injector) {}

    void enableGuestLogin() override { guestLogin_ = true; }
    const std::shared_ptr<LoginPanel>& panel() const { return panel_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("loginScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;

private:
    bool facebookOffered();
    void signIn();
    void facebookSignIn();

    std::shared_ptr<LoginPanel> panel_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
    bool guestLogin_ = false;
    std::vector<platform::ScopedConnection> clicks_;
};

// The re-authentication screen of a remembered customer
// ("authenticateScreen"): the customer's e-mail fixed, the password typed;
// changing the user, or going back, hands "resultCanceled" to the flow and
// leaves the screen where it is.
class CustomerAuthenticationController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(CustomerAuthenticationController, NavScreenController)
    explicit CustomerAuthenticationController(platform::Injector& injector) : NavScreenController(injector) {}

    const std::shared_ptr<CustomerAuthentication>& content() const { return content_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("authenticateScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    bool onNavBackRequested() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;

private:
    std::shared_ptr<CustomerAuthentication> content_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
    std::vector<platform::ScopedConnection> clicks_;
};

// The forgot-password dialogue ("passwordReminder"): an empty e-mail field
// whose checked form goes to the flow. Shown in an alert, whose own button
// ("genericCancel") closes it; a layout with its own cancel button asks the
// flow to go back instead.
class ForgotPasswordControllerImpl : public navigation::NavViewController, public ForgotPasswordController {
public:
    BRISOLA_NAV_CLASS(ForgotPasswordControllerImpl, NavViewController)
    explicit ForgotPasswordControllerImpl(platform::Injector& injector) : NavViewController(injector) {}

    std::optional<std::string> alertTitleLocale() const override { return std::string("passwordReminder"); }
    std::optional<std::string> alertCloseLocale() const override { return std::string("genericCancel"); }
    const std::shared_ptr<ForgotPasswordContent>& content() const { return content_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void disableController() override;

    std::shared_ptr<ForgotPasswordContent> content_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();

private:
    std::vector<platform::ScopedConnection> clicks_;
};

// The three content views with the inflater's classes (once per run).
void defineLoginViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::account
