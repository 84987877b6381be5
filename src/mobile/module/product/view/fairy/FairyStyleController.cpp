/*
 * Builds an input form from the field list of a style and mirrors what the user enters into the
 * style values of the current cart item. createContentView() makes the views and then hands the
 * same values to the preview service, so a change stored by valueChanged() is what the next
 * preview request reads. submit() stores pending text, validates the form, waits for the service's
 * validation and then prepares the item and continues the process. Connections live in groups:
 * built_ lasts until onDispose(), while enabled_ and textFocus_ are made in enableController() and
 * dropped in disableController().
 */
#include "mobile/module/product/view/fairy/FairyStyleController.h"

#include <pugixml.hpp>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Product.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/product/prints/PrintsSelectionController.h"
#include "mobile/module/product/view/fairy/FairyPreviewDialogue.h"
#include "mobile/module/product/view/fairy/FairyPreviewService.h"
#include "mobile/module/product/view/GuardedProcessDelegate.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/RadioGroupField.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/input/Validator.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/text/StageText.h"

namespace mobile::module::product {

using model::domain::FairyStyleField;
using model::domain::FairyStyleFieldPtr;
using mobile::ui::input::ImageField;
using mobile::ui::input::RadioGroupField;
using mobile::ui::input::SelectField;
using mobile::ui::input::TextInputField;

namespace {

::ui::view::ViewPtr heading(mobile::ui::view::ViewInflater& inflater, const FairyStyleField& field) {
    // A label makes a heading with a title, whose description is hidden when there is no
    // information text. Information alone becomes a plain label, and with neither the result is
    // null and addField() adds nothing.
    if (!field.label.empty()) {
        auto view = inflater.inflate<FairyHeading>();
        if (!view) return nullptr;
        if (view->titleView) view->titleView->setText(field.label);
        if (view->descriptionView) {
            view->descriptionView->setText(field.information);
            view->descriptionView->setVisible(!field.information.empty());
        }
        return view;
    }
    if (field.information.empty()) return nullptr;
    auto label = inflater.inflate<FairyLabel>();
    if (label) label->setText(field.information);
    return label;
}

}  // namespace

FairyStyleController::FairyStyleController(platform::Injector& injector)
    : FormScreenController(injector),
      service_(injector.get<FairyPreviewService>()),
      required_(std::make_shared<mobile::ui::input::BasicValidator>("formErrorRequiredField")),
      self_(std::make_shared<GuardedProcessDelegate>(*this, service_)) {
    // Both stay null when there is no cart, the current item is of another kind or it carries no
    // such style. The methods below test them and then build an empty or partial form.
    item_ = cart ? std::dynamic_pointer_cast<model::transient::CartItemFairy>(cart->currentCartItem()) : nullptr;
    style_ = item_ ? std::dynamic_pointer_cast<model::domain::FairyStyle>(item_->additionalObj) : nullptr;
}

FairyStyleController::~FairyStyleController() = default;

std::optional<std::string> FairyStyleController::titleLocale() const {
    // An empty id counts as none, so a caller does not receive an empty key.
    if (!style_ || style_->brisolaIdTitle.empty()) return std::nullopt;
    return style_->brisolaIdTitle;
}

std::optional<std::string> FairyStyleController::title() const {
    if (!style_) return std::nullopt;
    return style_->title;
}

std::shared_ptr<mobile::ui::view::NavigableScreen> FairyStyleController::createNavScreen() {
    screen_ = inflater->inflate<ProductEditingScreen>();
    // The frame is indispensable, whereas a layout without a save button is accepted.
    if (!screen_) throw std::logic_error("The form's frame ProductEditingScreen cannot be inflated");
    if (auto& save = screen_->saveChangesButton) {
        // For a new project the button adds to the cart and gets that label and icon; for an
        // existing item it keeps what its layout gave it.
        if (item_ && item_->isNewProject()) {
            if (auto images = injector().tryGet<ui::EmbeddedImages>()) save->setImage(images->getEmbeddedImage("icon_cart"));
            save->setLabel("addToCart");
        }
        wireSave(save);
    }
    return screen_;
}

// Serves the save button of the frame as well as the one in the content, either of which may be
// absent.
void FairyStyleController::wireSave(const mobile::ui::controls::ButtonPtr& button) {
    if (button && button->clicked())
        built_.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl*) {
            // This connection outlives disableController(), so a press has to be checked against
            // the enabled state.
            if (isEnabled()) submit();
        }));
}

