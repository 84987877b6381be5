#pragma once

#include <memory>

#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/input/Form.h"

namespace mobile::module::ui {

// A full screen built around a form (customer details, guest registration,
// a delivery address, a password change, a personalised product's options).
// The form is made empty with the screen; the subclass fills it as it builds
// its content in createContentView (usually inflating FormContent and adding
// each field both to the form and to fieldsContainer) and connects the
// submit button in enableController.
//
// Its text inputs take input only while the screen is active: activation and
// deactivation (a dialogue, the wait panel or a cover over the screen) switch
// every TextInputField of the form, from the last field to the first.
class FormScreenController : public NavScreenController {
public:
    BRISOLA_NAV_CLASS(FormScreenController, NavScreenController)

    explicit FormScreenController(platform::Injector& injector, bool forceBack = false)
        : NavScreenController(injector, forceBack) {}

protected:
    mobile::ui::input::Form& form() const { return *form_; }
    const std::shared_ptr<mobile::ui::input::Form>& formPtr() const { return form_; }

    void viewBecameActive() final { setTextInputsEnabled(true); }
    void viewBecameInactive() final { setTextInputsEnabled(false); }

private:
    void setTextInputsEnabled(bool enabled);

    const std::shared_ptr<mobile::ui::input::Form> form_ = std::make_shared<mobile::ui::input::Form>();
};

}  // namespace mobile::module::ui
