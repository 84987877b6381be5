#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace mobile::model::transient {

// One field of a form the retailer defines ("FIRST_NAME", "EMAIL", ...).
class DataCaptureField {
public:
    DataCaptureField(std::string fieldName, bool isMandatory, int32_t maxLength = 0)
        : fieldName(std::move(fieldName)), isMandatory(isMandatory), maxLength(maxLength) {}
    const std::string fieldName;
    const bool isMandatory;
    const int32_t maxLength;  // 0: no limit
};

// One field of a form definition. With `checkShowOnRegistration` a source
// whose `show_on_registration` is present and not true gives none. The
// stock model's form builder makes it, below the stock pipeline's converters.
class ObjectToDataCaptureField {
public:
    explicit ObjectToDataCaptureField(bool checkShowOnRegistration) : checkShowOnRegistration_(checkShowOnRegistration) {}
    std::optional<DataCaptureField> convert(const platform::Value& source) const;

private:
    bool checkShowOnRegistration_;
};

// One data-capture form: its fields in order.
//
// Built from the settings' JSON texts: the registration and customer-details
// forms from registrationDataCapture (registration leaves out entries whose
// show_on_registration is false), the delivery-address form from
// deliveryDataCapture, the guest form from guestDataCapture. A missing,
// malformed (logged) or empty list gives the form's default fields, all
// mandatory; the guest form has none.
class DataCaptureForm {
public:
    enum class Kind { Registration, CustomerDetails, DeliveryAddress, Guest };

    explicit DataCaptureForm(std::vector<DataCaptureField> fields) : fields_(std::move(fields)) {}

    static DataCaptureForm build(Kind kind, std::string_view text);

    const std::vector<DataCaptureField>& getFields() const { return fields_; }
    const DataCaptureField* getField(std::string_view name) const;
    std::vector<DataCaptureField> getMandatoryFields() const;

private:
    std::vector<DataCaptureField> fields_;
};

}  // namespace mobile::model::transient
