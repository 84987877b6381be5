#pragma once

#include "mobile/controller/navDef/events/AccountFlowEvents.h"
#include "mobile/controller/navDef/events/NavEvents.h"

namespace mobile::module::account {

// The account events are declared with navigation, whose flows raise them
// too; the module maps its commands to these same classes.
namespace flowEvents = controller::navDef::events;
using AccountActionEvent = flowEvents::AccountActionEvent;
using AccountActionAsyncEvent = flowEvents::AccountActionAsyncEvent;
using LoginSequenceEvent = flowEvents::LoginSequenceEvent;
using AccountFormEvent = flowEvents::AccountFormEvent;
using CustomerPreferenceEvent = flowEvents::CustomerPreferenceEvent;
using AccountErrorEvent = flowEvents::AccountErrorEvent;
using AddressFormEvent = flowEvents::AddressFormEvent;
using SingleSignOnEvent = flowEvents::SingleSignOnEvent;

// The values the login and re-authentication screens hand their flow when
// the user chooses something other than submitting the form.
struct LoginResult {
    static constexpr const char* RESULT_LOGIN_COMPLETE = "resultLoginComplete";
    static constexpr const char* RESULT_REGISTRATION = "resultRegistration";
    static constexpr const char* RESULT_PASS_REMINDER = "resultPassReminder";
    static constexpr const char* RESULT_GUEST = "resultGuest";
    static constexpr const char* RESULT_CANCELED = "resultCanceled";
};

}  // namespace mobile::module::account
