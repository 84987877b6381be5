#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/service/remote/RequestToken.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// What a caller makes of a call's result before handling it, run on the
// background thread while the answer is decoded there (a stock answer's
// hundred thousand rows are coerced to their transfer classes without
// holding a frame). `run` must be a pure function of the result and of what
// it owns (copies, immutable tables): it never touches the bus, the injector
// or anything else of the loop, and it may throw only what the same step on
// the loop would (the loop then runs it again itself).
struct ResultPreparation {
    std::function<platform::Value(const platform::Value& result)> run;
};
using ResultPreparationPtr = std::shared_ptr<const ResultPreparation>;

// The one outcome of a backend call: a result, or a fault. Immutable.
//
// `requestArguments` are the call's parameters as sent (for AMF calls with
// the platform name and version appended). Building a response with a fault
// and a result that is neither null nor undefined throws std::logic_error.
// The result and the prepared value are freed on the background thread.
class Response {
public:
    Response(std::string requestEndpoint, RequestTokenPtr requestToken, platform::Value requestArguments,
             platform::Value result, ResponseFaultPtr fault);
    Response(const Response&) = default;
    Response& operator=(const Response&) = default;
    ~Response();

    // The same response carrying what `preparation` made of its result.
    Response withPrepared(ResultPreparationPtr preparation, platform::Value prepared) const;
    // What that preparation made of the result; nullptr when this response
    // carries none of it (another caller's, or none was made).
    const platform::Value* preparedBy(const ResultPreparationPtr& preparation) const;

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
    ResultPreparationPtr preparation_;
    platform::Value prepared_;
};

}  // namespace mobile::service::remote
