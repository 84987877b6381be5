/*
 * Fills a ClassRegistry with the toolkit's view classes: a name, a C++ type, a parent class, a
 * layout kind, a factory where instances can be made, and the properties that can be set by name.
 * The group functions run in an order that puts parents first; a group finds classes of earlier
 * groups through r.of and its own through the references that define returns. A factory turns a
 * layout and a style into a view, and a property then passes a PropertyValue to a setter or a
 * child-view field of that view. The list of components at the end is read from the shared
 * registry instead, as pointers to its entries.
 */
#include "mobile/ui/view/ToolkitClasses.h"

#include "mobile/ui/components/DropDownList.h"
#include "mobile/ui/components/DropDownMenu.h"
#include "mobile/ui/components/IconMenu.h"
#include "mobile/ui/components/PopUpPanel.h"
#include "mobile/ui/components/SearchTextInput.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ColorPicker.h"
#include "mobile/ui/controls/ColorPickerList.h"
#include "mobile/ui/controls/ColorView.h"
#include "mobile/ui/controls/NumStepper.h"
#include "mobile/ui/controls/PageIndicator.h"
#include "mobile/ui/controls/ProgressBar.h"
#include "mobile/ui/controls/Slider.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/ProgressDialogue.h"
#include "mobile/ui/dialogues/Toast.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/CheckBoxWithLinkField.h"
#include "mobile/ui/input/ImageField.h"
#include "mobile/ui/input/RadioGroupField.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ItemView.h"
#include "mobile/ui/view/ListRows.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/controls/TextInput.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/layout/GridLayout.h"
#include "ui/layout/ImageLayout.h"
#include "ui/style/TextStyle.h"
#include "ui/view/ArrowLine.h"
#include "ui/view/GridView.h"
#include "ui/view/ImageView.h"
#include "ui/view/ListView.h"
#include "ui/view/Placeholder.h"
#include "ui/view/ScrollPickerView.h"
#include "ui/view/TextView.h"
#include "ui/view/WebView.h"

