/*
 * Rebuilds the top of the standard registration form with the edition's own fields, validators and
 * length limits. Once the standard defaults are in place, the fields to be replaced are removed
 * and new ones are added one after another. Each custom field passes through setupFieldCustom(),
 * which asks getCaptureField() whether the field exists, inflates its view and enters it in both
 * the container and the form.
 */
#include "mobile/module/integrations/talgrove/account/view/TGRegistrationController.h"

#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/integrations/talgrove/account/view/TGValidators.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::integrations::talgrove {

using E = account::AccountFormEvent;
using model::transient::DataCaptureField;
using mobile::ui::input::ViewFormField;

namespace {

// The edition's own definitions: field, mandatory, maximum length.
struct Fixed {
    const char* field;
    int maxLength;
};
// The limits for text fields repeat those passed in setupCustomContentPostDefaults(), so change
// both together. The title's 256 has no effect on its input, because setupFieldCustom() applies a
// limit only to text fields.
constexpr Fixed FIXED[] = {{E::FIELD_FIRST_NAME, 40}, {E::FIELD_LAST_NAME, 40}, {E::FIELD_ADDRESS, 60},
                           {E::FIELD_CITY, 40},       {E::FIELD_STATE, 3},      {E::FIELD_POST_CODE, 10},
                           {E::FIELD_TITLE, 256}};

}  // namespace

const std::vector<std::string>& TGRegistrationController::titles() {
    static const std::vector<std::string> list = {"", "Mr.", "Mrs.", "Miss", "Ms.", "Dr.", "Prof."};
    return list;
}

// The fields in the table are always defined and mandatory, whatever the standard definitions say,
// so setupFieldCustom() never skips them for want of a definition. Others, such as e-mail and
// password, keep the inherited definition.
std::optional<DataCaptureField> TGRegistrationController::getCaptureField(const std::string& fieldId) {
    for (const auto& fixed : FIXED)
        if (fieldId == fixed.field) return DataCaptureField(fieldId, true, fixed.maxLength);
    return RegistrationControllerImpl::getCaptureField(fieldId);
}

void TGRegistrationController::removeField(const std::string& fieldId) {
    // An unknown id gives a null field, and the call then does nothing. The local pointer also
    // keeps the field alive while it leaves the container and then the form.
    auto field = std::dynamic_pointer_cast<ViewFormField>(form().getField(fieldId));
    if (!field) return;
    if (contentView() && contentView()->fieldsContainer) contentView()->fieldsContainer->removeView(field);
    form().removeField(fieldId);
}

void TGRegistrationController::setupCustomContentPostDefaults() {
    // The standard fields go first, so that no id is in the form twice when the replacements are
    // added. The order of the calls below is the order in which the fields are added.
    for (const char* field : {E::FIELD_TITLE, E::FIELD_FIRST_NAME, E::FIELD_LAST_NAME, E::FIELD_EMAIL, E::FIELD_PASS_WORD})
        removeField(field);
    setupTitle();
    setupTextInputFieldWithMaxLength(E::FIELD_FIRST_NAME, "firstName", "formErrorFirstName", 40);
    setupTextInputFieldWithMaxLength(E::FIELD_LAST_NAME, "lastName", "formErrorLastName", 40);
    setupField(FieldKind::Text, E::FIELD_EMAIL, "email", "formErrorEmail", Check::Email);
    // The set-up returns null when the password has no definition or its view cannot be inflated;
    // the cast passes that on and the masking is skipped.
    if (auto password = std::dynamic_pointer_cast<mobile::ui::input::TextInputField>(
            setupFieldCustom(FieldKind::Text, E::FIELD_PASS_WORD, "password", std::make_shared<TGPasswordValidator>())))
        password->setDisplayAsPassword(true);
    setupTextInputFieldWithMaxLength(E::FIELD_ADDRESS, "addressLine1", "formErrorEmptyValue", 60);
    setupTextInputFieldWithMaxLength(E::FIELD_CITY, "city", "formErrorEmptyValue", 40);
    setupTextInputFieldWithMaxLength(E::FIELD_STATE, "stateCounty", "formErrorEmptyValue", 3);
    setupTextInputFieldWithMaxLength(E::FIELD_POST_CODE, "postalZipCode", "formErrorEmptyValue", 10);
}

