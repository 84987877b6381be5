#pragma once

#include <stdexcept>
#include <string>

namespace demo::backend {

// A failure a remote method reports to its caller. Over AMF it travels as
// the fault text "code:message" (just "code" without a message), which the
// client splits at the first colon; over REST as the envelope's `error`.
class RemoteFault : public std::runtime_error {
public:
    RemoteFault(std::string code, std::string message = {}, int httpStatus = 400)
        : std::runtime_error(code), code_(std::move(code)), message_(std::move(message)), httpStatus_(httpStatus) {}

    const std::string& code() const { return code_; }
    const std::string& message() const { return message_; }
    int httpStatus() const { return httpStatus_; }
    std::string faultText() const { return message_.empty() ? code_ : code_ + ":" + message_; }

private:
    std::string code_;
    std::string message_;
    int httpStatus_;
};

// The code a PHP gateway gives every failure it has no code of its own for.
inline constexpr const char* kRuntimeErrorCode = "AMFPHP_RUNTIME_ERROR";
// A text of the request that is not UTF-8, holds a control character or a
// line break, or is too long; the message names the field.
inline constexpr const char* kInvalidTextCode = "INVALID_TEXT";
// An e-mail address of a request that is no address; the message names the field.
inline constexpr const char* kInvalidEmailCode = "INVALID_EMAIL";

}  // namespace demo::backend
