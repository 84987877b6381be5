/*
 * Turns a text or a localizable object into a measured, rendered text. A localizable goes through
 * resolve to setText or setHtmlText, first when it is set and again at each language change; both
 * end in storeText, which asks for the passes needed. onMeasure finds the natural size with fields
 * shared by all text views and leaves the field size in textAreaSize_ for onRender.
 * textHandedOver_ records whether the display has the current text, so that onRender sends it only
 * when it is out of date.
 */
#include "ui/view/TextView.h"

#include <algorithm>

#include "ui/display/TextDisplay.h"
#include "ui/localization/ILocalizable.h"
#include "ui/localization/ILocalizableWithParams.h"
#include "ui/view/LocalizedText.h"
#include "util/memory/ObjectPool.h"

namespace ui::view {

using layout::Layout;
using localization::LocaleParam;
using style::TextStyle;

namespace {

std::shared_ptr<localization::ILocaleResolver>& resolverSlot() {
    static std::shared_ptr<localization::ILocaleResolver> resolver;
    return resolver;
}

// The shared measuring fields: unrestricted in both directions (WH and W,
// no word wrap) and in height only (H, word wrap).
struct MeasuringFields {
    // Each field keeps the text, format and size of its last measurement. A caller therefore sets
    // everything it depends on before reading a size: the height on tfNoRestrictionW, the width on
    // tfNoRestrictionH.
    std::shared_ptr<platform::TextField> tfNoRestrictionWH, tfNoRestrictionW, tfNoRestrictionH;
    MeasuringFields() {
        tfNoRestrictionWH = make(false);
        tfNoRestrictionW = make(false);
        tfNoRestrictionH = make(true);
    }
    static std::shared_ptr<platform::TextField> make(bool wordWrap) {
        auto field = std::make_shared<platform::TextField>();
        field->setMultiline(true);
        field->setWordWrap(wordWrap);
        field->setAutoSize(platform::TextFieldAutoSize::Left);
        return field;
    }
};

MeasuringFields& measuringFields() {
    static MeasuringFields fields;
    return fields;
}

// Objects count as the same only by identity, not by content; plain values are compared by value.
// An object never equals a plain value, since one of the two pointers is then null.
bool sameParam(const LocaleParam& a, const LocaleParam& b) {
    if (a.object() || b.object()) return a.object() == b.object();
    return a.value() == b.value();
}

// What a missing resolver leaves: the default text, else the key.
std::string localizeWithoutResolver(const LocaleParam& object) {
    if (object.isNone()) return "";
    if (const auto* readable = object.object()) {
        if (const auto* localizable = dynamic_cast<const localization::ILocalizable*>(readable)) {
            if (auto text = localizable->getStringValue()) return *text;
            return localizable->getLocale().value_or("");
        }
        return readable->getStringValue().value_or("");
    }
    return object.value().toString();
}

}  // namespace

TextView::TextView(layout::LayoutPtr layoutParams, style::TextStylePtr textStyle)
    : ScrollableView(std::move(layoutParams), textStyle ? style::StylePtr(textStyle)
                                                        : style::StylePtr(TextStyle::DEFAULT_STYLE)) {
    const Layout& lp = *this->layoutParams();
    const bool widthRange = lp.minWidth != Layout::NO_RESTRICTION || lp.maxWidth != Layout::NO_RESTRICTION;
    const bool heightRange = lp.minHeight != Layout::NO_RESTRICTION || lp.maxHeight != Layout::NO_RESTRICTION;
    // Decided once, from the layout as it is at construction. With a fixed 200 by 40 and no
    // scrolling, a new text needs only a redraw; with WRAP_CONTENT on either axis storeText also
    // asks for a layout.
    sizeDependsOnText_ = lp.width == Layout::WRAP_CONTENT || lp.height == Layout::WRAP_CONTENT ||
                         (lp.width == Layout::FILL_AVAILABLE && widthRange) ||
                         (lp.height == Layout::FILL_AVAILABLE && heightRange) ||
                         lp.scrollDirection != Layout::SCROLL_NONE;
}

// Covers a view that is destroyed without having been disposed; after onDispose the connection is
// already cut.
TextView::~TextView() { languageConnection_.disconnect(); }

void TextView::setLocaleResolver(std::shared_ptr<localization::ILocaleResolver> resolver) {
    resolverSlot() = std::move(resolver);
}

const std::shared_ptr<localization::ILocaleResolver>& TextView::localeResolver() { return resolverSlot(); }

// The style in force can be null or of another type after a state change, so the cast may fail;
// the default style then keeps measuring and rendering supplied with a font.
const TextStyle& TextView::textStyle() const {
    if (auto* text = dynamic_cast<const TextStyle*>(style().get())) return *text;
    return *TextStyle::DEFAULT_STYLE;
}

int TextView::calculateTextHeight(const std::string& text, const TextStyle& textStyle) {
    auto& field = *measuringFields().tfNoRestrictionWH;
    platform::TextFormat format;
    format.font = textStyle.font;
    format.size = textStyle.size;
    format.bold = textStyle.bold;
    format.italic = textStyle.italic;
    format.underline = textStyle.underline;
    format.leading = 0;
    field.setDefaultTextFormat(format);
    field.setText(text);
    // The field does not wrap, so only line breaks in the text itself add lines. The 1 is added
    // before the fraction is cut off: 14.6 gives 15.
    return static_cast<int>(field.textHeight() + 1);
}

// Drops everything from a '<' to the next '>': "<b>Hi</b> you" reads "Hi you". Entities stay as
// written, a '<' that is never closed hides the rest, and a lone '>' is left out too.
std::string TextView::readText() const {
    if (!isHTML_) return text_;
    std::string read;
    bool inTag = false;
    for (char c : text_) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) read += c;
    }
    return read;
}

