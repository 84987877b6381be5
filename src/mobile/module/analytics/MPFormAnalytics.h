#pragma once

#include "mobile/service/remote/FormAnalytics.h"

namespace mobile::module::analytics {

// The services' form reports as the catalogue's events: "FORM_SUBMITTED"
// before a form's call goes out and "FORM_SUBMISSION_RESPONSE" with its
// answer (MPFormSubmitted). Stateless: one instance serves every service.
class MPFormAnalytics final : public service::remote::FormAnalytics {
public:
    void formSubmitted(const std::string& form) override;
    void formResponse(const std::string& form, const service::remote::ResponseFaultPtr& fault) override;

    static MPFormAnalytics& instance();
};

}  // namespace mobile::module::analytics
