#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/ui/FormScreenController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/ImageField.h"
#include "platform/core/EventDispatcher.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::input {
class BasicValidator;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

class FairyPreviewService;
class ProductEditingScreen;

// The style form's layout: the fields, the style's picture (or its
// preview), its description (tablets), the info link and the footer save
// button (phones).
class FairyStyleFormContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::LinearContainer> fieldsContainer;
    std::shared_ptr<::ui::view::ImageView> previewImageView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    mobile::ui::controls::ButtonPtr infoButton;
    mobile::ui::controls::ButtonPtr saveChangesButton;
};

// A heading of the form: title and, when there is one, a description.
class FairyHeading : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
};

// A line of text of the form.
class FairyLabel : public ::ui::view::TextView {
public:
    using TextView::TextView;
};

// The form's preview button.
class FairyButton : public mobile::ui::controls::Button {
public:
    using Button::Button;
};

// The form of a personalised product's style: the style's fields in order
// (headings, texts, text, number and multi-line inputs, radio groups,
// drop-downs, photos from the cart's photo selection, one preview button),
// values stored in the cart item as they change (texts when their field
// loses focus), a preview through the screen's own FairyPreviewService (the product
// module maps it per request), and
// a submit that validates the form, then the backend's preview, before the
// item is prepared with the values' XML and the flow continues.
class FairyStyleController : public ui::FormScreenController, public navigation::INavProcessDelegate {
public:
    BRISOLA_NAV_CLASS(FairyStyleController, FormScreenController)
    explicit FairyStyleController(platform::Injector& injector);
    ~FairyStyleController() override;

    const std::shared_ptr<FairyStyleFormContent>& content() const { return content_; }
    const std::shared_ptr<FairyPreviewService>& previewService() const { return service_; }
    bool hasDynamicPreview() const { return dynamicShown_; }
    // What the save buttons and the preview buttons do.
    void submit();
    void openPreview();
    // The form's field of a style field, or none.
    mobile::ui::input::FormFieldPtr fieldOf(const model::domain::FairyStyleField& field) const;

    void processCreated(navigation::NavProcess& process) override;
    void processFinished(navigation::NavProcess& process) override;
    void processCancelled(navigation::NavProcess& process) override;

protected:
    std::optional<std::string> titleLocale() const override;
    std::optional<std::string> title() const override;
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void addField(const model::domain::FairyStyleFieldPtr& field);
    void addTextField(const model::domain::FairyStyleFieldPtr& field);
    void addChoiceField(const model::domain::FairyStyleFieldPtr& field);
    void addImageField(const model::domain::FairyStyleFieldPtr& field);
    void addPreviewButton(const std::string& label);
    void valueChanged(const model::domain::FairyStyleField& field, const std::string& value);
    void storeFocusedText();
    void choosePhoto(const std::shared_ptr<mobile::ui::input::ImageField>& field);
    void showGeneratedPreview();
    void wireSave(const mobile::ui::controls::ButtonPtr& button);
    std::shared_ptr<const mobile::ui::input::Validator> validatorFor(const model::domain::FairyStyleField& field) const;

    std::shared_ptr<model::transient::CartItemFairy> item_;
    std::shared_ptr<model::domain::FairyStyle> style_;
    std::shared_ptr<FairyPreviewService> service_;
    std::shared_ptr<ProductEditingScreen> screen_;
    std::shared_ptr<FairyStyleFormContent> content_;
    std::shared_ptr<const mobile::ui::input::Validator> required_;
    std::vector<std::pair<model::domain::FairyStyleFieldPtr, mobile::ui::input::FormFieldPtr>> fields_;
    std::vector<std::function<void()>> textCommits_;
    std::shared_ptr<mobile::ui::input::ImageField> choosingFor_;
    std::set<int64_t> photosBefore_;
    bool dynamicShown_ = false;
    std::vector<platform::ScopedConnection> built_;
    std::vector<platform::ScopedConnection> enabled_;
    std::vector<platform::Subscription> textFocus_;
    std::shared_ptr<INavProcessDelegate> self_;
};

void defineFairyViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
