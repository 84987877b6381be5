#pragma once

#include <optional>
#include <string>

#include "mobile/ui/input/Validator.h"

namespace mobile::module::integrations::talgrove {

// A value that is present, not only blanks, and at most `maxLength`
// characters as typed (blanks counted); the same message serves a missing
// and a too long value.
class MaximumLengthValidator : public mobile::ui::input::Validator {
public:
    explicit MaximumLengthValidator(std::string messageKey, int maxLength = 10)
        : key_(std::move(messageKey)), maxLength_(maxLength) {}
    std::optional<std::string> validate(const mobile::ui::input::IFormValue& field) const override;

private:
    std::string key_;
    int maxLength_;
};

// The retailer's password rule; the first check that fails gives the
// message: at least 6 characters; a letter A-Z or a-z; a digit; no character
// 5 times in a row; no character more than 4 times in all. Characters are
// compared exactly; any character counts in the repetition checks.
class TGPasswordValidator : public mobile::ui::input::Validator {
public:
    static constexpr const char* RESULT_INVALID_LENGTH = "formErrorPasswordLength";
    static constexpr const char* RESULT_INVALID_NO_ALPHA_CHARS = "formErrorPasswordNoAlphaChars";
    static constexpr const char* RESULT_INVALID_NO_NUMERIC_CHARS = "formErrorPasswordNoNumericChars";
    static constexpr const char* RESULT_INVALID_CONSECUTIVE_CHARS = "formErrorPasswordConsecutiveChars";
    static constexpr const char* RESULT_INVALID_CHAR_COUNT = "formErrorPasswordCharCount";
    static constexpr const char* RESULT_VALID = "validPassword";

    // The key is taken and not used: each rule has its own message.
    explicit TGPasswordValidator(std::string = {}) {}
    std::optional<std::string> validate(const mobile::ui::input::IFormValue& field) const override;
    // RESULT_VALID or the message of the first rule that fails.
    static std::string check(const std::string& password);
};

}  // namespace mobile::module::integrations::talgrove
