#pragma once

#include <string>

#include "mobile/service/remote/BackendProperties.h"
#include "mobile/service/remote/Connection.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// The base of the services that speak only REST: each call's answer,
// success or failure, is dispatched on the bus as one ServiceResponseEvent
// of the type the call names (of the class makeEvent gives).
class RESTfulService {
public:
    RESTfulService(platform::EventDispatcher& bus, Connection& connection, const BackendProperties& properties)
        : bus_(bus), connection_(connection), properties_(properties) {}
    virtual ~RESTfulService() = default;

protected:
    RequestTokenPtr call(const std::string& resourcePath, const std::string& responseEventType,
                         platform::Value params = nullptr, const std::string& requestMethod = "GET");
    // The service's event class over one answer.
    virtual platform::EventPtr makeEvent(const std::string& type, std::shared_ptr<const Response> response) const;

    platform::EventDispatcher& bus_;
    Connection& connection_;
    const BackendProperties& properties_;
};

}  // namespace mobile::service::remote
