#pragma once

#include <string_view>

#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Value.h"

namespace mobile::service::remote {

// What a REST answer says: the envelope's `data` on success, else a fault.
struct RestOutcome {
    platform::Value result;
    ResponseFaultPtr fault;  // null on success
    // A 2xx answer that is no envelope: not JSON, nothing, or JSON that is
    // not an object with a text `status` (the fault is UNKNOWN_ERROR).
    bool unreadable = false;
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
// With an HTTP status of 200 to 299, an answer that is not an object with a
// text `status` is `unreadable` as well.
// Never throws on any input.
RestOutcome readRestAnswer(std::string_view body, int httpStatus);

}  // namespace mobile::service::remote
