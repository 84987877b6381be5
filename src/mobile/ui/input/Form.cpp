/*
 * Keeps the fields in a plain list and finds them by searching for their names, so fields sharing
 * a name can coexist.
 */
#include "mobile/ui/input/Form.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::ui::input {

void Form::addField(const FormFieldPtr& field) {
    // Null is refused here, so the searches and validate() use the fields unchecked.
    if (!field || field->fieldName().empty()) throw std::invalid_argument("Can't add field with no name");
    fields_.push_back(field);
}

void Form::removeField(const std::string& fieldName) {
    auto found = std::find_if(fields_.begin(), fields_.end(),
                              [&](const FormFieldPtr& f) { return f->fieldName() == fieldName; });
    if (found != fields_.end()) fields_.erase(found);
}

FormFieldPtr Form::getField(const std::string& fieldName) const {
    // Searches from the end: of fields a, b, a this finds the third, while removeField("a") erases
    // the first.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if ((*it)->fieldName() == fieldName) return *it;
    return nullptr;
}

std::optional<std::string> Form::getFieldValue(const std::string& name, std::optional<std::string> defaultValue) const {
    auto field = getField(name);
    return field ? field->value() : defaultValue;
}

bool Form::validate() {
    bool valid = true;
    // The call stands left of && so that it still runs after an earlier field has failed.
    for (const auto& field : fields_) valid = field->validate() && valid;
    return valid;
}

}  // namespace mobile::ui::input
