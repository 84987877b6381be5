/*
 * Checks the validators by themselves, without views: a small form value feeds them a text or no
 * value, and they answer with an error key or with nothing when the value is good. The e-mail
 * validator is checked on two levels. Its static classify() names the precise reason for a
 * refusal, while validate() trims the text first and reports one key whatever the reason was.
 */
#include "mobile/ui/input/EmailValidator.h"

#include <gtest/gtest.h>

#include "mobile/ui/input/Validator.h"

namespace mobile::ui::input {
namespace {

class Field : public IFormValue {
public:
    explicit Field(std::optional<std::string> v) : value_(std::move(v)) {}
    std::optional<std::string> value() const override { return value_; }

private:
    std::optional<std::string> value_;
};

// An empty result means valid, anything else is the key of the error. The temporary Field lives
// until validate() has returned.
std::optional<std::string> check(const Validator& validator, std::optional<std::string> value) {
    return validator.validate(Field(std::move(value)));
}

TEST(BasicValidator, NeedsAValueThatIsNotBlank) {
    BasicValidator required("formErrorRequiredField");
    // Tabs and line breaks count as blank, just as spaces do.
    EXPECT_EQ(check(required, std::string(" \t \n")), "formErrorRequiredField");
    EXPECT_EQ(check(required, std::string("")), "formErrorRequiredField");
    EXPECT_EQ(check(required, std::nullopt), "formErrorRequiredField");
    EXPECT_EQ(check(required, std::nullopt), "formErrorRequiredField");
    EXPECT_EQ(check(required, std::string("  a  ")), std::nullopt);
    // Guards against taking the text "0" for no value.
    EXPECT_EQ(check(required, std::string("0")), std::nullopt);
}

TEST(PhoneValidator, TakesDigitsBlanksHyphensAndPlusWithAtLeastOneDigit) {
    PhoneValidator phone("formErrorPhone");
    // Hyphens, blanks and a plus are allowed but do not suffice: "+ -" fails for want of a digit.
    // Brackets, letters and periods are refused even beside digits.
    const std::pair<const char*, bool> cases[] = {
        {"+44 20-7946 0958", true}, {"  0123  ", true}, {"5", true},
        {"-", false},               {"+", false},       {"+ -", false},
        {"(020) 7946", false},      {"0800 FLOWERS", false}, {"020.7946", false},
        {"", false},                {"   ", false},
    };
    // The expected value is wrapped in an optional so that both branches of the conditional have a
    // common type.
    for (const auto& [value, valid] : cases)
        EXPECT_EQ(check(phone, std::string(value)), valid ? std::nullopt : std::optional<std::string>("formErrorPhone"))
            << '"' << value << '"';
    EXPECT_EQ(check(phone, std::nullopt), "formErrorPhone");
}

TEST(EmailValidator, ClassifiesAddresses) {
    // The results depend on where a fault lies. Periods may lead, end or double before the at
    // sign, but in the domain a double one gives its own result and one at either end an invalid
    // domain. A plus is fine in the name and an invalid character in the domain, and an underscore
    // in the last label makes the domain invalid. Last labels may be long, in punycode or in
    // another script.
    const std::pair<const char*, const char*> cases[] = {
        {"", EmailValidator::RESULT_EMPTY_EMAIL},
        {"anna.example.com", EmailValidator::RESULT_MISSING_AT_SIGN},
        {"anna@x@example.com", EmailValidator::RESULT_MANY_AT_SINGS},
        {"@example.com", EmailValidator::RESULT_MISSING_USERNAME},
        {"an na@example.com", EmailValidator::RESULT_INVALID_CHAR},
        {"anna(x)@example.com", EmailValidator::RESULT_INVALID_CHAR},
        {"anna+prints@example.com", EmailValidator::RESULT_VALID},
        {"o'brien@example.com", EmailValidator::RESULT_VALID},
        {".anna.@example.com", EmailValidator::RESULT_VALID},
        {"a..b@example.com", EmailValidator::RESULT_VALID},
        {"anna@localhost", EmailValidator::RESULT_MISSING_PERIOD_IN_DOMAIN},
        {"anna@example..com", EmailValidator::RESULT_INVALID_PERIODS_IN_DOMAIN},
        {"anna@.example.com", EmailValidator::RESULT_INVALID_DOMAIN},
        {"anna@example.", EmailValidator::RESULT_INVALID_DOMAIN},
        {"anna@example.c", EmailValidator::RESULT_INVALID_DOMAIN},
        {"anna@example.co", EmailValidator::RESULT_VALID},
        {"anna@example.com", EmailValidator::RESULT_VALID},
        {"anna@example.info", EmailValidator::RESULT_VALID},
        {"anna@example.photo", EmailValidator::RESULT_VALID},
        {"anna@example.museum", EmailValidator::RESULT_VALID},
        {"anna@example.photography", EmailValidator::RESULT_VALID},
        {"anna@example.xn--p1ai", EmailValidator::RESULT_VALID},
        {"anna@пример.рф", EmailValidator::RESULT_VALID},
        {"anna@example.c_m", EmailValidator::RESULT_INVALID_DOMAIN},
        {"anna@ex+ample.com", EmailValidator::RESULT_INVALID_CHAR},
        {"anna@ex!ample.com", EmailValidator::RESULT_INVALID_CHAR},
    };
    // Compares the texts of the results, not their addresses.
    for (const auto& [email, result] : cases) EXPECT_STREQ(EmailValidator::classify(email), result) << email;
}

TEST(EmailValidator, LastLabelsRunFromTwoToSixtyThreeCharacters) {
    // The refused address has 4 + 64 = 68 bytes, far below the limit for a whole address, so it is
    // the last label that fails.
    EXPECT_STREQ(EmailValidator::classify("a@b." + std::string(63, 'x')), EmailValidator::RESULT_VALID);
    EXPECT_STREQ(EmailValidator::classify("a@b." + std::string(64, 'x')), EmailValidator::RESULT_INVALID_DOMAIN);
    EXPECT_STREQ(EmailValidator::classify("a@b.xy"), EmailValidator::RESULT_VALID);
    EXPECT_STREQ(EmailValidator::classify("a@b.x"), EmailValidator::RESULT_INVALID_DOMAIN);
}

// SMTP's limits (RFC 5321): 254 bytes in all, 64 before the at sign; and no
// control character nor broken UTF-8 anywhere.
TEST(EmailValidator, RefusesAddressesLongerThanMailCarriesAndControlCharacters) {
    const std::string domain = "@example.com";  // 12 bytes
    // The first refusal has 65 + 12 = 77 bytes and fails by its name alone; "anna@" with 246
    // letters and ".com" has 5 + 246 + 4 = 255 and fails by the whole. The text with a NUL needs
    // its length of 17 spelt out, or it would end after "an".
    const std::pair<std::string, const char*> cases[] = {
        {std::string(64, 'a') + domain, EmailValidator::RESULT_VALID},
        {std::string(65, 'a') + domain, EmailValidator::RESULT_TOO_LONG},
        {"anna@" + std::string(245, 'b') + ".com", EmailValidator::RESULT_VALID},   // 254
        {"anna@" + std::string(246, 'b') + ".com", EmailValidator::RESULT_TOO_LONG},  // 255
        {std::string(10000, 'a') + domain, EmailValidator::RESULT_TOO_LONG},
        {"anna@" + std::string(10000, 'b') + ".com", EmailValidator::RESULT_TOO_LONG},
        {"an\tna@example.com", EmailValidator::RESULT_INVALID_CHAR},
        {"anna@exa\nmple.com", EmailValidator::RESULT_INVALID_CHAR},
        {std::string("an\0na@example.com", 17), EmailValidator::RESULT_INVALID_CHAR},
        {"an\x1bna@example.com", EmailValidator::RESULT_INVALID_CHAR},
        {"an\x7fna@example.com", EmailValidator::RESULT_INVALID_CHAR},
        {"an\xc2\x85na@example.com", EmailValidator::RESULT_INVALID_CHAR},  // U+0085, a C1 control
        {"an\xffna@example.com", EmailValidator::RESULT_INVALID_CHAR},
        {"anna@exam\xc3ple.com", EmailValidator::RESULT_INVALID_CHAR},
        {"zo\xc3\xab@example.com", EmailValidator::RESULT_VALID},  // ë
    };
    // Prints the size and the first 40 bytes, so that a failure does not print 10000 letters.
    for (const auto& [email, result] : cases)
        EXPECT_STREQ(EmailValidator::classify(email), result) << email.size() << " bytes: " << email.substr(0, 40);
    EmailValidator validator("formErrorEmail");
    // Length, too, ends in the one key that validate() reports.
    EXPECT_EQ(check(validator, std::string(10000, 'a') + domain), "formErrorEmail");
}

TEST(EmailValidator, DomainLiterals) {
    // Numbers of an IPv4 address run to 255, and there must be four of them, none empty. An IPv6
    // address needs eight groups of at most ffff, or "::" in place of some, though not at the end.
    // An IPv4 tail fills the last two groups and is taken only after zeros: six groups of 0 pass,
    // while a 1 or ffff before the tail is refused. Blanks just inside the brackets are ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"a@[192.168.0.255]", EmailValidator::RESULT_VALID},
        {"a@[192.168.0.256]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[192.168.0]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[192..0.1]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[192.168.0.]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[ 10.0.0.1 ]", EmailValidator::RESULT_VALID},
        {"a@[1:2:3:4:5:6:7:ffff]", EmailValidator::RESULT_VALID},
        {"a@[1:2:3:4:5:6:7]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[1:2:3:4:5:6:7:8:9]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[1:2:3:4:5:6:7:10000]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[fe80::1]", EmailValidator::RESULT_VALID},
        {"a@[::1]", EmailValidator::RESULT_VALID},
        {"a@[fe80::]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[::1.2.3.4]", EmailValidator::RESULT_VALID},
        {"a@[0:0:0:0:0:0:1.2.3.4]", EmailValidator::RESULT_VALID},
        {"a@[0:0:0:0:0:1:1.2.3.4]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[::ffff:1.2.3.4]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
        {"a@[example]", EmailValidator::RESULT_INVALID_IP_DOMAIN},
    };
    for (const auto& [email, result] : cases) EXPECT_STREQ(EmailValidator::classify(email), result) << email;
}

TEST(EmailValidator, ValidateTrimsAndReportsTheOneKey) {
    EmailValidator email("formErrorEmail");
    EXPECT_EQ(check(email, std::string("  anna@example.com \t")), std::nullopt);
    // classify() would name the lacking period; validate() folds that reason into its single key.
    EXPECT_EQ(check(email, std::string("anna@example")), "formErrorEmail");
    EXPECT_EQ(check(email, std::nullopt), "formErrorEmail");  // "null" has no at sign
}

}  // namespace
}  // namespace mobile::ui::input
