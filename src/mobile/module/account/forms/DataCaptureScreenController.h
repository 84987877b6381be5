#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/DataCaptureForm.h"
#include "mobile/module/ui/FormScreenController.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "mobile/ui/input/ViewFormField.h"

namespace mobile::module::account {

// The base of the screens that capture a customer's details or an address:
// the retailer's data-capture definitions decide which fields are built,
// which are checked and how long their texts may be; the order, labels,
// messages and kinds are the subclass's, given field by field:
//
//   void setupForm() override {
//       setupField(FieldKind::Text, "title", "title", "formErrorTitle");
//       setupField(FieldKind::Text, "email", "email", "formErrorEmail", Check::Email);
//   }
//   std::optional<DataCaptureField> getCaptureField(const std::string& key) override; // none: not built
//
// A field is checked only when its definition is mandatory or the check is
// forced; otherwise it has no check at all, not even of its format. The
// content is inflated first (createFormContent), setupForm runs once right
// after; a tap of the submit button validates every field (each failing
// one shows its message) and calls onFormSubmitted only when all pass.
class DataCaptureScreenController : public ui::FormScreenController {
public:
    BRISOLA_NAV_CLASS(DataCaptureScreenController, FormScreenController)
    using FormScreenController::FormScreenController;

    enum class FieldKind { Text, Tick, TickWithLink, Select };
    enum class Check { NotEmpty, Email, Phone, NeverFails };

    const std::shared_ptr<ui::FormContent>& contentView() const { return contentView_; }
    // The field of that key the form holds, or none.
    template <class F>
    std::shared_ptr<F> field(const std::string& key) const {
        return std::dynamic_pointer_cast<F>(form().getField(key));
    }
    // What the submit button does, as a tap of it would.
    void submit();

protected:
    virtual std::shared_ptr<ui::FormContent> createFormContent();
    virtual void setupForm() = 0;
    virtual std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) = 0;
    virtual std::optional<std::string> getCaptureValue(const std::string&) { return std::nullopt; }
    virtual void onFormSubmitted() = 0;

    std::shared_ptr<mobile::ui::input::ViewFormField> setupField(FieldKind kind, const std::string& key,
                                                                 const std::string& labelKey,
                                                                 const std::string& messageKey,
                                                                 Check check = Check::NotEmpty,
                                                                 bool forceValidation = false);
    // A check of that kind with that message (none for NeverFails: a field
    // that is switched on yet never refuses).
    static std::shared_ptr<const mobile::ui::input::Validator> validatorFor(Check check, const std::string& messageKey);
    void setSubmitLabel(const std::string& localeKey);

    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;

private:
    std::shared_ptr<ui::FormContent> contentView_;
    platform::ScopedConnection submitClicks_;
};

}  // namespace mobile::module::account
