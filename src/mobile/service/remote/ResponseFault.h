#pragma once

#include <memory>
#include <string>

#include "mobile/service/remote/ResponseError.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// The fault of one backend call: its error, a free description ("" when not
// given) and optional data (undefined when not given; for a gateway fault the
// text after the first colon of its fault text). Immutable.
class ResponseFault {
public:
    explicit ResponseFault(ResponseErrorPtr error, std::string description = "", platform::Value data = {})
        : error_(std::move(error)), description_(std::move(description)), data_(std::move(data)) {}

    // A connection error whose cause was the backend's certificate, refused
    // by the TLS check (not trusted by the configured authority, or the
    // authority file missing or unreadable).
    static std::shared_ptr<const ResponseFault> certificateRefused(std::string description);
    // The backend answered `call` (a remoting method's name, or a REST
    // method and route), but what came is no answer that can be read: not
    // JSON or no envelope, not an AMF envelope, or fields of the wrong kinds.
    // `error` is the one the fault always had (so a caller decides as ever).
    static std::shared_ptr<const ResponseFault> unreadableAnswer(ResponseErrorPtr error, std::string call,
                                                                 std::string description);

    const ResponseErrorPtr& error() const { return error_; }
    const std::string& description() const { return description_; }
    const platform::Value& data() const { return data_; }
    bool isCertificateRefused() const { return certificateRefused_; }
    bool isUnreadableAnswer() const { return !unreadableCall_.empty(); }
    // The call whose answer could not be read ("" for any other fault).
    const std::string& unreadableCall() const { return unreadableCall_; }

private:
    ResponseErrorPtr error_;
    std::string description_;
    platform::Value data_;
    bool certificateRefused_ = false;
    std::string unreadableCall_;
};

inline std::shared_ptr<const ResponseFault> ResponseFault::certificateRefused(std::string description) {
    auto fault = std::make_shared<ResponseFault>(ResponseError::CONNECTION_ERROR(), std::move(description));
    fault->certificateRefused_ = true;
    return fault;
}

inline std::shared_ptr<const ResponseFault> ResponseFault::unreadableAnswer(ResponseErrorPtr error, std::string call,
                                                                           std::string description) {
    auto fault = std::make_shared<ResponseFault>(std::move(error), std::move(description));
    fault->unreadableCall_ = call.empty() ? "a call" : std::move(call);
    return fault;
}

using ResponseFaultPtr = std::shared_ptr<const ResponseFault>;

}  // namespace mobile::service::remote
