/*
 * Turns the program's pointer, wheel, focus, key and text input into GDK events and feeds them
 * straight to GTK's dispatcher. Pointer events go to the window of target_, keyboard and focus
 * events to that of window_. The modifiers last reported through key() and the button state are
 * remembered between calls, because later pointer events carry them in their state field.
 */
#include "platform/webkit/GdkInput.h"

#include <gtk/gtk.h>

#include <cstring>

#include "platform/display/KeyboardEvent.h"

namespace platform {

namespace {

guint32 eventTime() { return guint32(g_get_monotonic_time() / 1000); }

GdkDevice* seatDevice(bool pointer) {
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    return pointer ? gdk_seat_get_pointer(seat) : gdk_seat_get_keyboard(seat);
}

// Hands a made-up event to GTK as if it came from the display, then frees it.
void deliver(GdkEvent* event, GdkWindow* window, bool pointer) {
    // The event owns a reference to its window.
    switch (event->type) {
        case GDK_KEY_PRESS:
        case GDK_KEY_RELEASE: event->key.window = GDK_WINDOW(g_object_ref(window)); break;
        case GDK_FOCUS_CHANGE: event->focus_change.window = GDK_WINDOW(g_object_ref(window)); break;
        case GDK_SCROLL: event->scroll.window = GDK_WINDOW(g_object_ref(window)); break;
        case GDK_MOTION_NOTIFY: event->motion.window = GDK_WINDOW(g_object_ref(window)); break;
        // The default writes the button member of the event union, so a new kind of event needs a
        // case of its own above.
        default: event->button.window = GDK_WINDOW(g_object_ref(window)); break;
    }
    // GTK expects a device on input events, and a made-up event has none until it is set here.
    gdk_event_set_device(event, seatDevice(pointer));
    gtk_main_do_event(event);
    // Freeing the event also drops the window reference taken above.
    gdk_event_free(event);
}

}  // namespace

// Maps a key code to a GDK key value, or to 0 when key() should send nothing. With ctrl, code 67
// ('C') lies 2 past 'A' and gives GDK_KEY_a + 2, which is GDK_KEY_c, lower case even while Shift
// is held.
unsigned GdkInput::keyvalFor(uint32_t code, bool ctrl) {
    switch (code) {
        case Keyboard::BACKSPACE: return GDK_KEY_BackSpace;
        case Keyboard::TAB: return GDK_KEY_Tab;
        case Keyboard::ENTER: return GDK_KEY_Return;
        case Keyboard::PAGE_UP: return GDK_KEY_Page_Up;
        case Keyboard::PAGE_DOWN: return GDK_KEY_Page_Down;
        case Keyboard::END: return GDK_KEY_End;
        case Keyboard::HOME: return GDK_KEY_Home;
        case Keyboard::LEFT: return GDK_KEY_Left;
        case Keyboard::UP: return GDK_KEY_Up;
        case Keyboard::RIGHT: return GDK_KEY_Right;
        case Keyboard::DOWN: return GDK_KEY_Down;
        case Keyboard::DELETE: return GDK_KEY_Delete;
        default: break;
    }
    // Ctrl with a letter is a command (select all, copy, paste); a letter
    // alone arrives as typed text.
    if (ctrl && code >= 'A' && code <= 'Z') return GDK_KEY_a + (code - 'A');
    return 0;
}

unsigned GdkInput::modifierState() const {
    return (shift_ ? GDK_SHIFT_MASK : 0) | (ctrl_ ? GDK_CONTROL_MASK : 0) | (alt_ ? GDK_MOD1_MASK : 0);
}

void GdkInput::pointerMove(double x, double y) {
    GdkEvent* e = gdk_event_new(GDK_MOTION_NOTIFY);
    e->motion.x = x;
    e->motion.y = y;
    e->motion.time = eventTime();
    // With the button bit set, the motion reads as a drag.
    e->motion.state = modifierState() | (buttonDown_ ? GDK_BUTTON1_MASK : 0);
    deliver(e, gtk_widget_get_window(target_), true);
}

void GdkInput::button(bool press, double x, double y) {
    GdkEvent* e = gdk_event_new(press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE);
    e->button.x = x;
    e->button.y = y;
    e->button.button = 1;
    e->button.time = eventTime();
    // The state is the one before the event: a release still has the button.
    e->button.state = modifierState() | (press ? 0 : GDK_BUTTON1_MASK);
    buttonDown_ = press;
    deliver(e, gtk_widget_get_window(target_), true);
}

void GdkInput::pointerPress(double x, double y) {
    // The motion comes first, so the widget knows the pointer is at this spot before the button
    // goes down.
    pointerMove(x, y);
    button(true, x, y);
}

void GdkInput::pointerRelease(double x, double y) {
    // A release without a remembered press is dropped, as after a focus loss has cleared the
    // button.
    if (!buttonDown_) return;
    button(false, x, y);
}

void GdkInput::wheel(double x, double y, int notches) {
    // One event is sent per notch: -3 gives three scrolls down, 0 gives none.
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
        GdkEvent* e = gdk_event_new(GDK_SCROLL);
        e->scroll.x = x;
        e->scroll.y = y;
        e->scroll.direction = notches > 0 ? GDK_SCROLL_UP : GDK_SCROLL_DOWN;
        e->scroll.time = eventTime();
        e->scroll.state = modifierState();
        deliver(e, gtk_widget_get_window(target_), true);
    }
}

