#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace mobile::service::remote {

class ResponseError;
using ResponseErrorPtr = std::shared_ptr<const ResponseError>;

// A backend error: the code the backend sends and the locale key of the text
// shown to the user.
//
// The well-known values below are shared objects registered by code once, on
// first use; they are compared by identity (pointer equality), never by code,
// so an error made at run time (fromErrorData, or by hand) never equals one of
// them even with the same code.
class ResponseError {
public:
    ResponseError(std::string code, std::string locale, bool isServerGeneratedOnly = true)
        : code_(std::move(code)), locale_(std::move(locale)), serverGeneratedOnly_(isServerGeneratedOnly) {}

    const std::string& code() const { return code_; }
    const std::string& locale() const { return locale_; }
    // True when only an answer of the backend can produce this error, so its
    // arrival proves the backend reachable. Only CONNECTION_ERROR is false.
    bool isServerGeneratedOnly() const { return serverGeneratedOnly_; }

    // The registered value with exactly this code (case and blanks count), or
    // UNKNOWN_ERROR.
    static ResponseErrorPtr fromCode(std::string_view code);
    // A new error from a REST envelope's `error` object: code from `name`
    // ("NO_ERROR_CODE" when missing), locale key from `translationId`
    // ("serverErrorUnknownError" when missing); UNKNOWN_ERROR when `data` is
    // not an object.
    static ResponseErrorPtr fromErrorData(const platform::Value& data);

    static const ResponseErrorPtr& INVALID_USER();
    // "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError": every unknown code.
    static const ResponseErrorPtr& UNKNOWN_ERROR();
    // A transport failure or a failed connection check; not server-generated.
    static const ResponseErrorPtr& CONNECTION_ERROR();
    static const ResponseErrorPtr& DUPLICATE_USER();
    static const ResponseErrorPtr& SESSION_TIMEOUT();
    static const ResponseErrorPtr& EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER();
    static const ResponseErrorPtr& REWARD_NUMBER_ALREADY_USED();
    static const ResponseErrorPtr& SSO_MISSING_USER_CREATION_DATA();
    static const ResponseErrorPtr& NO_PASSWORD_SENT();
    static const ResponseErrorPtr& PASSWORD_NOT_STRONG();
    static const ResponseErrorPtr& EVENT_ALREADY_EXISTS();
    static const ResponseErrorPtr& SET_ORDER_INVALID_PROMOTIONS();
    static const ResponseErrorPtr& SET_ORDER_MISSING_IMAGES();
    static const ResponseErrorPtr& SET_ORDER_INVALID_PRICES();

private:
    std::string code_;
    std::string locale_;
    bool serverGeneratedOnly_;
};

}  // namespace mobile::service::remote
