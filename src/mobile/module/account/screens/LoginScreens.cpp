/*
 * Implements the login, re-authentication and forgotten password screens. Each inflates its
 * content, registers its inputs with a form and connects its buttons while enabled. The screens do
 * not sign anyone in with a password themselves: they hand the flow either the validated form or a
 * LoginResult value, and the flow decides what follows. Facebook sign-in is the exception, as it
 * goes straight to the single sign-on service. The controllers check views for null, since a
 * layout may leave some out.
 */
#include "mobile/module/account/screens/LoginScreens.h"

#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/Stock.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/analytics/events/MPAccountEvents.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/EmailValidator.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using mobile::ui::controls::ButtonPtr;
using mobile::ui::input::BasicValidator;
using mobile::ui::input::EmailValidator;
using mobile::ui::input::Form;
using mobile::ui::input::TextInputField;
using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

namespace {

// Shared by login and the password reminder, so both forms carry the address under the same key
// and report a bad one with the same error.
void initEmail(TextInputField& field) {
    field.init(AccountFormEvent::FIELD_EMAIL, std::make_shared<EmailValidator>("formErrorEmail"));
    field.setLabel("email");
    field.setType("email");
}

void initPassword(TextInputField& field) {
    field.init(AccountFormEvent::FIELD_PASS_WORD, std::make_shared<BasicValidator>("formErrorPassword"));
    field.setLabel("password");
    field.setDisplayAsPassword(true);
}

// Connects a tap of `button` (when it has one) to `action`.
void onTap(std::vector<platform::ScopedConnection>& clicks, const ButtonPtr& button, std::function<void()> action) {
    // A button that is absent from the layout, or has no click signal, is passed over without
    // error. The connection lives in `clicks`, so clearing that vector is what ends the taps.
    if (!button || !button->clicked()) return;
    clicks.emplace_back(button->clicked()->connect([action = std::move(action)](::ui::controls::BaseControl*) { action(); }));
}

void continueWith(navigation::NavViewController& screen, const navigation::NavData& data) {
    // Without a process there is no flow to continue, and the data is dropped.
    if (auto process = screen.navProcess()) process->continueWithData(data);
}

// The form goes on only when every field passes (all errors show at once).
void submitIfValid(navigation::NavViewController& screen, const std::shared_ptr<Form>& form) {
    if (!form->validate()) return;
    // The form travels as its IForm interface, which lets the receiver read the fields without
    // knowing the concrete class.
    continueWith(screen, std::static_pointer_cast<mobile::ui::input::IForm>(form));
}

void setVisible(const ::ui::view::ViewPtr& view, bool visible) {
    if (view) view->setVisible(visible);
}

}  // namespace

// --- login --------------------------------------------------------------------

::ui::view::ViewPtr LoginControllerImpl::createContentView() {
    // The panel has to exist before enableController, which returns at once without it. Inputs
    // join the form only when the layout supplies them.
    panel_ = inflater->inflate<LoginPanel>();
    if (!panel_) throw std::logic_error("The login panel LoginPanel cannot be inflated");
    if (panel_->emailAddressInput) {
        initEmail(*panel_->emailAddressInput);
        form_->addField(panel_->emailAddressInput);
    }
    if (panel_->passwordInput) {
        initPassword(*panel_->passwordInput);
        form_->addField(panel_->passwordInput);
    }
    // The divider and its button are switched together, so a hidden choice leaves no stray line
    // behind.
    setVisible(panel_->guestDivider, guestLogin_);
    setVisible(panel_->guestAccountButton, guestLogin_);
    const bool facebook = facebookOffered();
    setVisible(panel_->facebookDivider, facebook);
    setVisible(panel_->facebookSigninButton, facebook);
    return panel_;
}

// Facebook is offered only when the service is registered and active, a stock is there, and the
// stock's configuration for the service's source id has ssoEnabled. A missing configuration counts
// as not offered.
bool LoginControllerImpl::facebookOffered() {
    auto facebook = injector().tryGet<service::remote::SocialService>(service::remote::FACEBOOK_SERVICE);
    if (!facebook || !facebook->isActive() || !stock) return false;
    auto config = stock->getSocialIntegrationConfig(facebook->sourceId());
    return config && config->ssoEnabled;
}

