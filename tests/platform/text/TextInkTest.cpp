// The walks' look at a text a step names: from the window's picture alone,
// a text drawn in its background's colour shows no ink and a text its box
// cuts short shows too little, while a text that reads passes, on a plain
// background and on a button's border alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/FrameLoop.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "support/TextInk.h"

namespace {

using namespace platform;

class TextInk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FontRegistry::instance().registerFont(std::string(BRISOLA_SOURCE_DIR) +
                                                          "/app/fonts/LiberationSans-Regular.ttf"));
        stage = std::make_shared<Stage>(400, 120, &loop);
    }
    // A label of `text` at 20,30 in `colour` over a box of `background`
    // (with a border of `border` unless 0); `width` cuts the field, 0 for
    // the text's own width. The field's box on the stage.
    Rectangle label(const std::string& text, uint32_t colour, uint32_t background, double width = 0,
                    uint32_t border = 0, double height = 0) {
        auto box = std::make_shared<Sprite>();
        if (border) {
            box->graphics().beginFill(border);
            box->graphics().drawRect(10, 20, 380, 50);
            box->graphics().endFill();
        }
        box->graphics().beginFill(background);
        box->graphics().drawRect(border ? 12 : 10, border ? 22 : 20, border ? 376 : 380, border ? 46 : 50);
        box->graphics().endFill();
        stage->addChild(box);
        auto field = std::make_shared<TextField>();
        field->setDefaultTextFormat(TextFormat("Liberation Sans", 20, colour));
        field->setText(text);
        field->setAutoSize(TextFieldAutoSize::Left);
        if (width > 0 || height > 0) {
            const double whole = field->width();
            field->setAutoSize(TextFieldAutoSize::None);
            field->setWidth(width > 0 ? width : whole);
            if (height > 0) field->setHeight(height);
        }
        field->setX(20);
        field->setY(30);
        stage->addChild(field);
        stage->render();
        return border ? Rectangle(10, 20, 380, 50) : field->getBounds(stage.get());
    }
    std::optional<std::string> look(const Rectangle& box, const std::string& text) {
        return test_support::textInkFault(*stage->snapshot(), box, text);
    }

    FrameLoop loop;
    std::shared_ptr<Stage> stage;
};

TEST_F(TextInk, ATextThatReadsPasses) {
    for (const std::string text : {"Photo prints", "Happy birthday, Peggy", "TOP QUALITY"}) {
        SCOPED_TRACE(text);
        stage = std::make_shared<Stage>(400, 120, &loop);
        EXPECT_EQ(look(label(text, 0x333333, 0xFFFFFF), text), std::nullopt);
    }
}

TEST_F(TextInk, ATextInItsBackgroundsColourShowsNoInk) {
    const struct {
        const char* what;
        uint32_t colour, background;
    } cases[] = {
        {"white on white", 0xFFFFFF, 0xFFFFFF},
        {"a near white on white", 0xF4F4F4, 0xFFFFFF},
        {"the brand's red on itself", 0xC8102E, 0xC8102E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage = std::make_shared<Stage>(400, 120, &loop);
        const auto fault = look(label("Photo prints", c.colour, c.background), "Photo prints");
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find("shows no ink against its background"), std::string::npos) << *fault;
    }
}

TEST_F(TextInk, AButtonsBorderIsNoInkOfItsCaption) {
    // The caption white on the button's white, inside a grey border: the
    // border at the box's edge does not count as the caption's ink.
    const auto fault = look(label("Continue", 0xFFFFFF, 0xFFFFFF, 0, 0x999999), "Continue");
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("shows no ink"), std::string::npos) << *fault;
    stage = std::make_shared<Stage>(400, 120, &loop);
    EXPECT_EQ(look(label("Continue", 0x222222, 0xFFFFFF, 0, 0x999999), "Continue"), std::nullopt);
}

TEST_F(TextInk, ATextItsBoxCutsShortShowsTooLittleInk) {
    const std::string text = "Brisola Demo Photo Sydney";
    const auto fault = look(label(text, 0x333333, 0xFFFFFF, 30), text);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("it is cut"), std::string::npos) << *fault;
    // A part a scroll area cuts is not judged for its width.
    EXPECT_EQ(test_support::textInkFault(*stage->snapshot(), Rectangle(20, 30, 30, 24), text, false), std::nullopt);
}

TEST_F(TextInk, ATextItsBoxCutsThroughItsHeightIsCut) {
    const struct {
        const char* what;
        const char* text;
        double height;
    } cases[] = {
        {"cut at the middle of its letters", "Photo prints", 14},
        {"its descenders cut", "Happy birthday, Peggy", 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage = std::make_shared<Stage>(400, 120, &loop);
        const auto fault = look(label(c.text, 0x333333, 0xFFFFFF, 0, 0, c.height), c.text);
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find("cut through its height"), std::string::npos) << *fault;
    }
}

// Two lines of a panel, the second's box reaching up into the first's
// descenders: the ink over its top rows is the first line's, which the
// second line's judgement is told of, so it reads whole.
TEST_F(TextInk, TheLineAbovesDescendersAreNoCutOfTheLineBelow) {
    const auto line = [&](const std::string& text, double y) {
        auto field = std::make_shared<TextField>();
        field->setDefaultTextFormat(TextFormat("Liberation Sans", 20, 0x333333));
        field->setText(text);
        field->setAutoSize(TextFieldAutoSize::Left);
        field->setX(20);
        field->setY(y);
        stage->addChild(field);
        return field;
    };
    const auto above = line("20 pages", 10);
    const auto aboveBox = above->getBounds(stage.get());
    // The second line's box starts where the first's descenders are.
    const auto below = line("Total $59.95", aboveBox.y + aboveBox.height - 6);
    stage->render();
    const auto belowBox = below->getBounds(stage.get());
    const auto picture = stage->snapshot();
    const auto alone = test_support::textInkFault(*picture, belowBox, "Total $59.95");
    ASSERT_TRUE(alone) << "the descenders over its top rows look like cut strokes when the line above is not named";
    EXPECT_NE(alone->find("cut through its height"), std::string::npos) << *alone;
    EXPECT_EQ(test_support::textInkFault(*picture, belowBox, "Total $59.95", true, {aboveBox}), std::nullopt);
    // A text cut at its top by what is no text (a picture over it) is still cut.
    stage = std::make_shared<Stage>(400, 120, &loop);
    const auto cut = label("Photo prints", 0x333333, 0xFFFFFF, 0, 0, 14);
    const auto fault = test_support::textInkFault(*stage->snapshot(), cut, "Photo prints", true, {Rectangle(0, 0, 400, 5)});
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("cut through its height"), std::string::npos) << *fault;
}

}  // namespace
