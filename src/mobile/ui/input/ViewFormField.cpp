#include "mobile/ui/input/ViewFormField.h"

#include "platform/text/Utf8.h"

namespace mobile::ui::input {

void ViewFormField::init(std::string name, std::shared_ptr<const Validator> validator) {
    name_ = std::move(name);
    validator_ = std::move(validator);
    hideError();
}

bool ViewFormField::validate() {
    if (!validationDisabled_) {
        // Text that is not UTF-8 or holds what typing never enters (control
        // characters, NUL, a line break in a one-line field), pasted or
        // prefilled, is refused before any rule: nothing downstream can keep it.
        // Then a text longer than the field takes, however it got there.
        const auto text = value();
        const bool unreadable = text && !platform::utf8::isPrintableText(*text, takesLineBreaks());
        const bool tooLong = text && maxLength() > 0 && platform::utf8::length(*text) > maxLength();
        auto error = unreadable   ? std::optional<std::string>(INVALID_TEXT_ERROR)
                     : tooLong    ? std::optional<std::string>(TOO_LONG_ERROR)
                     : validator_ ? validator_->validate(*this)
                                  : std::nullopt;
        if (error) {
            showError(*error);
            markError();
            return false;
        }
    }
    hideError();
    onValid();
    return true;
}

void ViewFormField::validationStatus(bool disabled) {
    if (disabled == validationDisabled_) return;
    validationDisabled_ = disabled;
    if (disabled && isShowingError()) {
        hideError();
        clearError();
    }
}

void ViewFormField::showError(const std::string& errorLocale) {
    if (!errorView) return;
    errorView->setLocale(errorLocale);
    errorView->setVisible(true);
}

void ViewFormField::hideError() {
    if (errorView) errorView->setVisible(false);
}

}  // namespace mobile::ui::input
