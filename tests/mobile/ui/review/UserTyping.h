#pragma once

#include <string>

#include "platform/display/KeyboardEvent.h"
#include "platform/text/StageText.h"
#include "ui/controls/TextInput.h"

namespace ui::test {

// Types into a text input as the user does: a tap gives it the focus (and
// takes it from the field typed into before), the keystrokes replace what it
// held. An input whose native field is not up yet takes the text as the
// keystrokes' change would. The caller lets a frame pass before and after.
inline void focusForTyping(::ui::controls::TextInput& input) { input.assignFocus(); }

inline void typeKeystrokes(::ui::controls::TextInput& input, const std::string& text) {
    auto native = input.nativeField();
    if (native && native->focused()) {
        native->selectRange(0, static_cast<int>(native->text().size()));
        if (text.empty()) native->handleKey(platform::Keyboard::BACKSPACE, false, false);
        else native->handleTextInput(text);
        return;
    }
    input.setText(text);
    input.inputChanged().emit(&input);
}

}  // namespace ui::test
