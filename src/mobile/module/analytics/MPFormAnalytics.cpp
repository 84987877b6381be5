/*
 * Turns form reports into tracked events; both methods build a short-lived MPFormSubmitted.
 */
#include "mobile/module/analytics/MPFormAnalytics.h"

#include "mobile/module/analytics/events/MPAccountEvents.h"

namespace mobile::module::analytics {

void MPFormAnalytics::formSubmitted(const std::string& form) { events::MPFormSubmitted(form).track(); }

void MPFormAnalytics::formResponse(const std::string& form, const service::remote::ResponseFaultPtr& fault) {
    // The submission event built here is not tracked itself; it only lends its form name to the
    // response.
    events::MPFormSubmitted(form).trackResponse(fault);
}

MPFormAnalytics& MPFormAnalytics::instance() {
    static MPFormAnalytics analytics;
    return analytics;
}

}  // namespace mobile::module::analytics
