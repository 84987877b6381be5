/*
 * Checks an e-mail address by its syntax alone and names the first rule it breaks. classify tests
 * the whole text, cuts it at the "@", checks the local part and hands the rest to classifyDomain,
 * which takes either a bracketed IP literal or names with periods. The order of the tests decides
 * which code comes back when several rules are broken, and later tests lean on earlier ones, as
 * the character count does on valid UTF-8. validate turns every code but the valid one into the
 * same message key.
 */
#include "mobile/ui/input/EmailValidator.h"

#include "mobile/ui/parsing/Parser.h"
#include "platform/text/Utf8.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace mobile::ui::input {

namespace {

// Disallowed everywhere; "+" and "'" only in the domain (real local parts use them).
constexpr std::string_view DISALLOWED = "()<>,;:\\\"[] `~!#$%^&*={}|/?";
constexpr std::string_view DISALLOWED_IN_DOMAIN_ONLY = "+'";

bool hasAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (auto part : parsing::Parser::split(text, separator)) parts.emplace_back(part);
    return parts;
}

// A C0 control, DEL or a C1 control (U+0080 to U+009F, two bytes in UTF-8).
bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // In valid UTF-8 the byte after 0xC2 is 0x80 to 0xBF, so the upper bound alone picks out
        // the C1 range: C2 85 is caught, C2 A9 passes. classify therefore checks the encoding
        // first.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
    }
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Leading blanks, a sign, "0x", then the hex digits that follow; none
// without a digit.
std::optional<long long> readHex(const std::string& group) {
    std::size_t i = 0;
    while (i < group.size() && isSpace(group[i])) ++i;
    bool negative = false;
    if (i < group.size() && (group[i] == '+' || group[i] == '-')) negative = group[i++] == '-';
    if (i + 1 < group.size() && group[i] == '0' && (group[i + 1] == 'x' || group[i + 1] == 'X')) i += 2;
    long long value = 0;
    std::size_t digits = 0;
    for (; i < group.size() && std::isxdigit(static_cast<unsigned char>(group[i])); ++i, ++digits) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(group[i])));
        int digit = c <= '9' ? c - '0' : c - 'a' + 10;
        // The value stops growing once it reaches 2^40, so it stays below 2^44, while further
        // digits are still consumed and counted.
        if (value < (1LL << 40)) value = value * 16 + digit;  // past any limit already; no overflow
    }
    if (digits == 0) return std::nullopt;
    return negative ? -value : value;
}

