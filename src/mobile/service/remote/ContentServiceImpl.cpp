/*
 * Fetches the privacy policy by filling a route template, in placeholder order, with platform and
 * user group for the inherited call.
 */
#include "mobile/service/remote/ContentServiceImpl.h"

#include "mobile/service/remote/RESTfulEndpoint.h"

namespace mobile::service::remote {

RequestTokenPtr ContentServiceImpl::requestPrivacyPolicy() {
    static const RESTfulEndpoint privacy("/{applicationPlatformName}/{userGroupId}/privacy");
    return call(privacy.route({properties_.platformForServer(), properties_.userGroupId()}), PRIVACY_POLICY_RESPONSE);
}

}  // namespace mobile::service::remote
