#pragma once

#include <memory>
#include <string>

namespace mobile::service::remote {

class ResponseError;
using ResponseErrorPtr = std::shared_ptr<const ResponseError>;

// A backend error: the code the backend sends and the locale key of the text
// shown to the user. The well-known values are shared objects and are compared
// by identity (pointer equality), never by code.
class ResponseError {
public:
    ResponseError(std::string code, std::string locale, bool isServerGeneratedOnly = true)
        : code_(std::move(code)), locale_(std::move(locale)), serverGeneratedOnly_(isServerGeneratedOnly) {}

    const std::string& code() const { return code_; }
    const std::string& locale() const { return locale_; }
    // True when only an answer of the backend can produce this error.
    bool isServerGeneratedOnly() const { return serverGeneratedOnly_; }

    // A failure whose cause is not known: "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError".
    static const ResponseErrorPtr& UNKNOWN_ERROR();

private:
    std::string code_;
    std::string locale_;
    bool serverGeneratedOnly_;
};

}  // namespace mobile::service::remote