void GdkInput::focus(bool in) {
    GdkEvent* e = gdk_event_new(GDK_FOCUS_CHANGE);
    e->focus_change.in = in;
    deliver(e, gtk_widget_get_window(window_), false);
    // No release event is sent here, and a later pointerRelease() does nothing.
    if (!in) buttonDown_ = false;
}

void GdkInput::sendKey(unsigned keyval, bool down, unsigned state) {
    GdkEvent* e = gdk_event_new(down ? GDK_KEY_PRESS : GDK_KEY_RELEASE);
    e->key.keyval = keyval;
    e->key.state = state;
    e->key.time = eventTime();
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    // Finds a physical key that yields this value in the current keymap. Without one, the key code
    // and group stay 0 and the event carries only the key value and its text.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys,
                                          &count) &&
        count > 0) {
        e->key.hardware_keycode = guint16(keys[0].keycode);
        e->key.group = guint8(keys[0].group);
    }
    g_free(keys);
    // Zero-filled because g_unichar_to_utf8 writes no terminator; it needs at most 6 of the 8
    // bytes.
    char text[8] = {0};
    gunichar c = gdk_keyval_to_unicode(keyval);
    // A Ctrl combination carries no text, so it acts as a command and types nothing.
    if (c && !(state & GDK_CONTROL_MASK)) g_unichar_to_utf8(c, text);
    // gdk_event_free releases this string, so it must be a heap copy and not the local buffer.
    e->key.string = g_strdup(text);
    e->key.length = gint(std::strlen(text));
    deliver(e, gtk_widget_get_window(window_), false);
}

bool GdkInput::key(uint32_t keyCode, bool down, bool shift, bool ctrl, bool alt) {
    // The modifiers are stored before the lookup, so even a key that is not sent updates the state
    // of later pointer events.
    shift_ = shift;
    ctrl_ = ctrl;
    alt_ = alt;
    unsigned keyval = keyvalFor(keyCode, ctrl);
    if (!keyval) return false;
    sendKey(keyval, down, modifierState());
    return true;
}

void GdkInput::text(const std::string& utf8) {
    // With an explicit length, validation also fails on an embedded zero byte, so the loop below
    // cannot stop halfway through a string.
    if (!g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr)) return;
    // The characters are typed as they are: their case is in the key value.
    for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
        unsigned keyval = gdk_unicode_to_keyval(g_utf8_get_char(p));
        // Each character is a press and a release with no modifiers, so "Ab" sends four events.
        sendKey(keyval, true, 0);
        sendKey(keyval, false, 0);
    }
}

}  // namespace platform
