#pragma once

#include "mobile/service/remote/ContentService.h"
#include "mobile/service/remote/RESTfulService.h"

namespace mobile::service::remote {

// The retailer's privacy policy over REST ("/{platform}/{userGroupId}/privacy").
class ContentServiceImpl : public RESTfulService, public ContentService {
public:
    using ContentService::PRIVACY_POLICY_RESPONSE;
    using RESTfulService::RESTfulService;

    RequestTokenPtr requestPrivacyPolicy() override;
};

}  // namespace mobile::service::remote
