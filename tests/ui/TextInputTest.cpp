#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/display/BitmapData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/text/SoftKeyboardEvent.h"
#include "ui/controls/TextInput.h"
#include "ui/display/TextInputDisplay.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/style/TextInputStyle.h"
#include "ui/view/ITextInput.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ViewContainer.h"

using ui::controls::BaseControl;
using ui::controls::TextInput;
using ui::layout::Layout;
using ui::view::TextView;
using namespace ui_test;

namespace {

constexpr int FILL = Layout::FILL_AVAILABLE;
constexpr int WRAP = Layout::WRAP_CONTENT;

std::shared_ptr<TextView> childText(int marginTop) {
    auto layout = std::make_shared<Layout>(FILL, WRAP);
    layout->margin = ui::geom::makeBounds(marginTop, Layout::MARGIN_NONE, 10, Layout::MARGIN_NONE);
    return std::make_shared<TextView>(layout);
}

// A text input as the single-line layout builds it: small label on top, the
// placeholder label and the text below it, a transparent button over all.
std::shared_ptr<TextInput> makeInput(int w = 300, int h = 60, bool multiline = false) {
    auto input = std::make_shared<TextInput>(fixedLayout(w, h), std::make_shared<ui::style::TextInputStyle>());
    input->multiline = multiline;
    input->labelSmallView = childText(Layout::MARGIN_NONE);
    input->labelView = childText(20);
    input->textView = childText(20);
    auto transparent = std::make_shared<ui::style::Style>();
    transparent->backgroundColor = 0;
    transparent->backgroundAlpha = 0;
    input->focusButton = std::make_shared<BaseControl>(fixedLayout(FILL, FILL), transparent, true);
    input->addView(input->labelSmallView);
    input->addView(input->labelView);
    input->addView(input->textView);
    input->addView(input->focusButton);
    input->init();
    return input;
}

class TextInputTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        startEngine();
    }
    // The input shown on the engine's root, interaction on.
    std::shared_ptr<TextInput> shownInput(bool multiline = false) {
        auto input = makeInput(300, 60, multiline);
        engine().addContentViewAt(input);
        frames(1);
        input->setInteractionEnabled(true);
        return input;
    }
    static bool textCopyShown(const TextInput& input) { return input.textView->renderedView()->visible(); }
    void type(TextInput& input, const std::string& text) { input.nativeField()->handleTextInput(text); }
};

TEST_F(TextInputTest, LabelsFollowTextAndFocus) {
    auto input = shownInput();
    ASSERT_TRUE(input->nativeField());
    EXPECT_TRUE(input->labelView->visible());
    EXPECT_FALSE(input->labelSmallView->visible());
    input->assignFocus();
    EXPECT_TRUE(input->focused());
    EXPECT_TRUE(input->nativeField()->focused());
    EXPECT_FALSE(input->labelView->visible());
    EXPECT_TRUE(input->labelSmallView->visible());
    EXPECT_EQ(input->currentState(), "focused");
    stage->setFocus(nullptr);  // blurred while still empty
    EXPECT_FALSE(input->focused());
    EXPECT_TRUE(input->labelView->visible());
    EXPECT_FALSE(input->labelSmallView->visible());
    input->setText("Anna");
    EXPECT_FALSE(input->labelView->visible());
    EXPECT_TRUE(input->labelSmallView->visible());
    EXPECT_EQ(input->nativeField()->text(), "Anna");

    input->setUnlocalizedLabel("First name");
    EXPECT_EQ(input->label(), "First name");
    resolver->texts = {{"firstName", "Voornaam"}};
    input->setLabel("firstName");
    EXPECT_EQ(input->label(), "Voornaam");
    EXPECT_EQ(input->labelSmallView->text(), "Voornaam");
}

TEST_F(TextInputTest, TappingTheFocusButtonFocusesTheField) {
    auto input = shownInput();
    stage->pointerDown(150, 5);  // on the small label, beside the native field
    stage->pointerUp(150, 5);
    EXPECT_TRUE(input->focused());
}

