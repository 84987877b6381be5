// The half of the inflater that makes views from descriptions.
#include <stdexcept>

#include "mobile/ui/UIAssetsLibrary.h"
#include "mobile/ui/controls/IUIControl.h"
#include "mobile/ui/debug/UIDebugger.h"
#include "mobile/ui/parsing/Parser.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/UIEngine.h"
#include "ui/controls/TextInput.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {

using ::ui::style::StylePtr;
using ::ui::view::View;
using ::ui::view::ViewPtr;
using parsing::Parser;

namespace {

// The name comes from the class registry, and a view whose class is not registered prints as
// "[object View]", so building an error message never fails for lack of an entry.
std::string printedObject(const View& view) {
    const ViewClass* viewClass = ClassRegistry::shared().classOf(view);
    return "[object " + (viewClass ? viewClass->shortName() : std::string("View")) + "]";
}

// Built on the first call and then shared: each image view given this outline holds the same style
// object, so a change made through one would show in the others.
const StylePtr& imageDebugStyle() {
    static const StylePtr style = [] {
        auto s = std::make_shared<::ui::style::Style>();
        s->border = ::ui::geom::makeBounds(1, 1, 1, 1);
        s->borderColor = 0x000000;
        s->borderAlpha = 0.1;
        return s;
    }();
    return style;
}

// Only these three spellings count as true. "True", "yes" and the empty string all give false
// without an error.
bool isTrue(std::string_view text) { return text == "true" || text == "TRUE" || text == "1"; }

}  // namespace

// Builds a view of the given class from the layout that fits the orientation. A modifier both
// picks the layout and pins the aspect ratio on the view. Without one the engine's current ratio
// picks the layout, but the view keeps ASPECT_RATIO_INHERIT.
ViewPtr ViewInflater::inflate(const ViewClass& viewClass, std::optional<LayoutModifier> modifier) {
    requireLoad();
    int aspect = ::ui::view::View::ASPECT_RATIO_INHERIT;
    const char* suffix;
    if (modifier) {
        suffix = suffixOf(*modifier);
        if (*modifier == LayoutModifier::LANDSCAPE) aspect = ::ui::view::View::ASPECT_RATIO_LANDSCAPE;
        if (*modifier == LayoutModifier::PORTRAIT) aspect = ::ui::view::View::ASPECT_RATIO_PORTRAIT;
    } else {
        bool landscape = ::ui::UIEngine::sharedEngine().aspectRatio() == ::ui::view::View::ASPECT_RATIO_LANDSCAPE;
        suffix = landscape ? "Landscape" : "Portrait";
    }
    std::string key = viewClass.shortName() + suffix;
    ViewDescriptionPtr description;
    if (auto cached = descriptions_.find(key); cached != descriptions_.end()) description = cached->second;
    // A class without a layout of its own borrows the nearest one up its base chain, and the
    // search ends at the first engine class. A cached description skips the loop entirely.
    for (const ViewClass* k = &viewClass; !description && k && !k->isEngineClass(); k = k->base())
        description = loadViewDescription(k->layoutName(), suffix);
    if (!description) throw std::invalid_argument("Undefined layout for class: " + viewClass.printed());
    // Stored under the requested class even when a base supplied the layout, so the next request
    // does not repeat the walk.
    descriptions_[key] = description;
    // Passing the requested class matters when the layout was borrowed: the description names the
    // class it was written for, yet the caller must get an instance of its own class.
    ViewPtr view = makeView(*description, &viewClass);
    view->setAspectRatio(aspect);
    return view;
}

// The layout is named directly, so no orientation suffix applies and the class to create is the
// one the description names.
ViewPtr ViewInflater::inflateResource(const std::string& layoutRes) {
    requireLoad();
    ViewDescriptionPtr description;
    if (auto cached = descriptions_.find(layoutRes); cached != descriptions_.end())
        description = cached->second;
    else
        description = loadViewDescription(layoutRes, nullptr);
    if (!description) throw std::invalid_argument("Undefined layout resource: " + layoutRes);
    return makeView(*description, nullptr);
}

// Creates the root, then lets complete() fill it. The view is passed twice, as the one to fill and
// as the root, which is where the search for a holder of child ids ends. A style group's own style
// takes precedence over a plain style.
ViewPtr ViewInflater::makeView(const ViewDescription& description, const ViewClass* rootClass) {
    const ViewClass& viewClass = rootClass ? *rootClass : *description.viewClass;
    style::StyleGroupPtr group = description.style.group;
    StylePtr style = group ? group->style : description.style.style;
    ViewPtr view = viewClass.create(description.layout, style);
    complete(*view, description, group, *view);
    return view;
}

