#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/RestrictPattern.h"
#include "platform/text/SoftKeyboardEvent.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/text/StageText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

using namespace platform;

namespace {

class StageTextTest : public ::testing::Test {
protected:
    StageTextTest() {
        stage = std::make_shared<Stage>(400, 300, &loop);
        field = std::make_unique<StageText>(false);
        field->setViewPort({50, 40, 200, 30});
        for (const char* type : {FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT, Event::CHANGE,
                                 SoftKeyboardEvent::SOFT_KEYBOARD_ACTIVATE, SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE})
            field->addEventListener(type, [this](Event& e) { events.push_back(e.type()); });
    }
    void focusOnStage() {
        field->setStage(stage.get());
        field->assignFocus();
        events.clear();
    }
    int count(const std::string& type) const { return int(std::count(events.begin(), events.end(), type)); }

    FrameLoop loop;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<StageText> field;
    std::vector<std::string> events;
};

TEST_F(StageTextTest, FocusAskedBeforeTheStageIsAppliedWhenTheFieldGetsThere) {
    field->assignFocus();
    EXPECT_FALSE(field->focused());
    field->setStage(stage.get());
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(stage->focus(), field->display());
    EXPECT_TRUE(stage->textInputActive());
    EXPECT_EQ(stage->textInputArea(), Rectangle(50, 40, 200, 30));
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "softKeyboardActivate"}));
    stage->setFocus(nullptr);  // the stage takes the focus back
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(stage->textInputActive());
    EXPECT_EQ(count("focusOut"), 1);
    EXPECT_EQ(count("softKeyboardDeactivate"), 1);
}