// The whole part as one decimal number (blanks around it ignored); an
// empty part is refused here, although the number rules would read it as 0.
std::optional<double> readDecimal(const std::string& part) {
    std::size_t start = 0, end = part.size();
    while (start < end && isSpace(part[start])) ++start;
    while (end > start && isSpace(part[end - 1])) --end;
    if (start == end) return std::nullopt;
    std::string text = part.substr(start, end - start);
    char* stop = nullptr;
    double value = (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
                       ? static_cast<double>(std::strtoll(text.c_str() + 2, &stop, 16))
                       : std::strtod(text.c_str(), &stop);
    // The conversion must have reached the end, so "12a" is refused. A text with no number in it
    // leaves stop at its first character and is refused too.
    if (!stop || *stop != '\0') return std::nullopt;
    if (text.find_first_of("nNiI") != std::string::npos) return std::nullopt;  // no nan, no infinity
    return value;
}

bool isIPv4(std::string_view text) {
    auto parts = split(text, '.');
    if (parts.size() != 4) return false;
    for (const auto& part : parts) {
        auto number = readDecimal(part);
        if (!number || *number < 0 || *number > 255) return false;
    }
    return true;
}

// Takes a copy, since it cuts the text up. "fe80::1" becomes "fe80:1", two groups of at most
// eight, and "::1" becomes "1". Only with "::" may there be fewer groups than the full count.
bool isIPv6(std::string text) {
    bool compressed = text.find("::") != std::string::npos;
    if (compressed) {
        if (text.rfind("::", 0) == 0) text.erase(0, 2);
        // Every run of colons becomes one.
        std::string single;
        for (char c : text)
            if (c != ':' || single.empty() || single.back() != ':') single += c;
        text = std::move(single);
    }
    auto groups = split(text, ':');
    if (groups.back().find('.') != std::string::npos) {
        if (groups.size() > 7 || (!compressed && groups.size() != 7)) return false;
        // A group that can't be read yields none, which also differs from 0 and is refused.
        for (std::size_t i = 0; i + 1 < groups.size(); ++i)
            if (readHex(groups[i]) != 0LL) return false;
        return isIPv4(groups.back());
    }
    if (groups.size() > 8 || (!compressed && groups.size() != 8)) return false;
    for (const auto& group : groups) {
        auto value = readHex(group);
        if (!value || *value < 0 || *value > 65535) return false;
    }
    return true;
}

// 2 to 63 letters (of any script), digits or hyphens.
bool isLastLabel(std::string_view label) {
    // Characters are counted, not bytes: "éa" takes three bytes but counts as 2.
    std::size_t characters = 0;
    for (unsigned char c : label) {
        if (c >= 0x80) {
            if ((c & 0xC0) != 0x80) ++characters;  // counts each UTF-8 character once
            continue;
        }
        if (!std::isalnum(c) && c != '-') return false;
        ++characters;
    }
    return characters >= 2 && characters <= 63;
}

const char* classifyDomain(std::string_view domain) {
    // Must come before the character test, which refuses brackets and colons.
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']')
        return EmailValidator::isIPAddress(domain.substr(1, domain.size() - 2)) ? EmailValidator::RESULT_VALID
                                                                                : EmailValidator::RESULT_INVALID_IP_DOMAIN;
    std::size_t lastPeriod = domain.rfind('.');
    // An empty domain ends here, so front() below has a character to read.
    if (lastPeriod == std::string_view::npos) return EmailValidator::RESULT_MISSING_PERIOD_IN_DOMAIN;
    if (domain.find("..") != std::string_view::npos) return EmailValidator::RESULT_INVALID_PERIODS_IN_DOMAIN;
    // A trailing period leaves an empty last label, which is refused here. "x.c!m" stops here too,
    // as an invalid domain rather than an invalid character.
    if (!isLastLabel(domain.substr(lastPeriod + 1))) return EmailValidator::RESULT_INVALID_DOMAIN;
    if (hasAny(domain, DISALLOWED) || hasAny(domain, DISALLOWED_IN_DOMAIN_ONLY))
        return EmailValidator::RESULT_INVALID_CHAR;
    if (domain.front() == '.') return EmailValidator::RESULT_INVALID_DOMAIN;
    return EmailValidator::RESULT_VALID;
}

}  // namespace

bool EmailValidator::isIPAddress(std::string_view text) {
    // The colon is looked for first, since an IPv6 address with a dotted tail holds periods too.
    if (text.find(':') != std::string_view::npos) return isIPv6(std::string(text));
    if (text.find('.') != std::string_view::npos) return isIPv4(text);
    return false;
}

const char* EmailValidator::classify(std::string_view email) {
    if (email.empty()) return RESULT_EMPTY_EMAIL;
    // This limit and the one on the local part count bytes, not characters.
    if (email.size() > MAX_LENGTH) return RESULT_TOO_LONG;
    if (!platform::utf8::isValid(email) || hasControlCharacter(email)) return RESULT_INVALID_CHAR;
    std::size_t at = email.find('@');
    if (at == std::string_view::npos) return RESULT_MISSING_AT_SIGN;
    if (email.find('@', at + 1) != std::string_view::npos) return RESULT_MANY_AT_SINGS;
    std::string_view local = email.substr(0, at);
    if (local.empty()) return RESULT_MISSING_USERNAME;
    if (local.size() > MAX_LOCAL_PART_LENGTH) return RESULT_TOO_LONG;
    if (hasAny(local, DISALLOWED)) return RESULT_INVALID_CHAR;
    return classifyDomain(email.substr(at + 1));
}

std::optional<std::string> EmailValidator::validate(const IFormValue& field) const {
    // The string_view makes this compare the texts; two plain pointers would compare addresses.
    if (std::string_view(classify(trimmedText(field))) == RESULT_VALID) return std::nullopt;
    return key_;
}

}  // namespace mobile::ui::input