::ui::view::ViewPtr FairyStyleController::createContentView() {
    content_ = inflater->inflate<FairyStyleFormContent>();
    if (!content_ || !content_->fieldsContainer)
        throw std::logic_error("The style form's layout FairyStyleFormContent cannot be inflated");
    if (content_->saveChangesButton) {
        if (item_ && item_->isNewProject()) content_->saveChangesButton->setLabel("addToCart");
        wireSave(content_->saveChangesButton);
    }
    // The fields come before the preview button and service_->init(), because addField() sets
    // dynamicShown_ and both depend on it.
    if (style_)
        for (const auto& field : style_->getFields())
            if (field) addField(field);
    // The static preview button is a fallback: it appears when no dynamic preview field was met
    // and the style has both a label and a page to show.
    if (!dynamicShown_ && style_ && !style_->previewLabel.empty() && !style_->previewUrl.empty())
        addPreviewButton(style_->previewLabel);
    if (item_ && style_) {
        auto first = item_->getFirstProduct();
        auto product = first ? first->getProduct() : nullptr;
        // An aliasing pointer: it points at the values inside the item but shares ownership of the
        // item itself. The service thus reads the live values and keeps the whole item alive as
        // long as it holds them.
        auto values = std::shared_ptr<model::transient::FairyStyleValues>(item_, &item_->styleValues());
        // A missing product gives an empty sku, not a failure.
        service_->init(product ? product->prodNum : std::string(), style_, values, dynamicShown_);
    }
    // The style's own picture comes first; showGeneratedPreview() loads over it once a rendered
    // page exists.
    if (content_->previewImageView && style_)
        if (auto master = injector().tryGet<mobile::ui::ImageMaster>())
            if (auto source = master->getSource(*style_)) content_->previewImageView->loadSource(source, true);
    if (content_->descriptionView && style_) content_->descriptionView->setText(style_->description);
    return content_;
}

// --- the fields ------------------------------------------------------------------

std::shared_ptr<const mobile::ui::input::Validator> FairyStyleController::validatorFor(const FairyStyleField& field) const {
    // Optional fields get no validator, and the required ones share a single instance.
    return field.isRequired ? required_ : nullptr;
}

// Chooses the view by the field's type. A type that matches no branch adds nothing to the form.
void FairyStyleController::addField(const FairyStyleFieldPtr& field) {
    const std::string& type = field->type;
    if (type == FairyStyleField::TYPE_HEADING) {
        if (auto view = heading(*inflater, *field)) content_->fieldsContainer->addView(view);
    } else if (type == FairyStyleField::TYPE_TEXT) {
        if (field->label.empty()) return;
        if (auto label = inflater->inflate<FairyLabel>()) {
            label->setText(field->label);
            content_->fieldsContainer->addView(label);
        }
    } else if (type == FairyStyleField::TYPE_TEXTINPUT || type == FairyStyleField::TYPE_NUMBERINPUT ||
               type == FairyStyleField::TYPE_TEXTAREA) {
        addTextField(field);
    } else if (type == FairyStyleField::TYPE_RADIOGROUP || type == FairyStyleField::TYPE_COMBOBOX) {
        addChoiceField(field);
    } else if (type == FairyStyleField::TYPE_IMAGE) {
        // A later dynamic preview field falls through without effect, since one button is enough
        // and the flag already stands.
        addImageField(field);
    } else if (type == FairyStyleField::TYPE_DYNAMICPREVIEW && !dynamicShown_) {
        dynamicShown_ = true;
        addPreviewButton(field->label);
    }
}