TEST_F(StageTextTest, TypedTextReachesTheFocusedFieldThroughTheStage) {
    field->setStage(stage.get());
    stage->textInput("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    field->assignFocus();
    stage->textInput("h\u00e9");
    stage->textInput("llo");
    EXPECT_EQ(field->text(), "h\u00e9llo");
    EXPECT_EQ(count("change"), 2);
    field->setText("set");  // by code: no change event
    EXPECT_EQ(count("change"), 2);
    EXPECT_EQ(field->selectionActiveIndex(), 3);
    StageTextManager::handleTextInput("!");
    EXPECT_EQ(field->text(), "set!");
}

TEST_F(StageTextTest, EveryPrintableCharacterOfAnyScriptIsAccepted) {
    focusOnStage();
    field->handleTextInput("\u0391\u03b8\u043a\u4e2d\u6587\U0001F600 \u05d0\u0627");
    EXPECT_EQ(field->text(), "\u0391\u03b8\u043a\u4e2d\u6587\U0001F600 \u05d0\u0627");
    field->setText("");
    field->handleTextInput("a\tb\x01" "c\x7f" "d\u0085e\nf\r\ng");
    EXPECT_EQ(field->text(), "abcdefg");  // controls and, in one line, breaks dropped
}

// Nothing typed that shows nothing yet turns or hides the text around it:
// direction overrides and isolates, invisible spaces, the paragraph
// separator, noncharacters and tag characters are dropped, in either kind of
// field; the joiners and marks of a script's words are kept.
TEST_F(StageTextTest, InvisibleAndDirectionCharactersAreNotTaken) {
    focusOnStage();
    field->handleTextInput("a\u202eb\u2066c\u2069d\u200be\u2029f\ufdd0g\uffffh\U0001fffei\U000e0001j\U000e007fk\ufeffl");
    EXPECT_EQ(field->text(), "abcdefghijkl");
    field->setText("");
    field->handleTextInput("\u0645\u06cc\u200c\u062e \u0915\u094d\u200d\u0937 \u05d3\u200f");
    EXPECT_EQ(field->text(), "\u0645\u06cc\u200c\u062e \u0915\u094d\u200d\u0937 \u05d3\u200f");
}

TEST_F(StageTextTest, MultilineFieldTakesLineBreaks) {
    StageText multi(true);
    multi.setViewPort({0, 0, 100, 100});
    multi.setStage(stage.get());
    multi.assignFocus();
    multi.handleTextInput("a\r\nb\rc");
    multi.handleKey(Keyboard::ENTER);
    EXPECT_EQ(multi.text(), "a\nb\nc\n");
}

TEST_F(StageTextTest, RestrictionAndMaximumLengthLimitTyping) {
    focusOnStage();
    field->setRestrict("0-9");
    field->handleTextInput("a1b2c3");
    EXPECT_EQ(field->text(), "123");
    field->setRestrict(std::nullopt);
    field->setMaxChars(5);
    field->handleTextInput("4567");
    EXPECT_EQ(field->text(), "12345");
    EXPECT_EQ(count("change"), 2);
    field->handleTextInput("x");  // full: nothing happens
    EXPECT_EQ(count("change"), 2);
    field->selectRange(0, 2);  // a selection frees its room
    field->handleTextInput("abc");
    EXPECT_EQ(field->text(), "ab345");
    field->setMaxChars(0);
    field->setText("long text set by code");
    EXPECT_EQ(field->text(), "long text set by code");
}

TEST(RestrictPattern, RangesCaretsAndEscapes) {
    struct Case {
        std::optional<std::string> pattern;
        std::string allowed, refused;
    };
    std::vector<Case> cases = {
        {std::nullopt, "a\u4e2d1 ", ""},
        {"", "", "a1 "},
        {"0-9", "0459", "a-x"},
        {"A-Za-z ", "aZ ", "1-"},
        {"^0-9", "a-\u4e2d", "05"},
        {"a-z^q", "abz", "qA"},
        {"\\-\\^\\\\", "-^\\", "a"},
        {"\u0020-\u017E", "a\u00e9\u017e", "\u03b8\u4e2d"},
    };
    for (auto& c : cases) {
        RestrictPattern p(c.pattern);
        auto decode = [](const std::string& s) {
            std::u32string out;
            for (size_t i = 0; i < s.size();) {
                unsigned char b = s[i];
                int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                char32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
                for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
                out.push_back(cp);
                i += n;
            }
            return out;
        };
        std::string name = c.pattern ? *c.pattern : "(none)";
        for (char32_t cp : decode(c.allowed)) EXPECT_TRUE(p.allows(cp)) << name << " U+" << std::hex << uint32_t(cp);
        for (char32_t cp : decode(c.refused)) EXPECT_FALSE(p.allows(cp)) << name << " U+" << std::hex << uint32_t(cp);
    }
}

TEST_F(StageTextTest, EditingKeysThroughTheStage) {
    focusOnStage();
    field->handleTextInput("abcdef");
    stage->keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(field->text(), "abcde");
    stage->keyDown(Keyboard::LEFT);
    stage->keyDown(Keyboard::LEFT);
    stage->keyDown(Keyboard::DELETE);
    EXPECT_EQ(field->text(), "abce");
    stage->keyDown(Keyboard::LEFT, 0, true);  // shift: select "c"
    EXPECT_EQ(field->selectionAnchorIndex(), 3);
    EXPECT_EQ(field->selectionActiveIndex(), 2);
    field->handleTextInput("X");
    EXPECT_EQ(field->text(), "abXe");
    stage->keyDown('A', 0, false, true);  // select all
    field->handleTextInput("new");
    EXPECT_EQ(field->text(), "new");
    stage->keyDown(Keyboard::HOME);
    field->handleTextInput(">");
    EXPECT_EQ(field->text(), ">new");
    EXPECT_FALSE(field->handleKey(Keyboard::ENTER));  // one line: for the listeners only
}

TEST_F(StageTextTest, KeyListenersSeeKeysAndCanStopTheField) {
    focusOnStage();
    field->handleTextInput("abc");
    std::vector<uint32_t> keys;
    field->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        keys.push_back(k.keyCode());
        if (k.keyCode() == Keyboard::BACKSPACE) e.preventDefault();
    });
    stage->keyDown(Keyboard::ENTER);
    stage->keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(keys, (std::vector<uint32_t>{Keyboard::ENTER, Keyboard::BACKSPACE}));
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(StageTextTest, PressingTheFieldFocusesIt) {
    field->setStage(stage.get());
    stage->pointerDown(60, 55);
    stage->pointerUp(60, 55);
    EXPECT_TRUE(field->focused());
    field->setVisible(false);
    EXPECT_FALSE(field->display()->visible());
}