TEST_F(TextInputTest, RestrictionByTypeAndMaximumLength) {
    struct Case {
        std::string type;
        bool multiline;
        std::string typed, expected;
    };
    const Case cases[] = {
        {"number", false, "12ab3", "123"},
        // Names and addresses in any script: every printable character.
        {"default", false, "Ωμέγα Łódź 😀", "Ωμέγα Łódź 😀"},
        {"email", false, "jürgen@straße.de", "jürgen@straße.de"},
        {"default", false, "one\ntwo", "onetwo"},
        {"default", true, "one\ntwo", "one\ntwo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto input = shownInput(c.multiline);
        input->setType(c.type);
        EXPECT_EQ(input->nativeField()->softKeyboardType(), c.type);
        input->assignFocus();
        type(*input, c.typed);
        EXPECT_EQ(input->text(), c.expected);
        input->dispose();
        input->removeFromParent();
    }
    auto limited = shownInput();
    limited->setMaxLength(5);
    limited->assignFocus();
    type(*limited, "abcdefg");
    EXPECT_EQ(limited->text(), "abcde");
    EXPECT_EQ(limited->nativeField()->maxChars(), 5);
    limited->setEditTextAlign("right");
    EXPECT_EQ(limited->nativeField()->textAlign(), "end");
    limited->setEditTextAlign("center");
    EXPECT_EQ(limited->nativeField()->textAlign(), "center");
    limited->setEditTextAlign("justify");  // not a choice: unchanged
    EXPECT_EQ(limited->nativeField()->textAlign(), "center");
}

TEST_F(TextInputTest, FocusAskedBeforeTheNativeFieldExistsIsAppliedWhenItExists) {
    auto input = makeInput();
    input->setInteractionEnabled(true);
    input->assignFocus();
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(input->text(), "");  // no native field to read from yet
    engine().addContentViewAt(input);
    ASSERT_TRUE(input->nativeField());
    EXPECT_TRUE(input->focused());
    EXPECT_TRUE(input->nativeField()->focused());
    type(*input, "typed");
    EXPECT_EQ(input->text(), "typed");
}

TEST_F(TextInputTest, NativeFieldShowsOnlyWhileUsable) {
    auto input = makeInput();
    input->setText("kept");
    engine().addContentViewAt(input);
    frames(1);
    ASSERT_TRUE(input->nativeField());
    EXPECT_FALSE(input->nativeField()->visible());  // interaction is off: the static copy stands in
    EXPECT_TRUE(textCopyShown(*input));
    input->setInteractionEnabled(true);
    EXPECT_TRUE(input->nativeField()->visible());
    EXPECT_FALSE(textCopyShown(*input));
    const auto& viewPort = input->nativeField()->viewPort();
    // The text view's rendered bounds: its field, 2 pixels of gutter outside its frame.
    EXPECT_DOUBLE_EQ(viewPort.x, 8);
    EXPECT_DOUBLE_EQ(viewPort.y, 18);
    EXPECT_DOUBLE_EQ(viewPort.width, 290);

    input->setVisible(false);
    EXPECT_FALSE(input->nativeField()->visible());
    input->setVisible(true);
    EXPECT_TRUE(input->nativeField()->visible());

    // Disabling hides it; enabling again shows it only where it can be used.
    input->setDisabled(true);
    EXPECT_FALSE(input->nativeField()->visible());
    input->setInteractionEnabled(false);
    input->setDisabled(false);
    EXPECT_FALSE(input->nativeField()->visible());
    input->setInteractionEnabled(true);
    EXPECT_TRUE(input->nativeField()->visible());
}

TEST_F(TextInputTest, EditedTextReturnsToTheStaticCopyWhenTheFieldStopsBeingInteractive) {
    auto input = shownInput();
    input->assignFocus();
    type(*input, "Main street 1");
    EXPECT_FALSE(input->isTextSynced());
    EXPECT_EQ(input->textView->text(), "");
    input->setInteractionEnabled(false);  // the screen went inactive
    EXPECT_TRUE(input->isTextSynced());
    EXPECT_EQ(input->textView->text(), "Main street 1");
    EXPECT_EQ(input->text(), "Main street 1");
    EXPECT_TRUE(textCopyShown(*input));
}

// A dialogue over the screen while the field keeps the focus: the edits
// made once the screen is usable again are what the field holds and tells.
TEST_F(TextInputTest, EditsAfterTheScreenIsUsableAgainAreTheFieldsTextWhileItKeptTheFocus) {
    auto input = shownInput();
    std::vector<std::string> told;
    input->inputChanged().connect([&](TextInput* i) { told.push_back(i->text()); });
    input->assignFocus();
    type(*input, "9999");
    input->setInteractionEnabled(false);  // the dialogue shows
    input->setInteractionEnabled(true);   // and is closed
    ASSERT_TRUE(input->focused());
    for (int i = 0; i < 4; ++i) input->nativeField()->handleKey(platform::Keyboard::BACKSPACE, false, false);
    type(*input, "12");
    EXPECT_EQ(input->text(), "12");
    EXPECT_EQ(told.back(), "12");
    input->setInteractionEnabled(false);
    EXPECT_EQ(input->textView->text(), "12") << "the static copy shows the edited text";
}

// A form field holding a hundred thousand characters (set, typed into,
// handed back to the static copy) lays out only about what it shows, in the
// static copy and in the native field alike, so each step fits in a frame.
TEST_F(TextInputTest, AVeryLongTextInAFieldIsLaidOutOnlyAsFarAsItShows) {
    constexpr size_t kLength = 100000;
    const std::string text = longText(kLength);
    for (const bool multiline : {false, true}) {
        SCOPED_TRACE(multiline ? "multi-line field" : "one-line field");
        auto counting = std::make_shared<CountingEngine>(platform::TextLayoutEngine::defaultEngine());
        auto before = platform::TextLayoutEngine::defaultEngine();
        platform::TextLayoutEngine::setDefaultEngine(counting);
        auto input = makeInput(300, 60, multiline);
        engine().addContentViewAt(input);
        frames(1);
        ASSERT_TRUE(input->nativeField());
        auto native = std::make_shared<CountingEngine>(
            std::make_shared<platform::PangoTextEngine>(platform::FontRegistry::instance(), true));
        input->nativeField()->setLayoutEngine(native);
        auto step = [&](const char* what, const std::function<void()>& action) {
            SCOPED_TRACE(what);
            counting->characters = native->characters = 0;
            action();
            frames(2);
            platform::BitmapData picture(int(input->nativeField()->viewPort().width),
                                         int(input->nativeField()->viewPort().height), true, 0);
            input->nativeField()->drawViewPortToBitmapData(picture);
            EXPECT_LT(counting->characters, 2000u);
            EXPECT_LT(native->characters, 2000u);
        };
        step("set by code", [&] { input->setText(text); });
        step("focused", [&] {
            input->setInteractionEnabled(true);
            input->assignFocus();
        });
        step("typed at the end", [&] { type(*input, "Q"); });
        step("back in the static copy", [&] { input->setInteractionEnabled(false); });
        platform::TextLayoutEngine::setDefaultEngine(before);
        EXPECT_EQ(input->text(), text + "Q");
        EXPECT_EQ(input->textView->text(), text + "Q");
        input->removeFromParent();
    }
}

TEST_F(TextInputTest, PasswordDisplayChangesReachTheNativeFieldAtOnce) {
    auto input = shownInput();
    input->setText("secret");
    EXPECT_FALSE(input->nativeField()->displayAsPassword());
    input->setDisplayAsPassword(true);
    EXPECT_TRUE(input->nativeField()->displayAsPassword());
    EXPECT_TRUE(input->textView->displayAsPassword());
    input->setDisplayAsPassword(false);
    EXPECT_FALSE(input->nativeField()->displayAsPassword());
}

TEST_F(TextInputTest, InvalidStateAndChangeTracking) {
    auto input = shownInput();
    int changes = 0;
    input->inputChanged().connect([&](TextInput* i) {
        ++changes;
        EXPECT_EQ(i, input.get());
    });
    input->invalidateInput();
    EXPECT_TRUE(input->isInvalid());
    EXPECT_EQ(input->currentState(), "invalid");
    input->assignFocus();
    type(*input, "a");
    type(*input, "b");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(input->isInvalid());
    EXPECT_EQ(input->currentState(), "focused");  // the focus change chose the style
    stage->setFocus(nullptr);
    EXPECT_EQ(input->currentState(), "");

    // Disabling an invalid input clears the flag and shows "disabled".
    input->invalidateInput();
    input->setDisabled(true);
    EXPECT_FALSE(input->isInvalid());
    EXPECT_EQ(input->currentState(), "disabled");
    EXPECT_FALSE(input->isTrackingChanges());
    input->setDisabled(false);
    EXPECT_EQ(input->currentState(), "");
    input->assignFocus();
    type(*input, "c");
    EXPECT_EQ(changes, 3);

    input->clearInvalidState();  // not invalid: nothing
    input->invalidateInput();
    input->clearInvalidState();  // focused: the style waits for the next focus change
    EXPECT_FALSE(input->isInvalid());
    EXPECT_EQ(input->currentState(), "invalid");
    stage->setFocus(nullptr);
    EXPECT_EQ(input->currentState(), "");
}

TEST_F(TextInputTest, DisposingWhileEditingLeavesTheTypedTextVisible) {
    auto input = shownInput();
    input->assignFocus();
    type(*input, "half typed");
    auto copy = input->textView;
    auto field = input->nativeField();
    input->dispose();
    EXPECT_EQ(copy->text(), "half typed");
    EXPECT_TRUE(copy->renderedView()->visible());
    EXPECT_TRUE(field->disposed());
    EXPECT_EQ(ui::display::TextInputDisplay::liveDisplays(), 0u);
    input->assignFocus();  // nothing on a disposed input
    input->invalidateInput();
    EXPECT_FALSE(input->isInvalid());
}

// Typing reaches only a field the customer can type into: one hidden while
// another control lies over the form (a drop-down open, interaction off)
// takes nothing of what is typed, so that it shows what it holds when it
// comes back; the next field clicked takes the typing.
TEST_F(TextInputTest, TypingReachesOnlyTheFieldThatShowsAndHasTheFocus) {
    auto address = shownInput();
    address->assignFocus();
    stage->textInput("9 Test Road");
    ASSERT_EQ(address->nativeField()->text(), "9 Test Road");
    // A drop-down opens over the form: the fields stop being interactive.
    address->setInteractionEnabled(false);
    stage->textInput("QQ");
    stage->keyDown(platform::Keyboard::BACKSPACE);
    address->setInteractionEnabled(true);
    EXPECT_EQ(address->text(), "9 Test Road");
    EXPECT_EQ(address->nativeField()->text(), "9 Test Road") << "the field shows what it holds";
    // Another field is clicked into: the typing goes there alone.
    auto postCode = makeInput(300, 60);
    engine().addContentViewAt(postCode);
    frames(1);
    postCode->setInteractionEnabled(true);
    postCode->assignFocus();
    stage->textInput("2000");
    EXPECT_EQ(postCode->nativeField()->text(), "2000");
    EXPECT_EQ(address->nativeField()->text(), "9 Test Road");
}

TEST_F(TextInputTest, AndroidKeyboardCloseEndsEditingLater) {
    auto input = shownInput();
    input->assignFocus();
    input->nativeField()->deactivateSoftKeyboard();
    EXPECT_TRUE(input->focused());
    advance(150);
    EXPECT_TRUE(input->focused());
    advance(100);
    EXPECT_FALSE(input->focused());
}

TEST_F(TextInputTest, NativeFieldsArePlacedAgainAfterThePasses) {
    auto column = std::make_shared<ui::view::LinearContainer>(linearLayout(320, 480), nullptr);
    auto spacer = probe(10, 50);
    auto input = makeInput();
    column->addView(spacer);
    column->addView(input);
    engine().addContentViewAt(column);
    input->setInteractionEnabled(true);
    EXPECT_DOUBLE_EQ(input->nativeField()->viewPort().y, 68);
    spacer->layoutParams()->height = 100;
    spacer->invalidateLayout();
    frames(1);
    advance(10);
    EXPECT_DOUBLE_EQ(input->nativeField()->viewPort().y, 118);
}

// --- inside a scrolling container -------------------------------------------------------

class ScrollingTextInputTest : public TextInputTest {
protected:
    // A vertically scrolling screen (480 high) of a spacer, the input and filler.
    std::shared_ptr<TextInput> inScroller(int spacerHeight) {
        auto scrollLayout = linearLayout(320, 480);
        scrollLayout->scrollDirection = Layout::SCROLL_VERTICAL;
        scroller = std::make_shared<ui::view::LinearContainer>(scrollLayout, nullptr);
        spacer = probe(10, spacerHeight);
        auto input = makeInput();
        scroller->addView(spacer);
        scroller->addView(input);
        scroller->addView(probe(10, 900));
        engine().addContentViewAt(scroller);
        frames(1);
        input->setInteractionEnabled(true);
        return input;
    }
    std::shared_ptr<ui::interaction::SwipeManager> manager() {
        return scroller->containerDisplay()->swipeManager();
    }
    std::shared_ptr<ui::view::LinearContainer> scroller;
    std::shared_ptr<ProbeView> spacer;
};

TEST_F(ScrollingTextInputTest, FieldHidesWhileScrollingAndShowsOnlyWhollyInside) {
    auto input = inScroller(100);
    ASSERT_TRUE(manager());
    ASSERT_EQ(input->containerSwipeManager(), manager());
    input->setText("copy");
    EXPECT_TRUE(input->nativeField()->visible());

    // A drag: the field hides, the static copy shows the current text.
    stage->pointerDown(10, 300);
    for (int i = 1; i <= 5; ++i) {
        stage->pointerMove(10, 300 - 10 * i);
        frames(1);
    }
    EXPECT_TRUE(manager()->isScrolling());
    EXPECT_FALSE(input->nativeField()->visible());
    EXPECT_TRUE(textCopyShown(*input));
    stage->pointerUp(10, 250);
    advance(3000);
    ASSERT_FALSE(manager()->isScrolling());

    // Scrolled so that the field sticks out at the top: stays hidden.
    manager()->scrollTo(130, true);
    EXPECT_FALSE(input->nativeField()->visible());
    manager()->scrollTo(0, true);
    EXPECT_TRUE(input->nativeField()->visible());
}

TEST_F(ScrollingTextInputTest, FocusScrollsTheFieldAboveTheMiddleOfTheScreen) {
    struct Case {
        int spacer;  // the field's viewport: spacer + 20 to spacer + 20 + its height
        int expectedScroll;
    };
    // The field's bottom is spacer + 20 + 21 + 20 (the text view's bottom
    // margin does not count: none): 1 pixel below the middle (240) scrolls
    // nothing, 100 pixels below scrolls by 100.
    auto probeInput = inScroller(0);
    const int fieldBottom = static_cast<int>(probeInput->nativeField()->viewPort().y +
                                             probeInput->nativeField()->viewPort().height);
    for (const Case c : {Case{240 + 1 - fieldBottom, 0}, Case{240 + 100 - fieldBottom, 100}}) {
        auto input = inScroller(c.spacer);
        ASSERT_TRUE(manager()) << c.spacer;
        input->assignFocus();
        EXPECT_EQ(manager()->scrollPosition(), c.expectedScroll) << c.spacer;
    }
    // A tall field: its top never leaves the visible area.
    auto scrollLayout = linearLayout(320, 480);
    scrollLayout->scrollDirection = Layout::SCROLL_VERTICAL;
    scroller = std::make_shared<ui::view::LinearContainer>(scrollLayout, nullptr);
    auto tall = makeInput(300, 440);
    tall->textView->layoutParams()->height = 400;
    scroller->addView(probe(10, 32));
    scroller->addView(tall);
    scroller->addView(probe(10, 900));
    engine().addContentViewAt(scroller);
    frames(1);
    tall->setInteractionEnabled(true);
    ASSERT_DOUBLE_EQ(tall->nativeField()->viewPort().y, 50);
    tall->assignFocus();
    EXPECT_EQ(manager()->scrollPosition(), 50);
}

// Only a soft keyboard is made room for: on the desktop, which shows none,
// neither the scrolling container nor a pan target moves when a field takes
// the focus; on a phone's platform both do.
TEST_F(ScrollingTextInputTest, FocusMovesTheFormOnlyWhereASoftKeyboardShows) {
    auto probeInput = inScroller(0);
    const int fieldBottom = static_cast<int>(probeInput->nativeField()->viewPort().y +
                                             probeInput->nativeField()->viewPort().height);
    struct Case {
        const util::system::Platform* platform;
        int expectedMove;
    };
    for (const Case c : {Case{&util::system::Platform::LINUX, 0}, Case{&util::system::Platform::WINDOWS, 0},
                         Case{&util::system::Platform::ANDROID, 100}, Case{&util::system::Platform::IOS, 100}}) {
        SCOPED_TRACE(std::string(c.platform->name()));
        util::system::Platform::simulatePlatform(*c.platform);
        EXPECT_EQ(TextInput::softKeyboardShows(), c.expectedMove != 0);
        auto input = inScroller(240 + 100 - fieldBottom);
        ASSERT_TRUE(manager());
        input->assignFocus();
        EXPECT_EQ(manager()->scrollPosition(), c.expectedMove) << "the scrolling container";
        // The same field with the whole screen as its pan target: moved up, or not at all.
        auto panned = inScroller(240 + 100 - fieldBottom);
        panned->enablePanning(scroller);
        const double before = scroller->renderedView()->y();
        panned->assignFocus();
        EXPECT_EQ(scroller->renderedView()->y() < before, c.expectedMove != 0) << "the pan target";
        EXPECT_EQ(manager()->scrollPosition(), 0);
    }
    util::system::Platform::simulatePlatform(util::system::Platform::ANDROID);
}

// Any text input in the subtree: records the swipe manager it is handed.
class RecordingInput : public ProbeView, public ui::view::ITextInput {
public:
    using ProbeView::ProbeView;
    void updateContainerSwipeManager(const std::shared_ptr<ui::interaction::SwipeManager>& m) override {
        handed = m;
        ++calls;
    }
    std::shared_ptr<ui::interaction::SwipeManager> handed;
    int calls = 0;
};

TEST_F(TextInputTest, ScrollingContainerHandsItsSwipeManagerAtItsFirstRender) {
    auto scrollLayout = linearLayout(320, 480);
    scrollLayout->scrollDirection = Layout::SCROLL_VERTICAL;
    auto scroller = std::make_shared<ui::view::LinearContainer>(scrollLayout, nullptr);
    auto input = std::make_shared<RecordingInput>(fixedLayout(300, 60), nullptr);
    scroller->addView(input);
    scroller->addView(probe(10, 900));
    engine().addContentViewAt(scroller);
    frames(1);
    ASSERT_TRUE(scroller->containerDisplay());
    ASSERT_TRUE(scroller->containerDisplay()->swipeManager());
    EXPECT_EQ(input->handed, scroller->containerDisplay()->swipeManager());

    // Taken out of the container, the input loses it.
    scroller->removeView(input);
    EXPECT_FALSE(input->handed);
}

TEST_F(TextInputTest, PanningMovesTheTargetUpAndBackWithAPressCheck) {
    auto panel = std::make_shared<ui::view::LinearContainer>(linearLayout(320, 480), nullptr);
    auto spacer = probe(10, 380);
    auto input = makeInput();
    auto buttonStyle = std::make_shared<ui::style::Style>();
    buttonStyle->backgroundColor = 0xCCCCCC;
    auto button = std::make_shared<BaseControl>(fixedLayout(100, 40), buttonStyle, true);
    panel->addView(spacer);
    panel->addView(input);
    panel->addView(button);
    engine().addContentViewAt(panel);
    input->enablePanning(panel);
    input->setInteractionEnabled(true);
    auto obj = panel->renderedView();
    // The panel's bottom (480) lies 240 below the middle; the field's top is 400.
    input->assignFocus();
    EXPECT_EQ(input->panDistance(), 240);
    EXPECT_DOUBLE_EQ(obj->y(), -240);

    // Focus leaves while the button inside the panel is held: back 0.75 s later.
    stage->pointerDown(50, 480 - 240 - 20);
    ASSERT_TRUE(ui::interaction::ButtonTracker::hasActiveTracker(panel.get()));
    stage->setFocus(nullptr);
    advance(700);  // the frames run at the idle rate, 12 a second
    EXPECT_DOUBLE_EQ(obj->y(), -240);
    advance(200);
    EXPECT_DOUBLE_EQ(obj->y(), 0);
    EXPECT_EQ(input->panDistance(), 0);
    stage->pointerUp(50, 220);

    // A target whose bottom lies above the middle does not move.
    auto small = std::make_shared<ui::view::LinearContainer>(linearLayout(320, 200), nullptr);
    auto other = makeInput();
    small->addView(other);
    engine().addContentViewAt(small);
    other->enablePanning(small);
    other->setInteractionEnabled(true);
    other->assignFocus();
    EXPECT_EQ(other->panDistance(), 0);
}

}  // namespace