void FairyStyleController::addTextField(const FairyStyleFieldPtr& field) {
    std::shared_ptr<TextInputField> text;
    if (field->type == FairyStyleField::TYPE_TEXTAREA) text = inflater->inflate<mobile::ui::input::TextAreaField>();
    else text = inflater->inflate<TextInputField>();
    if (!text) return;
    // The remote id as text serves as the input's name, here and in the choice and image fields.
    text->init(std::to_string(field->getRemoteId()), validatorFor(*field));
    text->setUnlocalizedLabel(field->label);
    if (field->type == FairyStyleField::TYPE_NUMBERINPUT) text->setType("number");
    // A maximum of zero or less sets no limit.
    if (field->maxLength > 0) text->setMaxLength(static_cast<unsigned>(field->maxLength));
    // Filled from the item, so a form opened again shows what was entered before.
    if (item_) text->setText(item_->styleValues().getValueForField(*field));
    content_->fieldsContainer->addView(text);
    form().addField(text);
    fields_.emplace_back(field, text);
    std::weak_ptr<TextInputField> weak = text;
    // The commit lets storeFocusedText() take the text without a focus loss. It holds the view
    // weakly, so the list does not keep it alive.
    textCommits_.push_back([this, field, weak] {
        if (auto shown = weak.lock()) valueChanged(*field, shown->text());
    });
}

void FairyStyleController::addChoiceField(const FairyStyleFieldPtr& field) {
    // The field's default is used where the item has no stored value, and also when there is no
    // item.
    const std::string stored = item_ ? item_->styleValues().getValueForField(*field, field->defaultValue) : field->defaultValue;
    const auto& options = field->getContents();
    const std::string name = std::to_string(field->getRemoteId());
    mobile::ui::input::FormFieldPtr made;
    if (field->type == FairyStyleField::TYPE_RADIOGROUP) {
        using mobile::ui::view::LayoutModifier;
        // Two options or fewer use the landscape layout and three or more the portrait one.
        auto group = inflater->inflate<RadioGroupField>(options.size() > 2 ? LayoutModifier::PORTRAIT : LayoutModifier::LANDSCAPE);
        if (!group) return;
        group->init(name, validatorFor(*field));
        if (group->labelView) group->labelView->setText(field->label);
        for (const auto& option : options) {
            auto radio = inflater->inflate<mobile::ui::controls::RadioButton>();
            if (!radio || !option) continue;
            // The radio button carries the bare value, while the drop-down below carries the whole
            // option and needs setValueOf() to extract it.
            radio->data = ::ui::view::AdapterItem(option->value);
            if (radio->labelView) radio->labelView->setText(option->description);
            group->addOption(radio);
            // Done before the handler below is connected, so preselecting neither marks the item
            // as changed nor starts a preview.
            if (option->value == stored) radio->setSelected(true);
        }
        built_.emplace_back(group->selectionChanged().connect([this, field](RadioGroupField* changed) {
            valueChanged(*field, changed->value().value_or(""));
        }));
        content_->fieldsContainer->addView(group);
        made = group;
    } else {
        auto select = inflater->inflate<SelectField>();
        if (!select || !select->dropDownMenu) return;
        select->init(name, validatorFor(*field));
        select->setUnlocalizedLabel(field->label);
        select->setValueOf([](const ::ui::view::AdapterItem& item) -> std::optional<std::string> {
            auto option = item.as<model::domain::FairyStyleFieldContent>();
            // An item that is not an option has no value, which the handler below turns into an
            // empty string.
            if (!option) return std::nullopt;
            return option->value;
        });
        auto adapter = std::make_shared<mobile::ui::view::ListAdapter>(*inflater);
        adapter->setConfig(mobile::ui::view::ListConfig(mobile::ui::view::ClassRegistry::shared().of<ui::LabelOptionView>()));
        select->dropDownMenu->setAdapter(adapter);
        auto items = std::make_shared<mobile::ui::view::ItemList>();
        ::ui::view::AdapterItem preselected;
        for (const auto& option : options) {
            if (!option) continue;
            items->emplace_back(option);
            // The first match wins: with the values a, b, b and b stored, the second entry is
            // selected. Without a match preselected stays none.
            if (preselected.isNone() && option->value == stored) preselected = ::ui::view::AdapterItem(option);
        }
        // Set before the connection for the same reason as with the radio buttons: the initial
        // choice is not an edit by the user.
        select->dropDownMenu->setOptions(items, preselected);
        // The handler captures the control by shared pointer, so the control lives at least as
        // long as this connection.
        built_.emplace_back(select->dropDownMenu->selectionChanged().connect([this, field, select](auto*) {
            valueChanged(*field, select->value().value_or(""));
        }));
        content_->fieldsContainer->addView(select);
        made = select;
    }
    // The form needs the field for validate(), and the pair in fields_ links the view back to its
    // style field.
    form().addField(made);
    fields_.emplace_back(field, made);
}

