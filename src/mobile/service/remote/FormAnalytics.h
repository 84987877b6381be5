#pragma once

#include <string>

#include "mobile/service/remote/ResponseFault.h"

namespace mobile::service::remote {

// The form reports of the analytics module that the services make:
// formSubmitted sends "FORM_SUBMITTED" with the form's name before a form's
// call goes out; formResponse sends "FORM_SUBMISSION_RESPONSE" with the name,
// success (no fault) and, for a fault, its description, else its error code.
// Implementations never throw into a service's answer handling.
class FormAnalytics {
public:
    virtual ~FormAnalytics() = default;
    virtual void formSubmitted(const std::string& form) = 0;
    virtual void formResponse(const std::string& form, const ResponseFaultPtr& fault) = 0;

    // Reports nothing: a build without analytics.
    static FormAnalytics& none();
};

}  // namespace mobile::service::remote