namespace mobile::ui::view {

using namespace ::ui::view;
using ::ui::controls::BaseControl;
using ::ui::controls::TextInput;
using ::ui::layout::LayoutPtr;
using ::ui::style::StylePtr;
namespace lay = ::ui::layout;

namespace {

// Makes the factory for a view whose constructor accepts the general layout pointer. The concrete
// type is fixed by the template argument, so a subclass needs its own instantiation: reusing its
// parent's factory would create the parent.
template <class V>
ViewClass::Factory plain() {
    // The layout is handed on without a check of its kind, so V has to cope with whatever layout
    // it gets, a null one included.
    return [](LayoutPtr layout, StylePtr style) -> ViewPtr { return std::make_shared<V>(layout, style); };
}

// Views taking a layout of a special kind; a layout of another kind leaves
// them with their own default.
template <class V, class L>
ViewClass::Factory withLayout() {
    // Used where V's constructor wants a pointer to L itself. The kind is tested at run time, when
    // a view is made, because the factory signature carries just the base layout pointer.
    return [](LayoutPtr layout, StylePtr style) -> ViewPtr {
        // The cast shares ownership of the same layout object rather than copying it, and it also
        // succeeds for classes derived from L. It yields null both for another kind and for a null
        // layout.
        auto typed = std::dynamic_pointer_cast<L>(layout);
        // With L as LinearLayout, a GridLayout or a null pointer ends here and is replaced by a
        // new default LinearLayout. The settings of the rejected layout are dropped without an
        // error, and V never sees a null layout.
        if (!typed) typed = std::make_shared<L>();
        return std::make_shared<V>(typed, style);
    };
}

// Stores a layout value as the control's data. It is a function of its own because data accepts
// several value types, where the property helpers used elsewhere here each serve one kind of
// value.
void setData(View& view, const PropertyValue& value) {
    auto& control = viewAs<BaseControl>(view);
    // The variant holds one alternative at a time, so the order of the tests does not matter. The
    // type is kept: the text "12" stays a string, the number 12 a double. An empty value, a
    // graphic, a style or a view matches none of the three and sets data to null, replacing what
    // was there.
    if (const auto* text = std::get_if<std::string>(&value)) control.data = *text;
    else if (const auto* number = std::get_if<double>(&value)) control.data = *number;
    else if (const auto* flag = std::get_if<bool>(&value)) control.data = platform::Value(*flag);
    else control.data = nullptr;
}

// Defines the base classes the other groups build on, so it has to run first. The references are
// used as parents long after further classes were added (view is still used for NativeView), which
// relies on the registry keeping its entries in place as it grows. The classes here pass true as
// last argument; the other groups leave it at its default.
void defineEngineClasses(ClassRegistry& r) {
    // The root of the hierarchy and the one class with no parent. A property put here, like
    // visible, belongs to the base of every other class.
    auto& view = r.define<View>("View", nullptr, LayoutKind::Plain, plain<View>(), true);
    view.property("visible", boolProperty(&View::setVisible));
    // The empty factory means there is no way to make a bare ScrollableView from its entry. It is
    // registered so that TextView and ViewContainer can name it as their parent.
    auto& scrollable = r.define<ScrollableView>("ScrollableView", &view, LayoutKind::Plain, {}, true);
    auto& text = r.define<TextView>("TextView", &scrollable, LayoutKind::Plain,
                                    [](LayoutPtr layout, StylePtr style) -> ViewPtr {
                                        // TextView needs a TextStyle, but the factory gets a
                                        // general style pointer. A style of another kind turns
                                        // into null here and the view is built with that null;
                                        // unlike withLayout, no default is put in its place.
                                        return std::make_shared<TextView>(
                                            layout, std::dynamic_pointer_cast<::ui::style::TextStyle>(style));
                                    },
                                    true);
    text.property("text", textProperty(&TextView::setText))
        .property("htmlText", textProperty(&TextView::setHtmlText))
        .property("displayAsPassword", boolProperty(&TextView::setDisplayAsPassword));
    // Parent of the container classes, and unlike ScrollableView it can be created itself. Later
    // groups look it up by type to hang their own containers on it.
    auto& container = r.define<ViewContainer>("ViewContainer", &scrollable, LayoutKind::Plain, plain<ViewContainer>(), true);
    r.define<LinearContainer>("LinearContainer", &container, LayoutKind::Linear,
                              withLayout<LinearContainer, lay::LinearLayout>(), true);
    // No factory again: an adapter view is made as one of its subclasses. The layout kind is
    // stated per class and not taken from the parent, as GridView shows by registering Grid under
    // this Linear parent.
    auto& adapterView = r.define<AdapterView>("AdapterView", &container, LayoutKind::Linear, {}, true);
    auto& list = r.define<ListView>("ListView", &adapterView, LayoutKind::Linear, withLayout<ListView, lay::LinearLayout>(), true);
    // The parent is ListView, so the chain runs ScrollPickerView, ListView, AdapterView,
    // ViewContainer, ScrollableView, View. numItems is added to this class alone.
    r.define<ScrollPickerView>("ScrollPickerView", &list, LayoutKind::Linear,
                               withLayout<ScrollPickerView, lay::LinearLayout>(), true)
        .property("numItems", numberProperty(&ScrollPickerView::setNumItems));
    r.define<GridView>("GridView", &adapterView, LayoutKind::Grid, withLayout<GridView, lay::GridLayout>(), true);
    auto& image = r.define<ImageView>("ImageView", &view, LayoutKind::Image, withLayout<ImageView, lay::ImageLayout>(), true);
    image.property("image", graphicProperty(&ImageView::setImage))
        .property("localUrl", textProperty(&ImageView::setLocalUrl))
        .property("resizingEnabled", boolProperty(&ImageView::setResizingEnabled));
    // The kind is Arrow, yet the plain factory is used: the layout reaches ArrowLine as a general
    // pointer, and no default ArrowLayout is created when it is null or of another kind.
    r.define<ArrowLine>("ArrowLine", &view, LayoutKind::Arrow, plain<ArrowLine>(), true);
    r.define<Placeholder>("Placeholder", &view, LayoutKind::Plain, plain<Placeholder>(), true);
    // Registered without a factory, as the parent of WebView.
    auto& native = r.define<NativeView>("NativeView", &view, LayoutKind::Plain, {}, true);
    r.define<WebView>("WebView", &native, LayoutKind::Plain, plain<WebView>(), true);
    // Has no factory, so its properties are there for the controls that descend from it, such as
    // TextInput, Button and ItemView.
    auto& control = r.define<BaseControl>("BaseControl", &container, LayoutKind::Plain, {}, true);
    control.property("data", setData)
        .property("selected", boolProperty(&BaseControl::setSelected))
        .property("disabled", boolProperty(&BaseControl::setDisabled));
    auto& input = r.define<TextInput>("TextInput", &control, LayoutKind::Plain, plain<TextInput>(), true);
    // The child properties take pointers to member fields, so the inflater's bound child lands
    // directly in the field; the text, number and flag properties go through setters, which can
    // react to the change.
    input.property("labelView", childProperty(&TextInput::labelView))
        .property("labelSmallView", childProperty(&TextInput::labelSmallView))
        .property("textView", childProperty(&TextInput::textView))
        .property("focusButton", childProperty(&TextInput::focusButton))
        .property("label", textProperty(&TextInput::setLabel))
        .property("unlocalizedLabel", textProperty(&TextInput::setUnlocalizedLabel))
        .property("text", textProperty(&TextInput::setText))
        .property("type", textProperty(&TextInput::setType))
        .property("editTextAlign", textProperty(&TextInput::setEditTextAlign))
        .property("maxLength", numberProperty(&TextInput::setMaxLength))
        .property("displayAsPassword", boolProperty(&TextInput::setDisplayAsPassword))
        .property("multiline", [](View& v, const PropertyValue& value) {
            // multiline is assigned as a plain field, not through a setter, so it needs a
            // hand-written property. A value that is not a flag is refused with an error naming
            // the view: the text "true" is a string in the variant and throws, it is not
            // converted.
            const auto* flag = std::get_if<bool>(&value);
            if (!flag) throwBadPropertyValue(v, "no \"@boolean/\" value");
            viewAs<TextInput>(v).multiline = *flag;
        });
}

// Defines the controls. Button and ToggleButton descend from BaseControl and so share data,
// selected and disabled; the later ones hang on containers or on ImageView and do not have
// BaseControl among their parents.
void defineControls(ClassRegistry& r) {
    using controls::Button;
    using controls::RadioButton;
    using controls::ToggleButton;
    // Found by C++ type, not by name, which works because the engine classes were defined before.
    const ViewClass& control = r.of<BaseControl>();
    auto& button = r.define<Button>("Button", &control, LayoutKind::Plain, plain<Button>());
    button.property("labelView", childProperty(&Button::labelView))
        .property("descriptionView", childProperty(&Button::descriptionView))
        .property("imageView", childProperty(&Button::imageView))
        .property("label", textProperty(&Button::setLabel))
        .property("unlocalizedLabel", textProperty(&Button::setUnlocalizedLabel))
        .property("description", textProperty(&Button::setDescription))
        .property("image", graphicProperty(&Button::setImage))
        .property("localUrl", textProperty(&Button::setLocalUrl));
    // A sibling of Button, not a subclass, hence its own labelView and label instead of those
    // registered for Button.
    auto& toggle = r.define<ToggleButton>("ToggleButton", &control, LayoutKind::Plain, plain<ToggleButton>());
    toggle.property("selectedView", childProperty(&ToggleButton::selectedView))
        .property("defaultView", childProperty(&ToggleButton::defaultView))
        .property("labelView", childProperty(&ToggleButton::labelView))
        .property("label", textProperty(&ToggleButton::setLabel));
    // Adds no properties and takes ToggleButton as its parent, but still needs its own factory so
    // that a RadioButton object is created.
    r.define<RadioButton>("RadioButton", &toggle, LayoutKind::Plain, plain<RadioButton>());
    auto& bar = r.define<controls::ProgressBar>("ProgressBar", &r.of<ViewContainer>(), LayoutKind::Plain,
                                                plain<controls::ProgressBar>());
    bar.property("progressIndicator", childProperty(&controls::ProgressBar::progressIndicator))
        .property("progress", numberProperty(&controls::ProgressBar::setProgress));
    // An ImageView by parentage, so it needs an ImageLayout and gets a default one when the given
    // layout is of another kind.
    r.define<controls::ActivityIndicator>("ActivityIndicator", &r.of<ImageView>(), LayoutKind::Image,
                                          withLayout<controls::ActivityIndicator, lay::ImageLayout>());
    auto& stepper = r.define<controls::NumStepper>("NumStepper", &r.of<LinearContainer>(), LayoutKind::Linear,
                                                   withLayout<controls::NumStepper, lay::LinearLayout>());
    stepper.property("minusButton", childProperty(&controls::NumStepper::minusButton))
        .property("plusButton", childProperty(&controls::NumStepper::plusButton))
        .property("quantityLabel", childProperty(&controls::NumStepper::quantityLabel));
    // Wraps a text input rather than extending it: the parent is ViewContainer and the real input
    // is the bound child textInput. Properties of TextInput such as maxLength therefore belong to
    // that child, not to this class.
    auto& search = r.define<components::SearchTextInput>("SearchTextInput", &r.of<ViewContainer>(), LayoutKind::Plain,
                                                         plain<components::SearchTextInput>());
    search.property("textInput", childProperty(&components::SearchTextInput::textInput))
        .property("searchIcon", childProperty(&components::SearchTextInput::searchIcon))
        .property("clearButton", childProperty(&components::SearchTextInput::clearButton))
        .property("label", textProperty(&components::SearchTextInput::setLabel));
    auto& slider = r.define<controls::Slider>("Slider", &r.of<ViewContainer>(), LayoutKind::Plain, plain<controls::Slider>());
    slider.property("thumbView", childProperty(&controls::Slider::thumbView));
    r.define<controls::TabMenu>("TabMenu", &r.of<LinearContainer>(), LayoutKind::Linear,
                                withLayout<controls::TabMenu, lay::LinearLayout>());
    auto& pages = r.define<controls::PageIndicator>("PageIndicator", &r.of<LinearContainer>(), LayoutKind::Linear,
                                                    withLayout<controls::PageIndicator, lay::LinearLayout>());
    // Both values travel as doubles, the one number type PropertyValue has.
    pages.property("numPages", numberProperty(&controls::PageIndicator::setNumPages))
        .property("currentPage", numberProperty(&controls::PageIndicator::setCurrentPage));
}

// Needs just LinearContainer and ViewContainer from the engine group. The bar and the frame around
// it are separate classes, so a layout can change one without the other.
void defineScreenFrame(ClassRegistry& r) {
    auto& bar = r.define<NavBar>("NavBar", &r.of<LinearContainer>(), LayoutKind::Linear,
                                 withLayout<NavBar, lay::LinearLayout>());
    // A layout may bind some of these and omit others, so code using the bar has to expect unset
    // buttons.
    bar.property("homeButton", childProperty(&NavBar::homeButton))
        .property("storeButton", childProperty(&NavBar::storeButton))
        .property("uploadsButton", childProperty(&NavBar::uploadsButton))
        .property("accountButton", childProperty(&NavBar::accountButton))
        .property("cartButton", childProperty(&NavBar::cartButton))
        .property("menuButton", childProperty(&NavBar::menuButton))
        .property("customButton", childProperty(&NavBar::customButton));
    auto& screen = r.define<NavigableScreen>("NavigableScreen", &r.of<ViewContainer>(), LayoutKind::Plain,
                                             plain<NavigableScreen>());
    // The navBar field is typed as a NavBar, not as a general view, so the child bound to it has
    // to be of the class registered above.
    screen.property("backButton", childProperty(&NavigableScreen::backButton))
        .property("titleLabel", childProperty(&NavigableScreen::titleLabel))
        .property("navBar", childProperty(&NavigableScreen::navBar))
        .property("content", childProperty(&NavigableScreen::content));
}

// Defines the dialogues and the toast. It has to run before the pop-ups, which look up Dialogue as
// the parent of their lists.
void defineDialogues(ClassRegistry& r) {
    using dialogues::AlertContent;
    using dialogues::AlertDialogue;
    using dialogues::Dialogue;
    auto& dialogue = r.define<Dialogue>("Dialogue", &r.of<ViewContainer>(), LayoutKind::Plain, plain<Dialogue>());
    // Registers no child views of its own; the title, message and list of an alert are bound on
    // AlertContent, which is a separate linear container and not a dialogue.
    r.define<AlertDialogue>("AlertDialogue", &dialogue, LayoutKind::Plain, plain<AlertDialogue>());
    using dialogues::ProgressDialogue;
    auto& wait = r.define<ProgressDialogue>("ProgressDialogue", &dialogue, LayoutKind::Plain, plain<ProgressDialogue>());
    wait.property("titleView", childProperty(&ProgressDialogue::titleView))
        .property("messageView", childProperty(&ProgressDialogue::messageView))
        .property("activityIndicator", childProperty(&ProgressDialogue::activityIndicator))
        .property("progressBar", childProperty(&ProgressDialogue::progressBar))
        .property("cancelButton", childProperty(&ProgressDialogue::cancelButton));
    // A text view, not a dialogue, so it follows TextView's rule: a style that is not a TextStyle
    // arrives as null.
    r.define<dialogues::Toast>("Toast", &r.of<TextView>(), LayoutKind::Plain, [](LayoutPtr layout, StylePtr style) -> ViewPtr {
        return std::make_shared<dialogues::Toast>(layout, std::dynamic_pointer_cast<::ui::style::TextStyle>(style));
    });
    auto& content = r.define<AlertContent>("AlertContent", &r.of<LinearContainer>(), LayoutKind::Linear,
                                           withLayout<AlertContent, lay::LinearLayout>());
    content.property("titleView", childProperty(&AlertContent::titleView))
        .property("contentPanel", childProperty(&AlertContent::contentPanel))
        .property("messageView", childProperty(&AlertContent::messageView))
        .property("viewContainer", childProperty(&AlertContent::viewContainer))
        .property("itemsList", childProperty(&AlertContent::itemsList));
}

// Defines the pop-ups and the pickers that open from a control. It takes Dialogue from the
// dialogues group and Button from the controls group, so both must have run.
void definePopUps(ClassRegistry& r) {
    using namespace components;
    r.define<PopUpPanel>("PopUpPanel", &r.of<ViewContainer>(), LayoutKind::Plain, plain<PopUpPanel>());
    auto& menu = r.define<DropDownMenu>("DropDownMenu", &r.of<ViewContainer>(), LayoutKind::Plain, plain<DropDownMenu>());
    // The menu descends from ViewContainer, not BaseControl, which is why disabled is registered
    // again here with the menu's own setter.
    menu.property("listButton", childProperty(&DropDownMenu::listButton))
        .property("labelView", childProperty(&DropDownMenu::labelView))
        .property("labelSmallView", childProperty(&DropDownMenu::labelSmallView))
        .property("textView", childProperty(&DropDownMenu::textView))
        .property("label", textProperty(&DropDownMenu::setLabel))
        .property("unlocalizedLabel", textProperty(&DropDownMenu::setUnlocalizedLabel))
        .property("disabled", boolProperty(&DropDownMenu::setDisabled));
    // Shared parent of DropDownList, IconMenu and ColorPickerList. PopUpPanel and DropDownMenu are
    // containers, not dialogues.
    auto& dialogue = r.of<dialogues::Dialogue>();
    auto& list = r.define<DropDownList>("DropDownList", &dialogue, LayoutKind::Plain, plain<DropDownList>());
    list.property("listContainer", childProperty(&DropDownList::listContainer))
        .property("closeButton", childProperty(&DropDownList::closeButton));
    auto& icons = r.define<IconMenu>("IconMenu", &dialogue, LayoutKind::Plain, plain<IconMenu>());
    icons.property("closeButton", childProperty(&IconMenu::closeButton))
        .property("contentContainer", childProperty(&IconMenu::contentContainer));
    using namespace controls;
    // Extends Button, so Button's labels and image are part of its parent class and just the
    // colour view is added.
    auto& picker = r.define<ColorPicker>("ColorPicker", &r.of<Button>(), LayoutKind::Plain, plain<ColorPicker>());
    picker.property("colorView", childProperty(&ColorPicker::colorView));
    auto& colors = r.define<ColorPickerList>("ColorPickerList", &dialogue, LayoutKind::Plain, plain<ColorPickerList>());
    colors.property("gridContainer", childProperty(&ColorPickerList::gridContainer))
        .property("colorsGrid", childProperty(&ColorPickerList::colorsGrid))
        .property("closeButton", childProperty(&ColorPickerList::closeButton));
}

// Defines the item row and the rows a ListAdapter puts around the items. ItemView is also the
// parent of the colour swatch, so this group comes before the swatches.
void defineListRows(ClassRegistry& r) {
    r.define<ItemView>("ItemView", &r.of<BaseControl>(), LayoutKind::Plain,
                       [](LayoutPtr layout, StylePtr style) -> ViewPtr { return std::make_shared<ItemView>(layout, style); });
    auto& title = r.define<ListTitleView>("ListTitleView", &r.of<ViewContainer>(), LayoutKind::Plain, plain<ListTitleView>());
    title.property("titleView", childProperty(&ListTitleView::titleView))
        .property("addItemButton", childProperty(&ListTitleView::addItemButton));
    // Derives straight from View and has nothing to bind: it only takes up space after the items.
    r.define<ListPaddingView>("ListPaddingView", &r.of<View>(), LayoutKind::Plain, plain<ListPaddingView>());
    auto& loading = r.define<ListLoadingView>("ListLoadingView", &r.of<LinearContainer>(), LayoutKind::Linear,
                                              withLayout<ListLoadingView, lay::LinearLayout>());
    loading.property("messageView", childProperty(&ListLoadingView::messageView));
    auto& error = r.define<ListErrorView>("ListErrorView", &r.of<LinearContainer>(), LayoutKind::Linear,
                                          withLayout<ListErrorView, lay::LinearLayout>());
    error.property("messageView", childProperty(&ListErrorView::messageView))
        .property("retryButton", childProperty(&ListErrorView::retryButton));
    auto& divider = r.define<DividingLabel>("DividingLabel", &r.of<LinearContainer>(), LayoutKind::Linear,
                                            withLayout<DividingLabel, lay::LinearLayout>());
    // DividingLabel::setLabel does nothing while labelView is null, so the child has to be bound
    // before the label is applied. Setting "Orders" first would lose the text, and label() would
    // return an empty string.
    divider.property("labelView", childProperty(&DividingLabel::labelView))
        .property("label", textProperty(&DividingLabel::setLabel));
    r.define<ListMessageView>("ListMessageView", &r.of<TextView>(), LayoutKind::Plain,
                              [](LayoutPtr layout, StylePtr style) -> ViewPtr {
                                  // ListMessageView inherits TextView's constructor, so it needs
                                  // the same style cast, with null for a style of another kind.
                                  return std::make_shared<ListMessageView>(
                                      layout, std::dynamic_pointer_cast<::ui::style::TextStyle>(style));
                              });
}

// Kept apart from the controls, although ColorView is in their namespace, because its parent
// ItemView is not defined until the list rows are.
void defineSwatches(ClassRegistry& r) {
    auto& swatch = r.define<controls::ColorView>("ColorView", &r.of<ItemView>(), LayoutKind::Plain,
                                                 plain<controls::ColorView>());
    swatch.property("colorHolder", childProperty(&controls::ColorView::colorHolder));
}

// Defines the form fields, which are linear containers around a control. The wrapped control, for
// example a text input or a drop-down menu, is bound as a child.
void defineFormFields(ClassRegistry& r) {
    using namespace input;
    // Shortens the repeated withLayout call. A lambda cannot easily be called with an explicit
    // template argument, so the field type is passed inside an empty std::type_identity object,
    // and F is read back from the tag's type.
    auto linear = [](auto tag) {
        using F = typename decltype(tag)::type;
        return withLayout<F, lay::LinearLayout>();
    };
    // The common parent of the fields, with no factory. errorView is registered once here instead
    // of in each field below.
    auto& field = r.define<ViewFormField>("ViewFormField", &r.of<LinearContainer>(), LayoutKind::Linear, {});
    field.property("errorView", childProperty(&ViewFormField::errorView));
    auto& text = r.define<TextInputField>("TextInputField", &field, LayoutKind::Linear,
                                          linear(std::type_identity<TextInputField>{}));
    // The label, type, length and password properties are set on the field, whose setters take the
    // place of setting them on the inner text input.
    text.property("textInput", childProperty(&TextInputField::textInput))
        .property("label", textProperty(&TextInputField::setLabel))
        .property("unlocalizedLabel", textProperty(&TextInputField::setUnlocalizedLabel))
        .property("type", textProperty(&TextInputField::setType))
        .property("maxLength", numberProperty(&TextInputField::setMaxLength))
        .property("displayAsPassword", boolProperty(&TextInputField::setDisplayAsPassword));
    // Its parent is TextInputField, so it registers no properties of its own; the factory is what
    // makes it a different class.
    r.define<TextAreaField>("TextAreaField", &text, LayoutKind::Linear, linear(std::type_identity<TextAreaField>{}));
    auto& check = r.define<CheckBoxField>("CheckBoxField", &field, LayoutKind::Linear,
                                          linear(std::type_identity<CheckBoxField>{}));
    check.property("checkToggle", childProperty(&CheckBoxField::checkToggle));
    // Builds on CheckBoxField, which supplies checkToggle, and adds the parts for the link.
    auto& linked = r.define<CheckBoxWithLinkField>("CheckBoxWithLinkField", &check, LayoutKind::Linear,
                                                   linear(std::type_identity<CheckBoxWithLinkField>{}));
    linked.property("labelsContainer", childProperty(&CheckBoxWithLinkField::labelsContainer))
        .property("linkButton", childProperty(&CheckBoxWithLinkField::linkButton));
    // Has the same label properties as TextInputField but registers them separately, since the two
    // fields are siblings and share only ViewFormField.
    auto& select = r.define<SelectField>("SelectField", &field, LayoutKind::Linear,
                                         linear(std::type_identity<SelectField>{}));
    select.property("dropDownMenu", childProperty(&SelectField::dropDownMenu))
        .property("label", textProperty(&SelectField::setLabel))
        .property("unlocalizedLabel", textProperty(&SelectField::setUnlocalizedLabel));
    auto& image = r.define<ImageField>("ImageField", &field, LayoutKind::Linear, linear(std::type_identity<ImageField>{}));
    image.property("imageView", childProperty(&ImageField::imageView))
        .property("backgroundView", childProperty(&ImageField::backgroundView))
        .property("selectButton", childProperty(&ImageField::selectButton))
        .property("labelView", childProperty(&ImageField::labelView));
    auto& radio = r.define<RadioGroupField>("RadioGroupField", &field, LayoutKind::Linear,
                                            linear(std::type_identity<RadioGroupField>{}));
    radio.property("labelView", childProperty(&RadioGroupField::labelView))
        .property("radioContainer", childProperty(&RadioGroupField::radioContainer));
}

}  // namespace

// The order matters, since r.of has to find parents that are already defined: controls need the
// engine classes, pop-ups need Button and Dialogue, swatches need ItemView. A new group belongs
// after the groups whose classes it names as parents.
void defineToolkitClasses(ClassRegistry& registry) {
    defineEngineClasses(registry);
    defineControls(registry);
    defineScreenFrame(registry);
    defineDialogues(registry);
    definePopUps(registry);
    defineListRows(registry);
    defineSwatches(registry);
    defineFormFields(registry);
}

}  // namespace mobile::ui::view

