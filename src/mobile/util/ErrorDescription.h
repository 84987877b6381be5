#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Event.h"

namespace mobile::util {

// Thrown where an operation is refused for security reasons.
class SecurityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Short English texts for failures, as carried by failure callbacks and fault
// descriptions. `describe` never fails.
class ErrorDescription {
public:
    ErrorDescription() = delete;

    static constexpr const char* NO_CONNECTION = "Connection unavailable";
    static constexpr const char* IO_ERROR = "I/O network error";
    static constexpr const char* IO_LOCAL_ERROR = "I/O local error";
    static constexpr const char* SECURITY_ERROR = "Security error";
    static constexpr const char* UNSUPPORTED_FORMAT = "Unsupported format";
    static constexpr const char* INVALID_URL = "Invalid URL";
    static constexpr const char* ALREADY_PROCESSING = "Already processing";
    static constexpr const char* EXECUTION_NOT_POSSIBLE = "Execution not possible";
    static constexpr const char* PARSE_ERROR = "Parse error";
    static constexpr const char* NO_DATA = "No data";
    static constexpr const char* UNKNOWN_NETWORK_ERROR = "Unkown network error";
    static constexpr const char* UNKNOWN = "Unkown";

    // Event types of the runtime's failed-operation events.
    static constexpr const char* IO_ERROR_EVENT = "ioError";
    static constexpr const char* SECURITY_ERROR_EVENT = "securityError";

    // An I/O error event gives IO_ERROR, a security error event SECURITY_ERROR.
    static std::string describe(const platform::Event* event);
    static std::string describe(const platform::Event& event) { return describe(&event); }
    // A thrown file-system or stream error gives IO_LOCAL_ERROR, a SecurityError SECURITY_ERROR.
    static std::string describe(const std::exception& error);
    static std::string describe(const std::exception_ptr& error);
    // A backend fault: its description, else its error's code unless that is
    // the unknown error, else UNKNOWN_NETWORK_ERROR.
    static std::string describe(const service::remote::ResponseFault* fault);
    static std::string describe(const service::remote::ResponseFault& fault) { return describe(&fault); }
    static std::string describe(const service::remote::ResponseFaultPtr& fault) { return describe(fault.get()); }
    static std::string describe(std::nullptr_t) { return UNKNOWN; }
};

}  // namespace mobile::util
