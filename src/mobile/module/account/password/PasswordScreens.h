#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/ui/FormScreenController.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/Form.h"
#include "mobile/ui/input/TextInputField.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::account {

// The password change ("resetPassword"): the old password, the new one and
// its confirmation, each masked and refused when empty or blank. A valid
// form shows "resettingYourPassword" and goes out as
// "resetPasswordFormSubmission"; a refusal of its content shows its key
// ("invalidFormEntry"), the backend's refusal its own key or the error's
// ("serverError"), and the success "yourPasswordHasBeenSuccessfullyUpdated",
// after which the flow goes back. The stored password has changed by the
// time the success shows.
class ResetPasswordController : public ui::FormScreenController {
public:
    BRISOLA_NAV_CLASS(ResetPasswordController, FormScreenController)
    explicit ResetPasswordController(platform::Injector& injector) : FormScreenController(injector) {}

    const std::shared_ptr<ui::FormContent>& content() const { return content_; }
    std::shared_ptr<mobile::ui::input::TextInputField> field(const std::string& key) const {
        return std::dynamic_pointer_cast<mobile::ui::input::TextInputField>(form().getField(key));
    }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("resetPassword"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;

private:
    void submit();

    std::shared_ptr<ui::FormContent> content_;
    platform::ScopedConnection submitClicks_;
};

// The password overlay's content (layout "PasswordAuthenticateOverlay").
class PasswordAuthenticateOverlay : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::input::TextInputField> passwordInput;
    mobile::ui::controls::ButtonPtr submitButton;
    mobile::ui::controls::ButtonPtr cancelButton;
};

// Asks for the current password again, in a dialogue that ends only by its
// buttons: submit (when the field is not empty) closes it with the text,
// cancel without. passwordSubmitted fires once as it goes, with the text or
// nothing, and then has no listeners left.
class PasswordAuthenticateOverlayController : public mobile::ui::controller::OverlayViewController {
public:
    using OverlayViewController::OverlayViewController;

    platform::Signal<std::optional<std::string>>& passwordSubmitted() { return passwordSubmitted_.get(); }
    // Marks the field with "kioskPasswordInvalid" until the text changes.
    void showPasswordInvalidError();
    const std::shared_ptr<PasswordAuthenticateOverlay>& content() const { return content_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void viewWillBeRemoved(const ::ui::view::AdapterItem& data) override;

private:
    std::shared_ptr<PasswordAuthenticateOverlay> content_;
    std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
    std::vector<platform::ScopedConnection> clicks_;
    platform::LazySignal<std::optional<std::string>> passwordSubmitted_;
    bool invalidShown_ = false;
};

void definePasswordViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::account
