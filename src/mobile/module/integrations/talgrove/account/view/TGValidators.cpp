/*
 * Turns a form field's text into nothing when it passes, or into a message key when it does not.
 * Both validators count with charactersOf, so a letter of several bytes weighs as one in the
 * length and repetition rules.
 */
#include "mobile/module/integrations/talgrove/account/view/TGValidators.h"

#include <map>

#include "common/util/string/StringUtil.h"

namespace mobile::module::integrations::talgrove {

namespace {

// Characters as the user sees them: a UTF-8 sequence counts as one.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A stray continuation byte (0x80 to 0xBF) counts as one character, so the loop moves on
        // through malformed text too.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

std::optional<std::string> MaximumLengthValidator::validate(const mobile::ui::input::IFormValue& field) const {
    auto value = field.value();
    if (!value || common::util::string::StringUtil::trim(*value).empty()) return key_;
    if (static_cast<int>(charactersOf(*value).size()) > maxLength_) return key_;
    return std::nullopt;
}

std::optional<std::string> TGPasswordValidator::validate(const mobile::ui::input::IFormValue& field) const {
    // An absent value is checked as empty text and so reported as too short.
    std::string result = check(field.value().value_or(""));
    if (result == RESULT_VALID) return std::nullopt;
    return result;
}

std::string TGPasswordValidator::check(const std::string& password) {
    const auto characters = charactersOf(password);
    if (characters.size() < 6) return RESULT_INVALID_LENGTH;
    bool letter = false, digit = false;
    // Bytes are enough here: those of a multi-byte sequence are 0x80 or above and match none of
    // these ranges.
    for (char c : password) {
        letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        digit = digit || (c >= '0' && c <= '9');
    }
    if (!letter) return RESULT_INVALID_NO_ALPHA_CHARS;
    if (!digit) return RESULT_INVALID_NO_NUMERIC_CHARS;
    std::size_t run = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        run = i > 0 && characters[i] == characters[i - 1] ? run + 1 : 1;
        // Tested before the totals, which five in a row would break as well: "aaaaa1" ends here,
        // "aabaa1a" at the count.
        if (run >= 5) return RESULT_INVALID_CONSECUTIVE_CHARS;
    }
    std::map<std::string, int> counts;
    for (const auto& c : characters)
        if (++counts[c] > 4) return RESULT_INVALID_CHAR_COUNT;
    return RESULT_VALID;
}

}  // namespace mobile::module::integrations::talgrove
