#pragma once

#include <string>
#include <string_view>

#include "mobile/ui/input/Validator.h"

namespace mobile::ui::input {

// A syntactically valid e-mail address: one "@", a local part without the
// disallowed characters (it may hold "+" and "'" and periods anywhere), and
// a domain that is either a bracketed IPv4 or IPv6 literal or names with
// single periods between them, not starting with a period, whose last label
// has 2 to 63 letters, digits or hyphens. The address holds at most 254
// bytes and its local part at most 64 (the limits of SMTP, RFC 5321), and no
// control character nor any text that is not UTF-8.
class EmailValidator : public Validator {
public:
    static constexpr const char* RESULT_EMPTY_EMAIL = "emptyEmailValue";
    static constexpr const char* RESULT_MISSING_AT_SIGN = "missingAtSign";
    static constexpr const char* RESULT_MANY_AT_SINGS = "tooManyAtSigns";
    static constexpr const char* RESULT_MISSING_USERNAME = "missingUsername";
    static constexpr const char* RESULT_INVALID_CHAR = "invalidChar";
    static constexpr const char* RESULT_INVALID_IP_DOMAIN = "invalidIPDomain";
    static constexpr const char* RESULT_MISSING_PERIOD_IN_DOMAIN = "missingPeriodInDomain";
    static constexpr const char* RESULT_INVALID_DOMAIN = "invalidDomain";
    static constexpr const char* RESULT_INVALID_PERIODS_IN_DOMAIN = "invalidPeriodsInDomain";
    static constexpr const char* RESULT_TOO_LONG = "tooLong";
    static constexpr const char* RESULT_VALID = "validEmail";
    static constexpr std::size_t MAX_LENGTH = 254;
    static constexpr std::size_t MAX_LOCAL_PART_LENGTH = 64;

    explicit EmailValidator(std::string invalidEmailMessageLocale) : key_(std::move(invalidEmailMessageLocale)) {}
    std::optional<std::string> validate(const IFormValue& field) const override;

    // One of the RESULT_ codes for a trimmed address.
    static const char* classify(std::string_view email);
    static bool isIPAddress(std::string_view text);

private:
    std::string key_;
};

}  // namespace mobile::ui::input
