/*
 * Sends REST calls through the connection and turns each answer into a bus event, with one handler
 * serving both success and failure.
 */
#include "mobile/service/remote/RESTfulService.h"

#include "mobile/service/events/ServiceResponseEvent.h"

namespace mobile::service::remote {

RequestTokenPtr RESTfulService::call(const std::string& resourcePath, const std::string& responseEventType,
                                     platform::Value params, const std::string& requestMethod) {
    // The event type is captured by value because the answer can come after call() has returned.
    // The event shares its own copy of the response.
    auto announce = [this, responseEventType](const Response& response) {
        bus_.dispatchEvent(makeEvent(responseEventType, std::make_shared<const Response>(response)));
    };
    return connection_.callRESTfulService(resourcePath, announce, announce, std::move(params), requestMethod, this);
}

platform::EventPtr RESTfulService::makeEvent(const std::string& type, std::shared_ptr<const Response> response) const {
    return std::make_shared<events::ServiceResponseEvent>(type, std::move(response));
}

}  // namespace mobile::service::remote
