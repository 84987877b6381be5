/*
 * Turns layout XML into shared view descriptions and answers questions about the styles behind
 * them. load() fills the style tables first, then describes the common layouts, which look up
 * their styles there. getViewDescription() is the centre: it sends an element to newDescription()
 * for a base type or to getUpdatedDescription() over a stored template, calling
 * loadViewDescription() when the template still has to be read. Both builders use
 * describeChildren(), which calls back into the centre for each child element. The recursion
 * shares descriptions_, tables_ and nesting_, and nothing here locks them.
 */
#include "mobile/ui/view/ViewInflater.h"

#include <pugixml.hpp>

#include <stdexcept>

#include "mobile/ui/parsing/Parser.h"
#include "mobile/ui/parsing/StyleValues.h"
#include "ui/UIEngine.h"
#include "ui/display/DisplayUtils.h"
#include "ui/interaction/SwipeManager.h"
#include "mobile/ui/components/PopUpPanel.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "ui/controls/TextInput.h"
#include "ui/view/ArrowLine.h"
#include "ui/view/GridView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/Placeholder.h"
#include "ui/view/ScrollPickerView.h"
#include "ui/view/TextView.h"
#include "ui/view/WebView.h"
#include "util/system/DeviceScreen.h"

namespace mobile::ui::view {

using ::ui::style::StylePtr;
using parsing::Parser;
using ::util::system::DeviceScreen;

const char* suffixOf(LayoutModifier modifier) {
    switch (modifier) {
    case LayoutModifier::DIALOGUE: return "Dialogue";
    case LayoutModifier::LANDSCAPE: return "Landscape";
    case LayoutModifier::PORTRAIT: return "Portrait";
    }
    // Reached only by a value outside the enumerators; an empty suffix leaves a layout name as it
    // is.
    return "";
}

// Styles hold their background provider; this one lets go of the inflater
// when it goes, so styles that outlive it draw no backgrounds.
class ViewInflater::BackgroundProxy : public ::ui::display::IBackgroundProvider {
public:
    explicit BackgroundProxy(ViewInflater* inflater) : inflater_(inflater) {}
    platform::BitmapDataPtr getBackground(const std::string& assetName, int color, double alpha) override {
        return inflater_ ? inflater_->getBackground(assetName, color, alpha) : nullptr;
    }
    void detach() { inflater_ = nullptr; }

private:
    // Not owned; null once the inflater has gone, after which getBackground() answers with a null
    // bitmap.
    ViewInflater* inflater_;
};

ViewInflater::ViewInflater(std::shared_ptr<const IViewAssetLibrary> library,
                           std::vector<const ViewClass*> commonComponents)
    : library_(std::move(library)), backgroundProxy_(std::make_shared<BackgroundProxy>(this)) {
    addComponents(commonComponents);
}

// Styles may keep the proxy alive through their shared pointers, so its raw pointer back to this
// object has to be cleared here.
ViewInflater::~ViewInflater() { backgroundProxy_->detach(); }

// Null entries are skipped. The classes are consulted while a layout is being described, so a
// replacement does not change descriptions already stored; components_ itself survives load().
void ViewInflater::addComponents(const std::vector<const ViewClass*>& components) {
    std::set<std::string> namedInThisCall;
    for (const ViewClass* component : components) {
        if (!component || !namedInThisCall.insert(component->shortName()).second) continue;
        components_[component->shortName()] = component;
    }
}

void ViewInflater::requireLoad() const {
    if (!layoutPackage_) throw std::logic_error("ViewInflater used before load");
}

void ViewInflater::load(std::shared_ptr<layout::LayoutPackage> layoutPackage,
                        std::shared_ptr<style::StylePackage> stylePackage) {
    // Checked before anything is cleared, so a call with a null package leaves the previous load
    // usable.
    if (!layoutPackage || !stylePackage) throw std::logic_error("ViewInflater::load needs both packages");
    // Views still showing the pictures of the last load keep them.
    assetClasses_.clear();
    cachedImages_.clear();
    cachedBackgrounds_.clear();
    layoutPackage_ = std::move(layoutPackage);
    stylePackage_ = std::move(stylePackage);
    parsedSheets_.clear();
    // Has to come before loadCommonLayouts(), which passes styleNamed() results into the
    // descriptions it makes.
    tables_ = style::StyleLoader::load(*stylePackage_, backgroundProxy_);
    loadCommonLayouts();
    loadScrollIndicator();
    loadDeviceMetrics();
}

void ViewInflater::loadCommonLayouts() {
    descriptions_.clear();
    for (const auto& [name, document] : layoutPackage_->getCommonLayouts()) {
        // An earlier common layout may have used this one as an element, which stores its
        // description; that one is kept.
        if (descriptions_.count(name)) continue;
        descriptions_[name] = getViewDescription(name, document->document_element(), styleNamed(name));
    }
}

void ViewInflater::loadScrollIndicator() {
    scrollIndicator_ = nullptr;
    scrollIndicatorMargin_ = 5;
    auto found = descriptions_.find("ScrollIndicator");
    if (found != descriptions_.end()) {
        // This copy of the pointer keeps the description alive past the erase below, because its
        // margin is read afterwards.
        ViewDescriptionPtr description = found->second;
        auto view = makeView(*description, nullptr);
        scrollIndicator_ = ::ui::UIEngine::sharedEngine().displayFromView(view);
        // Removing the description and its style leaves neither in the tables for later elements
        // or style lookups to find.
        descriptions_.erase(found);
        tables_.styles.erase("ScrollIndicator");
        int right = description->layout->margin->right;
        // A right margin of 12 gives 12, while zero or a negative one leaves the default of 5.
        if (right > 0) scrollIndicatorMargin_ = right;
    }
    ::ui::interaction::SwipeManager::setIndicator(scrollIndicator_.get(), scrollIndicatorMargin_);
}

// Writes static values, so they apply to the whole process and the latest load decides them.
void ViewInflater::loadDeviceMetrics() {
    bool phone = DeviceScreen::isPhoneSize();
    ::ui::style::Style::DASH_SIZE = Parser::valueToPixels(phone ? "1.1mm" : "1.3mm > 2mm");
    int s = Parser::valueToPixels(phone ? "1mm > 1.5mm" : "2mm > 3mm");
    // The loop ends at the largest power of two not above s, but at least 2: for s = 13 it goes 2,
    // 4, 8 and stops because 16 > 13; for s = 3 it stays at 2.
    int shadow = 2;
    while (shadow * 2 <= s) shadow *= 2;
    ::ui::display::DisplayUtils::depthShadowSize = shadow;
}

// ---- descriptions ----------------------------------------------------------------

const ViewClass* ViewInflater::baseViewType(const std::string& name) const {
    using namespace ::ui::view;
    using ::ui::controls::TextInput;
    static const std::map<std::string, std::type_index> types{
        {"View", typeid(View)},
        {"TextView", typeid(TextView)},
        {"ViewContainer", typeid(ViewContainer)},
        {"Button", typeid(controls::Button)},
        {"ToggleButton", typeid(controls::ToggleButton)},
        {"RadioButton", typeid(controls::RadioButton)},
        {"TextInput", typeid(TextInput)},
        {"WebView", typeid(WebView)},
        {"Placeholder", typeid(Placeholder)},
        {"LinearContainer", typeid(LinearContainer)},
        {"ListView", typeid(ListView)},
        {"ScrollPickerView", typeid(ScrollPickerView)},
        {"GridView", typeid(GridView)},
        {"ImageView", typeid(ImageView)},
        {"ArrowLine", typeid(ArrowLine)},
        {"PopUpPanel", typeid(components::PopUpPanel)},
    };
    auto found = types.find(name);
    // Null tells getViewDescription() that the name is no base type and has to be found as a
    // layout.
    return found == types.end() ? nullptr : &ClassRegistry::shared().of(found->second);
}

// At most one of the two members is set. An unknown name gives an empty DescribedStyle, which
// callers treat as no style rather than as an error.
DescribedStyle ViewInflater::styleNamed(const std::string& name) const {
    auto found = tables_.styles.find(name);
    if (found == tables_.styles.end()) return {};
    if (const auto* group = std::get_if<style::StyleGroupPtr>(&found->second)) return {nullptr, *group};
    return {std::get<StylePtr>(found->second), nullptr};
}

// One level deeper for the description being made: a child, or a layout
// used as a template; refused beyond MAX_NESTING.
class ViewInflater::Nesting {
public:
    Nesting(int& depth, const std::string& at) : depth_(++depth) {
        if (depth_ > MAX_NESTING) {
            // The destructor does not run when a constructor throws, so the count is taken back by
            // hand. Level 500 still passes and level 501 is refused.
            --depth_;
            throw std::invalid_argument("Layout nests views deeper than " + std::to_string(MAX_NESTING) + ", at " + at);
        }
    }
    ~Nesting() { --depth_; }
    // A copy would lower the shared count a second time when destroyed.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

ViewDescriptionPtr ViewInflater::loadViewDescription(const std::string& viewName, const char* suffix) {
    // Also ends layouts that contain themselves: if A holds a child A, each round adds one level
    // here and one in describeChildren(), and A is not stored until it is complete, so only the
    // limit stops it.
    Nesting nesting(nesting_, viewName);
    std::string key = suffix ? viewName + suffix : viewName;
    auto document = layoutPackage_->getLayout(key);
    if (!document) {
        if (!suffix) return nullptr;
        // Without a document for the variant the plain layout serves, from the stored descriptions
        // if possible. The call below passes no suffix, so this fallback happens at most once.
        auto cached = descriptions_.find(viewName);
        if (cached != descriptions_.end()) return cached->second;
        return loadViewDescription(viewName, nullptr);
    }
    pugi::xml_node root = document->document_element();
    // The sheet must be parsed before the description is made, since styles are looked up by name
    // while describing.
    parseSheetFor(key, viewName, suffix != nullptr, root);
    // A variant falls back on the plain layout's style when none is named after the variant. A
    // plain layout needs no base here, because getViewDescription() looks up the style of its own
    // name.
    return getViewDescription(key, root, suffix ? styleNamed(viewName) : DescribedStyle{});
}

void ViewInflater::parseSheetFor(const std::string& key, const std::string& bareName, bool hasSuffix,
                                 const pugi::xml_node& root) {
    if (parsedSheets_.count(key) || tables_.styles.count(key)) return;
    // Only the first candidate that has a sheet is parsed. For key "MapLandscape", bare name "Map"
    // and root style "Dark" the order is "MapLandscape", "Map", "Dark".
    std::vector<std::string> candidates{key};
    if (hasSuffix && !parsedSheets_.count(bareName)) candidates.push_back(bareName);
    std::string rootStyle = root.attribute("style").value();
    if (!rootStyle.empty() && !parsedSheets_.count(rootStyle)) candidates.push_back(rootStyle);
    for (const auto& name : candidates) {
        auto sheet = stylePackage_->getStyleSheet(name);
        if (!sheet) continue;
        parsedSheets_.insert(name);
        parsing::StyleParser::parseXML(*sheet, backgroundProxy_, tables_.styles, tables_.dialect);
        return;
    }
}

ViewDescriptionPtr ViewInflater::getViewDescription(const std::string& viewName, const pugi::xml_node& element,
                                                    const DescribedStyle& baseStyle) {
    // A stored description takes precedence over the bare type, so once a common layout called
    // TextInput is stored, TextInput elements build on it instead of on the plain class.
    if (const ViewClass* baseType = baseViewType(viewName); baseType && !descriptions_.count(viewName))
        return newDescription(*baseType, element, baseStyle);
    if (auto cached = descriptions_.find(viewName); cached != descriptions_.end())
        return getUpdatedDescription(cached->second, element, baseStyle);
    // The element names a layout that is not stored yet: it is read as a template, stored
    // unmodified, and this element's attributes are applied to the result only.
    if (viewName == element.name()) {
        ViewDescriptionPtr templ = loadViewDescription(viewName, nullptr);
        if (!templ) throw std::invalid_argument("Could not create view description for " + viewName);
        descriptions_[viewName] = templ;
        return getUpdatedDescription(templ, element, baseStyle);
    }
    // From here viewName is a layout and the element its root, under a different tag. The style
    // named after the layout comes before the base style, but a style attribute on the root
    // outranks both.
    DescribedStyle ownStyle = styleNamed(viewName);
    ViewDescriptionPtr description = getViewDescription(element.name(), element, ownStyle.empty() ? baseStyle : ownStyle);
    auto component = components_.find(viewName);
    if (component != components_.end()) {
        // The description may be a template's own; the component's class
        // must not reach the template.
        description = std::make_shared<ViewDescription>(*description);
        description->viewClass = component->second;
    }
    // Stored under the layout's name, so later elements of that name use it as their template.
    descriptions_[viewName] = description;
    return description;
}

ViewDescriptionPtr ViewInflater::newDescription(const ViewClass& viewClass, const pugi::xml_node& element,
                                                const DescribedStyle& baseStyle) {
    auto description = std::make_shared<ViewDescription>();
    description->viewClass = &viewClass;
    parsing::Attributes attributes;
    for (const auto& attribute : element.attributes()) attributes.emplace_back(attribute.name(), attribute.value());
    parsing::ViewParams params;
    description->layout = parsing::LayoutParser::parse(attributes, viewClass.newLayout(), params, false);
    if (!params.empty()) description->viewParams = std::make_shared<const parsing::ViewParams>(std::move(params));
    description->inheritChildren = std::string(element.attribute("inheritChildren").value()) == "true";
    std::string styleName = element.attribute("style").value();
    // A style attribute that names an unknown style leaves the view without one; baseStyle is used
    // only when the attribute is missing or empty.
    description->style = styleName.empty() ? baseStyle : styleNamed(styleName);
    description->children = describeChildren(element);
    return description;
}

std::shared_ptr<const std::vector<ViewChild>> ViewInflater::describeChildren(const pugi::xml_node& element) {
    std::vector<ViewChild> children;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // Lives for one iteration, so siblings do not add up and only depth counts against the
        // limit.
        Nesting nesting(nesting_, child.name());
        std::string id = child.attribute("id").value();
        children.push_back({id.empty() ? std::nullopt : std::optional<std::string>(id),
                            getViewDescription(child.name(), child, {})});
    }
    // Null rather than an empty list, which lets getUpdatedDescription() tell that the element
    // brings no children of its own.
    if (children.empty()) return nullptr;
    return std::make_shared<const std::vector<ViewChild>>(std::move(children));
}

// Returns the template itself when the element changes nothing, so many elements can share one
// description. Otherwise a new description is made, sharing whatever parts stayed the same.
ViewDescriptionPtr ViewInflater::getUpdatedDescription(const ViewDescriptionPtr& templ, const pugi::xml_node& element,
                                                       const DescribedStyle& baseStyle) {
    bool changed = false;
    DescribedStyle style = templ->style;
    std::string styleName = element.attribute("style").value();
    if (!styleName.empty()) {
        style = styleNamed(styleName);
        changed = !(style == templ->style);
    } else if (!baseStyle.empty() && !(baseStyle == templ->style)) {
        style = baseStyle;
        changed = true;
    }

    auto layout = templ->layout;
    auto params = templ->viewParams;
    parsing::Attributes attributes;
    bool otherAttributes = false;
    for (const auto& attribute : element.attributes()) {
        std::string name = attribute.name();
        bool emptyValue = attribute.value()[0] == '\0';
        // A non-empty id or style does not touch the layout, so an element with just id="ok" keeps
        // the template's layout object. Any other attribute, and also an empty id or style, leads
        // to a new parse.
        if (!((name == "id" || name == "style") && !emptyValue)) otherAttributes = true;
        attributes.emplace_back(name, attribute.value());
    }
    if (otherAttributes) {
        parsing::ViewParams own;
        layout = parsing::LayoutParser::parse(attributes, templ->layout, own, true);
        if (!own.empty()) {
            if (params) {
                auto combined = *params;
                // The element's values win over the template's: {text: A, icon: B} with an own
                // {text: C} gives {text: C, icon: B}. The template's map is shared, hence the
                // copy.
                for (auto& [name, value] : own) combined[name] = value;
                params = std::make_shared<const parsing::ViewParams>(std::move(combined));
            } else {
                params = std::make_shared<const parsing::ViewParams>(std::move(own));
            }
        }
        changed = true;
    }

    std::string inheritAttribute = element.attribute("inheritChildren").value();
    // Only "false" matters for this element's own children. "true" takes effect in the new
    // description, for elements that later use it as their template.
    bool inherit = inheritAttribute == "false" ? false : templ->inheritChildren;
    auto children = templ->children;
    if (auto own = describeChildren(element)) {
        changed = true;
        // With template children a, b and an own child c, inheriting gives a, b, c and not
        // inheriting gives c alone. An element without children keeps the template's in either
        // case.
        if (templ->children && inherit) {
            auto joined = *templ->children;
            joined.insert(joined.end(), own->begin(), own->end());
            children = std::make_shared<const std::vector<ViewChild>>(std::move(joined));
        } else {
            children = own;
        }
    }
    // An inheritChildren attribute alone already counts as a change, through otherAttributes
    // above, so its setting is not lost here.
    if (!changed) return templ;
    auto description = std::make_shared<ViewDescription>();
    description->viewClass = templ->viewClass;
    description->layout = layout;
    description->style = style;
    description->viewParams = params;
    description->children = children;
    description->inheritChildren = inherit || inheritAttribute == "true";
    return description;
}

// ---- questions about styles ------------------------------------------------------

StylePtr ViewInflater::getStyle(const std::string& styleName) const {
    requireLoad();
    // The answer can depend on the layouts described so far, because parseSheetFor() passes these
    // tables to the parser as layouts are read.
    auto found = tables_.styles.find(styleName);
    if (found == tables_.styles.end()) return nullptr;
    if (const auto* plain = std::get_if<StylePtr>(&found->second)) return *plain;
    return nullptr;
}

std::optional<std::string> ViewInflater::getStyleText(const std::string& block, const std::string& property) const {
    requireLoad();
    auto found = tables_.dialect.find(block);
    if (found == tables_.dialect.end()) return std::nullopt;
    const std::string* value = found->second.find(property);
    if (!value) return std::nullopt;
    return *value;
}

std::optional<double> ViewInflater::getStyleValue(const std::string& block, const std::string& property) const {
    // The load check happens inside getStyleText(), so this too throws std::logic_error before the
    // first load.
    auto text = getStyleText(block, property);
    if (!text) return std::nullopt;
    return parsing::StyleProperties::getStyleValue(*text);
}

void ViewInflater::applyStyle(const StylePtr& target, const std::string& block) const {
    requireLoad();
    auto found = tables_.dialect.find(block);
    // A null target is ignored like a missing block, but calling before load() still throws.
    if (found != tables_.dialect.end() && target) parsing::StyleParser::updateStyle(target, found->second);
}

void ViewInflater::applyStyle(const parsing::StyleParser::PropertySink& target, const std::string& block) const {
    requireLoad();
    auto found = tables_.dialect.find(block);
    if (found != tables_.dialect.end()) parsing::StyleParser::applyStyle(target, found->second);
}

}  // namespace mobile::ui::view
