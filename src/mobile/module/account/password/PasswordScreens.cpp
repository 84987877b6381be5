/*
 * Builds the password change form and the overlay that asks for the current password again. The
 * change runs through events: a valid form is dispatched as an AccountFormEvent, and the answer
 * arrives as an AccountErrorEvent or an AccountServiceResponseEvent, which the controller turns
 * into dialogues. The overlay has no such exchange: its buttons dismiss it, and its removal turns
 * the dismissal's data into one passwordSubmitted signal. In both, enableController connects
 * nothing unless the view has been built before it.
 */
#include "mobile/module/account/password/PasswordScreens.h"

#include <stdexcept>

#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::account {

using mobile::ui::input::BasicValidator;
using mobile::ui::input::TextInputField;
using service::events::AccountServiceResponseEvent;
using E = AccountFormEvent;

// --- the password change ------------------------------------------------------------

::ui::view::ViewPtr ResetPasswordController::createContentView() {
    content_ = inflater->inflate<ui::FormContent>();
    if (!content_ || !content_->fieldsContainer) throw std::logic_error("The password change needs a form content");
    // Each row holds the form key, the label and the error key for its validator. A validator
    // belongs to one field, so a refusal that concerns the content as a whole comes back later as
    // RESET_PASSWORD_INVALID_INPUT.
    const std::tuple<const char*, const char*, const char*> fields[] = {
        {E::FIELD_PASS_WORD, "oldPassword", "formErrorOldPassword"},
        {E::FIELD_NEW_PASSWORD, "newPassword", "formErrorNewPassword"},
        {E::FIELD_NEW_PASSWORD_CONFIRM, "confirmNewPassword", "formErrorConfirmNewPassword"},
    };
    for (const auto& [key, label, missing] : fields) {
        auto field = inflater->inflate<TextInputField>();
        // A field that cannot be inflated is left out of the container and of the form alike, so
        // validation does not depend on it.
        if (!field) continue;
        field->init(key, std::make_shared<BasicValidator>(missing));
        field->setLabel(label);
        field->setDisplayAsPassword(true);
        content_->fieldsContainer->addView(field);
        form().addField(field);
    }
    if (content_->submitButton) content_->submitButton->setLabel("update");
    auto& bus = eventDispatcher();
    eventMap().mapListener<AccountErrorEvent>(bus, AccountErrorEvent::RESET_PASSWORD_INVALID_INPUT,
                                              [this](AccountErrorEvent& e) {
                                                  if (commProxy) commProxy->show(e.messageKey(), std::string("invalidFormEntry"));
                                              });
    eventMap().mapListener<AccountServiceResponseEvent>(
        bus, AccountServiceResponseEvent::PASSWORD_UPDATE_RESPONSE, [this](AccountServiceResponseEvent& e) {
            if (!commProxy) return;
            if (e.isErrorResponse()) {
                const platform::Value& data = e.fault()->data();
                // Text in the fault's data takes precedence and is shown as the message; data of
                // another type, or none, falls back to the locale of the response's error.
                commProxy->show(data.isText() ? data.asText() : e.error()->locale(), std::string("serverError"));
                return;
            }
            // The dialogue's callback can run long after this handler, so it holds the process
            // weakly: it does not keep a finished flow alive, and does nothing if the flow has
            // gone by then.
            std::weak_ptr<navigation::NavProcess> process = navProcess();
            commProxy->show("yourPasswordHasBeenSuccessfullyUpdated", std::string("passwordUpdated"), std::nullopt,
                            [process] {
                                if (auto p = process.lock()) p->navigateBack();
                            });
        });
    return content_;
}

void ResetPasswordController::submit() {
    if (!form().validate()) return;
    // The wait dialogue goes up before the dispatch. A listener may answer while the dispatch is
    // still running, and its message then comes after the wait instead of being followed by it.
    if (commProxy) commProxy->wait("resettingYourPassword", std::string("myDetailsUpdate"));
    dispatch<AccountFormEvent>(AccountFormEvent::RESET_PASSWORD_FORM_SUBMISSION, formPtr());
}

void ResetPasswordController::enableController() {
    if (!content_ || !content_->submitButton || !content_->submitButton->clicked()) return;
    // The lambda uses a plain this, so the connection is kept in submitClicks_, where
    // disableController can end it.
    submitClicks_ = platform::ScopedConnection(
        content_->submitButton->clicked()->connect([this](::ui::controls::BaseControl*) { submit(); }));
}

void ResetPasswordController::disableController() { submitClicks_.disconnect(); }

// --- the password overlay -------------------------------------------------------------

::ui::view::ViewPtr PasswordAuthenticateOverlayController::loadView() {
    content_ = inflater->inflate<PasswordAuthenticateOverlay>();
    if (!content_) throw std::logic_error("The password overlay PasswordAuthenticateOverlay cannot be inflated");
    if (content_->passwordInput) {
        content_->passwordInput->init("name", std::make_shared<BasicValidator>("formErrorPassword"));
        content_->passwordInput->setLabel("password");
        content_->passwordInput->setDisplayAsPassword(true);
        form_->addField(content_->passwordInput);
    }
    return content_;
}

void PasswordAuthenticateOverlayController::enableController() {
    if (!content_) return;
    if (content_->submitButton && content_->submitButton->clicked())
        clicks_.emplace_back(content_->submitButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            // Validation runs first, so an empty field shows its error and the overlay stays open.
            // The null check covers a layout without the input, where there is no text to hand
            // over.
            if (form_->validate() && content_->passwordInput) dismiss(content_->passwordInput->text());
        }));
    if (content_->cancelButton && content_->cancelButton->clicked())
        clicks_.emplace_back(
            content_->cancelButton->clicked()->connect([this](::ui::controls::BaseControl*) { dismiss(); }));
}

// The caller decides that a password is wrong; the overlay itself checks no more than that the
// field is filled.
void PasswordAuthenticateOverlayController::showPasswordInvalidError() {
    if (content_ && content_->passwordInput) content_->passwordInput->invalidateInput("kioskPasswordInvalid");
    invalidShown_ = true;
}

void PasswordAuthenticateOverlayController::viewBecameActive() {
    if (content_ && content_->passwordInput) content_->passwordInput->setInteractionEnabled(true);
}

void PasswordAuthenticateOverlayController::viewBecameInactive() {
    if (content_ && content_->passwordInput) content_->passwordInput->setInteractionEnabled(false);
}

// Both buttons end here through dismiss: submit with the text "abc" emits "abc", while cancel
// carries no text and emits nullopt. The clicks go first so that no further tap can dismiss an
// overlay already on its way out, and dispose comes after emit because it drops the listeners that
// emit has to reach.
void PasswordAuthenticateOverlayController::viewWillBeRemoved(const ::ui::view::AdapterItem& data) {
    clicks_.clear();
    std::optional<std::string> password;
    if (data.isValue() && data.value().isText()) password = data.value().asText();
    passwordSubmitted_.emit(password);
    passwordSubmitted_.dispose();
}

void definePasswordViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    registry
        .define<PasswordAuthenticateOverlay>("PasswordAuthenticateOverlay", &registry.of<::ui::view::LinearContainer>(),
                                             mobile::ui::view::LayoutKind::Linear,
                                             mobile::ui::view::linearViewFactory<PasswordAuthenticateOverlay>())
        .property("passwordInput", childProperty(&PasswordAuthenticateOverlay::passwordInput))
        .property("submitButton", childProperty(&PasswordAuthenticateOverlay::submitButton))
        .property("cancelButton", childProperty(&PasswordAuthenticateOverlay::cancelButton));
}

}  // namespace mobile::module::account