// Picks the child's style and, through childGroup, the group its descendants will see. A group of
// its own replaces the inherited one. A style the inherited group keeps for this id is used and
// ends the inheritance. Otherwise the inherited group passes on unchanged and the child takes its
// plain style.
ViewPtr ViewInflater::makeChild(const ViewChild& child, const style::StyleGroupPtr& group,
                                style::StyleGroupPtr& childGroup) {
    const ViewDescription& description = *child.description;
    StylePtr style;
    if (description.style.group) {
        childGroup = description.style.group;
        style = childGroup->style;
    } else if (group && child.id && group->child(*child.id)) {
        childGroup = nullptr;
        style = group->child(*child.id);
    } else {
        childGroup = group;
        style = description.style.style;
        // The debug outline goes only to plain ImageView children that have no style; subclasses
        // are not matched, because the class is compared by identity.
        if (!style && debug::UIDebugger::enabled() && description.viewClass == &ClassRegistry::shared().of<::ui::view::ImageView>())
            style = imageDebugStyle();
    }
    return description.viewClass->create(description.layout, style);
}

// Works from the leaves up: children are attached, completed and handed to their holders first,
// then the view's own parameters are set, and init() comes last. So init() can count on finished
// children and assigned properties.
void ViewInflater::complete(View& view, const ViewDescription& description, const style::StyleGroupPtr& group,
                            const View& root) {
    if (description.children) {
        auto* container = dynamic_cast<::ui::view::ViewContainer*>(&view);
        if (!container) throw std::invalid_argument(printedObject(view) + " is no container and cannot have children");
        // Its child list belongs to its adapter and refuses every change.
        if (dynamic_cast<::ui::view::AdapterView*>(&view))
            throw std::invalid_argument(printedObject(view) + " takes its items from its adapter and cannot have children");
        for (const ViewChild& child : *description.children) {
            style::StyleGroupPtr childGroup;
            ViewPtr childView = makeChild(child, group, childGroup);
            // The child must be attached before it is completed, because the holder search for
            // deeper ids climbs through parent() and would stop short at a detached view.
            container->addView(childView);
            complete(*childView, *child.description, childGroup, root);
            if (!child.id) continue;
            childView->name = *child.id;
            // The child is given to the nearest ancestor, root included, that has a property named
            // like its id. For id "title" inside a box without such a property, the search moves
            // on to the box's parent. If no ancestor has one, the child just keeps its name.
            for (View* holder = container; holder; holder = holder == &root ? nullptr : holder->parent()) {
                const ViewClass* holderClass = ClassRegistry::shared().classOf(*holder);
                const ViewClass::Setter* setter = holderClass ? holderClass->findProperty(*child.id) : nullptr;
                if (!setter) continue;
                (*setter)(*holder, PropertyValue(childView));
                break;
            }
        }
    }
    if (description.viewParams) assignViewParams(view, *description.viewParams);
    if (auto* control = dynamic_cast<controls::IUIControl*>(&view)) control->init();
    else if (auto* input = dynamic_cast<::ui::controls::TextInput*>(&view)) input->init();
}

// Turns each text into a value and passes it to the property's setter. An unknown property throws
// before its text is looked at, and properties set earlier in the loop stay set.
void ViewInflater::assignViewParams(View& view, const parsing::ViewParams& params) {
    const ViewClass* viewClass = ClassRegistry::shared().classOf(view);
    for (const auto& [name, text] : params) {
        const ViewClass::Setter* setter = viewClass ? viewClass->findProperty(name) : nullptr;
        if (!setter) throw std::invalid_argument("Property '" + name + "' does not exist in " + printedObject(view));
        bool done = false;
        PropertyValue value = valueOf(view, name, text, done);
        // valueOf() has already applied the text to the view itself, and its empty value must not
        // reach the setter.
        if (done) continue;
        // The setter knows only that the value does not suit it, so the property, view and
        // original text are added here to make the layout mistake traceable.
        try {
            (*setter)(view, value);
        } catch (const BadPropertyValue& error) {
            throw std::invalid_argument("Property '" + name + "' of " + printedObject(view) + " cannot take \"" + text +
                                        "\": " + error.what());
        }
    }
}