void LoginControllerImpl::enableController() {
    if (!panel_) return;
    onTap(clicks_, panel_->signinButton, [this] { signIn(); });
    onTap(clicks_, panel_->createAccountButton, [this] { continueWith(*this, platform::Value(LoginResult::RESULT_REGISTRATION)); });
    onTap(clicks_, panel_->forgotPasswordButton, [this] { continueWith(*this, platform::Value(LoginResult::RESULT_PASS_REMINDER)); });
    // The guest button is connected under the same flag that makes it visible.
    if (guestLogin_)
        onTap(clicks_, panel_->guestAccountButton, [this] { continueWith(*this, platform::Value(LoginResult::RESULT_GUEST)); });
    if (facebookOffered()) onTap(clicks_, panel_->facebookSigninButton, [this] { facebookSignIn(); });
}

// onTap appends to clicks_, so the old connections must go before the next enableController;
// otherwise one tap would run its action twice.
void LoginControllerImpl::disableController() { clicks_.clear(); }

void LoginControllerImpl::viewBecameActive() {
    // The conditional expressions yield null pointers when the panel has not been built, so the
    // loop then has nothing to switch.
    for (auto& field : {panel_ ? panel_->emailAddressInput : nullptr, panel_ ? panel_->passwordInput : nullptr})
        if (field) field->setInteractionEnabled(true);
}

void LoginControllerImpl::viewBecameInactive() {
    for (auto& field : {panel_ ? panel_->emailAddressInput : nullptr, panel_ ? panel_->passwordInput : nullptr})
        if (field) field->setInteractionEnabled(false);
}

void LoginControllerImpl::signIn() { submitIfValid(*this, form_); }

void LoginControllerImpl::facebookSignIn() {
    auto facebook = injector().tryGet<service::remote::SocialService>(service::remote::FACEBOOK_SERVICE);
    auto sso = injector().tryGet<service::remote::SingleSignOnService>();
    // Both services are needed, and the check comes before the tracking, so a login that cannot
    // start is not counted as started.
    if (!facebook || !sso) return;
    analytics::events::MPLoginStarted(facebook->sourceId()).track();
    // The callback is handed to the sign-on service, which may call it later; the weak pointer
    // keeps it from prolonging the dialogue proxy's life.
    std::weak_ptr<mobile::ui::dialogues::CommunicationProxy> proxy = commProxy;
    auto started = [proxy] {
        if (auto p = proxy.lock()) p->wait("ssoWorkingMess", std::string("ssoWorkingTitle"));
    };
    auto guests = injector().tryGet<model::GuestAccount>();
    auto guest = guests ? guests->guest() : nullptr;
    // A remote id of 0 means the guest is not passed on. With id 57 the call carries the guest's
    // email address and 57; with id 0, or no guest, the sign-on starts without either.
    if (guest && guest->getRemoteId() != 0)
        sso->doSSO(facebook, started, guest->emailAddress, guest->getRemoteId());
    else
        sso->doSSO(facebook, started);
}

// --- re-authentication -----------------------------------------------------------

::ui::view::ViewPtr CustomerAuthenticationController::createContentView() {
    content_ = inflater->inflate<CustomerAuthentication>();
    if (!content_) throw std::logic_error("The re-authentication content CustomerAuthentication cannot be inflated");
    auto customer = account ? account->customer() : nullptr;
    const std::string email = customer ? customer->emailAddress : std::string();
    // The address enters the form as a fixed value taken from the account, not from the input on
    // screen. Without a customer it is an empty string.
    form_->addField(std::make_shared<mobile::ui::input::FormValueField>(AccountFormEvent::FIELD_EMAIL, email));
    if (content_->passwordInput) {
        initPassword(*content_->passwordInput);
        form_->addField(content_->passwordInput);
    }
    // This input only displays the address. It is not added to the form, which already has a field
    // under that key, and it is locked against editing.
    if (content_->emailAddressInput) {
        content_->emailAddressInput->setLabel("email");
        content_->emailAddressInput->setText(email);
        content_->emailAddressInput->setInteractionEnabled(false);
    }
    return content_;
}

void CustomerAuthenticationController::enableController() {
    if (!content_) return;
    onTap(clicks_, content_->signinButton, [this] { submitIfValid(*this, form_); });
    onTap(clicks_, content_->forgotPasswordButton, [this] { continueWith(*this, platform::Value(LoginResult::RESULT_PASS_REMINDER)); });
    onTap(clicks_, content_->changeUserButton, [this] { continueWith(*this, platform::Value(LoginResult::RESULT_CANCELED)); });
}

void CustomerAuthenticationController::disableController() { clicks_.clear(); }