namespace mobile::ui::view {

// Returns pointers to entries owned by the registry, so callers must not delete them. The vector
// itself is built anew on each call.
std::vector<const ViewClass*> toolkitComponents() {
    // Reads the shared registry, unlike defineToolkitClasses, which fills the one it is given. The
    // toolkit classes must be defined in the shared one for these lookups to find them.
    auto& r = ClassRegistry::shared();
    // The list is kept by hand, and registering a class does not add it here: ImageField and
    // RadioGroupField, for instance, are registered above but are not in it.
    return {&r.of<NavBar>(), &r.of<controls::ProgressBar>(), &r.of<controls::ActivityIndicator>(),
            &r.of<controls::PageIndicator>(), &r.of<controls::TabMenu>(), &r.of<DividingLabel>(), &r.of<controls::NumStepper>(), &r.of<controls::Slider>(), &r.of<components::SearchTextInput>(),
            &r.of<input::TextInputField>(),
            &r.of<input::TextAreaField>(), &r.of<input::CheckBoxField>(), &r.of<input::CheckBoxWithLinkField>(),
            &r.of<components::DropDownMenu>(), &r.of<components::IconMenu>(), &r.of<input::SelectField>(),
            &r.of<controls::ColorPicker>()};
}

}  // namespace mobile::ui::view
