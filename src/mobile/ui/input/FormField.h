#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/input/IFormValue.h"

namespace mobile::ui::input {

// A field of a form: a name, a value as text (or none), its own
// validation (showing or hiding its error), a switch for that validation
// and its visibility.
class FormField : public IFormValue {
public:
    virtual const std::string& fieldName() const = 0;
    // True when valid or not validated; shows or hides the field's error.
    virtual bool validate() = 0;
    // True switches validation off (hiding a shown error), false on again.
    virtual void validationStatus(bool disabled) = 0;
    virtual void visibility(bool visible) = 0;
};

using FormFieldPtr = std::shared_ptr<FormField>;

// A value the user does not edit, carried by the form under a name.
class FormValueField : public FormField {
public:
    FormValueField(std::string name, std::optional<std::string> value)
        : name_(std::move(name)), value_(std::move(value)) {}
    const std::string& fieldName() const override { return name_; }
    std::optional<std::string> value() const override { return value_; }
    bool validate() override { return true; }
    void validationStatus(bool) override {}
    void visibility(bool) override {}
    bool isMandatory() const { return false; }

private:
    std::string name_;
    std::optional<std::string> value_;
};

}  // namespace mobile::ui::input
