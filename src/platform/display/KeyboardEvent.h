#pragma once

#include <cstdint>

#include "platform/core/Event.h"

namespace platform {

// Key codes of the runtime (letters are their capitals, digits their ASCII).
struct Keyboard {
    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALTERNATE = 18;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t PAGE_UP = 33;
    static constexpr uint32_t PAGE_DOWN = 34;
    static constexpr uint32_t END = 35;
    static constexpr uint32_t HOME = 36;
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t DELETE = 46;
    static constexpr uint32_t F1 = 112;
    // The device's back key (Android); the window sends it for Escape, and for
    // Backspace while no text entry is active.
    static constexpr uint32_t BACK = 0x01000016;
    static constexpr uint32_t MENU = 0x01000012;
    static constexpr uint32_t SEARCH = 0x0100001F;
};

// "keyDown" and "keyUp", sent to the object with the stage's focus (or the
// stage) and bubbling. Cancelable: preventDefault() on the back key keeps the
// runtime from acting on it.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, uint32_t keyCode, uint32_t charCode = 0)
        : Event(std::move(type), true, true), keyCode_(keyCode), charCode_(charCode) {}

    uint32_t keyCode() const { return keyCode_; }
    uint32_t charCode() const { return charCode_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    bool altKey() const { return alt_; }
    void setModifiers(bool shift, bool ctrl, bool alt) {
        shift_ = shift;
        ctrl_ = ctrl;
        alt_ = alt;
    }

    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyboardEvent>(*this); }

private:
    uint32_t keyCode_;
    uint32_t charCode_;
    bool shift_ = false, ctrl_ = false, alt_ = false;
};

// "textInput": typed text (UTF-8) for the object with focus, or the stage.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* LINK = "link";

    TextEvent(std::string type, std::string text, bool bubbles = true)
        : Event(std::move(type), bubbles, true), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<TextEvent>(*this); }

private:
    std::string text_;
};

// "focusIn" and "focusOut" on the object gaining or losing the stage's focus.
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, EventDispatcher* related = nullptr)
        : Event(std::move(type), true), related_(related) {}
    // The object on the other side of the change (may be null).
    EventDispatcher* relatedObject() const { return related_; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<FocusEvent>(*this); }

private:
    EventDispatcher* related_;
};

}  // namespace platform
