/*
 * Builds the login, registration and form events, fixing their names and properties at
 * construction. A form's two reports are linked by the form name, which MPFormSubmitted keeps for
 * its response.
 */
#include "mobile/module/analytics/events/MPAccountEvents.h"

#include "mobile/util/ErrorDescription.h"

namespace mobile::module::analytics::events {

using platform::Value;

MPLoginStarted::MPLoginStarted(const std::string& authSource)
    : MPTrackableEvent(NAME, Value::object({{"authMethod", authSource}})) {}

MPBrisolaSignIn::MPBrisolaSignIn() : MPTrackableEvent(NAME, Value()) {}

MPBrisolaSignInAbandoned::MPBrisolaSignInAbandoned() : MPTrackableEvent(NAME, Value()) {}

MPBrisolaRegistrationStarted::MPBrisolaRegistrationStarted() : MPTrackableEvent(NAME, Value()) {}

namespace {
// A null fault means success: "login" without one gives success true and no "error" key, and with
// one success false and the fault's description.
Value responseProps(const std::string& formName, const service::remote::ResponseFaultPtr& fault) {
    auto props = Value::object({{"formName", formName}, {"success", fault == nullptr}});
    if (fault) props.set("error", util::ErrorDescription::describe(fault.get()));
    return props;
}
}  // namespace

MPFormSubmissionResponse::MPFormSubmissionResponse(const std::string& formName,
                                                   const service::remote::ResponseFaultPtr& fault)
    : MPTrackableEvent(NAME, responseProps(formName, fault)) {}

// The base is initialised before formName_, so the name is copied into the properties before it is
// moved from.
MPFormSubmitted::MPFormSubmitted(std::string formName)
    : MPTrackableEvent(NAME, Value::object({{"formName", formName}})), formName_(std::move(formName)) {}

void MPFormSubmitted::trackResponse(const service::remote::ResponseFaultPtr& fault) const {
    MPFormSubmissionResponse(formName_, fault).track();
}

}  // namespace mobile::module::analytics::events
