#pragma once

#include <memory>
#include <optional>

#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/DataCaptureForm.h"

namespace mobile::model {

// The retailer's four data-capture forms, each built from the last settings
// record on first use and kept until the next update(); without a record (or
// with a list that is missing, empty or unreadable) a form holds its default
// fields, the guest form none. Owned by the stock model, which alone calls
// update().
class DataCaptureProvider {
public:
    using Form = transient::DataCaptureForm;

    const Form& registrationForm() { return form(registration_, Form::Kind::Registration); }
    const Form& customerForm() { return form(customer_, Form::Kind::CustomerDetails); }
    const Form& addressForm() { return form(address_, Form::Kind::DeliveryAddress); }
    const Form& guestForm() { return form(guest_, Form::Kind::Guest); }

    // Keeps the record and forgets the built forms.
    void update(std::shared_ptr<const domain::GeneralSettings> settings);
    const std::shared_ptr<const domain::GeneralSettings>& generalSettings() const { return settings_; }

private:
    const Form& form(std::optional<Form>& slot, Form::Kind kind);

    std::shared_ptr<const domain::GeneralSettings> settings_;
    std::optional<Form> registration_, customer_, address_, guest_;
};

}  // namespace mobile::model