void TextView::setText(const std::string& value) {
    const bool flagChanged = isHTML_;
    isHTML_ = false;
    storeText(value, flagChanged);
}

void TextView::setHtmlText(const std::string& value) {
    const bool flagChanged = !isHTML_;
    isHTML_ = true;
    storeText(value, flagChanged);
}

void TextView::storeText(const std::string& value, bool flagChanged) {
    // The same text again changes nothing (unless it switched between plain
    // and HTML, which must show).
    if (value == text_ && !flagChanged) return;
    text_ = value;
    textHandedOver_ = false;
    // Measured sizes are reused while no layout is needed, so a view that wraps its text would
    // keep the old size without this.
    if (sizeDependsOnText_) invalidateLayout();
    invalidateDisplay();
}

void TextView::setDisplayAsPassword(bool value) {
    if (value == displayAsPassword_) return;
    displayAsPassword_ = value;
    // Shown text is handed over again, so the change takes effect at once.
    textHandedOver_ = false;
    invalidateDisplay();
}

// Goes around storeText, so the measured size and textAreaSize_ stay as they are until something
// else asks for a layout.
void TextView::renderText(const std::string& value, bool isHTML, Badge<controls::TextInput>) {
    text_ = value;
    isHTML_ = isHTML;
    if (auto* textDisplay = dynamic_cast<display::TextDisplay*>(display().get())) {
        textDisplay->updateText(value, isHTML);
        textHandedOver_ = true;
    } else {
        // No text display exists yet to take the text, so the next onRender has to pass it on.
        textHandedOver_ = false;
    }
}