TEST_F(StageTextTest, DrawsItsTextAndPasswordDisplayChangesAtOnce) {
    field->setColor(0xFF0000);
    field->setFontSize(20);
    field->setText("Wide text");
    field->setStage(stage.get());
    BitmapData plain(200, 30, true, 0);
    field->drawViewPortToBitmapData(plain);
    auto redPixels = [](const BitmapData& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if ((b.getPixel32(x, y) >> 24) > 128 && (b.getPixel(x, y) >> 16) > 128) ++n;
        return n;
    };
    EXPECT_GT(redPixels(plain), 50);
    field->setDisplayAsPassword(true);
    BitmapData masked(200, 30, true, 0);
    field->drawViewPortToBitmapData(masked);
    EXPECT_GT(redPixels(masked), 10);
    EXPECT_NE(redPixels(masked), redPixels(plain));
    EXPECT_EQ(field->text(), "Wide text");
    BitmapData wrongSize(10, 10, true, 0);
    EXPECT_THROW(field->drawViewPortToBitmapData(wrongSize), std::invalid_argument);
}

TEST_F(StageTextTest, SoftKeyboardDeactivationKeepsTheFocus) {
    focusOnStage();
    std::string trigger;
    field->addEventListener(SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE,
                            [&](Event& e) { trigger = static_cast<SoftKeyboardEvent&>(e).triggerType(); });
    field->deactivateSoftKeyboard();
    EXPECT_EQ(trigger, "userTriggered");
    EXPECT_TRUE(field->focused());
}

TEST_F(StageTextTest, DisposeTakesTheFieldOffAndMakesItInert) {
    focusOnStage();
    field->dispose();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(stage->overlay().numChildren(), 0);
    EXPECT_EQ(stage->focus(), nullptr);
    field->handleTextInput("x");
    field->assignFocus();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(StageTextManager::focused(), nullptr);
    field->dispose();
}

TEST_F(StageTextTest, BadSettingsAreProgrammingErrors) {
    EXPECT_THROW(field->setViewPort({0, 0, -1, 10}), std::invalid_argument);
    EXPECT_THROW(field->setTextAlign("middle"), std::invalid_argument);
    EXPECT_THROW(field->setSoftKeyboardType("qwerty"), std::invalid_argument);
    field->setTextAlign("end");
    field->setSoftKeyboardType("email");
    EXPECT_EQ(field->textAlign(), "end");
    EXPECT_EQ(field->softKeyboardType(), "email");
}

// --- long texts -------------------------------------------------------------------

// Lays out with the device's engine and adds up the characters it was given.
class CountingEngine : public TextLayoutEngine {
public:
    std::shared_ptr<TextLayout> layout(const TextLayoutRequest& request) override {
        characters += request.text.length();
        return inner_->layout(request);
    }
    size_t characters = 0;

private:
    std::shared_ptr<TextLayoutEngine> inner_ = std::make_shared<PangoTextEngine>(FontRegistry::instance(), true);
};

std::string longText(size_t length) {
    std::string text;
    while (text.size() < length) text += "Vanderbilt-Oyelaran ";
    text.resize(length);
    return text;
}

std::vector<uint32_t> pixels(const StageText& field) {
    BitmapData bitmap(int(field.viewPort().width), int(field.viewPort().height), true, 0);
    field.drawViewPortToBitmapData(bitmap);
    std::vector<uint32_t> out;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) out.push_back(bitmap.getPixel32(x, y));
    return out;
}

// A field of a hundred thousand characters beside one holding only the part
// that shows: every edit and caret move must leave the two looking the same
// (the test font's characters are all 12 pixels wide, so the part is known)
// while the long one lays out only a little more than it shows.
class LongStageTextTest : public StageTextTest {
protected:
    void SetUp() override { texttest::registerTestFont(); }

