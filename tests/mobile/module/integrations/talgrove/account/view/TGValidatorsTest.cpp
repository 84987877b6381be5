// The registration form's checks, as tables of values.
#include "mobile/module/integrations/talgrove/account/view/TGValidators.h"

#include <gtest/gtest.h>

namespace {

namespace tg = mobile::module::integrations::talgrove;
using P = tg::TGPasswordValidator;

struct Typed : mobile::ui::input::IFormValue {
    explicit Typed(std::optional<std::string> v) : v(std::move(v)) {}
    std::optional<std::string> v;
    std::optional<std::string> value() const override { return v; }
};

TEST(MaximumLengthValidator, RefusesMissingBlankAndTooLongValuesWithOneMessage) {
    const tg::MaximumLengthValidator firstName("formErrorFirstName", 40), state("formErrorEmptyValue", 3),
        byDefault("formErrorEmptyValue");
    const struct {
        const tg::MaximumLengthValidator& check;
        std::optional<std::string> value;
        bool valid;
    } cases[] = {
        {firstName, std::string(40, 'a'), true},  {firstName, std::string(41, 'a'), false},
        {firstName, "   ", false},                {firstName, std::nullopt, false},
        {firstName, "", false},                   {firstName, "Zoë", true},
        {state, "AKL", true},                     {state, "AKLD", false},
        {state, " AK", true},                     {state, "AK ", true},
        {state, "A  B", false},  // blanks count as typed
        {byDefault, "1234567890", true},          {byDefault, "12345678901", false},
    };
    for (const auto& c : cases) {
        auto message = c.check.validate(Typed(c.value));
        EXPECT_EQ(!message.has_value(), c.valid) << c.value.value_or("<none>");
    }
    EXPECT_EQ(firstName.validate(Typed(" ")), std::optional<std::string>("formErrorFirstName"));
    EXPECT_EQ(state.validate(Typed("ABCD")), std::optional<std::string>("formErrorEmptyValue"));
    EXPECT_FALSE(firstName.validate(Typed(std::string(40, 'e') + "")).has_value());
    std::string umlauts;
    for (int i = 0; i < 40; ++i) umlauts += "ü";
    EXPECT_FALSE(firstName.validate(Typed(umlauts))) << "characters are counted, not bytes";
    EXPECT_TRUE(firstName.validate(Typed(umlauts + "ü")));
}

TEST(TGPasswordValidator, TheFirstRuleThatFailsGivesTheMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"a1b2c", P::RESULT_INVALID_LENGTH},              // five characters
        {"abcde", P::RESULT_INVALID_LENGTH},              // also lacks a digit: length comes first
        {"", P::RESULT_INVALID_LENGTH},
        {"abcdefgh", P::RESULT_INVALID_NO_NUMERIC_CHARS},  // letters only
        {"123-456!", P::RESULT_INVALID_NO_ALPHA_CHARS},    // digits and punctuation
        {"1234äöü5", P::RESULT_INVALID_NO_ALPHA_CHARS},    // letters beyond A-Z are no letters
        {"aaaaa1bc", P::RESULT_INVALID_CONSECUTIVE_CHARS},  // five in a row, not the count rule
        {"x1aaaaaa", P::RESULT_INVALID_CONSECUTIVE_CHARS},
        {"aa1aa2aa3", P::RESULT_INVALID_CHAR_COUNT},       // six a's, never more than two in a row
        {"a1a2a3a4a", P::RESULT_INVALID_CHAR_COUNT},       // five a's apart
        {"1a1b1c1d1", P::RESULT_INVALID_CHAR_COUNT},       // digits count too
        {"a1a2a3a4", P::RESULT_VALID},                      // four times passes
        {"aaaa1bcd", P::RESULT_VALID},                      // four in a row passes
        {"aAaAaA12", P::RESULT_VALID},                      // a capital is another character
        {"abc123", P::RESULT_VALID},
        {"ääääää1a", P::RESULT_INVALID_CONSECUTIVE_CHARS},  // any character counts in a row
    };
    for (const auto& [password, expected] : cases) EXPECT_EQ(P::check(password), expected) << password;
    P validator("unused");
    EXPECT_FALSE(validator.validate(Typed("abc123")).has_value());
    EXPECT_EQ(validator.validate(Typed("abc")), std::optional<std::string>(P::RESULT_INVALID_LENGTH));
    EXPECT_EQ(validator.validate(Typed(std::nullopt)), std::optional<std::string>(P::RESULT_INVALID_LENGTH));
}

}  // namespace
