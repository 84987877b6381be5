#pragma once

#include <optional>
#include <string>

#include "mobile/ui/input/IFormValue.h"

namespace mobile::ui::input {

// Decides whether a field's value is acceptable: none when it is, else the
// locale key of the error the field shows. Validators keep no state beyond
// their key, so one may serve many fields; they never throw. Values are
// trimmed of blanks, tabs, line feeds and carriage returns first.
class Validator {
public:
    virtual ~Validator() = default;
    virtual std::optional<std::string> validate(const IFormValue& field) const = 0;

protected:
    // The value as text, trimmed; a field without a value gives "null".
    static std::string trimmedText(const IFormValue& field);
};

// A value is required.
class BasicValidator : public Validator {
public:
    explicit BasicValidator(std::string missingValueErrorLocale) : key_(std::move(missingValueErrorLocale)) {}
    std::optional<std::string> validate(const IFormValue& field) const override;

private:
    std::string key_;
};

// Digits, blanks, "-" and "+", with at least one digit.
class PhoneValidator : public Validator {
public:
    explicit PhoneValidator(std::string invalidPhoneMessageLocale) : key_(std::move(invalidPhoneMessageLocale)) {}
    std::optional<std::string> validate(const IFormValue& field) const override;
    static bool isPhoneNumber(const std::string& trimmed);

private:
    std::string key_;
};

}  // namespace mobile::ui::input
