#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/input/FormField.h"
#include "platform/core/Event.h"

namespace mobile::ui::input {

// What a submission hands to its command.
class IForm {
public:
    virtual ~IForm() = default;
    virtual bool hasField(const std::string& name) const = 0;
    // The field's value (which may be none), or `defaultValue` without such a field.
    virtual std::optional<std::string> getFieldValue(const std::string& name,
                                                     std::optional<std::string> defaultValue) const = 0;
};

// The fields of a data-entry screen, in the order added. Names need not be
// unique: lookups take the last field of a name, removal the first.
// validate() asks every field, so that each invalid field shows its error.
class Form : public IForm {
public:
    const std::vector<FormFieldPtr>& fields() const { return fields_; }
    // Throws std::invalid_argument "Can't add field with no name".
    void addField(const FormFieldPtr& field);
    void removeField(const std::string& fieldName);
    FormFieldPtr getField(const std::string& fieldName) const;
    bool hasField(const std::string& name) const override { return getField(name) != nullptr; }
    std::optional<std::string> getFieldValue(const std::string& name,
                                             std::optional<std::string> defaultValue) const override;
    bool validate();

private:
    std::vector<FormFieldPtr> fields_;
};

// An event carrying a submitted form; the account screens' events derive
// from it and name the submissions.
class FormEvent : public platform::Event {
public:
    FormEvent(std::string type, std::shared_ptr<IForm> form) : Event(std::move(type)), form_(std::move(form)) {}
    const std::shared_ptr<IForm>& form() const { return form_; }
    bool hasField(const std::string& name) const { return form_ && form_->hasField(name); }
    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<FormEvent>(*this); }

private:
    std::shared_ptr<IForm> form_;
};

}  // namespace mobile::ui::input
