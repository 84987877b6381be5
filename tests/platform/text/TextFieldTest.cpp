#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/FixedTextEngine.h"
#include "platform/text/TextField.h"
#include "platform/text/TextLayout.h"
#include "platform/web/UrlOpener.h"

using namespace platform;
using texttest::field;
using texttest::testFormat;
using texttest::TextTest;

namespace {

TEST_F(TextTest, SingleLineMetricsAndAutoSizeKeepTheTwoPixelGutter) {
    // Five characters of 12 make 60, and a line is 16 of ascent plus 4 of descent. Auto-size then
    // adds the gutter on both sides, giving 64 by 24.
    auto tf = field("Hello");
    EXPECT_NEAR(tf->textWidth(), 60, 0.01);
    EXPECT_NEAR(tf->textHeight(), 20, 0.01);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_DOUBLE_EQ(tf->width(), 100);  // no auto-size: the field keeps its size
    tf->setAutoSize(TextFieldAutoSize::Left);
    EXPECT_NEAR(tf->width(), 64, 0.01);
    EXPECT_NEAR(tf->height(), 24, 0.01);
    auto m = tf->getLineMetrics(0);
    EXPECT_NEAR(m.ascent, 16, 0.01);
    EXPECT_NEAR(m.descent, 4, 0.01);
    EXPECT_NEAR(m.x, 2, 0.01);
}

// A phone's small link text is some nine pixels high: its advances are not
// whole pixels, and rounding each one would shrink or swallow word spaces.
TEST_F(TextTest, SmallTextKeepsEveryAdvanceAndWordSpaceAtItsExactWidth) {
    // 5.7 pixels a character, so 24 characters take 136.8; advances rounded to 6 would give 144.
    const double advance = 0.6 * 9.5;
    auto tf = field("Forgotten your password?", 9.5);
    EXPECT_NEAR(tf->textWidth(), 24 * advance, 0.05);
    const double y = TextField::kGutter + 4;
    // 2 + 9 * 5.7 = 53.3. With advances rounded to 6 the blank would start at 56, and the probe at
    // 53.6 would hit index 8 instead of 9.
    const double spaceStart = TextField::kGutter + 9 * advance;
    EXPECT_EQ(tf->getCharIndexAtPoint(spaceStart + 0.3, y), 9) << "the word space begins where \"Forgotten\" ends";
    EXPECT_EQ(tf->getCharIndexAtPoint(spaceStart + advance - 0.3, y), 9) << "and is a whole character wide";
    EXPECT_EQ(tf->getCharIndexAtPoint(spaceStart + advance + 0.3, y), 10);
}

// The application's Raleway kerns a space against some letters after it and
// before it (" y", " v", " w", "T "); in a phone's small link and notice
// texts the words then run together ("Forgottenyour password?"). Laid out
// with the application's fonts, every word space keeps the width it has
// between two letters the font does not kern with it.
TEST_F(TextTest, WordSpacesKeepTheirWidthWhateverLettersStandBesideThem) {
    // Measures the blank as the distance from its own left edge to that of the next character, so
    // a letter pulled towards it shows as a narrower blank. The texts are ASCII, so the byte
    // offset from find is also the character index.
    auto spaceIn = [](const std::string& text, const std::string& font) {
        TextLayoutRequest request;
        CharFormat format;
        format.font = font;
        format.size = 100;
        request.text = StyledText(text, format);
        auto laidOut = TextLayoutEngine::defaultEngine()->layout(request);
        const size_t at = text.find(' ');
        return laidOut->charBounds(at + 1, 1000).x - laidOut->charBounds(at, 1000).x;
    };
    for (const char* font : {"Raleway", "Liberation Sans"}) {
        const double space = spaceIn("n n", font);
        // Without this floor, a font whose blanks had all collapsed would still pass the
        // comparisons below.
        ASSERT_GT(space, 20) << font;
        for (const char* text : {"Forgotten your password?", "in your items", "n v", "n w", "n Y", "T y"})
            EXPECT_NEAR(spaceIn(text, font), space, 0.05) << font << ": \"" << text << "\"";
    }
}

TEST_F(TextTest, LeadingCountsOnEveryLineTheLastIncluded) {
    auto tf = std::make_shared<TextField>();
    auto fmt = testFormat();
    fmt.leading = 3;
    tf->setDefaultTextFormat(fmt);
    tf->setText("one");
    // 20 of line plus 3 of leading, even though no line follows; two lines then make 2 * 23 = 46.
    EXPECT_NEAR(tf->textHeight(), 23, 0.01);
    tf->setText("one\ntwo");
    EXPECT_NEAR(tf->textHeight(), 46, 0.01);
    EXPECT_NEAR(tf->getLineMetrics(1).leading, 3, 0.01);
}

TEST_F(TextTest, ParagraphBreaksOfEveryKindMakeLines) {
    // The pair \r\n is one break, not two, so there are four lines and not five. Breaks are stored
    // as \n, and a line's text includes the break that ends it. Line indexes run from 0 to 3, so 4
    // throws.
    auto tf = field("a\nb\r\nc\rd");
    EXPECT_EQ(tf->numLines(), 4);
    EXPECT_EQ(tf->text(), "a\nb\nc\nd");
    EXPECT_EQ(tf->getLineText(2), "c\n");
    EXPECT_THROW(tf->getLineMetrics(4), std::out_of_range);
}

TEST_F(TextTest, WordWrapBreaksAtBlanksAndInsideLongWords) {
    auto tf = field("");
    tf->setWordWrap(true);
    tf->setWidth(4 + 12 * 10);  // ten characters a line
    // The blank after "bbbb" is the tenth character and stays on the first line, so joining the
    // line texts gives back the whole text.
    tf->setText("aaaa bbbb cccc");
    EXPECT_EQ(tf->numLines(), 2);
    EXPECT_EQ(tf->getLineText(0), "aaaa bbbb ");
    EXPECT_EQ(tf->getLineText(1), "cccc");
    // With no blank to break at, the word is split wherever the line is full: 10, 10 and 5
    // characters.
    tf->setText("abcdefghijklmnopqrstuvwxy");  // 25 characters, no blank
    EXPECT_EQ(tf->numLines(), 3);
    EXPECT_EQ(tf->getLineText(0), "abcdefghij");
    EXPECT_LE(tf->textWidth(), 120.01);
}

TEST_F(TextTest, WrappedAutoSizeKeepsTheWidthAndFollowsTheHeight) {
    auto tf = field("");
    tf->setWordWrap(true);
    tf->setWidth(124);
    tf->setAutoSize(TextFieldAutoSize::Left);
    // Ten characters fit a line, so two words go on each of the first two lines and "eeee" on a
    // third. With word wrap on, auto-size changes only the height here, to 64.
    tf->setText("aaaa bbbb cccc dddd eeee");
    EXPECT_DOUBLE_EQ(tf->width(), 124);
    EXPECT_NEAR(tf->height(), 3 * 20 + 4, 0.01);
}

TEST_F(TextTest, AutoSizeRightAndCenterKeepTheirEdge) {
    auto right = field("ab");
    right->setX(200);
    // The right edge stays at 200 + 100 = 300, so x moves to 272. The longer text below is 52 wide
    // and moves x again, to 248: the edge is kept on text changes too, not just when the mode is
    // set.
    right->setAutoSize(TextFieldAutoSize::Right);  // 100 wide -> 28 wide
    EXPECT_NEAR(right->x() + right->width(), 300, 0.01);
    right->setText("abcd");
    EXPECT_NEAR(right->x() + right->width(), 300, 0.01);

    auto centre = field("ab");
    centre->setX(200);
    centre->setAutoSize(TextFieldAutoSize::Center);
    // The middle of the original 100 pixels, 200 + 50, stays in place while the field shrinks to
    // 28.
    EXPECT_NEAR(centre->x() + centre->width() / 2, 250, 0.01);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheTextArea) {
    struct Case {
        TextAlign align;
        double x;
    };
    // "abc" is 36 wide in a text area of 200 - 4 = 196. Right alignment starts it at 162, and
    // centring leaves (196 - 36) / 2 = 80 before it.
    for (auto c : {Case{TextAlign::Left, 2}, Case{TextAlign::Right, 2 + 196 - 36}, Case{TextAlign::Center, 2 + 80}}) {
        auto tf = std::make_shared<TextField>();
        auto fmt = testFormat();
        fmt.align = c.align;
        tf->setDefaultTextFormat(fmt);
        tf->setWidth(200);
        tf->setText("abc");
        EXPECT_NEAR(tf->getLineMetrics(0).x, c.x, 0.01) << textAlignName(c.align);
    }
}

TEST_F(TextTest, JustifiedLinesFillTheWidthButTheLastDoesNot) {
    auto tf = std::make_shared<TextField>();
    auto fmt = testFormat();
    fmt.align = TextAlign::Justify;
    tf->setDefaultTextFormat(fmt);
    tf->setWordWrap(true);
    // Twelve characters a line. "aa bb cc dd" measures 132 without its closing blank, so its three
    // gaps share 12 more pixels to reach 144. "ee ff gg" ends the paragraph and keeps its natural
    // 96.
    tf->setWidth(4 + 12 * 12);
    tf->setText("aa bb cc dd ee ff gg");
    ASSERT_EQ(tf->numLines(), 2);
    EXPECT_NEAR(tf->getLineMetrics(0).width, 144, 0.6);
    EXPECT_LT(tf->getLineMetrics(1).width, 100);
}

TEST_F(TextTest, PasswordDisplayMasksEveryCharacterButKeepsTheText) {
    auto tf = field("secret");
    tf->setDisplayAsPassword(true);
    EXPECT_EQ(tf->text(), "secret");
    // Line texts come from what is laid out, so they show the mask, while text() returns the
    // string that was set.
    EXPECT_EQ(tf->getLineText(0), "******");
    EXPECT_NEAR(tf->textWidth(), 72, 0.01);
    tf->setDisplayAsPassword(false);  // takes effect at once
    EXPECT_EQ(tf->getLineText(0), "secret");
}

TEST_F(TextTest, HtmlTextMixesSizesOnOneLine) {
    auto tf = field("");
    tf->setMultiline(true);
    tf->setHtmlText("<b>ab</b><font size='30' color='#ff0000'>cd</font><br/>next");
    EXPECT_EQ(tf->text(), "abcd\nnext");
    EXPECT_EQ(tf->numLines(), 2);
    // The tallest run sets the height of a line, here the size 30 one; the line after the break
    // falls back to 20.
    EXPECT_NEAR(tf->getLineMetrics(0).height(), 30, 0.01);
    EXPECT_NEAR(tf->getLineMetrics(1).height(), 20, 0.01);
    EXPECT_NEAR(tf->textWidth(), 2 * 12 + 2 * 18, 0.6);
    auto red = tf->getTextFormat(2, 3);
    ASSERT_TRUE(red.color && red.size);
    EXPECT_EQ(*red.color, 0xFF0000u);
    EXPECT_EQ(*red.size, 30);
    // Over a range of mixed formats, an attribute has a value only where the characters agree: the
    // sizes 20 and 30 differ, the font is shared.
    auto mixed = tf->getTextFormat(0, 4);
    EXPECT_FALSE(mixed.size.has_value());
    EXPECT_TRUE(mixed.font.has_value());
}

TEST_F(TextTest, SetTextFormatAppliesToTheTextHeldAndDefaultFormatToNewText) {
    auto tf = field("abcdef");
    // Only the size is set; the attributes left unset do not touch the text's own, so the font
    // still gives 0.6 * 40 = 24 a character. The end index is exclusive: 2 to 4 covers two
    // characters.
    auto big = TextFormat();
    big.size = 40;
    tf->setTextFormat(big, 2, 4);
    EXPECT_NEAR(tf->textWidth(), 4 * 12 + 2 * 24, 0.6);
    tf->setTextFormat(big);
    EXPECT_NEAR(tf->textWidth(), 6 * 24, 0.6);
    tf->setText("abcdef");  // new text takes the default format again
    EXPECT_NEAR(tf->textWidth(), 72, 0.01);
}

// The "..." truncation the text views do, measured on the field.
std::string truncate(TextField& tf, const std::string& text, double areaWidth, double areaHeight) {
    // The field is laid out again for each candidate, because fits() reads its current metrics; on
    // return it holds the same text that is returned.
    tf.setText(text);
    std::string t = text;
    auto fits = [&] {
        // A single line is judged by its width, wrapped text by its height. The 4 is the gutter on
        // both sides.
        if (tf.numLines() <= 1) return tf.textWidth() + 4 <= areaWidth;
        return tf.textHeight() + 4 <= areaHeight;
    };
    // Cuts from the end until the text fits. The last candidate, at i = 1, is "..." alone, and it
    // is returned whether or not it fits.
    for (size_t i = text.size() - 1; i > 0 && !fits(); --i) {
        t = text.substr(0, i - 1) + "...";
        tf.setText(t);
    }
    return t;
}

TEST_F(TextTest, TruncationKeepsAsManyCharactersAsFit) {
    auto tf = field("");
    tf->setWidth(76);
    // 76 pixels hold six characters, 6 * 12 + 4, so three letters remain beside the dots. At 40
    // there is room for exactly the three dots.
    EXPECT_EQ(truncate(*tf, "Hello World", 76, 24), "Hel...");
    EXPECT_EQ(truncate(*tf, "Hello", 76, 24), "Hello");
    EXPECT_EQ(truncate(*tf, "Hello World", 40, 24), "...");
}

TEST_F(TextTest, TwoLineTextCutToOneLine) {
    auto tf = field("");
    tf->setWordWrap(true);
    tf->setWidth(4 + 12 * 8);
    tf->setText("aaaa bbbb");
    ASSERT_EQ(tf->numLines(), 2);
    // Eight characters fit a line. "aaaa b..." has nine and still wraps, to a height of 44 against
    // 24; "aaaa ..." has eight and is the first to stay on one line.
    std::string cut = truncate(*tf, "aaaa bbbb", 4 + 12 * 8, 24);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_EQ(cut, "aaaa ...");
}

TEST_F(TextTest, DrawsGlyphsInsideTheGutterInTheirColour) {
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(testFormat(20, 0xFF0000));
    tf->setText("AB");
    // The bitmap starts fully transparent, so an alpha of 0 below means nothing was drawn at that
    // pixel.
    BitmapData bmp(40, 30, true, 0);
    bmp.draw(*tf);
    // A's box: x 2+2 .. 2+10, y from the baseline 18 up 14 pixels.
    EXPECT_EQ(bmp.getPixel32(2 + 6, 10), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(2 + 11, 10) >> 24, 0u);  // between the glyphs
    EXPECT_EQ(bmp.getPixel32(1, 10) >> 24, 0u);       // the gutter
    EXPECT_EQ(bmp.getPixel32(2 + 12 + 6, 10), 0xFFFF0000u);
    EXPECT_EQ(bmp.getPixel32(8, 20) >> 24, 0u);  // below the baseline
}

TEST_F(TextTest, BackgroundBorderAndClipToTheField) {
    auto tf = field("abcdefghij");  // 120 wide, in a 50 x 30 field
    tf->setWidth(50);
    tf->setHeight(30);
    tf->setBackground(true);
    tf->setBackgroundColor(0x0000FF);
    tf->setBorder(true);
    tf->setBorderColor(0x00FF00);
    BitmapData bmp(80, 40, true, 0);
    bmp.draw(*tf);
    EXPECT_EQ(bmp.getPixel32(0, 15), 0xFF00FF00u);   // border
    EXPECT_EQ(bmp.getPixel32(25, 25), 0xFF0000FFu);  // background below the text
    EXPECT_EQ(bmp.getPixel32(60, 10) >> 24, 0u);     // text clipped at the field's edge
    // The bounds follow the field's size, not the 120 pixels of text or the border drawn around
    // it.
    EXPECT_EQ(tf->contentBounds(true), Rectangle(0, 0, 50, 30));
}

TEST_F(TextTest, SettingWidthOnAScaledFieldResizesTheField) {
    auto tf = field("abc");
    tf->setScaleX(2);
    tf->setWidth(100);
    // The width set is the one seen outside, so it is divided by the scale: 100 / 2 = 50. The
    // scale itself is left alone.
    EXPECT_DOUBLE_EQ(tf->fieldWidth(), 50);
    EXPECT_DOUBLE_EQ(tf->width(), 100);
    EXPECT_DOUBLE_EQ(tf->scaleX(), 2);
}

TEST_F(TextTest, LinksDispatchEventsOrOpenWebAddressesOnly) {
    std::vector<std::vector<std::string>> spawned;
    // Records the command instead of starting a browser.
    UrlOpener::setSpawner([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    auto tf = field("");
    // Each link is two characters, 24 pixels wide, so they cover x from 2 to 26, 26 to 50 and 50
    // to 74. An "event:" link reaches listeners with the prefix removed, the https one goes to the
    // opener, and the javascript one does neither.
    tf->setHtmlText("<a href='event:more'>aa</a><a href='https://example.com/x?a=1'>bb</a>"
                    "<a href='javascript:alert(1)'>cc</a>");
    std::vector<std::string> links;
    tf->addEventListener(TextEvent::LINK, [&](Event& e) { links.push_back(static_cast<TextEvent&>(e).text()); });
    auto click = [&](double x) {
        auto e = std::make_shared<MouseEvent>(MouseEvent::CLICK, true, x, 10, x, 10);
        tf->dispatchEvent(e);
    };
    click(2 + 6);       // first link
    click(2 + 24 + 6);  // second
    click(2 + 48 + 6);  // third: refused
    click(90);          // past the text
    EXPECT_EQ(links, std::vector<std::string>{"more"});
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.com/x?a=1"}));
    // The opener's spawner is shared static state and this one refers to a local vector, so it
    // must not outlive the test.
    UrlOpener::setSpawner(nullptr);
}

TEST_F(TextTest, EmptyTextHasOneLineOfTheDefaultFormat) {
    auto tf = field("");
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_DOUBLE_EQ(tf->textWidth(), 0);
    // The line has no characters to measure, so its height comes from the default format.
    EXPECT_NEAR(tf->getLineMetrics(0).height(), 20, 0.01);
}

TEST(FixedTextEngine, GivesExactMetricsWithoutFonts) {
    auto tf = std::make_shared<TextField>();
    // Set before the text, so that no font is looked up: the name "Anything" is registered nowhere
    // here, and this test does without the fixture.
    tf->setLayoutEngine(std::make_shared<FixedTextEngine>());
    tf->setDefaultTextFormat(TextFormat("Anything", 10, 0));
    tf->setWordWrap(true);
    tf->setWidth(4 + 60);  // ten characters of 6
    tf->setText("aaaa bbbb cccc");
    EXPECT_EQ(tf->numLines(), 2);
    EXPECT_DOUBLE_EQ(tf->getLineMetrics(0).width, 54);  // the blank that ends the line does not count
    EXPECT_DOUBLE_EQ(tf->textHeight(), 20);
    EXPECT_EQ(tf->getLineText(1), "cccc");
    // The second line spans y 12 to 22, so 12 is its top row. x = 15 falls on its third character,
    // and the line starts at index 10, which gives 12.
    EXPECT_EQ(tf->getCharIndexAtPoint(2 + 6 * 2 + 1, 12), 12);
}

}  // namespace

namespace {

using namespace platform;

TEST_F(TextTest, Code128FontDrawsTheBarcodeCharactersTheEncoderWrites) {
    // Symbols are 11 modules wide, the stop pattern 13; the encoder writes values
    // 95 to 106 as the characters 200 to 211 and value 0 as the blank.
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("Code128", 100, 0));
    // At size 100 a module is 3 pixels, so a symbol is 33 wide and the stop pattern 39. The
    // escapes are characters 209, 210 and 200, values 104, 105 and 95, taken from both ends of the
    // shifted range.
    for (const char* symbol : {"A", " ", "\u00d1", "\u00d2", "\u00c8"}) {
        tf->setText(symbol);
        EXPECT_NEAR(tf->textWidth(), 33, 0.1) << symbol;
    }
    tf->setText("\u00d3");
    EXPECT_NEAR(tf->textWidth(), 39, 0.1);
    tf->setText("\u00d1A\u00d3");
    tf->setAutoSize(TextFieldAutoSize::Left);
    BitmapData bmp(int(tf->width()), int(tf->height()), true, 0);
    bmp.draw(*tf);
    int inked = 0;
    // Counts the nearly opaque columns along the middle row. The lower bound shows that bars are
    // drawn, the upper one that gaps remain between them, which a solid block would fail.
    for (int x = 0; x < bmp.width(); ++x)
        if ((bmp.getPixel32(x, bmp.height() / 2) >> 24) > 200) ++inked;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, bmp.width() - 20);
}

TEST_F(TextTest, FieldOnTheStageRedrawsWhenItsTextChanges) {
    // Declared before the stage, which holds a pointer to it, so that it is destroyed after the
    // stage.
    FrameLoop loop;
    auto stage = std::make_shared<Stage>(120, 40, &loop);
    auto tf = field("");
    tf->setDefaultTextFormat(texttest::testFormat(20, 0x0000FF));
    tf->setX(10);
    stage->addChild(DisplayObjectPtr(tf));
    // Draws the still empty field first, so the damage returned by the second render comes from
    // the text change alone.
    stage->render();
    EXPECT_EQ(stage->snapshot()->getPixel(10 + 2 + 6, 10), 0xFFFFFFu);
    tf->setText("W");
    auto damage = stage->render();
    EXPECT_FALSE(damage.empty());
    EXPECT_EQ(stage->snapshot()->getPixel(10 + 2 + 6, 10), 0x0000FFu);
}

}  // namespace
