// A plain text is cut with "..." only when the whole text does not fit its
// box: a start of the text that ends in a space is not taken to need the
// space's room, the leading under the last line takes none, and a text cut
// in a box that then grows shows whole again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TextTestSupport.h"
#include "platform/text/TextField.h"
#include "ui/display/TextDisplay.h"

using ui::display::TextDisplay;
using ui::layout::Layout;
using ui::view::TextView;
using namespace ui_test;

namespace {

class TextCutTest : public TextTest {};

// 63 characters fill the first line exactly (12 pixels each, 4 of gutter);
// the last word goes to the second line, and the box holds two lines. The
// start of 64 characters, which ends in the space before that word, lies on
// one line only with its space reaching past the box.
TEST_F(TextCutTest, ATextThatFitsItsLinesIsNotCutForTheSpaceBeforeItsLastWord) {
    platform::TextField field;
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setDefaultTextFormat(platform::TextFormat(kTestFont, 20, 0));
    field.setWidth(4 + 63 * 12);
    field.setHeight(4 + 2 * 20 + 4);
    const std::string text = std::string(63, 'a') + " them";
    EXPECT_EQ(TextDisplay::truncate(field, text), 0);
    EXPECT_EQ(field.text(), text);
    EXPECT_EQ(field.numLines(), 2);
}

// Two lines of 20 pixels 10 apart: the box holds them with their gap, not
// the blank leading under the last line.
TEST_F(TextCutTest, TheLeadingUnderTheLastLineNeedsNoRoom) {
    platform::TextField field;
    field.setMultiline(true);
    field.setWordWrap(true);
    platform::TextFormat format(kTestFont, 20, 0);
    format.leading = 10;
    field.setDefaultTextFormat(format);
    field.setWidth(4 + 5 * 12);
    field.setHeight(4 + 20 + 10 + 20);
    EXPECT_EQ(TextDisplay::truncate(field, "abcd efgh"), 0);
    EXPECT_EQ(field.text(), "abcd efgh");
    field.setHeight(4 + 20 + 10 + 19);
    TextDisplay::truncate(field, "abcd efgh");
    EXPECT_EQ(field.text(), "ab...") << "a box a pixel short of the lines cuts the text";
}

TEST_F(TextCutTest, ATextCutInANarrowBoxShowsWholeOnceItsBoxIsWideEnough) {
    startEngine();
    auto layout = std::make_shared<Layout>(4 + 5 * 12 - 4, 24);
    auto view = std::make_shared<TextView>(layout);
    engine().addContentViewAt(view);
    view->setText("abcdefghij");
    frames(1);
    auto* display = dynamic_cast<TextDisplay*>(view->display().get());
    ASSERT_TRUE(display);
    ASSERT_EQ(display->textField()->text(), "ab...") << "cut in the narrow box";
    layout->width = 10 * 12 + 8;
    view->invalidateLayout();
    frames(2);
    EXPECT_EQ(display->textField()->text(), "abcdefghij");
    EXPECT_EQ(display->truncationOffset(), 0);
    layout->width = 4 + 5 * 12 - 4;
    view->invalidateLayout();
    frames(2);
    EXPECT_EQ(display->textField()->text(), "ab...") << "cut again when the box narrows";
}

}  // namespace
