/*
 * Switches the text inputs of a form on or off together; fields of other kinds fail the cast and
 * stay as they are.
 */
#include "mobile/module/ui/FormScreenController.h"

#include "mobile/ui/input/TextInputField.h"

namespace mobile::module::ui {

void FormScreenController::setTextInputsEnabled(bool enabled) {
    const auto& fields = form_->fields();
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        if (auto* input = dynamic_cast<mobile::ui::input::TextInputField*>(field->get()))
            input->setInteractionEnabled(enabled);
}

}  // namespace mobile::module::ui
