/*
 * Checks the conversion of HTML markup to styled text and back, the run handling of StyledText,
 * and the font names FontRegistry resolves. Parsing takes a base format for whatever the tags
 * leave unsaid, and the tests look formats up by character index in the resulting plain text,
 * where markup takes no room and paragraph breaks count as one character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/text/HtmlText.h"
#include "platform/text/StyledText.h"

using namespace platform;

namespace {

// Relative sizes are added to this 14: size='+4' comes out as 18.
CharFormat base() {
    CharFormat f;
    f.font = "Arial";
    f.size = 14;
    return f;
}

TEST(HtmlText, TagsSetTheFormatOfTheirContent) {
    auto t = parseHtmlText("a<b>b<i>c</i></b><u>d</u><font face='Code128, serif' size='+4' color='#00ff00'>e</font>f",
                           base());
    EXPECT_EQ(t.plainText(), "abcdef");
    auto at = [&](size_t i) { return t.formatAt(i, base()); };
    EXPECT_FALSE(at(0).bold);
    EXPECT_TRUE(at(1).bold);
    EXPECT_TRUE(at(2).bold && at(2).italic);
    EXPECT_TRUE(at(3).underline && !at(3).bold);
    // Of the list "Code128, serif" only the first name is kept.
    EXPECT_EQ(at(4).font, "Code128");
    EXPECT_EQ(at(4).size, 18);
    EXPECT_EQ(at(4).color, 0x00FF00u);
    // Comparing the whole format shows that nothing from the closed tags carries over to the text
    // after them.
    EXPECT_EQ(at(5), base());
}

TEST(HtmlText, ParagraphsBreaksAndAlignment) {
    auto t = parseHtmlText("<p align='center'>one</p><p>two<br/>three</p>four", base());
    EXPECT_EQ(t.plainText(), "one\ntwo\nthree\nfour");
    EXPECT_EQ(t.formatAt(0, base()).align, TextAlign::Center);
    // Index 4 is the "t" of "two", after "one" and its line feed, so centring ends with its
    // paragraph.
    EXPECT_EQ(t.formatAt(4, base()).align, TextAlign::Left);
    // Not multiline: breaks are dropped and raw line feeds are blanks.
    auto single = parseHtmlText("a<br>b\nc", base(), {false, false});
    EXPECT_EQ(single.plainText(), "ab c");
}

TEST(HtmlText, EntitiesAndStrayMarkup) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Malformed input never fails: an unknown entity or a "<" that opens no tag stays as literal
    // text, while unknown tags vanish and their content is kept.
    for (auto c : {Case{"a &amp; b &lt;c&gt; &quot;d&quot; &apos;", "a & b <c> \"d\" '"},
                   Case{"&#65;&#x42;&nbsp;", "AB\u00A0"},
                   Case{"&bogus; & 3 < 4", "&bogus; & 3 < 4"},
                   Case{"<unknown attr=1>kept</unknown><img src='x.png'/>", "kept"},
                   Case{"<b>unclosed", "unclosed"},
                   Case{"</i>closing only", "closing only"},
                   Case{"a<!-- comment <b> -->b", "ab"},
                   Case{"<font color=\"#zzzzzz\">bad colour</font>", "bad colour"},
                   Case{"tail <", "tail <"}}) {
        EXPECT_EQ(parseHtmlText(c.html, base()).plainText(), c.text) << c.html;
    }
}

TEST(HtmlText, LinksAndListItems) {
    auto t = parseHtmlText("<a href='event:go' target='_blank'>link</a><ul><li>one</li><li>two</li></ul>after", base());
    EXPECT_EQ(t.plainText(), "link\none\ntwo\nafter");
    EXPECT_EQ(t.formatAt(0, base()).url, "event:go");
    EXPECT_EQ(t.formatAt(0, base()).target, "_blank");
    EXPECT_TRUE(t.formatAt(5, base()).bullet);
    // Index 13 is the first letter of "after": "link", "one" and "two" take 10 characters and
    // their line feeds 3. The bullet must stop with the list.
    EXPECT_FALSE(t.formatAt(13, base()).bullet);
}

TEST(HtmlText, CondenseWhite) {
    auto t = parseHtmlText("  a \n\t b  <b> c </b>", base(), {true, true});
    // Blanks collapse across the tag boundary too: the two before <b> and the one inside it leave
    // a single space. Leading blanks go, but the last one stays.
    EXPECT_EQ(t.plainText(), "a b c ");
}

TEST(HtmlText, TextFormatTagAndRoundTrip) {
    auto t = parseHtmlText("<textformat leading='4' indent='10'>x</textformat>", base());
    EXPECT_EQ(t.formatAt(0, base()).leading, 4);
    EXPECT_EQ(t.formatAt(0, base()).indent, 10);
    auto styled = parseHtmlText("<p align='right'><b>a&amp;b</b></p><p>c</p>", base());
    // The parsed results are compared, not the markup, so toHtmlText may spell things differently
    // as long as the meaning survives. The "&" must be escaped again on the way out.
    auto again = parseHtmlText(toHtmlText(styled), base());
    EXPECT_EQ(again, styled);
}

TEST(StyledText, FormatRangesSplitAndJoinRuns) {
    StyledText t("abcdef", base());
    TextFormat bold;
    bold.bold = true;
    // The end index is exclusive, so 2 to 4 covers "cd" and splits the text into "ab", "cd" and
    // "ef".
    t.applyFormat(bold, 2, 4);
    ASSERT_EQ(t.runs().size(), 3u);
    EXPECT_EQ(t.runs()[1].text, "cd");
    TextFormat notBold;
    notBold.bold = false;
    t.applyFormat(notBold, 0, 6);
    // With bold off everywhere the three runs have equal formats again and must merge into one.
    EXPECT_EQ(t.runs().size(), 1u);
    StyledText u("h\u00e9llo w\u00f6rld", base());  // code points, not bytes
    u.applyFormat(bold, 1, 2);
    EXPECT_EQ(u.runs()[1].text, "\u00e9");
    // One asterisk per code point: 11, although the text takes 13 bytes in UTF-8.
    EXPECT_EQ(u.masked().plainText(), "***********");
}

using texttest::TextTest;
TEST_F(TextTest, FontRegistryResolvesAliasesAndRefusesNonFonts) {
    auto& reg = FontRegistry::instance();
    EXPECT_TRUE(reg.hasFamily("Raleway"));
    EXPECT_TRUE(reg.hasFamily("code128"));
    EXPECT_EQ(reg.resolveFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(reg.resolveFamily("verdana"), "DejaVu Sans");
    // the embedded Verdana of text styles and template texts
    EXPECT_EQ(reg.resolveFamily("Verdana_Latin"), "DejaVu Sans");
    EXPECT_EQ(reg.resolveFamily("Times New Roman"), reg.resolveFamily(reg.defaultFamily()));
    // Lookup ignores case and answers with the family's own spelling.
    EXPECT_EQ(reg.resolveFamily("testfixed"), "TestFixed");
    uint64_t gen = reg.generation();
    EXPECT_FALSE(reg.registerFont(std::string(BRISOLA_TEST_DATA) + "/platform_text/make_test_font.py"));
    EXPECT_FALSE(reg.registerFont("/nonexistent/font.ttf"));
    // A refused registration must leave the generation as it was, whether the path is a script or
    // does not exist.
    EXPECT_EQ(reg.generation(), gen);
}

}  // namespace
