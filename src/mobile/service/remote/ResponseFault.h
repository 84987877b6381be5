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

    const ResponseErrorPtr& error() const { return error_; }
    const std::string& description() const { return description_; }
    const platform::Value& data() const { return data_; }

private:
    ResponseErrorPtr error_;
    std::string description_;
    platform::Value data_;
};

using ResponseFaultPtr = std::shared_ptr<const ResponseFault>;

}  // namespace mobile::service::remote