void TextView::setLocalizable(const LocaleParam& object, bool isHTML) {
    if (!sameParam(object, localizable_)) {
        // The view's own LocalizedText is given back to the pool as soon as another object, a
        // plain value or none takes its place. It is reset first, as the pool may hand it to
        // another user.
        if (ownedText_ && object.object() != ownedText_.get()) {
            ownedText_->reset();
            util::memory::ObjectPool::put(ownedText_);
            ownedText_.reset();
        }
        const bool had = !localizable_.isNone();
        const bool has = !object.isNone();
        // The subscription is made only on the step from none to something; replacing one
        // localizable with another keeps it. The resolver must be installed before that step for
        // language changes to reach this view.
        if (!had && has) {
            if (const auto& resolver = localeResolver()) {
                // A weak reference, so that the resolver's signal does not keep the view alive;
                // once the view is gone the callback does nothing.
                std::weak_ptr<View> weak = weak_from_this();
                languageConnection_ = resolver->languageChanged().connect(tracker(), [weak] {
                    if (auto self = std::static_pointer_cast<TextView>(weak.lock())) self->resolve();
                });
            }
        } else if (had && !has) {
            languageConnection_.disconnect();
        }
        localizable_ = object;
    }
    localizableHTML_ = isHTML;
    // Runs for an unchanged object as well, because its content or the HTML flag may differ from
    // last time.
    resolve();
}

void TextView::setLocale(const std::string& key, localization::LocaleParams params,
                         std::optional<std::string> unlocalizedText, bool isHTML) {
    // The owned object is updated in place. From the second call on, setLocalizable therefore sees
    // the same object, leaves the subscription alone and just resolves the new key and parameters.
    if (!ownedText_) ownedText_ = util::memory::ObjectPool::take<LocalizedText>();
    ownedText_->update(key, std::move(params), std::move(unlocalizedText));
    setLocalizable(LocaleParam(ownedText_), isHTML);
}

void TextView::resolve() {
    if (disposed()) return;
    const auto& resolver = localeResolver();
    std::string value = resolver ? resolver->localizeObject(localizable_) : localizeWithoutResolver(localizable_);
    if (localizableHTML_)
        setHtmlText(value);
    else
        setText(value);
}

// Sets localizable_ directly instead of calling setLocalizable with none, which would resolve to
// an empty text and wipe text_.
void TextView::detachResolver() {
    languageConnection_.disconnect();
    if (ownedText_) {
        ownedText_->reset();
        util::memory::ObjectPool::put(ownedText_);
        ownedText_.reset();
    }
    localizable_ = LocaleParam();
}

