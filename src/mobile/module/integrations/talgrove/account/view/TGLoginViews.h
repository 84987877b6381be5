#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/TextInputField.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::integrations::talgrove {

// The edition's login screen content (layout "TGLoginPanel": one scrolling
// column on a phone, the member and new-customer sections side by side on a
// tablet).
class TGLoginPanel : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::input::TextInputField> emailAddressInput;
    std::shared_ptr<mobile::ui::input::TextInputField> passwordInput;
    mobile::ui::controls::ButtonPtr forgotPasswordButton;
    mobile::ui::controls::ButtonPtr signinButton;
    mobile::ui::controls::ButtonPtr createAccountButton;
    ::ui::view::ViewPtr guestDivider;
    mobile::ui::controls::ButtonPtr guestAccountButton;
};

// The edition's password-reminder overlay content (layout
// "TGForgotPasswordContent": the alert panel with its title, text, the
// logon id and the cancel and submit buttons).
class TGForgotPasswordContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::input::TextInputField> emailAddressInput;
    mobile::ui::controls::ButtonPtr cancelButton;
    mobile::ui::controls::ButtonPtr submitButton;
};

// The two content views with the inflater's classes (once per run).
void defineTGLoginViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::integrations::talgrove
