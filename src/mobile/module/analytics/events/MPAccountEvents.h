#pragma once

#include <string>

#include "mobile/module/analytics/events/MPTrackableEvent.h"
#include "mobile/service/remote/ResponseFault.h"

namespace mobile::module::analytics::events {

// "LOGIN_STARTED" with "authMethod": "brisola" for the application's own
// login form, else the id of the social service ("facebook").
class MPLoginStarted : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "LOGIN_STARTED";
    static constexpr const char* AUTH_BRISOLA = "brisola";
    explicit MPLoginStarted(const std::string& authSource);
};

// "BRISOLA_SIGN_IN", no properties: the login flow asks for credentials.
class MPBrisolaSignIn : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "BRISOLA_SIGN_IN";
    MPBrisolaSignIn();
};

// "BRISOLA_SIGN_IN_ABANDONED", no properties: the login flow ended without a session.
class MPBrisolaSignInAbandoned : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "BRISOLA_SIGN_IN_ABANDONED";
    MPBrisolaSignInAbandoned();
};

// "BRISOLA_REGISTRATION_STARTED", no properties.
class MPBrisolaRegistrationStarted : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "BRISOLA_REGISTRATION_STARTED";
    MPBrisolaRegistrationStarted();
};

// "FORM_SUBMISSION_RESPONSE" with "formName", "success" and, for a fault
// only, "error": the fault's short description (ErrorDescription), never
// anything the customer typed.
class MPFormSubmissionResponse : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "FORM_SUBMISSION_RESPONSE";
    MPFormSubmissionResponse(const std::string& formName, const service::remote::ResponseFaultPtr& fault);
};

// "FORM_SUBMITTED" with "formName", one of the names below; the sender keeps
// it to report the response of the same form (trackResponse).
class MPFormSubmitted : public MPTrackableEvent {
public:
    static constexpr const char* NAME = "FORM_SUBMITTED";
    static constexpr const char* LOGIN = "login";
    static constexpr const char* REGISTRATION = "registration";
    static constexpr const char* CHANGE_PASSWORD = "change password";
    static constexpr const char* RESET_PASSWORD = "reset password";
    static constexpr const char* UPDATE_DETAILS = "update details";
    static constexpr const char* ADD_ADDRESS = "add address";
    static constexpr const char* UPDATE_ADDRESS = "update address";
    static constexpr const char* ADD_ALBUM = "add album";
    static constexpr const char* ADD_PROMO_CODE = "add promo code";
    static constexpr const char* ADD_EVENT = "add event";

    explicit MPFormSubmitted(std::string formName);
    // Reports "FORM_SUBMISSION_RESPONSE" of this form; no fault is a success.
    void trackResponse(const service::remote::ResponseFaultPtr& fault) const;

private:
    std::string formName_;
};

}  // namespace mobile::module::analytics::events
