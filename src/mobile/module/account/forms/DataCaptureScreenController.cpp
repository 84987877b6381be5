/*
 * Gives data-capture screens their common frame: it inflates the form content, turns field
 * definitions into input fields and submits the form once it validates. Creating the view calls
 * the subclass's setupForm, which calls setupField for each field it wants; getCaptureField
 * decides whether the field exists and getCaptureValue what it starts with. The submit button is
 * listened to only between enableController and disableController.
 */
#include "mobile/module/account/forms/DataCaptureScreenController.h"

#include <stdexcept>

#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/CheckBoxWithLinkField.h"
#include "mobile/ui/input/EmailValidator.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::account {

using mobile::ui::input::ViewFormField;

std::shared_ptr<ui::FormContent> DataCaptureScreenController::createFormContent() {
    return inflater->inflate<ui::FormContent>();
}

::ui::view::ViewPtr DataCaptureScreenController::createContentView() {
    // Stored before setupForm runs, because setupField and setSubmitLabel both work on
    // contentView_.
    contentView_ = createFormContent();
    if (!contentView_ || !contentView_->fieldsContainer)
        throw std::logic_error("A data-capture screen needs a form content with a fields container");
    setupForm();
    return contentView_;
}

// Null stands for no check at all. NotEmpty leaves the switch and gets the basic validator at the
// end.
std::shared_ptr<const mobile::ui::input::Validator> DataCaptureScreenController::validatorFor(
    Check check, const std::string& messageKey) {
    switch (check) {
        case Check::Email: return std::make_shared<mobile::ui::input::EmailValidator>(messageKey);
        case Check::Phone: return std::make_shared<mobile::ui::input::PhoneValidator>(messageKey);
        case Check::NeverFails: return nullptr;
        case Check::NotEmpty: break;
    }
    return std::make_shared<mobile::ui::input::BasicValidator>(messageKey);
}

// Returns null when the definition leaves the field out or its view can't be inflated; the field
// is then neither shown nor part of the form, so callers must test the result.
std::shared_ptr<ViewFormField> DataCaptureScreenController::setupField(FieldKind kind, const std::string& key,
                                                                        const std::string& labelKey,
                                                                        const std::string& messageKey, Check check,
                                                                        bool forceValidation) {
    auto definition = getCaptureField(key);
    if (!definition) return nullptr;
    // The check applies only to mandatory or forced fields. An optional mobile number set up with
    // Check::Phone gets no validator, so its format isn't checked either.
    auto validator = definition->isMandatory || forceValidation ? validatorFor(check, messageKey) : nullptr;
    auto prefill = getCaptureValue(key);
    std::shared_ptr<ViewFormField> made;
    switch (kind) {
        case FieldKind::Text: {
            auto text = inflater->inflate<mobile::ui::input::TextInputField>();
            if (!text) return nullptr;
            text->init(key, validator);
            text->setLabel(labelKey);
            if (prefill) text->setText(*prefill);
            if (definition->maxLength > 0) text->setMaxLength(static_cast<unsigned>(definition->maxLength));
            made = text;
            break;
        }
        case FieldKind::Tick:
        case FieldKind::TickWithLink: {
            std::shared_ptr<mobile::ui::input::CheckBoxField> tick;
            if (kind == FieldKind::Tick) tick = inflater->inflate<mobile::ui::input::CheckBoxField>();
            else tick = inflater->inflate<mobile::ui::input::CheckBoxWithLinkField>();
            if (!tick) return nullptr;
            tick->init(key, validator);
            if (tick->checkToggle) {
                tick->checkToggle->setLabel(labelKey);
                // Anything but "1", an empty or missing prefill included, leaves the tick off.
                tick->checkToggle->setSelected(prefill && *prefill == "1");
            }
            made = tick;
            break;
        }
        // The prefill isn't used here; whoever asked for the field puts the shown value in.
        case FieldKind::Select: {
            auto select = inflater->inflate<mobile::ui::input::SelectField>();
            if (!select) return nullptr;
            select->setLabel(labelKey);
            select->init(key, validator);
            made = select;
            break;
        }
    }
    // The view shows the field and the form validates and submits it, so both need the same
    // object.
    contentView_->fieldsContainer->addView(made);
    form().addField(made);
    return made;
}

void DataCaptureScreenController::setSubmitLabel(const std::string& localeKey) {
    if (contentView_ && contentView_->submitButton) contentView_->submitButton->setLabel(localeKey);
}

void DataCaptureScreenController::submit() {
    // An invalid form stops here, so onFormSubmitted can count on validated fields.
    if (form().validate()) onFormSubmitted();
}

void DataCaptureScreenController::enableController() {
    if (!contentView_ || !contentView_->submitButton || !contentView_->submitButton->clicked()) return;
    submitClicks_ = platform::ScopedConnection(
        contentView_->submitButton->clicked()->connect([this](::ui::controls::BaseControl*) { submit(); }));
}

void DataCaptureScreenController::disableController() { submitClicks_.disconnect(); }

}  // namespace mobile::module::account
