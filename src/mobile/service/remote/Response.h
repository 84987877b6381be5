#pragma once

#include <string>

#include "mobile/service/remote/RequestToken.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// The one outcome of a backend call: a result, or a fault. Immutable.
//
// `requestArguments` are the call's parameters as sent (for AMF calls with
// the platform name and version appended). Building a response with a fault
// and a result that is neither null nor undefined throws std::logic_error.
class Response {
public:
    Response(std::string requestEndpoint, RequestTokenPtr requestToken, platform::Value requestArguments,
             platform::Value result, ResponseFaultPtr fault);

    const std::string& requestEndpoint() const { return endpoint_; }
    const RequestTokenPtr& requestToken() const { return token_; }
    const platform::Value& requestArguments() const { return arguments_; }
    const platform::Value& result() const { return result_; }
    const ResponseFaultPtr& fault() const { return fault_; }
    bool isSuccess() const { return !fault_; }

private:
    std::string endpoint_;
    RequestTokenPtr token_;
    platform::Value arguments_;
    platform::Value result_;
    ResponseFaultPtr fault_;
};

}  // namespace mobile::service::remote