void FairyStyleController::addImageField(const FairyStyleFieldPtr& field) {
    auto image = inflater->inflate<ImageField>();
    if (!image) return;
    image->init(std::to_string(field->getRemoteId()), injector().tryGet<mobile::ui::ImageMaster>(), validatorFor(*field));
    if (image->labelView) image->labelView->setText(field->label);
    if (image->selectButton) image->selectButton->setLabel("fairySelectPicture");
    // The style field travels with the view, so that processFinished() knows under which field to
    // store the chosen photo.
    image->data = ::ui::view::AdapterItem(field);
    // The stored value is the id of a photo as text. It is looked up among the item's project
    // images, and an id no longer found there leaves the field without a picture.
    const std::string stored = item_ ? item_->styleValues().getValueForField(*field, "0") : "0";
    if (item_ && item_->projectImages.source())
        for (const auto& photo : *item_->projectImages.source())
            if (photo && std::to_string(photo->id) == stored) image->setImage(photo);
    if (image->selectButton && image->selectButton->clicked()) {
        // The button belongs to the image field, so a strong capture in its handler would make the
        // field keep itself alive.
        std::weak_ptr<ImageField> weak = image;
        built_.emplace_back(image->selectButton->clicked()->connect([this, weak](::ui::controls::BaseControl*) {
            // This field is the image view and hides the style field of the same name outside the
            // lambda.
            if (auto field = weak.lock(); field && isEnabled()) choosePhoto(field);
        }));
    }
    content_->fieldsContainer->addView(image);
    form().addField(image);
    fields_.emplace_back(field, image);
}

// Used for the dynamic and the static preview alike; the service decides which kind opens from the
// flag given to init().
void FairyStyleController::addPreviewButton(const std::string& label) {
    auto button = inflater->inflate<FairyButton>();
    if (!button) return;
    button->setUnlocalizedLabel(label);
    if (button->clicked())
        built_.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl*) {
            if (isEnabled()) openPreview();
        }));
    content_->fieldsContainer->addView(button);
}

mobile::ui::input::FormFieldPtr FairyStyleController::fieldOf(const FairyStyleField& field) const {
    // Compares addresses, not ids, so the argument has to be the very object the form was built
    // from. Another copy of the same field yields null.
    for (const auto& [style, view] : fields_)
        if (style.get() == &field) return view;
    return nullptr;
}

// --- values ------------------------------------------------------------------------

void FairyStyleController::valueChanged(const FairyStyleField& field, const std::string& value) {
    // An unchanged value ends here. A focus loss right after storeFocusedText() therefore neither
    // reloads the preview nor marks the item as changed.
    if (!item_ || item_->styleValues().getValueForField(field) == value) return;
    // Stored before the preload, because the service builds its request from these same values.
    item_->styleValues().setValueForField(field, value);
    service_->preloadPreview();
    item_->setChanged(true);
}