    std::unique_ptr<StageText> made(bool multiline, const Rectangle& viewPort) {
        auto f = std::make_unique<StageText>(multiline);
        f->setFontFamily(texttest::kFont);
        f->setFontSize(20);
        f->setViewPort(viewPort);
        return f;
    }
    // The long field's picture equals that of a field holding text[from, from + kPart) (code points)
    // with the same selection moved by `from`; only a little was laid out for it.
    void expectShowsAsPart(StageText& longField, size_t from, const std::string& what) {
        SCOPED_TRACE(what);
        engine->characters = 0;
        const auto shown = pixels(longField);
        EXPECT_LT(engine->characters, 2000u);
        auto part = made(longField.multiline(), longField.viewPort());
        part->setDisplayAsPassword(longField.displayAsPassword());
        part->setText(utf8::substr(longField.text(), from, from + kPart));
        part->setStage(stage.get());
        part->assignFocus();
        part->selectRange(longField.selectionAnchorIndex() - int(from), longField.selectionActiveIndex() - int(from));
        EXPECT_TRUE(shown == pixels(*part));
        longField.assignFocus();
    }

    static constexpr size_t kPart = 400;
    std::shared_ptr<CountingEngine> engine = std::make_shared<CountingEngine>();
};

TEST_F(LongStageTextTest, ALongOneLineTextShowsAndEditsRightAtBothEndsLayingOutOnlyWhatShows) {
    constexpr size_t kLength = 100000;
    auto f = made(false, {50, 40, 200, 30});
    f->setLayoutEngine(engine);
    f->setStage(stage.get());
    f->assignFocus();
    engine->characters = 0;
    f->setText(longText(kLength));
    EXPECT_EQ(engine->characters, 0u);  // nothing is laid out before it is drawn
    expectShowsAsPart(*f, kLength - kPart, "caret at the end");

    f->handleTextInput("Q");
    EXPECT_EQ(f->text(), longText(kLength) + "Q");
    expectShowsAsPart(*f, kLength + 1 - kPart, "typed at the end");
    f->handleKey(Keyboard::LEFT);
    f->handleKey(Keyboard::LEFT);
    f->handleKey(Keyboard::LEFT, true);
    EXPECT_EQ(f->selectionAnchorIndex(), int(kLength) - 1);
    EXPECT_EQ(f->selectionActiveIndex(), int(kLength) - 2);
    expectShowsAsPart(*f, kLength + 1 - kPart, "a selection near the end");

    // A press lands on the character under it: the caret is at the right
    // edge (x 50 + 2 + 196), so 5 characters left of it lies index caret - 5.
    stage->pointerDown(50 + 2 + 196 - 12 * 5 + 3, 55);
    stage->pointerUp(50 + 2 + 196 - 12 * 5 + 3, 55);
    EXPECT_EQ(f->selectionActiveIndex(), int(kLength) - 2 - 5);
    EXPECT_EQ(f->selectionAnchorIndex(), int(kLength) - 2 - 5);

    f->handleKey(Keyboard::HOME);
    expectShowsAsPart(*f, 0, "caret at the start");
    f->handleTextInput("<");
    f->handleKey(Keyboard::RIGHT);
    f->handleKey(Keyboard::DELETE);
    EXPECT_EQ(f->text(), "<V" + longText(kLength).substr(2) + "Q");
    EXPECT_EQ(f->selectionActiveIndex(), 2);
    expectShowsAsPart(*f, 0, "edited at the start");
    stage->pointerDown(50 + 2 + 12 * 7 + 3, 55);
    stage->pointerUp(50 + 2 + 12 * 7 + 3, 55);
    EXPECT_EQ(f->selectionActiveIndex(), 7);

    f->handleKey('A', false, true);  // the caret goes to the end
    expectShowsAsPart(*f, kLength + 1 - kPart, "everything selected");
    f->handleTextInput("short");
    EXPECT_EQ(f->text(), "short");

    f->setDisplayAsPassword(true);
    f->setText(longText(kLength));
    expectShowsAsPart(*f, kLength - kPart, "a hidden password");
}

