// Telling well-formed UTF-8 from bytes that only look like text.
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, WellFormedTextIsValidAndEveryMalformedSequenceIsNot) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ASCII, with a tab\t", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xb7", true},  // é, €, a camera
        {"\xef\xbf\xbd", true},                             // U+FFFD itself
        {"\xf4\x8f\xbf\xbf", true},                         // U+10FFFF, the last
        {"\x80", false},                                    // a continuation alone
        {"\xc3", false},                                    // cut short at the end
        {"\xc3(", false},                                   // cut short inside
        {"\xe2\x82", false},
        {"\xc0\xaf", false},                                // "/" overlong
        {"\xe0\x80\xaf", false},
        {"\xed\xa0\x80", false},                            // a surrogate
        {"\xf4\x90\x80\x80", false},                        // past U+10FFFF
        {"\xf8\x88\x80\x80\x80", false},                    // a five-byte form
        {"\xff\xfe", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(platform::utf8::isValid(text), valid) << testing::PrintToString(text);
}

// What a text field takes: any character that shows, of any script, and the
// joiners and marks its words need; never a control, a separator, a
// surrogate, a noncharacter, nor what shows nothing yet turns or hides the
// text around it.
TEST(Utf8, PrintableCharactersAreThoseThatShowOrShapeAScriptsWords) {
    const std::pair<char32_t, bool> cases[] = {
        {U'a', true},      {0x00E9, true},   {0x05D0, true},   {0x0627, true},   {0x4E2D, true},
        {0x1F600, true},   {0x200C, true},   {0x200D, true},   {0x200E, true},   {0x200F, true},
        {0xFFFD, true},    {0x10FFFD, true}, {0xE0100, true},  // a variation selector
        {0x09, false},     {0x7F, false},    {0x85, false},    {0x2028, false},  {0x2029, false},
        {0xD800, false},   {0x202A, false},  {0x202B, false},  {0x202C, false},  {0x202D, false},
        {0x202E, false},   {0x2066, false},  {0x2067, false},  {0x2068, false},  {0x2069, false},
        {0x200B, false},   {0x2060, false},  {0x2064, false},  {0xFEFF, false},  {0xFDD0, false},
        {0xFDEF, false},   {0xFFFE, false},  {0xFFFF, false},  {0x1FFFE, false}, {0x10FFFF, false},
        {0xE0001, false},  {0xE0020, false}, {0xE007F, false}, {0x110000, false},
    };
    for (const auto& [cp, printable] : cases) {
        EXPECT_EQ(platform::utf8::isPrintable(cp, false), printable) << std::hex << uint32_t(cp);
        EXPECT_EQ(platform::utf8::isPrintable(cp, true), printable) << std::hex << uint32_t(cp);
    }
    EXPECT_TRUE(platform::utf8::isPrintable(U'\n', true));
    EXPECT_FALSE(platform::utf8::isPrintable(U'\n', false));
}

}  // namespace
