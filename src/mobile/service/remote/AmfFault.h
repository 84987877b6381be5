#pragma once

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// The fault of a gateway's fault object. Its text is the first of
// `description`, `faultString`, `code`, `faultCode` that is present; the part
// before the first colon is the code (ResponseError::fromCode), the part after
// it the fault's data. The description is the code text, else `details`, else
// `faultDetail`, else "". Never throws; a fault that is not an object gives
// UNKNOWN_ERROR with an empty description.
ResponseFault faultFromAmfFault(const platform::Value& faultObject);

}  // namespace mobile::service::remote
