// The overlay's forms of the log: coloured, escaped HTML; the plain text;
// the log mail's address with the script escape() rules.
#include "mobile/module/debug/DebugLogText.h"

#include <gtest/gtest.h>

namespace {

using common::util::logging::Log;
using common::util::logging::LogRecord;
using mobile::module::debug::DebugLogText;

// Verbose lines get no font tag. Ampersands and angle brackets are escaped, while single quotes
// stay as they are.
TEST(DebugLogText, EachLevelHasItsColourAndMarkupInALineStaysText) {
    DebugLogText::Lines lines{{Log::ERROR, "e"}, {Log::WARN, "w"}, {Log::INFO, "i"}, {Log::DEBUG, "d"},
                              {Log::VERBOSE, "v <b>not bold</b> & 'q'"}};
    EXPECT_EQ(DebugLogText::html(lines),
              "<font color='#FF0000'>e</font><br/><font color='#FF6A00'>w</font><br/>"
              "<font color='#0000FF'>i</font><br/><font color='#007F0E'>d</font><br/>"
              "v &lt;b&gt;not bold&lt;/b&gt; &amp; 'q'<br/>");
    // A line that tries to close its own font tag must not change the colour; its brackets arrive
    // escaped within the blue one.
    EXPECT_EQ(DebugLogText::html({{Log::INFO, "</font><font color='#000000'>x"}}),
              "<font color='#0000FF'>&lt;/font&gt;&lt;font color='#000000'&gt;x</font><br/>");
    // The plain form keeps markup untouched and ends every line, the last included, with a
    // newline.
    EXPECT_EQ(DebugLogText::plain(lines), "e\nw\ni\nd\nv <b>not bold</b> & 'q'\n");
}

struct Escaped {
    const char* text;
    const char* escaped;
};

class EscapeRules : public ::testing::TestWithParam<Escaped> {};

// The input is UTF-8, but the escapes count UTF-16 units: up to 255 two hex digits, above that %u
// and four. The last row is U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give
// D83D and lower ten 0x200 give DE00.
TEST_P(EscapeRules, AsTheScriptEscapeFunction) { EXPECT_EQ(DebugLogText::escape(GetParam().text), GetParam().escaped); }

INSTANTIATE_TEST_SUITE_P(
    Table, EscapeRules,
    ::testing::Values(Escaped{"AZaz09", "AZaz09"}, Escaped{"@-_.*+/", "@-_.*+/"}, Escaped{" ", "%20"},
                      Escaped{"\n", "%0A"}, Escaped{"&?=#%", "%26%3F%3D%23%25"}, Escaped{"~!'()", "%7E%21%27%28%29"},
                      Escaped{"\xC3\xA9", "%E9"} /* é, up to 255 */, Escaped{"\xC3\xBF", "%FF"},
                      Escaped{"\xC4\x80", "%u0100"}, Escaped{"\xE2\x82\xAC", "%u20AC"} /* € */,
                      Escaped{"\xF0\x9F\x98\x80", "%uD83D%uDE00"} /* beyond the BMP: two UTF-16 units */));

TEST(DebugLogText, TheMailAddressCarriesTheSubjectAndTheInformationThenTheLog) {
    // The recipients go in unescaped, so their comma stays. In the body two newlines, %0A%0A, part
    // the information from the log.
    EXPECT_EQ(DebugLogText::mailAddress("qa@example.com,ops@example.com", "v. 1.0\nDomain: h", "a b\n"),
              "mailto:qa@example.com,ops@example.com?subject=LOG%20Brisola%20Mobile&body=v.%201.0%0ADomain%3A%20h%0A%0Aa%20b%0A");
}

}  // namespace
