#include "mobile/ui/input/ViewFormField.h"

namespace mobile::ui::input {

void ViewFormField::init(std::string name, std::shared_ptr<const Validator> validator) {
    name_ = std::move(name);
    validator_ = std::move(validator);
    hideError();
}

bool ViewFormField::validate() {
    if (validator_ && !validationDisabled_) {
        if (auto error = validator_->validate(*this)) {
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
