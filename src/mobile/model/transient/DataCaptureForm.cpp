/*
 * Turns the JSON definition of a form into an ordered list of fields, or takes a fixed list for
 * the form's kind when the JSON gives no entries. build() parses the text and runs each entry
 * through ObjectToDataCaptureField, which may reject it; accepted fields keep the JSON order. The
 * lookups then scan that finished list.
 */
#include "mobile/model/transient/DataCaptureForm.h"

#include "common/util/types/Lax.h"
#include "mobile/model/domain/JsonText.h"

namespace mobile::model::transient {

namespace {

std::vector<DataCaptureField> defaults(DataCaptureForm::Kind kind) {
    std::vector<const char*> names;
    switch (kind) {
        case DataCaptureForm::Kind::Registration:
        case DataCaptureForm::Kind::CustomerDetails:
            names = {"FIRST_NAME", "LAST_NAME", "ACCEPT_MARKETING"};
            break;
        case DataCaptureForm::Kind::DeliveryAddress:
            names = {"FIRST_NAME", "LAST_NAME", "ADDRESS", "SUBURB", "POST_CODE", "COUNTRY", "EMAIL"};
            break;
        case DataCaptureForm::Kind::Guest:
            break;
    }
    std::vector<DataCaptureField> fields;
    for (const char* name : names) fields.emplace_back(name, true, 0);
    return fields;
}

}  // namespace

std::optional<DataCaptureField> ObjectToDataCaptureField::convert(const platform::Value& s) const {
    using common::util::types::Lax;
    if (s.isNullish()) return std::nullopt;
    if (checkShowOnRegistration_ && s.has("show_on_registration") && !Lax::toBoolean(s.get("show_on_registration")))
        return std::nullopt;
    // Without a max_length the field gets 0, which stands for no limit.
    return DataCaptureField(Lax::toString(s.get("field_name")), Lax::toBoolean(s.get("is_mandatory")),
                            s.has("max_length") ? Lax::toInt(s.get("max_length")) : 0);
}

DataCaptureForm DataCaptureForm::build(Kind kind, std::string_view text) {
    const platform::Value list = domain::JsonText::array(text, "GeneralSettings data capture");
    // The defaults depend on the parsed list being empty, not on the result: if each entry is
    // rejected below, the form ends up with no fields.
    if (list.empty()) return DataCaptureForm(defaults(kind));
    const ObjectToDataCaptureField toField(kind == Kind::Registration);
    // The const members of DataCaptureField allow copying but not assignment, so this list can
    // grow by push_back but can't be sorted or erased from in the middle.
    std::vector<DataCaptureField> fields;
    for (size_t i = 0; i < list.size(); ++i)
        if (auto field = toField.convert(list.at(i))) fields.push_back(std::move(*field));
    return DataCaptureForm(std::move(fields));
}

// The first field of that name wins. The pointer leads into this form's own list, so it must not
// outlive the form.
const DataCaptureField* DataCaptureForm::getField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.fieldName == name) return &f;
    return nullptr;
}

std::vector<DataCaptureField> DataCaptureForm::getMandatoryFields() const {
    std::vector<DataCaptureField> mandatory;
    for (const auto& f : fields_)
        if (f.isMandatory) mandatory.push_back(f);
    return mandatory;
}

}  // namespace mobile::model::transient
