#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Trackable.h"
#include "platform/display/Geometry.h"
#include "platform/text/RestrictPattern.h"

namespace platform {

class BitmapData;
class InteractiveObject;
class Stage;
class StageTextDisplay;
class TextLayoutEngine;

// Native text entry over the stage, as the runtime's StageText: a field that
// is not part of the display list. It is placed by a viewport in stage
// coordinates, drawn above everything (on the stage's overlay, with pango in
// the device's fonts) and takes typed text while it has the focus.
//
// Input: the window feeds the stage (Stage::textInput and Stage::keyDown);
// the stage hands both to the focused field. handleTextInput and handleKey
// (or StageTextManager) do the same directly. Typed text keeps every printable
// character of any script (control characters are dropped; line breaks only
// in a multiline field), then the restriction and the maximum length apply.
// Tab, and Return in a one-line field, reach only the key listeners: fields
// have no focus order, so neither moves the focus nor submits anything.
//
// Events (on the StageText): "focusIn" and "focusOut" (FocusEvent), "change"
// after every edit by the user (not when `text` is set), "keyDown"/"keyUp"
// (KeyboardEvent; preventing the default stops the field from acting on the
// key), "softKeyboardActivate" when it gains the focus and
// "softKeyboardDeactivate" when it loses it or the keyboard is closed.
class StageText : public EventDispatcher, public Trackable {
public:
    explicit StageText(bool multiline = false);
    ~StageText() override;

    bool multiline() const { return multiline_; }

    // --- placement
    Stage* stage() const { return stage_; }
    // Shows the field on a stage (null takes it off).
    void setStage(Stage* stage);
    const Rectangle& viewPort() const { return viewPort_; }
    // Throws std::invalid_argument for a negative or non-finite size.
    void setViewPort(const Rectangle& r);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // --- content and look
    std::string text() const;
    void setText(const std::string& text);
    const std::string& fontFamily() const { return fontFamily_; }
    void setFontFamily(const std::string& family);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);
    // "normal" or "bold".
    const std::string& fontWeight() const { return fontWeight_; }
    void setFontWeight(const std::string& weight);
    // "normal" or "italic".
    const std::string& fontPosture() const { return fontPosture_; }
    void setFontPosture(const std::string& posture);
    // "start", "end", "center", "left", "right" or "justify".
    const std::string& textAlign() const { return textAlign_; }
    void setTextAlign(const std::string& align);
    // "default", "punctuation", "url", "number", "contact", "email", "phone",
    // "decimal". It chooses the soft keyboard only; restrict limits what may be typed.
    const std::string& softKeyboardType() const { return keyboard_; }
    void setSoftKeyboardType(const std::string& type);
    const std::optional<std::string>& restrict() const { return restrict_.pattern(); }
    void setRestrict(std::optional<std::string> pattern);
    // 0: no limit. Limits typing only.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    bool editable() const { return editable_; }
    void setEditable(bool v) { editable_ = v; }

    // --- focus and selection
    // Gives the field the stage's focus; before it is on a stage, when it gets there.
    void assignFocus();
    bool focused() const { return focused_; }
    // Selects from `anchor` to `active` (code points; clipped to the text).
    void selectRange(int anchor, int active);
    int selectionAnchorIndex() const { return anchor_; }
    int selectionActiveIndex() const { return active_; }

    // The engine that lays the field out: pango with the device's fonts
    // unless given one. Only what the viewport shows is laid out (and a
    // margin): around the caret in one line, the lines from the top in
    // several, so a text of any length costs a few short layouts.
    void setLayoutEngine(std::shared_ptr<TextLayoutEngine> engine);

    // Draws what the field shows into a bitmap the viewport's size.
    void drawViewPortToBitmapData(BitmapData& bitmap) const;

    // Takes the field off its stage and makes it inert.
    void dispose();
    bool disposed() const { return disposed_; }

    // --- input
    // Typed text (UTF-8); ignored unless the field is focused and editable.
    void handleTextInput(const std::string& utf8);
    // A key; true when the field used it.
    bool handleKey(uint32_t keyCode, bool shift = false, bool ctrl = false);
    // The user closed the soft keyboard (the field keeps the focus).
    void deactivateSoftKeyboard();

    // The display object standing for the field on the stage's overlay.
    std::shared_ptr<InteractiveObject> display() const;

private:
    friend class StageTextDisplay;
    void onFocusIn();
    void onFocusOut();
    void replaceSelection(const std::u32string& with);
    void edited();
    void redraw();
    size_t caret() const { return size_t(active_); }
    const std::shared_ptr<TextLayoutEngine>& engine() const;

    bool multiline_;
    Stage* stage_ = nullptr;
    std::shared_ptr<StageTextDisplay> display_;
    std::shared_ptr<TextLayoutEngine> engine_;
    Rectangle viewPort_;
    bool visible_ = true;
    std::u32string text_;
    std::string fontFamily_ = "Liberation Sans";
    double fontSize_ = 12;
    uint32_t color_ = 0;
    std::string fontWeight_ = "normal";
    std::string fontPosture_ = "normal";
    std::string textAlign_ = "start";
    std::string keyboard_ = "default";
    RestrictPattern restrict_;
    int maxChars_ = 0;
    bool password_ = false;
    bool editable_ = true;
    bool focused_ = false;
    bool pendingFocus_ = false;
    bool disposed_ = false;
    int anchor_ = 0;
    int active_ = 0;
};

// Entry points for a window that delivers input to native text fields itself
// rather than through the stage.
class StageTextManager {
public:
    // The field that has the focus, if any.
    static StageText* focused();
    static void handleTextInput(const std::string& utf8);
    static bool handleKey(uint32_t keyCode, bool shift = false, bool ctrl = false);
};

}  // namespace platform
