#pragma once

#include <string_view>

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// What a REST answer says: the envelope's `data` on success, else a fault.
struct RestOutcome {
    platform::Value result;
    ResponseFaultPtr fault;  // null on success
};

// Reads the status envelope of a REST answer (`status`, `data`, `error`) from
// its body text and HTTP status:
// - a text that is not JSON: UNKNOWN_ERROR, "Parse error";
// - an empty text, or a value that is null, false, 0 or "": UNKNOWN_ERROR,
//   "No data";
// - `status` "success" with an HTTP status of 200 to 299: the `data`;
// - anything else: the error of the `error` object (ResponseError::
//   fromErrorData), described by its `message` or by "Error(status=...,
//   statusCode=...,  errorName=...)".
// Never throws on any input.
RestOutcome readRestAnswer(std::string_view body, int httpStatus);

}  // namespace mobile::service::remote
