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

    const ResponseErrorPtr& error() const { return error_; }
    const std::string& description() const { return description_; }
    const platform::Value& data() const { return data_; }
    bool isCertificateRefused() const { return certificateRefused_; }

private:
    ResponseErrorPtr error_;
    std::string description_;
    platform::Value data_;
    bool certificateRefused_ = false;
};

inline std::shared_ptr<const ResponseFault> ResponseFault::certificateRefused(std::string description) {
    auto fault = std::make_shared<ResponseFault>(ResponseError::CONNECTION_ERROR(), std::move(description));
    fault->certificateRefused_ = true;
    return fault;
}

using ResponseFaultPtr = std::shared_ptr<const ResponseFault>;

}  // namespace mobile::service::remote
