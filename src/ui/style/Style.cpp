/*
 * Holds the visual fields of a view and builds two kinds of style from them: copies and per-state
 * styles. State values wait by field name in one map until getStyleForState first asks for the
 * state; it then clones this style, writes the values over the clone through the virtual
 * assignField, keeps the result in a second map and drops the raw values. Cloning runs through
 * createInstance and copyProperties, so subclasses take part in both paths. The conversion helpers
 * leave their target alone when they refuse a value.
 */
#include "ui/style/Style.h"

namespace ui::style {

int Style::DASH_SIZE = 5;
const geom::BoundsPtr Style::NO_BORDER = geom::makeBounds(0, 0, 0, 0);
const geom::CornersPtr Style::NO_ROUND_CORNERS = geom::makeCorners(0, 0, 0, 0);

namespace {

// A platform::Value may hold a nested object that a plain copy would share, so it is cloned. The
// other alternatives are copied as they are, which for a border or corners means that the pointer
// is shared.
StyleValue deepCopy(const StyleValue& v) {
    if (const auto* value = std::get_if<platform::Value>(&v)) return value->clone();
    return v;
}

}  // namespace

Style::Style(display::IBackgroundProviderPtr backgroundProvider)
    : backgroundProvider_(std::move(backgroundProvider)) {}

platform::BitmapDataPtr Style::getBitmapBackground() const {
    if (!backgroundProvider_) return nullptr;
    return backgroundProvider_->getBackground(backgroundAsset, backgroundColor, backgroundAlpha);
}

void Style::addState(const std::string& stateName, StyleStateValues values) {
    if (!states_) states_ = std::make_shared<StateMap>();
    (*states_)[stateName] = std::move(values);
}

const StyleStateValues* Style::getState(const std::string& stateName) const {
    if (!states_) return nullptr;
    auto it = states_->find(stateName);
    return it == states_->end() ? nullptr : &it->second;
}

StyleStateValues* Style::getStateForUpdate(const std::string& stateName) {
    if (!states_) return nullptr;
    auto it = states_->find(stateName);
    return it == states_->end() ? nullptr : &it->second;
}

bool Style::hasState(const std::string& stateName) const {
    // Both maps count, because deriving a state style moves the name from states_ to stateStyles_,
    // after which getState no longer finds it.
    if (stateStyles_ && stateStyles_->count(stateName)) return true;
    return getState(stateName) != nullptr;
}

StylePtr Style::getStyleForState(const std::string& stateName) {
    if (stateName.empty()) return shared_from_this();
    if (stateStyles_) {
        auto it = stateStyles_->find(stateName);
        if (it != stateStyles_->end()) return it->second;
    }
    if (!states_) return shared_from_this();
    auto found = states_->find(stateName);
    if (found == states_->end()) return shared_from_this();

    if (!stateStyles_) stateStyles_ = std::make_shared<std::map<std::string, StylePtr>>();
    // Sharing the state map instead of copying it is enough here, because the derived style gives
    // up its reference below.
    StylePtr derived = clone(false);
    // The call is virtual, so subclass fields apply too: for a state with color 5 and size 20 on a
    // TextStyle, size is taken there and color by the base. A value that is refused leaves the
    // cloned field as it was.
    for (const auto& [field, value] : found->second) derived->assignField(field, value);
    // The state style gets no states of its own, so asking it for a further state returns itself.
    // This drops just its own pointer; the map lives on through this style, and found stays valid.
    derived->states_.reset();
    derived->stateStyles_.reset();
    // Must follow the loop above, which reads the values that this destroys.
    states_->erase(found);
    (*stateStyles_)[stateName] = derived;
    return derived;
}

StylePtr Style::clone(bool cloneStates) const { return copyProperties(createInstance(), cloneStates); }

StylePtr Style::copyProperties(StylePtr clonedStyle, bool cloneStates) const {
    Style& c = *clonedStyle;
    c.color = color;
    c.alpha = alpha;
    c.backgroundColor = backgroundColor;
    c.backgroundAlpha = backgroundAlpha;
    c.borderColor = borderColor;
    c.borderAlpha = borderAlpha;
    c.borderPosition = borderPosition;
    c.borderStyle = borderStyle;
    c.contentAlign = contentAlign;
    c.backgroundAsset = backgroundAsset;
    c.border = border;
    c.cornerRadius = cornerRadius;
    c.isCloned_ = true;
    if (cloneStates) {
        if (states_) {
            auto copy = std::make_shared<StateMap>();
            for (const auto& [name, values] : *states_) {
                StyleStateValues v;
                for (const auto& [field, value] : values) v.emplace(field, deepCopy(value));
                copy->emplace(name, std::move(v));
            }
            c.states_ = copy;
        } else {
            c.states_.reset();
        }
    } else {
        c.states_ = states_;
    }
    return clonedStyle;
}

// Reals lose their fraction towards zero, so 2.9 gives 2 and -2.9 gives -2; booleans give 1 or 0.
bool Style::toInt(const StyleValue& value, int& out) {
    if (const auto* i = std::get_if<int>(&value)) {
        out = *i;
        return true;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        out = static_cast<int>(*d);
        return true;
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        out = *b ? 1 : 0;
        return true;
    }
    if (const auto* v = std::get_if<platform::Value>(&value)) {
        if (v->isNumber() || v->isBoolean()) {
            out = v->toInt();
            return true;
        }
    }
    return false;
}

// Unlike toInt this takes no boolean, so an opacity given as true is refused and keeps its former
// value.
bool Style::toDouble(const StyleValue& value, double& out) {
    if (const auto* d = std::get_if<double>(&value)) {
        out = *d;
        return true;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        out = *i;
        return true;
    }
    if (const auto* v = std::get_if<platform::Value>(&value)) {
        if (v->isNumber()) {
            out = v->toNumber();
            return true;
        }
    }
    return false;
}

bool Style::toBool(const StyleValue& value, bool& out) {
    if (const auto* b = std::get_if<bool>(&value)) {
        out = *b;
        return true;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        out = *i != 0;
        return true;
    }
    if (const auto* v = std::get_if<platform::Value>(&value)) {
        if (v->isBoolean() || v->isNumber()) {
            out = v->toBoolean();
            return true;
        }
    }
    return false;
}

bool Style::toText(const StyleValue& value, std::string& out) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        out = *s;
        return true;
    }
    if (const auto* v = std::get_if<platform::Value>(&value)) {
        if (v->isText()) {
            out = v->asText();
            return true;
        }
        // Null and undefined count as a successful assignment of the empty text, so a null
        // backgroundAsset means no asset.
        if (v->isNullish()) {
            out.clear();
            return true;
        }
    }
    return false;
}

bool Style::assignField(const std::string& name, const StyleValue& value) {
    if (name == "color") return toInt(value, color);
    if (name == "alpha") return toDouble(value, alpha);
    if (name == "backgroundColor") return toInt(value, backgroundColor);
    if (name == "backgroundAlpha") return toDouble(value, backgroundAlpha);
    if (name == "borderColor") return toInt(value, borderColor);
    if (name == "borderAlpha") return toDouble(value, borderAlpha);
    if (name == "borderPosition") return toInt(value, borderPosition);
    if (name == "borderStyle") return toInt(value, borderStyle);
    if (name == "contentAlign") return toInt(value, contentAlign);
    if (name == "backgroundAsset") return toText(value, backgroundAsset);
    if (name == "border") {
        if (const auto* b = std::get_if<geom::BoundsPtr>(&value)) {
            // A null pointer is replaced by the shared empty border, so assignment by name cannot
            // leave the field null; cornerRadius is treated the same way.
            border = *b ? *b : NO_BORDER;
            return true;
        }
        return false;
    }
    if (name == "cornerRadius") {
        if (const auto* c = std::get_if<geom::CornersPtr>(&value)) {
            cornerRadius = *c ? *c : NO_ROUND_CORNERS;
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace ui::style