// A press keeps the focus in its field: the text a focus loss would store is stored first.
void FairyStyleController::storeFocusedText() {
    // Runs through all text fields, not just the focused one; those without a change return early
    // in valueChanged().
    for (const auto& commit : textCommits_) commit();
}

void FairyStyleController::choosePhoto(const std::shared_ptr<ImageField>& field) {
    // Remembers the field and the ids of the photos present now. The finished process reports no
    // photo itself, so processFinished() finds the new one by comparing against this set.
    choosingFor_ = field;
    photosBefore_.clear();
    if (item_ && item_->projectImages.source())
        for (const auto& photo : *item_->projectImages.source())
            if (photo) photosBefore_.insert(photo->id);
    if (navManager) navManager->presentProcess("SelectMediaProcess", self_);
}

void FairyStyleController::processCreated(navigation::NavProcess& process) {
    // Other kinds of process are left as they are. The media process is limited to a single image,
    // as the field holds just one.
    if (auto* media = dynamic_cast<controller::navDef::MediaProcess*>(&process))
        media->init(injector().tryGet<controller::navDef::ISelectMediaDestination>("CartSelectMediaAdapter"),
                    controller::navDef::ImageSelectionMode::SINGLE_IMAGE);
}

void FairyStyleController::processFinished(navigation::NavProcess&) {
    // Takes the field out of the member, so a later finish without a new choice changes nothing.
    auto field = std::exchange(choosingFor_, nullptr);
    if (!field || !item_ || !item_->projectImages.source()) return;
    for (const auto& photo : *item_->projectImages.source()) {
        // The first photo absent from the earlier set is the chosen one: with 3 and 5 before and
        // 3, 5, 9 now, the value becomes "9". If nothing new is there, the field keeps its
        // picture.
        if (!photo || photosBefore_.count(photo->id)) continue;
        field->setImage(photo);
        // Written directly and not through valueChanged(), so no preview is requested at this
        // point; enableController() preloads one whenever it runs.
        if (auto style = field->data.as<FairyStyleField>()) item_->styleValues().setValueForField(*style, std::to_string(photo->id));
        item_->setChanged(true);
        return;
    }
}

// The field keeps its earlier picture and value.
void FairyStyleController::processCancelled(navigation::NavProcess&) { choosingFor_.reset(); }

// --- preview and submit ------------------------------------------------------------

void FairyStyleController::openPreview() {
    // The press may come while a text field still has the focus, and both the check and the
    // preview need its latest text.
    storeFocusedText();
    if (!service_->canShowPreview()) {
        // The result is not used: the call is made for its effect on the fields when a required
        // input is empty.
        form().validate();
        return;
    }
    service_->showPreview();
}

void FairyStyleController::submit() {
    storeFocusedText();
    // An invalid form stops here, before the backend is asked for anything.
    if (!form().validate() || !item_) return;
    // The service may run the callback much later, after this controller is gone. It tests this
    // weak pointer before it touches any member.
    std::weak_ptr<void> alive = self_;
    try {
        service_->loadValidationPreview([this, alive] {
            if (alive.expired() || !item_) return;
            auto xml = std::make_shared<pugi::xml_document>();
            // pugixml parses its own copy of the text, so the temporary string may end with this
            // statement.
            xml->load_string(item_->styleValues().serialize().c_str());
            item_->prepareForSaving(xml);
            // Reached only after the product proved valid; a cancelled validation drops the
            // callback and the user stays on the form.
            if (auto process = navProcess()) process->continueWithData({});
        });
    } catch (const std::logic_error& e) {
        // The service throws while a preview is visible or a validation is running, for instance
        // on a second press of the save button. Such a press is logged and dropped, and the
        // running validation goes on.
        common::util::logging::Log::w(std::string("Submit ignored: ") + e.what(), "FairyStyleController");
    }
}

