#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/account/forms/CustomerDetailsScreens.h"
#include "mobile/ui/input/Validator.h"

namespace mobile::module::integrations::talgrove {

// The edition's registration screen: the standard one with its title,
// names, e-mail and password replaced by the edition's and the retailer's
// address added, each with its fixed limit:
//
//   title (one of "", "Mr.", "Mrs.", "Miss", "Ms.", "Dr.", "Prof."; "" fails),
//   first and last name (40), e-mail, password (the retailer's rule),
//   address (60), city (40), state (3), post code (10),
//
// then the retailer's optional fields and the two ticks as the standard
// screen adds them. Submission, prefilling and a refusal's message are the
// standard screen's.
class TGRegistrationController : public account::RegistrationControllerImpl {
public:
    BRISOLA_NAV_CLASS(TGRegistrationController, RegistrationControllerImpl)
    using RegistrationControllerImpl::RegistrationControllerImpl;

    static const std::vector<std::string>& titles();
    // Removes the field of that name, if present, from the view and the form.
    void removeField(const std::string& fieldId);

protected:
    void setupCustomContentPostDefaults() override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;

    // A text field with a MaximumLengthValidator of `errorLocale` and
    // `maxLength`, its input limited to `maxLength` characters.
    std::shared_ptr<mobile::ui::input::ViewFormField> setupTextInputFieldWithMaxLength(const std::string& fieldId,
                                                                                      const std::string& fieldNameLocale,
                                                                                      const std::string& errorLocale,
                                                                                      int maxLength);
    // As the standard set-up, but the validator is always attached.
    std::shared_ptr<mobile::ui::input::ViewFormField> setupFieldCustom(
        FieldKind kind, const std::string& fieldId, const std::string& fieldNameLocale,
        std::shared_ptr<const mobile::ui::input::Validator> validator);

private:
    void setupTitle();
};

}  // namespace mobile::module::integrations::talgrove
