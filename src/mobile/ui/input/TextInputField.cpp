/*
 * Passes calls on to the bound text input and ties a shown error to the user's next edit. Without
 * an input there is no value and the setters leave everything as it is. markError starts a
 * one-time listener that hides the error, and clearError drops it.
 */
#include "mobile/ui/input/TextInputField.h"

namespace mobile::ui::input {

std::optional<std::string> TextInputField::value() const {
    if (!textInput) return std::nullopt;
    // An empty input gives an empty text, not none.
    return textInput->text();
}

void TextInputField::setText(const std::string& text) {
    if (textInput) textInput->setText(text);
}

void TextInputField::setLabel(const std::string& localeKey) {
    if (textInput) textInput->setLabel(localeKey);
}

void TextInputField::setUnlocalizedLabel(const std::string& text) {
    if (textInput) textInput->setUnlocalizedLabel(text);
}

void TextInputField::setType(const std::string& type) {
    if (textInput) textInput->setType(type);
}

void TextInputField::setMaxLength(unsigned length) {
    if (textInput) textInput->setMaxLength(length);
}

void TextInputField::setDisplayAsPassword(bool password) {
    if (textInput) textInput->setDisplayAsPassword(password);
}

void TextInputField::setInteractionEnabled(bool enabled) {
    if (textInput) textInput->setInteractionEnabled(enabled);
}

void TextInputField::visibility(bool visible) {
    ViewFormField::visibility(visible);
    // The native entry is drawn above everything and hides on its own.
    if (textInput) textInput->setVisible(visible);
}

void TextInputField::invalidateInput(const std::string& errorLocale) {
    showError(errorLocale);
    markError();
}

void TextInputField::markError() {
    if (!textInput) return;
    // A second error before any edit replaces the first listener, so only one is waiting.
    nextEdit_ = platform::ScopedConnection(
        textInput->inputChanged().connectOnce([this](::ui::controls::TextInput*) { hideError(); }));
    textInput->invalidateInput();
}

void TextInputField::clearError() {
    // Otherwise a listener left from an error already hidden would still act on the next edit.
    nextEdit_.disconnect();
    if (textInput) textInput->clearInvalidState();
}

}  // namespace mobile::ui::input