void FairyStyleController::showGeneratedPreview() {
    if (!content_ || !content_->previewImageView) return;
    // Without a generated preview the view keeps the picture it has.
    if (const auto& file = service_->generatedPreview()) content_->previewImageView->load(file->string());
}

void FairyStyleController::enableController() {
    if (content_ && content_->infoButton && content_->infoButton->clicked())
        enabled_.emplace_back(content_->infoButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            // The description is the retailer's own text: a key no table holds shows as it stands.
            if (commProxy && style_) commProxy->show(style_->description, std::string("fairyProductInfo"), std::string("close"));
        }));
    // A text field's value is taken when it loses the focus.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto text = std::dynamic_pointer_cast<TextInputField>(fields_[i].second);
        // Fields of other kinds report through their selection or photo handlers. A text field
        // without a native field has no focus event to listen to, so its text is taken by
        // storeFocusedText().
        if (!text || !text->textInput || !text->textInput->nativeField()) continue;
        auto field = fields_[i].first;
        std::weak_ptr<TextInputField> weak = text;
        textFocus_.push_back(text->textInput->nativeField()->subscribe(platform::FocusEvent::FOCUS_OUT, [this, field, weak](platform::Event&) {
            if (auto shown = weak.lock()) valueChanged(*field, shown->text());
        }));
    }
    // Preloading can finish at once from the cache, before the listener below is connected. The
    // direct call at the end shows such a result. The connection is made anew each time because
    // the service's dispose() removes its listeners.
    service_->preloadPreview();
    enabled_.emplace_back(service_->generatedPreviewChanged().connect([this] { showGeneratedPreview(); }));
    showGeneratedPreview();
}

void FairyStyleController::disableController() {
    // The handlers in built_ stay connected, which is why the click handlers ask isEnabled().
    // Disposing of the service makes it ignore replies still on their way.
    enabled_.clear();
    textFocus_.clear();
    service_->dispose();
}

void FairyStyleController::onDispose() {
    enabled_.clear();
    textFocus_.clear();
    // Now the handlers made with the views go too; they capture this controller and must not
    // outlast it.
    built_.clear();
    service_->dispose();
    FormScreenController::onDispose();
}

// Makes the form's views known to the registry under the names the layouts use, and has to run
// before the controller inflates any of them.
void defineFairyViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    // Each property ties a named child of the layout to a member. The controller insists on
    // fieldsContainer alone and tests the other members for null before using them.
    registry
        .define<FairyStyleFormContent>("FairyStyleFormContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                       mobile::ui::view::linearViewFactory<FairyStyleFormContent>())
        .property("fieldsContainer", childProperty(&FairyStyleFormContent::fieldsContainer))
        .property("previewImageView", childProperty(&FairyStyleFormContent::previewImageView))
        .property("descriptionView", childProperty(&FairyStyleFormContent::descriptionView))
        .property("infoButton", childProperty(&FairyStyleFormContent::infoButton))
        .property("saveChangesButton", childProperty(&FairyStyleFormContent::saveChangesButton));
    registry
        .define<FairyHeading>("FairyHeading", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                              mobile::ui::view::linearViewFactory<FairyHeading>())
        .property("titleView", childProperty(&FairyHeading::titleView))
        .property("descriptionView", childProperty(&FairyHeading::descriptionView));
    // A label needs a text style; the cast gives null for a style of any other type, and the label
    // is then created without one.
    registry.define<FairyLabel>("FairyLabel", &registry.of<::ui::view::TextView>(), LayoutKind::Plain,
                                [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                    return std::make_shared<FairyLabel>(l, std::dynamic_pointer_cast<::ui::style::TextStyle>(s));
                                });
    registry.define<FairyButton>("FairyButton", &registry.of<mobile::ui::controls::Button>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<FairyButton>(l, s);
                                 });
    // Registers the views of the preview dialogue as well, so one call covers the form and its
    // preview.
    defineFairyPreviewViews(registry);
}

}  // namespace mobile::module::product
