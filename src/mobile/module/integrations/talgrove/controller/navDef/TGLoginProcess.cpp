#include "mobile/module/integrations/talgrove/controller/navDef/TGLoginProcess.h"

#include <stdexcept>

#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/module/analytics/events/MPAccountEvents.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/Form.h"

namespace mobile::module::integrations::talgrove {

using controller::navDef::events::AccountActionEvent;
using controller::navDef::events::AccountFormEvent;
using navigation::NavData;

namespace {

std::shared_ptr<mobile::ui::input::IForm> formOf(const NavData& data) {
    if (auto form = data.as<mobile::ui::input::IForm>()) return form;
    if (auto form = data.as<mobile::ui::input::Form>()) return form;
    return nullptr;
}

}  // namespace

void TGLoginProcess::continueWithData(const NavData& data) {
    if (auto form = formOf(data)) {
        if (topIs("ForgotPasswordController")) return requestPasswordReminder(form);
        if (commProxy) commProxy->wait("checkingYourAuthenticationCredentials", std::string("loggingYouIn"));
        if (topIs("SSOMissingDetailsController")) {
            dispatch<AccountFormEvent>(AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION, form);
            return;
        }
        if (isLockOutRunning() && topIs("LoginController")) {
            if (commProxy)
                commProxy->show("loginRetryWait", std::string("authenticationFailure"), std::nullopt, nullptr,
                                {lockOutTotal() - lockOutElapsed()});
            return;
        }
        analytics::events::MPLoginStarted(analytics::events::MPLoginStarted::AUTH_BRISOLA).track();
        dispatch<AccountFormEvent>(AccountFormEvent::LOGIN_FORM_SUBMISSION, form);
        return;
    }
    if (topIs("LoginController") || topIs("CustomerAuthenticationController")) {
        if (!data.isValue() || !data.value().isText()) throw std::logic_error("Unsupported data : " + data.toString());
        return onChoice(data.value().asText());
    }
    finishLoggedIn();
}

void TGLoginProcess::onChoice(const std::string& choice) {
    if (choice == RESULT_REGISTRATION) {
        analytics::events::MPBrisolaRegistrationStarted().track();
        result_ = RESULT_REGISTRATION;
        push("RegistrationController");
    } else if (choice == RESULT_GUEST) {
        result_ = RESULT_GUEST;
        finish();
    } else if (choice == RESULT_PASS_REMINDER) {
        presentAlert("ForgotPasswordController");
    } else if (choice == RESULT_CANCELED) {
        dispatch<AccountActionEvent>(AccountActionEvent::LOGOUT_REQUEST);
    } else {
        throw std::logic_error("Unsupported data : " + choice);
    }
}

void TGLoginProcess::finishLoggedIn() {
    result_ = RESULT_LOGIN_COMPLETE;
    finishWithSession();
}

void TGLoginProcess::onLoginComplete() {
    hasSession_ = true;
    auto active = navManager().activeProcess();
    if (active.get() != this) return;
    if (topIs("RegistrationController")) {
        result_ = RESULT_REGISTRATION;
        if (commProxy) {
            commProxy->show("accountRegistered", std::string("registration"), std::nullopt, guarded([this] { finish(); }));
            return;
        }
        return finish();
    }
    result_ = RESULT_LOGIN_COMPLETE;
    if (commProxy) commProxy->clearWait();
    finish();
}

}  // namespace mobile::module::integrations::talgrove
