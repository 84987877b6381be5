#pragma once

#include "mobile/ui/input/ViewFormField.h"
#include "platform/core/Signal.h"
#include "ui/controls/TextInput.h"

namespace mobile::ui::input {

// A text field: its bound `textInput` gives the value; an error stays while
// code writes the text and goes at the user's next edit.
class TextInputField : public ViewFormField {
public:
    using ViewFormField::ViewFormField;

    std::shared_ptr<::ui::controls::TextInput> textInput;

    std::optional<std::string> value() const override;
    std::string text() const { return textInput ? textInput->text() : ""; }
    void setText(const std::string& text);
    void setLabel(const std::string& localeKey);
    void setUnlocalizedLabel(const std::string& text);
    void setType(const std::string& type);
    void setMaxLength(unsigned length);
    void setDisplayAsPassword(bool password);
    void setInteractionEnabled(bool enabled);
    void visibility(bool visible) override;
    // Shows an error the caller gives until the user's next edit.
    void invalidateInput(const std::string& errorLocale);

protected:
    unsigned maxLength() const override { return textInput ? textInput->maxLength() : 0; }
    void markError() override;
    void clearError() override;

private:
    platform::ScopedConnection nextEdit_;
};

// The multi-line text field (its layout holds a multi-line input).
class TextAreaField : public TextInputField {
public:
    using TextInputField::TextInputField;

protected:
    bool takesLineBreaks() const override { return true; }
};

}  // namespace mobile::ui::input
