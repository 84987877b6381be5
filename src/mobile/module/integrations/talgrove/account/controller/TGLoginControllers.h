#pragma once

#include <memory>
#include <vector>

#include "mobile/module/account/screens/LoginScreens.h"
#include "mobile/module/integrations/talgrove/account/view/TGLoginViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/input/Form.h"

namespace mobile::module::integrations::talgrove {

// The edition's login screen ("loginScreen"): the logon id at the retailer
// (any text, not only an e-mail address) and the password, each refused
// only when empty, go to the flow as a form once both pass; "create
// account" and "forgot password" go as their results, and the guest button
// (shown only when the flow enabled guest login before the view was built)
// as "resultGuest". No single sign-on. The inputs take typing only while
// the screen is active.
class TGLoginControllerImpl : public ui::NavScreenController, public account::LoginController {
public:
    BRISOLA_NAV_CLASS(TGLoginControllerImpl, NavScreenController)
    explicit TGLoginControllerImpl(platform::Injector& injector) : NavScreenController(injector) {}

    void enableGuestLogin() override { guestLogin_ = true; }
    const std::shared_ptr<TGLoginPanel>& panel() const { return panel_; }
    const std::shared_ptr<mobile::ui::input::Form>& form() const { return form_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("loginScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;

private:
    std::shared_ptr<TGLoginPanel> panel_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
    bool guestLogin_ = false;
    std::vector<platform::ScopedConnection> clicks_;
};

// The edition's password-reminder overlay ("passwordReminder"), shown in an
// alert whose own button ("genericCancel") closes it: the logon id, refused
// only when empty, goes to the flow as a form.
class TGForgotPasswordControllerImpl : public navigation::NavViewController, public account::ForgotPasswordController {
public:
    BRISOLA_NAV_CLASS(TGForgotPasswordControllerImpl, NavViewController)
    explicit TGForgotPasswordControllerImpl(platform::Injector& injector) : NavViewController(injector) {}

    std::optional<std::string> alertTitleLocale() const override { return std::string("passwordReminder"); }
    std::optional<std::string> alertCloseLocale() const override { return std::string("genericCancel"); }
    const std::shared_ptr<TGForgotPasswordContent>& content() const { return content_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void disableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;

private:
    std::shared_ptr<TGForgotPasswordContent> content_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
    std::vector<platform::ScopedConnection> clicks_;
};

}  // namespace mobile::module::integrations::talgrove