// An axis that wraps or scrolls takes its natural size from a measuring field; any other axis
// comes from the layout and the constraint alone. If neither axis needs the text, no field is
// touched and field stays null.
void TextView::onMeasure(bool, int widthConstraint, int heightConstraint) {
    const Layout& lp = *layoutParams();
    const geom::Bounds& p = lp.padding ? *lp.padding : *Layout::NO_PADDING;
    const geom::Bounds& m = lp.margin ? *lp.margin : *Layout::NO_MARGIN;
    const bool wrapWidth = lp.width == Layout::WRAP_CONTENT || lp.scrollDirection == Layout::SCROLL_HORIZONTAL;
    const bool wrapHeight = lp.height == Layout::WRAP_CONTENT || lp.scrollDirection == Layout::SCROLL_VERTICAL;
    const bool scrolls = lp.scrollDirection != Layout::SCROLL_NONE;
    // The shared field still holds the last text measured in it, so for an empty text it is not
    // read at all and the padding alone makes up the natural size.
    const bool empty = text_.empty();

    platform::TextField* field = nullptr;
    int width = 0;
    int height = 0;
    auto& fields = measuringFields();
    if (wrapWidth && wrapHeight) {
        field = fields.tfNoRestrictionWH.get();
    } else if (wrapWidth) {
        height = calculateDimension(lp.height, heightConstraint, lp.minHeight, m.top, m.bottom);
        field = fields.tfNoRestrictionW.get();
        field->setHeight(std::max(0, height + 4 - p.top - p.bottom));
    } else if (wrapHeight) {
        width = calculateDimension(lp.width, widthConstraint, lp.minWidth, m.left, m.right);
        field = fields.tfNoRestrictionH.get();
        // The field gets the room inside the padding plus its gutter of 2 pixels per side: a width
        // of 100 with padding 10 and 10 gives 84.
        field->setWidth(std::max(0, width + 4 - p.left - p.right));
    } else {
        width = calculateDimension(lp.width, widthConstraint, lp.minWidth, m.left, m.right);
        height = calculateDimension(lp.height, heightConstraint, lp.minHeight, m.top, m.bottom);
    }
    // The natural height of the text in the field as it now stands.
    auto naturalHeight = [&] {
        int natural = static_cast<int>(field->height() - 4) + p.top + p.bottom;
        // For a single line the leading is taken off, since no second line follows it: a field
        // height of 24 with leading 3 and no padding gives 24 - 4 - 3 = 17.
        if (field->numLines() < 2) natural -= textStyle().leading;
        return natural;
    };
    if (field && !empty) {
        field->setDefaultTextFormat(display::TextDisplay::formatOf(textStyle(), false));
        if (isHTML_) {
            field->setHtmlText(text_);
        } else if (wrapHeight && !wrapWidth && !scrolls && heightConstraint != Layout::NO_RESTRICTION) {
            // A wrapped start of the text is never taller than the whole, and
            // any height over the room gives the room: so a text far taller
            // than its room (a hundred thousand characters in a form field)
            // is measured only as far as it overflows, the starts doubling.
            for (size_t length = 256;; length *= 2) {
                if (length >= text_.size()) {
                    field->setText(text_);
                    break;
                }
                // Bytes of the form 10xxxxxx continue a UTF-8 character. If byte 256 is the last
                // of a three-byte character, the cut moves back to 254, where that character
                // starts. The index is in range because length is below the text's size here.
                size_t cut = length;
                while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;  // whole characters
                field->setText(text_.substr(0, cut));
                // Stopping early does not change the result: calculateDimension limits any larger
                // height to the constraint, and areaHeight then takes that limited height too.
                if (naturalHeight() > heightConstraint) break;
            }
        } else {
            field->setText(text_);
        }
    }

    int areaWidth = width;
    if (wrapWidth) {
        const int natural = empty ? p.left + p.right : static_cast<int>(field->width() - 4) + p.left + p.right;
        width = calculateDimension(lp.width == Layout::WRAP_CONTENT ? natural : lp.width, widthConstraint,
                                   lp.minWidth, m.left, m.right);
        // If the text has its natural width, or scrolls, the area gets one spare pixel; if the
        // width was forced to another value, the area follows it. A field width of 64 with padding
        // 5 and 5 gives natural 70, area 71 and a text field of 71 + 4 - 10 = 65. Limited to 50,
        // the area is 50 and the field 44.
        areaWidth = !scrolls && width != natural ? width : natural + (empty ? 0 : 1);
    }
    int areaHeight = height;
    if (wrapHeight) {
        const int natural = empty ? p.top + p.bottom : naturalHeight();
        height = calculateDimension(lp.height == Layout::WRAP_CONTENT ? natural : lp.height, heightConstraint,
                                    lp.minHeight, m.top, m.bottom);
        areaHeight = !scrolls && height != natural ? height : natural + (empty ? 0 : 1);
    }
    textAreaSize_ = geom::Size(std::max(0, areaWidth + 4 - p.left - p.right),
                               std::max(0, areaHeight + 4 - p.top - p.bottom));
    setMeasuredDimensions(width, height);
}

display::IDisplayPtr TextView::onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) {
    auto textDisplay = std::dynamic_pointer_cast<display::TextDisplay>(currentDisplay);
    if (!textDisplay)
        textDisplay = std::make_shared<display::TextDisplay>(layoutParams()->scrollDirection, layoutParams()->padding);
    std::optional<std::string> given;
    // An empty optional tells the display to keep its text, while an empty string is a text like
    // any other and clears it.
    if (!textHandedOver_) given = text_;
    textDisplay->update(given, isHTML_, displayAsPassword_, frame(), changedSize, textAreaSize_, style());
    textHandedOver_ = true;
    return textDisplay;
}

void TextView::onDispose() {
    // Detached first, so that no language change arrives at a disposed view. The base call has to
    // follow, because View::dispose throws if disposed_ is not set by then.
    detachResolver();
    ScrollableView::onDispose();
}

}  // namespace ui::view
