#pragma once

#include <string>

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Event.h"

namespace mobile::service::events {

// The software resolution succeeded ("softwareInfoResolved", empty details)
// or a version check ended ("softwareVersionChecked", details "success" or
// the failure code).
class SoftwareInfoResolutionEvent : public platform::Event {
public:
    static constexpr const char* SOFTWARE_INFO_RESOLVED = "softwareInfoResolved";
    static constexpr const char* SOFTWARE_VERSION_CHECKED = "softwareVersionChecked";

    explicit SoftwareInfoResolutionEvent(std::string type, std::string details = "")
        : Event(std::move(type)), details(std::move(details)) {}

    std::string details;
};

// The software resolution failed; `fault` is the resolution call's, when
// the backend answered (none without a connection).
class SoftwareInfoResolutionFailureEvent : public platform::Event {
public:
    static constexpr const char* RESOLUTION_ERROR = "softwareInfoResolutionError";
    static constexpr const char* CODE_ENDPOINT_UNREACHABLE = "resolutionEndpointUnreachable";
    static constexpr const char* CODE_SERVER_ERROR = "resolutionServerError";
    static constexpr const char* CODE_RESPONSE_UNPARSABLE = "resolutionResponseUnparsable";

    SoftwareInfoResolutionFailureEvent(std::string type, std::string code, std::string description = "",
                                       remote::ResponseFaultPtr fault = nullptr)
        : Event(std::move(type)), code(std::move(code)), description(std::move(description)), fault(std::move(fault)) {}

    std::string code;
    std::string description;
    remote::ResponseFaultPtr fault;
};

}  // namespace mobile::service::events