// Going back gives the flow the same RESULT_CANCELED as the change user button. The method returns
// false in every case, leaving the next step to the flow.
bool CustomerAuthenticationController::onNavBackRequested() {
    continueWith(*this, platform::Value(LoginResult::RESULT_CANCELED));
    return false;
}

void CustomerAuthenticationController::viewBecameActive() {
    // Only the password is switched here and in viewBecameInactive; switching the email input as
    // well would make the locked address editable.
    if (content_ && content_->passwordInput) content_->passwordInput->setInteractionEnabled(true);
}

void CustomerAuthenticationController::viewBecameInactive() {
    if (content_ && content_->passwordInput) content_->passwordInput->setInteractionEnabled(false);
}

// --- forgot password -------------------------------------------------------------

::ui::view::ViewPtr ForgotPasswordControllerImpl::loadView() {
    content_ = inflater->inflate<ForgotPasswordContent>();
    if (!content_) throw std::logic_error("The reminder content ForgotPasswordContent cannot be inflated");
    if (content_->emailAddressInput) {
        initEmail(*content_->emailAddressInput);
        form_->addField(content_->emailAddressInput);
    }
    return content_;
}

void ForgotPasswordControllerImpl::enableController() {
    if (!content_) return;
    onTap(clicks_, content_->submitButton, [this] { submitIfValid(*this, form_); });
    // Cancel steps back in the process directly, whereas the other screens' cancel paths send a
    // LoginResult through continueWith.
    onTap(clicks_, content_->cancelButton, [this] {
        if (auto process = navProcess()) process->navigateBack();
    });
}

void ForgotPasswordControllerImpl::disableController() { clicks_.clear(); }

// --- views --------------------------------------------------------------------------

void defineLoginViews(mobile::ui::view::ClassRegistry& registry) {
    // The linear views take a LinearLayout, but the factories receive the general layout type. A
    // layout of another kind, or null, is replaced by a new default LinearLayout, so the
    // constructors do not get a null pointer from a failed cast.
    auto linear = [](::ui::layout::LayoutPtr l) {
        auto layout = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(l);
        return layout ? layout : std::make_shared<::ui::layout::LinearLayout>();
    };
    // The factories capture `linear` by value because the registry calls them after this function
    // has returned. The property names are the ones layouts use to fill the members, so renaming
    // one here means changing the layouts too.
    registry
        .define<LoginPanel>("LoginPanel", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                            [linear](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                return std::make_shared<LoginPanel>(linear(l), s);
                            })
        .property("emailAddressInput", childProperty(&LoginPanel::emailAddressInput))
        .property("passwordInput", childProperty(&LoginPanel::passwordInput))
        .property("forgotPasswordButton", childProperty(&LoginPanel::forgotPasswordButton))
        .property("signinButton", childProperty(&LoginPanel::signinButton))
        .property("facebookDivider", childProperty(&LoginPanel::facebookDivider))
        .property("facebookSigninButton", childProperty(&LoginPanel::facebookSigninButton))
        .property("createAccountButton", childProperty(&LoginPanel::createAccountButton))
        .property("guestDivider", childProperty(&LoginPanel::guestDivider))
        .property("guestAccountButton", childProperty(&LoginPanel::guestAccountButton));
    registry
        .define<CustomerAuthentication>(
            "CustomerAuthentication", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
            [linear](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                return std::make_shared<CustomerAuthentication>(linear(l), s);
            })
        .property("emailAddressInput", childProperty(&CustomerAuthentication::emailAddressInput))
        .property("passwordInput", childProperty(&CustomerAuthentication::passwordInput))
        .property("signinButton", childProperty(&CustomerAuthentication::signinButton))
        .property("forgotPasswordButton", childProperty(&CustomerAuthentication::forgotPasswordButton))
        .property("changeUserButton", childProperty(&CustomerAuthentication::changeUserButton));
    // This content derives from the plain ViewContainer and accepts the layout as given, so it
    // needs no conversion.
    registry
        .define<ForgotPasswordContent>("ForgotPasswordContent", &registry.of<::ui::view::ViewContainer>(),
                                       LayoutKind::Plain,
                                       [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                           return std::make_shared<ForgotPasswordContent>(l, s);
                                       })
        .property("emailAddressInput", childProperty(&ForgotPasswordContent::emailAddressInput))
        .property("cancelButton", childProperty(&ForgotPasswordContent::cancelButton))
        .property("submitButton", childProperty(&ForgotPasswordContent::submitButton));
}

}  // namespace mobile::module::account
