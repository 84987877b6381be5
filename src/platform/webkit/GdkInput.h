#pragma once

#include <cstdint>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace platform {

// Feeds an offscreen GTK window the events a display server would send it:
// the pointer as the left button (press, motion, release) and the wheel go
// to `target` (a widget filling the window) in its own coordinates; focus,
// keys and typed text go to the window, which hands them to its focused
// widget. Event times come from the monotonic clock, so two presses count
// as a double click only when they are as close in time as a user's.
class GdkInput {
public:
    GdkInput(GtkWidget* window, GtkWidget* target) : window_(window), target_(target) {}

    void pointerMove(double x, double y);
    void pointerPress(double x, double y);
    void pointerRelease(double x, double y);
    // Positive notches scroll up (towards the page's start), as a wheel turned away.
    void wheel(double x, double y, int notches);
    void focus(bool in);
    // A key of the runtime's codes (Keyboard); false when it is not one a
    // page takes (the back key, or a letter without Ctrl, which comes as
    // typed text), and then nothing is sent.
    bool key(uint32_t keyCode, bool down, bool shift, bool ctrl, bool alt);
    // Typed text (UTF-8), one key press and release per character.
    void text(const std::string& utf8);

    // The GDK key value for a runtime key code (0: none is sent).
    static unsigned keyvalFor(uint32_t keyCode, bool ctrl);

private:
    void button(bool press, double x, double y);
    void sendKey(unsigned keyval, bool down, unsigned state);
    unsigned modifierState() const;

    GtkWidget* window_;
    GtkWidget* target_;
    bool buttonDown_ = false;
    bool shift_ = false, ctrl_ = false, alt_ = false;
};

}  // namespace platform
