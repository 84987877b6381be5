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

}  // namespace
