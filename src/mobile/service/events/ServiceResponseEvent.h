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

    std::shared_ptr<const remote::Response> response;
};

}  // namespace mobile::service::events
