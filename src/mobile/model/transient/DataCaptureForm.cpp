#include "mobile/model/transient/DataCaptureForm.h"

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

// Yes is true, the number 1 or the texts "1", "true" and "TRUE"; anything
// else (other numbers, "yes", "True") is no.
bool booleanLike(const platform::Value& v) {
    if (v.isText()) return v.asText() == "true" || v.asText() == "TRUE" || v.asText() == "1";
    if (v.isNumber()) return v.toNumber() == 1;
    return v.isBoolean() && v.toBoolean();
}

}  // namespace

DataCaptureForm DataCaptureForm::build(Kind kind, std::string_view text) {
    const platform::Value list = domain::JsonText::array(text, "GeneralSettings data capture");
    if (list.empty()) return DataCaptureForm(defaults(kind));
    std::vector<DataCaptureField> fields;
    for (size_t i = 0; i < list.size(); ++i) {
        const platform::Value entry = list.at(i);
        if (entry.isNullish()) continue;
        const platform::Value shown = entry["show_on_registration"];
        if (kind == Kind::Registration && !shown.isNullish() && !booleanLike(shown)) continue;
        fields.emplace_back(entry["field_name"].isNullish() ? "" : entry["field_name"].toString(),
                            booleanLike(entry["is_mandatory"]),
                            entry["max_length"].isNullish() ? 0 : entry["max_length"].toInt());
    }
    return DataCaptureForm(std::move(fields));
}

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