void TGRegistrationController::setupTitle() {
    auto select = std::dynamic_pointer_cast<mobile::ui::input::SelectField>(setupFieldCustom(
        FieldKind::Select, E::FIELD_TITLE, "title", std::make_shared<mobile::ui::input::BasicValidator>("formErrorTitle")));
    // Without a select or its menu there is nothing to fill. The adapter is set before the
    // options, so the menu has its row view, LabelOptionView, when they arrive.
    if (!select || !select->dropDownMenu) return;
    auto adapter = std::make_shared<mobile::ui::view::ListAdapter>(*inflater);
    adapter->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<ui::LabelOptionView>()));
    select->dropDownMenu->setAdapter(adapter);
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    // The blank first title becomes an option too; it stands for no choice and is refused by the
    // field's validator.
    for (const auto& title : titles()) items->emplace_back(platform::Value(title));
    select->dropDownMenu->setOptions(items);
}

// Applies one limit twice: the validator checks it on submission, and the input itself stops
// typing there. For the state, with a limit of 3, a fourth character cannot be typed.
std::shared_ptr<ViewFormField> TGRegistrationController::setupTextInputFieldWithMaxLength(
    const std::string& fieldId, const std::string& fieldNameLocale, const std::string& errorLocale, int maxLength) {
    auto field = setupFieldCustom(FieldKind::Text, fieldId, fieldNameLocale,
                                  std::make_shared<MaximumLengthValidator>(errorLocale, maxLength));
    if (auto text = std::dynamic_pointer_cast<mobile::ui::input::TextInputField>(field))
        text->setMaxLength(static_cast<unsigned>(maxLength));
    return field;
}

// Returns null, leaving view and form untouched, when the field has no definition or its view
// cannot be inflated. The content view and its fieldsContainer must exist by the time this is
// called.
std::shared_ptr<ViewFormField> TGRegistrationController::setupFieldCustom(
    FieldKind kind, const std::string& fieldId, const std::string& fieldNameLocale,
    std::shared_ptr<const mobile::ui::input::Validator> validator) {
    auto definition = getCaptureField(fieldId);
    if (!definition) return nullptr;
    auto prefill = getCaptureValue(fieldId);
    std::shared_ptr<ViewFormField> made;
    if (kind == FieldKind::Text) {
        auto text = inflater->inflate<mobile::ui::input::TextInputField>();
        if (!text) return nullptr;
        text->init(fieldId, validator);
        text->setLabel(fieldNameLocale);
        if (prefill) text->setText(*prefill);
        // A limit of zero or less means none. The check also keeps a negative number from turning
        // into a huge one in the unsigned cast.
        if (definition->maxLength > 0) text->setMaxLength(static_cast<unsigned>(definition->maxLength));
        made = text;
    } else if (kind == FieldKind::Select) {
        auto select = inflater->inflate<mobile::ui::input::SelectField>();
        if (!select) return nullptr;
        select->setLabel(fieldNameLocale);
        select->init(fieldId, validator);
        made = select;
    } else {
        auto tick = inflater->inflate<mobile::ui::input::CheckBoxField>();
        if (!tick) return nullptr;
        tick->init(fieldId, validator);
        if (tick->checkToggle) {
            tick->checkToggle->setLabel(fieldNameLocale);
            // A tick is selected only by the stored text "1"; any other value, or none, leaves it
            // clear.
            tick->checkToggle->setSelected(prefill && *prefill == "1");
        }
        made = tick;
    }
    // The field belongs to both the container, which shows it, and the form, which looks it up by
    // id; removeField() undoes both.
    contentView()->fieldsContainer->addView(made);
    form().addField(made);
    return made;
}

}  // namespace mobile::module::integrations::talgrove
