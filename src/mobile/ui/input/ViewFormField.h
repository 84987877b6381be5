#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/ui/input/FormField.h"
#include "mobile/ui/input/Validator.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::input {

// What the view fields share: a name, an optional validator, the switch
// for validation and the bound `errorView` under the field, hidden until a
// validation fails. A failed validate() shows the validator's locale key,
// sets the field's error mark and waits for the user's next change, which
// clears them; switching validation off clears them too. A value that is
// not UTF-8 text, or holds a character typing never enters (a control
// character, NUL, a line break outside a multi-line field, a direction
// override or an invisible character: utf8::isPrintable), fails every
// field, with or without a validator, with INVALID_TEXT_ERROR. A field
// with a maximum length takes no more typed or pasted; a longer text set by
// code (a prefill) is kept as it stands, so nothing is silently cut, and
// fails every check with TOO_LONG_ERROR until the customer shortens it.
class ViewFormField : public ::ui::view::LinearContainer, public FormField {
public:
    static constexpr const char* INVALID_TEXT_ERROR = "formErrorInvalidText";
    static constexpr const char* TOO_LONG_ERROR = "formErrorTooLong";

    ViewFormField(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    std::shared_ptr<::ui::view::TextView> errorView;

    void init(std::string name, std::shared_ptr<const Validator> validator = nullptr);
    const std::string& fieldName() const override { return name_; }
    bool validate() override;
    void validationStatus(bool disabled) override;
    void visibility(bool visible) override { setVisible(visible); }
    bool isValidationDisabled() const { return validationDisabled_; }
    bool isShowingError() const { return errorView && errorView->visible(); }

protected:
    // Whether the value may hold line breaks (a multi-line field).
    virtual bool takesLineBreaks() const { return false; }
    // The most characters (code points) the value may hold; 0: no limit.
    virtual unsigned maxLength() const { return 0; }
    void showError(const std::string& errorLocale);
    void hideError();
    // The field's own error mark, and its listening for the user's next change.
    virtual void markError() {}
    // Clears the mark (the user changed the field, or validation went off).
    virtual void clearError() {}
    // After a successful validate(); most fields leave the mark to the user.
    virtual void onValid() {}

private:
    std::string name_;
    std::shared_ptr<const Validator> validator_;
    bool validationDisabled_ = false;
};

}  // namespace mobile::ui::input
