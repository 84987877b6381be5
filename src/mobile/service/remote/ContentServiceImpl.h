#pragma once

#include "mobile/service/remote/RESTfulService.h"

namespace mobile::service::remote {

// The retailer's privacy policy: requestPrivacyPolicy() answers on the bus
// with "privacyPolicyResponse" (events::ServiceResponseEvent), success or not.
class ContentServiceImpl : public RESTfulService {
public:
    static constexpr const char* PRIVACY_POLICY_RESPONSE = "privacyPolicyResponse";
    using RESTfulService::RESTfulService;

    RequestTokenPtr requestPrivacyPolicy();
};

}  // namespace mobile::service::remote