// Right to left the caret's place says nothing of how wide the text before
// it is: a Hebrew line, and one of Hebrew and Latin words, lays out only a
// little more than it shows wherever the caret is, and the Hebrew one shows
// at both ends as the part of it there would.
TEST_F(LongStageTextTest, ALongRightToLeftOrMixedLineLaysOutOnlyWhatShowsWhereverTheCaretIs) {
    constexpr size_t kLength = 100000;
    auto repeated = [](const std::string& words) {
        std::u32string unit = utf8::decode(words), text;
        while (text.size() < kLength) text += unit;
        text.resize(kLength);
        return utf8::encode(text);
    };
    auto f = made(false, {50, 40, 200, 30});
    f->setLayoutEngine(engine);
    f->setStage(stage.get());
    f->assignFocus();
    f->setText(repeated("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd "));
    expectShowsAsPart(*f, kLength - kPart, "Hebrew, the caret at the end");
    f->handleKey(Keyboard::HOME);
    expectShowsAsPart(*f, 0, "Hebrew, the caret at the start");
    f->handleTextInput("\u05d0");
    f->handleKey(Keyboard::RIGHT, true);
    expectShowsAsPart(*f, 0, "Hebrew, typed and selected at the start");

    // Read from the right (a Hebrew word first) and from the left.
    for (const char* words : {"\u05e9\u05dc\u05d5\u05dd Vanderbilt \u05e2\u05d5\u05dc\u05dd Oyelaran ",
                              "Vanderbilt \u05e9\u05dc\u05d5\u05dd Oyelaran \u05e2\u05d5\u05dc\u05dd "}) {
        f->setText(repeated(words));
        for (const int at : {int(kLength), 0, int(kLength) / 2, 7, int(kLength) - 9}) {
            SCOPED_TRACE(std::string("mixed, ") + (words[0] == 'V' ? "Latin" : "Hebrew") + " first, the caret at " +
                         std::to_string(at));
            f->selectRange(at, at);
            engine->characters = 0;
            pixels(*f);
            EXPECT_LT(engine->characters, 2000u);
        }
    }
}

// The field's text stands 2 pixels in from its left edge, and whatever the
// viewport shows is laid out, to its very edge: with everything selected the
// selection fills the field from its inset (a short text) or from its first
// column (a long one scrolled to the caret at its end), where the characters
// laid out around the caret must reach a little past what is just as wide
// as the field.
TEST_F(LongStageTextTest, TheTextKeepsItsInsetAndFillsTheFieldToItsEdge) {
    auto alphaAt = [](const std::vector<uint32_t>& picture, int width, int x, int y) {
        return picture[size_t(y) * size_t(width) + size_t(x)] >> 24;
    };
    // 64 characters of 12 pixels are as wide as the area the field shows.
    constexpr int kWidth = 4 + 64 * 12;
    auto f = made(false, {0, 40, kWidth, 30});
    f->setStage(stage.get());
    f->assignFocus();
    f->setText("VVV");
    f->handleKey('A', false, true);
    auto shown = pixels(*f);
    EXPECT_EQ(alphaAt(shown, kWidth, 0, 15), 0u);
    EXPECT_EQ(alphaAt(shown, kWidth, 1, 15), 0u);
    EXPECT_GT(alphaAt(shown, kWidth, 2, 15), 0u);
    f->setText(longText(100000));
    f->handleKey('A', false, true);  // the caret at the end
    shown = pixels(*f);
    for (int x : {0, 1, kWidth / 2, kWidth - 6}) EXPECT_GT(alphaAt(shown, kWidth, x, 15), 0u) << "column " << x;
}

TEST_F(LongStageTextTest, ALongMultilineTextShowsItsFirstLinesLayingOutOnlyThose) {
    constexpr size_t kLength = 100000;
    auto f = made(true, {50, 40, 200, 70});
    f->setLayoutEngine(engine);
    f->setStage(stage.get());
    f->assignFocus();
    f->setText(longText(kLength));
    expectShowsAsPart(*f, 0, "caret at the end");
    f->handleTextInput("\nQ");
    EXPECT_EQ(f->text(), longText(kLength) + "\nQ");
    f->handleKey(Keyboard::HOME);
    f->handleTextInput("<");
    EXPECT_EQ(f->text(), "<" + longText(kLength) + "\nQ");
    expectShowsAsPart(*f, 0, "typed at the start");
    f->handleKey(Keyboard::RIGHT, true);
    f->handleKey(Keyboard::RIGHT, true);
    expectShowsAsPart(*f, 0, "a selection at the start");
    // The second line starts after "<Vanderbilt-" (12 characters, the widest start that fits).
    stage->pointerDown(50 + 2 + 12 * 3 + 3, 40 + 2 + 20 + 10);
    stage->pointerUp(50 + 2 + 12 * 3 + 3, 40 + 2 + 20 + 10);
    EXPECT_EQ(f->selectionActiveIndex(), 12 + 3);
}

}  // namespace