// Reads the prefix before the first slash to choose the type of value. "@number/12" gives the
// number 12, "@boolean/1" gives true, and text without a known prefix is returned as it is.
// Setting done tells the caller to skip the setter.
PropertyValue ViewInflater::valueOf(View& view, const std::string& property, const std::string& text, bool& done) {
    auto pieces = Parser::split(text, '/');
    std::string_view first = pieces[0];
    auto second = [&]() { return std::string(pieces.size() > 1 ? pieces[1] : std::string_view()); };
    if (first == "@asset") {
        // Exactly three pieces are needed: "@asset/cache/icon" shares one CachedImage under
        // "icon", while "@asset/icon" makes a new instance on each call.
        if (pieces.size() == 3 && pieces[1] == "cache") {
            std::string name(pieces[2]);
            auto cached = cachedImages_.find(name);
            if (cached != cachedImages_.end()) return platform::DisplayObjectPtr(cached->second);
            auto picture = getAsset(name);
            // The name "null" yields no picture, which becomes an empty value and is not cached.
            if (!picture) return std::monostate{};
            auto image = std::make_shared<::ui::display::CachedImage>(picture);
            cachedImages_[name] = image;
            return platform::DisplayObjectPtr(image);
        }
        // Seven is the length of "@asset/", so any further slashes stay in the name.
        auto picture = getAsset(text.size() > 7 ? text.substr(7) : "");
        if (!picture) return std::monostate{};
        return picture;
    }
    // Cutting five characters keeps the slash: "@file/img/a.png" becomes "app:/img/a.png".
    if (first == "@file") return "app:" + text.substr(5);
    if (first == "@string") {
        // A text view receives the locale key rather than finished text, with a flag telling
        // whether it is meant for htmlText. Other views get the bare key as a string.
        if (auto* textView = dynamic_cast<::ui::view::TextView*>(&view)) {
            textView->setLocale(second(), {}, std::nullopt, property == "htmlText");
            done = true;
            return std::monostate{};
        }
        return second();
    }
    if (first == "@boolean") return isTrue(second());
    // A missing or unreadable number counts as 0 instead of raising an error.
    if (first == "@number") return Parser::readNumber(second()).value_or(0);
    if (first == "@style") return getStyle(second());
    return text;
}

// Looks the name up in upper case but remembers the type under the spelling given. The type is
// what is cached, so each call returns a new instance that the caller may alter freely.
platform::DisplayObjectPtr ViewInflater::getAsset(const std::string& assetName) {
    if (assetName == "null") return nullptr;
    auto known = assetClasses_.find(assetName);
    if (known == assetClasses_.end()) {
        std::string entry = Parser::upperCase(assetName);
        auto graphic = UIAssetsLibrary::graphicName(entry);
        if (!graphic) throw std::invalid_argument("UIAssetsLibrary." + entry + " is undefined");
        auto type = library_ ? library_->getAsset(*graphic) : nullptr;
        if (!type) throw std::invalid_argument("Asset '" + *graphic + "' is not avaiable");
        known = assetClasses_.emplace(assetName, type).first;
    }
    return known->second->newInstance();
}

platform::BitmapDataPtr ViewInflater::getBackground(const std::string& assetName, int color, double alpha) {
    auto pieces = Parser::split(assetName, '/');
    if (pieces[0] != "@asset") throw std::invalid_argument("Backgrounds can only be created from embedded assets");
    if (pieces.size() == 3 && pieces[1] == "cache") {
        std::string name(pieces[2]);
        auto cached = cachedBackgrounds_.find(name);
        if (cached != cachedBackgrounds_.end()) return cached->second;
        auto bitmap = makeBackground(name, color, alpha);
        cachedBackgrounds_[name] = bitmap;
        return bitmap;
    }
    return makeBackground(assetName.size() > 7 ? assetName.substr(7) : "", color, alpha);
}

// Draws the asset into a bitmap, tinting its child named "background" if it has one. The "null"
// asset gives no bitmap.
platform::BitmapDataPtr ViewInflater::makeBackground(const std::string& assetName, int color, double alpha) {
    auto instance = getAsset(assetName);
    if (!instance) return nullptr;
    instance->setAlpha(alpha);
    bool backdrop = false;
    if (auto* parts = dynamic_cast<platform::DisplayObjectContainer*>(instance.get())) {
        if (auto background = parts->getChildByName("background")) {
            platform::ColorTransform tint;
            tint.setColor(static_cast<uint32_t>(color) & 0xFFFFFF);
            background->setColorTransform(tint);
            // With a tinted background the bitmap is made opaque on a backdrop of the same colour.
            // At alpha 0.5 and colour 0x336699, alpha is reset to 1 and the bitmap is filled with
            // 0xFF336699 before drawing.
            if (alpha < 1) {
                backdrop = true;
                alpha = 1;
            }
        }
    }
    // The casts cut off fractions, so a width of 0.4 would become 0; the lower bound keeps at
    // least one pixel.
    int width = std::max(1, static_cast<int>(instance->width()));
    int height = std::max(1, static_cast<int>(instance->height()));
    bool transparent = alpha < 1;
    auto bitmap = std::make_shared<platform::BitmapData>(width, height, transparent, transparent ? 0x00000000 : 0xFF000000);
    if (backdrop)
        bitmap->fillRect(platform::Rectangle(0, 0, width, height), 0xFF000000 | (static_cast<uint32_t>(color) & 0xFFFFFF));
    bitmap->draw(*instance);
    return bitmap;
}

}  // namespace mobile::ui::view
