#pragma once

#include <memory>
#include <string>

#include "mobile/service/remote/Response.h"
#include "platform/core/Event.h"

namespace mobile::service::events {

// A service's answer on the bus: the whole Response, success or failure
// (listeners tell them apart by the response's fault).
class ServiceResponseEvent : public platform::Event {
public:
    ServiceResponseEvent(std::string type, std::shared_ptr<const remote::Response> response)
        : Event(std::move(type)), response(std::move(response)) {}

    const platform::Value& result() const { return response->result(); }
    const remote::ResponseFaultPtr& fault() const { return response->fault(); }
    bool isErrorResponse() const { return response->fault() != nullptr; }
    // The fault's error; null on success.
    remote::ResponseErrorPtr error() const { return fault() ? fault()->error() : nullptr; }

    const std::shared_ptr<const remote::Response> response;
};

}  // namespace mobile::service::events
