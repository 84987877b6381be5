/*
 * Runs the login and password reminder forms and hands their outcome to the navigation process.
 * Making the view inflates the layout and adds its fields to the form; enabling then connects the
 * buttons, and disabling drops those connections. Typing is switched separately, as the view
 * becomes active or inactive. Both controllers share the helpers at the top, which tolerate
 * layouts without some of the buttons or fields.
 */
#include "mobile/module/integrations/talgrove/account/controller/TGLoginControllers.h"

#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/input/Validator.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::integrations::talgrove {

using mobile::ui::controls::ButtonPtr;
using mobile::ui::input::BasicValidator;
using mobile::ui::input::TextInputField;

namespace {

// Shared by both screens, so the login id is filed under the same e-mail key in either form,
// although its label and error text speak of a login id.
void initLogonId(TextInputField& field) {
    field.init(account::AccountFormEvent::FIELD_EMAIL, std::make_shared<BasicValidator>("formErrorLoginId"));
    field.setLabel("loginId");
    field.setType("email");
}

// A missing button, or one without a click signal, is skipped. The connection is stored in the
// caller's list and lasts as long as its entry there, so the list must not outlive what the action
// captures.
void onTap(std::vector<platform::ScopedConnection>& clicks, const ButtonPtr& button, std::function<void()> action) {
    if (!button || !button->clicked()) return;
    clicks.emplace_back(button->clicked()->connect([action = std::move(action)](::ui::controls::BaseControl*) { action(); }));
}

// Without a process the data is dropped silently and the screen stays as it is.
void continueWith(navigation::NavViewController& screen, const navigation::NavData& data) {
    if (auto process = screen.navProcess()) process->continueWithData(data);
}

// The form goes on only when every field passes (all errors show at once).
void submitIfValid(navigation::NavViewController& screen, const std::shared_ptr<mobile::ui::input::Form>& form) {
    if (!form->validate()) return;
    // The cast sets the type the navigation data is built from: the IForm interface, not the
    // concrete Form.
    continueWith(screen, std::static_pointer_cast<mobile::ui::input::IForm>(form));
}

void setTyping(std::initializer_list<std::shared_ptr<TextInputField>> fields, bool enabled) {
    for (const auto& field : fields)
        if (field) field->setInteractionEnabled(enabled);
}

}  // namespace

// --- login -------------------------------------------------------------------------

::ui::view::ViewPtr TGLoginControllerImpl::createContentView() {
    // A layout that cannot be inflated stops here with an exception, while single fields missing
    // from it are merely left out of the form.
    panel_ = inflater->inflate<TGLoginPanel>();
    if (!panel_) throw std::logic_error("The login panel TGLoginPanel cannot be inflated");
    if (panel_->emailAddressInput) {
        initLogonId(*panel_->emailAddressInput);
        form_->addField(panel_->emailAddressInput);
    }
    if (panel_->passwordInput) {
        panel_->passwordInput->init(account::AccountFormEvent::FIELD_PASS_WORD,
                                    std::make_shared<BasicValidator>("formErrorPassword"));
        panel_->passwordInput->setLabel("password");
        panel_->passwordInput->setDisplayAsPassword(true);
        form_->addField(panel_->passwordInput);
    }
    // The divider and the button follow the same switch, and enableController tests it again, so a
    // hidden guest button is never connected.
    if (panel_->guestDivider) panel_->guestDivider->setVisible(guestLogin_);
    if (panel_->guestAccountButton) panel_->guestAccountButton->setVisible(guestLogin_);
    return panel_;
}

void TGLoginControllerImpl::enableController() {
    if (!panel_) return;
    onTap(clicks_, panel_->signinButton, [this] { submitIfValid(*this, form_); });
    // This choice and the two below skip validation, so empty fields do not keep a user from
    // registering, asking for a reminder or going on as a guest.
    onTap(clicks_, panel_->createAccountButton,
          [this] { continueWith(*this, platform::Value(account::LoginResult::RESULT_REGISTRATION)); });
    onTap(clicks_, panel_->forgotPasswordButton,
          [this] { continueWith(*this, platform::Value(account::LoginResult::RESULT_PASS_REMINDER)); });
    if (guestLogin_)
        onTap(clicks_, panel_->guestAccountButton,
              [this] { continueWith(*this, platform::Value(account::LoginResult::RESULT_GUEST)); });
}

// Without this, enabling again would add a second set of connections, and one tap on sign-in would
// submit twice.
void TGLoginControllerImpl::disableController() { clicks_.clear(); }

void TGLoginControllerImpl::viewBecameActive() {
    if (panel_) setTyping({panel_->emailAddressInput, panel_->passwordInput}, true);
}

void TGLoginControllerImpl::viewBecameInactive() {
    if (panel_) setTyping({panel_->emailAddressInput, panel_->passwordInput}, false);
}

// --- reminder ----------------------------------------------------------------------

::ui::view::ViewPtr TGForgotPasswordControllerImpl::loadView() {
    content_ = inflater->inflate<TGForgotPasswordContent>();
    if (!content_) throw std::logic_error("The reminder content TGForgotPasswordContent cannot be inflated");
    if (content_->emailAddressInput) {
        initLogonId(*content_->emailAddressInput);
        form_->addField(content_->emailAddressInput);
    }
    return content_;
}

void TGForgotPasswordControllerImpl::enableController() {
    if (!content_) return;
    onTap(clicks_, content_->submitButton, [this] { submitIfValid(*this, form_); });
    // Cancelling steps back in the process without validating the form or passing any data on.
    onTap(clicks_, content_->cancelButton, [this] {
        if (auto process = navProcess()) process->navigateBack();
    });
}

void TGForgotPasswordControllerImpl::disableController() { clicks_.clear(); }

void TGForgotPasswordControllerImpl::viewBecameActive() {
    if (content_) setTyping({content_->emailAddressInput}, true);
}

// Only typing is held back here; the buttons stay connected until disableController.
void TGForgotPasswordControllerImpl::viewBecameInactive() {
    if (content_) setTyping({content_->emailAddressInput}, false);
}

}  // namespace mobile::module::integrations::talgrove
