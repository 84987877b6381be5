#pragma once

#include <any>
#include <memory>
#include <string>

#include "mobile/service/remote/ResponseError.h"

namespace mobile::service::remote {

// The fault of one backend call: its error, a free description ("" when not
// given) and optional data. Immutable.
class ResponseFault {
public:
    explicit ResponseFault(ResponseErrorPtr error, std::string description = "", std::any data = {})
        : error_(std::move(error)), description_(std::move(description)), data_(std::move(data)) {}

    const ResponseErrorPtr& error() const { return error_; }
    const std::string& description() const { return description_; }
    const std::any& data() const { return data_; }

private:
    ResponseErrorPtr error_;
    std::string description_;
    std::any data_;
};

using ResponseFaultPtr = std::shared_ptr<const ResponseFault>;

}  // namespace mobile::service::remote
