#include "mobile/service/remote/RESTfulService.h"

#include "mobile/service/events/ServiceResponseEvent.h"

namespace mobile::service::remote {

RequestTokenPtr RESTfulService::call(const std::string& resourcePath, const std::string& responseEventType,
                                     platform::Value params, const std::string& requestMethod) {
    auto announce = [this, responseEventType](const Response& response) {
        bus_.dispatch<events::ServiceResponseEvent>(responseEventType, std::make_shared<const Response>(response));
    };
    return connection_.callRESTfulService(resourcePath, announce, announce, std::move(params), requestMethod, this);
}

}  // namespace mobile::service::remote
