/*
 * Turns the body and HTTP status of one REST reply into either its data or a fault, never both.
 * Checks run from the crudest to the finest: parseable, truthy, successful, then the error
 * details. A fault is marked unreadable only when the HTTP status was 2xx, since only then did the
 * backend claim to have answered.
 */
#include "mobile/service/remote/RestAnswer.h"

#include <memory>
#include <string>

namespace mobile::service::remote {

namespace {

RestOutcome failure(ResponseErrorPtr error, std::string description) {
    return {platform::Value(), std::make_shared<const ResponseFault>(std::move(error), std::move(description))};
}

// A missing status prints as null, so a 500 without one begins "Error(status=null,
// statusCode=500".
std::string builtDescription(const platform::Value& status, int httpStatus, const ResponseError& error) {
    std::string statusText = status.isNullish() ? "null" : status.toString();
    return "Error(status=" + statusText + ", statusCode=" + std::to_string(httpStatus) +
           ",  errorName=" + error.code() + ")";
}

}  // namespace

RestOutcome readRestAnswer(std::string_view body, int httpStatus) {
    const bool answered = httpStatus >= 200 && httpStatus <= 299;
    auto unreadable = [answered](RestOutcome outcome) {
        outcome.unreadable = answered;
        return outcome;
    };
    platform::Value answer;
    if (!body.empty()) {
        auto parsed = platform::Value::parseJson(body);
        if (!parsed) return unreadable(failure(ResponseError::UNKNOWN_ERROR(), "Parse error"));
        answer = *parsed;
    }
    // An empty body leaves the value undefined and so ends here too.
    if (!answer.toBoolean()) return unreadable(failure(ResponseError::UNKNOWN_ERROR(), "No data"));
    platform::Value status = answer.get("status");
    const bool envelope = answer.isObject() && status.isText();
    // Both signals must agree: "success" sent with HTTP 500 falls through to the error branch.
    if (status.isText() && status.asText() == "success" && httpStatus >= 200 && httpStatus <= 299)
        return {answer.get("data"), nullptr};
    platform::Value errorData = answer.get("error");
    ResponseErrorPtr error = ResponseError::fromErrorData(errorData);
    platform::Value message = errorData.get("message");
    std::string description = message.isText() && !message.asText().empty()
                                  ? message.asText()
                                  : builtDescription(status, httpStatus, *error);
    RestOutcome outcome = failure(std::move(error), std::move(description));
    // The JSON [1] with HTTP 200 is unreadable; with HTTP 500 it is an ordinary fault.
    return envelope ? outcome : unreadable(std::move(outcome));
}

}  // namespace mobile::service::remote
