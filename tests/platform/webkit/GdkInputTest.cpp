/*
 * Checks which GDK key symbol a key code and the Ctrl state give, one table row at a time, with 0
 * standing for no symbol.
 */
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include "platform/display/KeyboardEvent.h"
#include "platform/webkit/GdkInput.h"

using platform::GdkInput;
using platform::Keyboard;

TEST(GdkInputKeys, EditingAndMovingKeysGoToThePageTheBackKeyAndPlainLettersDoNot) {
    struct Case {
        uint32_t code;
        bool ctrl;
        // Ctrl can change the answer for the same code: 'A' gives GDK_KEY_a with it and 0 without.
        // It is not enough by itself, as '7' with Ctrl still gives 0.
        unsigned keyval;
    } cases[] = {
        {Keyboard::BACKSPACE, false, GDK_KEY_BackSpace}, {Keyboard::ENTER, false, GDK_KEY_Return},
        {Keyboard::TAB, false, GDK_KEY_Tab},             {Keyboard::LEFT, false, GDK_KEY_Left},
        {Keyboard::PAGE_DOWN, false, GDK_KEY_Page_Down}, {Keyboard::DELETE, false, GDK_KEY_Delete},
        {'A', true, GDK_KEY_a},                          {'V', true, GDK_KEY_v},
        // Letters alone and the space come as typed text; the back key is the flow's.
        {'A', false, 0},                                 {Keyboard::SPACE, false, 0},
        {Keyboard::BACK, false, 0},                      {Keyboard::MENU, false, 0},
        {'7', true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GdkInput::keyvalFor(c.code, c.ctrl), c.keyval) << c.code << " ctrl " << c.ctrl;
}
