/*
 * Checks a field's trimmed text and answers with nothing or with the validator's stored key. The
 * required check reads the optional value itself; the phone check goes through trimmedText and a
 * scan of its characters.
 */
#include "mobile/ui/input/Validator.h"

#include "common/util/string/StringUtil.h"

namespace mobile::ui::input {

using common::util::string::StringUtil;

std::string Validator::trimmedText(const IFormValue& field) { return StringUtil::trim(field.value().value_or("null")); }

std::optional<std::string> BasicValidator::validate(const IFormValue& field) const {
    // Read directly, since trimmedText would turn an absent value into the non-empty text "null".
    auto value = field.value();
    if (!value || StringUtil::trim(*value).empty()) return key_;
    return std::nullopt;
}

bool PhoneValidator::isPhoneNumber(const std::string& text) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != ' ' && c != '-' && c != '+') return false;
    }
    // "-" or "+" alone is no number.
    return digit;
}

std::optional<std::string> PhoneValidator::validate(const IFormValue& field) const {
    // An absent value arrives as "null", whose first letter fails the scan, so it gets the key
    // too.
    if (isPhoneNumber(trimmedText(field))) return std::nullopt;
    return key_;
}

}  // namespace mobile::ui::input
