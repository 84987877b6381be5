/*
 * Feeds hand-made SDL events to a StageWindow and checks what the stage and its listeners make of
 * them, along with the pixels that reach the window and the screen size it reports. The fixture
 * opens a hidden window on a 120 x 80 stage, and its push() queues one event and pumps it straight
 * away, so a test can check the effect on the next line. Automatic rendering is off: a test that
 * reads pixels has to call render() first. The key code table needs no window and runs without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/display/Capabilities.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TransformGestureEvent.h"
#include "platform/text/StageText.h"
#include "platform/window/StageWindow.h"

using namespace platform;

namespace {

// In this table only Backspace depends on whether text is being typed: it deletes then, and is the
// back key otherwise. Letters arrive from SDL in lower case and become the upper-case code, so 'a'
// gives 'A'. A key without a counterpart, such as Caps Lock, gives 0.
TEST(StageWindowKeys, MapsToTheRuntimesKeyCodes) {
    struct Case {
        int sdl;
        bool textInput;
        uint32_t code;
    } cases[] = {
        {SDLK_ESCAPE, false, Keyboard::BACK},     {SDLK_ESCAPE, true, Keyboard::BACK},
        {SDLK_BACKSPACE, false, Keyboard::BACK},  {SDLK_BACKSPACE, true, Keyboard::BACKSPACE},
        {'a', false, 'A'},                        {'7', false, '7'},
        {SDLK_RETURN, false, Keyboard::ENTER},    {SDLK_LEFT, false, Keyboard::LEFT},
        {SDLK_F1, false, Keyboard::F1},           {SDLK_CAPSLOCK, false, 0},
    };
    for (auto& c : cases) EXPECT_EQ(StageWindow::keyCodeFor(c.sdl, c.textInput), c.code) << c.sdl;
}

// The whole window path on SDL's offscreen driver: no display is needed.
struct StageWindowTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the clock is in place before
    // the stage exists and outlives both the stage and the window.
    ScopedVirtualClock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(120, 80);
    std::unique_ptr<StageWindow> window;
    void SetUp() override {
        // SDL picks its driver when video starts, so the variable has to be set before open().
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        stage->setAutoRender(false);
        StageWindow::Options o;
        o.hidden = true;
        window = std::make_unique<StageWindow>(stage, nullptr, o);
        // A skip here leaves out the test's body, but TearDown still runs and clears the variable.
        if (!window->open()) GTEST_SKIP() << "no offscreen video driver: " << window->lastError();
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // SDL copies the event into its queue, so callers may change and reuse theirs after each push.
    void push(SDL_Event e) {
        SDL_PushEvent(&e);
        window->pumpEvents();
    }
};

TEST_F(StageWindowTest, ShowsTheRenderedStage) {
    auto s = stage->addChild(std::make_shared<Shape>());
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 60, 80);
    stage->render();
    int w = 0, h = 0;
    auto px = window->readPixels(w, h);
    ASSERT_EQ(w, 120);
    ASSERT_EQ(h, 80);
    // The mask drops the top byte and compares colour alone. Pixels lie row after row: x 10 in row
    // 10 is index 10 * 120 + 10 = 1210, inside the red left half, while x 100 lies beyond its edge
    // at 60. Moving the shape by 60 swaps the two.
    EXPECT_EQ(px[10 * w + 10] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(px[10 * w + 100] & 0xFFFFFF, 0xFFFFFFu);
    s->setX(60);  // a partial redraw reaches the window too
    stage->render();
    px = window->readPixels(w, h);
    EXPECT_EQ(px[10 * w + 10] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[10 * w + 100] & 0xFFFFFF, 0xFF0000u);
}

TEST_F(StageWindowTest, MouseStandsInForTouch) {
    std::vector<std::string> seen;
    // The type is captured by value because the loop variable is gone by the time a listener runs.
    for (auto t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP})
        stage->addEventListener(t, [&seen, t](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            seen.push_back(std::string(t) + " " + std::to_string(int(m.stageX())) + "," + std::to_string(int(m.stageY())));
        });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    // SDL_Event is a union, so it is emptied between kinds to keep button values from being read
    // as motion values.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 20;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 20;
    push(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown 10,20", "mouseMove 30,20", "mouseUp 30,20"}));
}

// The first notch gives both the "begin" and an "update", the second just an "update", and letting
// go of Ctrl gives the "end". Each update carries its own step, 1.10 both times, not the running
// product 1.21.
TEST_F(StageWindowTest, WheelWithModifiersIsAGesture) {
    std::vector<std::string> seen;
    stage->addEventListener(TransformGestureEvent::GESTURE_ZOOM, [&](Event& e) {
        auto& g = static_cast<TransformGestureEvent&>(e);
        seen.push_back(g.phase() + " " + std::to_string(g.scaleX()).substr(0, 4));
    });
    // A pushed event does not change SDL's modifier state, so the test sets it by hand. It clears
    // it again before the key-up, both to match a released key and because the state is shared by
    // the whole process.
    SDL_SetModState(KMOD_LCTRL);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    push(e);
    push(e);
    SDL_SetModState(KMOD_NONE);
    e = {};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_LCTRL;
    push(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 1.00", "update 1.10", "update 1.10", "end 1.00"}));
}

TEST_F(StageWindowTest, EscapeIsTheBackKeyAndTextGoesToTheStage) {
    std::vector<uint32_t> keys;
    stage->addEventListener(KeyboardEvent::KEY_DOWN,
                            [&](Event& e) { keys.push_back(static_cast<KeyboardEvent&>(e).keyCode()); });
    std::string typed;
    stage->addEventListener(TextEvent::TEXT_INPUT, [&](Event& e) { typed += static_cast<TextEvent&>(e).text(); });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e.key.keysym.sym = SDLK_BACKSPACE;
    push(e);
    // The same Backspace event is pushed before and after this call, so the change from BACK to
    // BACKSPACE comes from the text input state alone.
    stage->setTextInputActive(true, Rectangle(0, 0, 50, 20));
    push(e);
    EXPECT_EQ(keys, (std::vector<uint32_t>{Keyboard::BACK, Keyboard::BACK, Keyboard::BACKSPACE}));
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "ok");
    push(t);
    EXPECT_EQ(typed, "ok");
    stage->setTextInputActive(false);
}

// Fields have no focus order: Tab and Return reach the focused field as keys
// for its listeners; they neither move the focus to another field nor type
// into a one-line field. Only a multi-line field takes Return as a line break.
TEST_F(StageWindowTest, TabAndReturnStayInTheFocusedField) {
    StageText first(false), second(false), notes(true);
    first.setViewPort({0, 0, 100, 20});
    second.setViewPort({0, 25, 100, 20});
    notes.setViewPort({0, 50, 100, 25});
    for (StageText* field : {&first, &second, &notes}) field->setStage(stage.get());
    std::vector<uint32_t> keys;
    first.addEventListener(KeyboardEvent::KEY_DOWN,
                           [&](Event& e) { keys.push_back(static_cast<KeyboardEvent&>(e).keyCode()); });
    auto typed = [&](const char* text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
        push(t);
    };
    auto press = [&](SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        push(e);
        e.type = SDL_KEYUP;
        push(e);
    };
    first.assignFocus();
    typed("ab");
    // Return and the keypad's Enter arrive as the same ENTER code, hence two of them in the
    // expected list.
    for (SDL_Keycode key : {SDLK_TAB, SDLK_RETURN, SDLK_KP_ENTER}) press(key);
    typed("\t");  // an input method that sends the tab as text
    EXPECT_EQ(keys, (std::vector<uint32_t>{Keyboard::TAB, Keyboard::ENTER, Keyboard::ENTER}));
    EXPECT_TRUE(first.focused());
    EXPECT_FALSE(second.focused());
    EXPECT_EQ(stage->focus(), first.display());
    EXPECT_EQ(first.text(), "ab");
    EXPECT_EQ(second.text(), "");

    notes.assignFocus();
    typed("a");
    // Return adds the line break and Tab adds nothing, so "a", Return, Tab, "b" leaves "a\nb".
    press(SDLK_RETURN);
    press(SDLK_TAB);
    typed("b");
    EXPECT_TRUE(notes.focused());
    EXPECT_EQ(notes.text(), "a\nb");
    // The fields are locals and end before the fixture's stage does, so they are disposed while
    // all of them still exist.
    for (StageText* field : {&first, &second, &notes}) field->dispose();
}

TEST_F(StageWindowTest, WindowResizeResizesTheStage) {
    int resizes = 0;
    // Width and height change together and must give a single RESIZE, not one for each.
    stage->addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 200;
    e.window.data2 = 100;
    push(e);
    EXPECT_EQ(stage->stageWidth(), 200);
    EXPECT_EQ(stage->stageHeight(), 100);
    EXPECT_EQ(resizes, 1);
}

}  // namespace

namespace {

TEST_F(StageWindowTest, OpeningReportsTheDisplaysResolution) {
    // Starting from a 1 x 1 screen shows that the resolution checked below was set by
    // reportScreen(). These values are shared by the process, hence the reset at the end.
    Capabilities::setScreen(1, 1, 1);
    window->reportScreen();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0) {
        EXPECT_DOUBLE_EQ(Capabilities::screenResolutionX(), mode.w);
        EXPECT_DOUBLE_EQ(Capabilities::screenResolutionY(), mode.h);
    }
    EXPECT_GT(Capabilities::screenDPI(), 0);
    Capabilities::reset();
}

}  // namespace
