#pragma once

#include "mobile/service/remote/RequestToken.h"

namespace mobile::service::remote {

// The retailer's legal contents. requestPrivacyPolicy() answers on the bus
// with one "privacyPolicyResponse" (events::ServiceResponseEvent), success
// or not; the token's cancel() drops the answer while it still waits.
class ContentService {
public:
    static constexpr const char* PRIVACY_POLICY_RESPONSE = "privacyPolicyResponse";
    virtual ~ContentService() = default;
    virtual RequestTokenPtr requestPrivacyPolicy() = 0;
};

}  // namespace mobile::service::remote
