#include "ui/display/TextDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/Utf8.h"
#include "ui/display/DisplayUtils.h"
#include "ui/interaction/Scrollable.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/layout/Layout.h"

namespace ui::display {

using layout::Layout;
using style::TextStyle;

namespace {

const TextStyle& textStyleOf(const style::StylePtr& style) {
    if (auto* text = dynamic_cast<const TextStyle*>(style.get())) return *text;
    return *TextStyle::DEFAULT_STYLE;
}

// Where a strike-through runs, from the text area's left edge: over the
// laid-out lines only, so a short price aligned in a wide view is struck
// where it stands and not across the empty rest of the view.
std::pair<double, double> struckSpan(const platform::TextField& field) {
    constexpr double GUTTER = 2;
    double from = 0, to = 0;
    for (int i = 0; i < field.numLines(); ++i) {
        const auto line = field.getLineMetrics(i);
        if (!(line.width > 0)) continue;
        const double left = line.x - GUTTER, right = line.x - GUTTER + line.width;
        if (to <= from) {
            from = left;
            to = right;
        } else {
            from = std::min(from, left);
            to = std::max(to, right);
        }
    }
    return {from, to};
}

}  // namespace

platform::TextFormat TextDisplay::formatOf(const TextStyle& style, bool withColor, bool withLeading) {
    platform::TextFormat format;
    format.font = style.font;
    format.size = style.size;
    format.bold = style.bold;
    format.italic = style.italic;
    format.underline = style.underline;
    format.leading = withLeading ? style.leading : 0;
    if (auto align = platform::textAlignFromName(style.align)) format.align = *align;
    if (withColor) format.color = static_cast<uint32_t>(std::max(style.color, 0)) & 0xFFFFFF;
    return format;
}

TextDisplay::TextDisplay(int scrollDirection, geom::BoundsPtr padding)
    : scrollDirection_(scrollDirection), padding_(padding ? std::move(padding) : Layout::NO_PADDING) {
    field_ = std::make_shared<platform::TextField>();
    field_->setMultiline(true);
    field_->setWordWrap(true);
    field_->setSelectable(false);
    field_->setMouseEnabled(false);
    // A scrolling text needs its container and scroll target from the start:
    // the whole frame catches the drags.
    if (scrollDirection_ != Layout::SCROLL_NONE) makeContainer();
}

TextDisplay::~TextDisplay() = default;

platform::DisplayObjectPtr TextDisplay::renderedView() const {
    if (container_) return container_;
    return field_;
}

bool TextDisplay::canScroll() const { return swipeManager_ && swipeManager_->canScroll(); }

void TextDisplay::makeContainer() {
    if (container_) return;
    if (auto* parent = field_->parent()) parent->removeChild(field_.get());
    field_->setAlpha(1);
    container_ = std::make_shared<Container>();
    if (scrollDirection_ != Layout::SCROLL_NONE) {
        scrollTarget_ = std::make_shared<Container>();
        container_->addChild(scrollTarget_);
        scrollTarget_->addChild(field_);
    } else {
        container_->addChild(field_);
    }
}

void TextDisplay::placeField(int x, int y) {
    field_->setX(x + padding_->left - 2);
    field_->setY(y + padding_->top - 2 + offset_);
}

void TextDisplay::position(int x, int y) {
    if (container_) {
        container_->setX(x);
        container_->setY(y);
    } else {
        placeField(x, y);
    }
}

void TextDisplay::dispose() {
    if (swipeManager_) swipeManager_->dispose();
}

void TextDisplay::updateText(const std::string& text, bool isHTML) {
    if (!updated_) return;
    if (isHTML) {
        field_->setHtmlText(text);
        html_ = text;
    } else {
        field_->setText(text);
    }
    isHTML_ = isHTML;
    whole_.reset();
    field_->setY(field_->y() - offset_);
    offset_ = 0;
    field_->setMouseEnabled(isHTML);
    if (scrollTarget_) {
        scrollTarget_->setMouseEnabled(isHTML);
        scrollTarget_->setMouseChildren(isHTML);
    }
}

int TextDisplay::truncate(platform::TextField& field, const std::string& text) {
    field.setText(text);
    const double areaWidth = field.fieldWidth();
    const double areaHeight = field.fieldHeight();
    if (areaWidth <= 4 || areaHeight <= 4) return 0;
    // The leading under the last line is blank: it needs no room.
    auto fits = [&] {
        const int lines = field.numLines();
        if (lines <= 1) return field.textWidth() + 4 <= areaWidth;
        return field.textHeight() - field.getLineMetrics(lines - 1).leading + 4 <= areaHeight;
    };
    const std::u32string chars = platform::utf8::decode(text);
    const size_t n = chars.size();
    // Whether a start of the text fits only falls as it grows, so nothing
    // much longer than the area shows is ever laid out: the starts double
    // until one overflows (a text of a hundred thousand characters costs as
    // little as a short one), then halving finds the longest cut that fits.
    // A start that ends in spaces is measured without them: the spaces a
    // line ends in take no room (a start ending in the space before the
    // last word would seem to need a line more than the whole text).
    auto fitsStart = [&](size_t k, bool cut) {
        size_t shown = k;
        if (!cut && k < n)
            while (shown > 0 && (chars[shown - 1] == U' ' || chars[shown - 1] == U'\t')) --shown;
        field.setText(platform::utf8::encode(chars.substr(0, shown)) + (cut ? ELLIPSIS : ""));
        return fits();
    };
    size_t over = std::min<size_t>(64, n);
    while (over < n && fitsStart(over, false)) over = std::min(2 * over, n);
    if (over == n && fitsStart(n, false)) return 0;
    if (n <= 1) return 0;
    const int lines = field.numLines();  // of the first start that overflows
    // The cuts are the first n - 2 down to no characters with the ellipsis.
    size_t good = 0;  // the longest cut known to fit (the ellipsis alone when none does)
    size_t bad = std::min(over, n - 2) + 1;
    while (bad - good > 1) {
        const size_t mid = good + (bad - good) / 2;
        if (fitsStart(mid, true))
            good = mid;
        else
            bad = mid;
    }
    fitsStart(good, true);
    if (field.numLines() < lines) return static_cast<int>((areaHeight - field.textHeight() - 4) / 2);
    return 0;
}

void TextDisplay::update(const std::optional<std::string>& text, bool isHTML, bool displayAsPassword,
                         const geom::Rect& frame, bool isFrameSizeChanged, const geom::Size& textSize,
                         const style::StylePtr& style) {
    const TextStyle& textStyle = textStyleOf(style);
    const bool styleChanged = !updated_ || style != style_;
    const geom::Bounds& p = *padding_;

    // 1. Text, password display and format.
    if (text || styleChanged || isFrameSizeChanged) {
        if (styleChanged) {
            format_ = formatOf(textStyle, true);
            field_->setDefaultTextFormat(*format_);
        }
        field_->setDisplayAsPassword(displayAsPassword);
        if (text || isFrameSizeChanged) {
            field_->setWidth(textSize.width);
            field_->setHeight(textSize.height);
        }
        if (text) {
            // The centring of a cut text stays with that text.
            offset_ = 0;
            whole_.reset();
            if (isHTML) {
                field_->setHtmlText(*text);
                html_ = *text;
            } else if (textStyle.font == TextStyle::DEFAULT_STYLE->font) {
                whole_ = *text;
                offset_ = truncate(*field_, *text);
            } else {
                field_->setText(*text);
            }
            isHTML_ = isHTML;
        } else if (whole_ && textStyle.font == TextStyle::DEFAULT_STYLE->font) {
            // A new size or style: the whole text is cut again for it, so a
            // text cut while its box was smaller shows whole once it fits.
            offset_ = truncate(*field_, *whole_);
        } else if (isHTML_) {
            field_->setHtmlText(html_);
        } else if (format_) {
            field_->setTextFormat(*format_);
        }
    }

    // 2. Background, border and strike-through (which follows the text).
    if (isFrameSizeChanged || styleChanged || (text && textStyle.strikeThrough)) {
        const bool decorated = DisplayUtils::hasBorders(style.get()) || DisplayUtils::hasBackground(style.get()) ||
                               textStyle.strikeThrough;
        if (decorated && !container_) makeContainer();
        if (container_) {
            DisplayUtils::drawBackground(container_->graphics(), frame.size, style,
                                         scrollDirection_ != Layout::SCROLL_NONE);
            const auto [from, to] = struckSpan(*field_);
            if (textStyle.strikeThrough && to > from) {
                auto& g = container_->graphics();
                const double y = p.top + (textSize.height - 4) / 2;
                g.lineStyle(2, static_cast<uint32_t>(std::max(textStyle.color, 0)) & 0xFFFFFF, 1);
                g.moveTo(p.left + from, y);
                g.lineTo(p.left + to, y);
                g.lineStyle();
            }
        }
        style_ = style;
    }
    updated_ = true;
    textSize_ = textSize;
    field_->setMouseEnabled(isHTML_);

    // 3. Placement inside a container, with scrolling.
    if (container_) {
        field_->setX(p.left - 2);
        field_->setY(p.top - 2 + offset_);
        container_->setAlpha(style ? style->alpha : 1);
        container_->setX(frame.x());
        container_->setY(frame.y());
        container_->setWidth(frame.width());
        container_->setHeight(frame.height());
        if (scrollDirection_ == Layout::SCROLL_NONE || !scrollTarget_) return;
        const int targetWidth = textSize.width + p.left + p.right;
        const int targetHeight = textSize.height + p.top + p.bottom;
        scrollTarget_->setWidth(targetWidth);
        scrollTarget_->setHeight(targetHeight);
        const int overflowY = scrollDirection_ == Layout::SCROLL_VERTICAL && targetHeight > frame.height()
                                  ? targetHeight - frame.height()
                                  : 0;
        const int overflowX = scrollDirection_ == Layout::SCROLL_HORIZONTAL && targetWidth > frame.width()
                                  ? targetWidth - frame.width()
                                  : 0;
        if (overflowY > 1 || overflowX > 1) {
            viewArea_ = std::make_shared<platform::Rectangle>(0, 0, frame.width(), frame.height());
            if (!scrollable_) {
                scrollable_ = std::make_shared<interaction::Scrollable>(*container_, scrollTarget_);
                scrollTarget_->setCacheAsBitmap(true);
                swipeManager_ = std::make_shared<interaction::SwipeManager>();
                swipeManager_->init(scrollable_);
            }
            scrollable_->setViewArea(viewArea_, 0, overflowX, overflowY);
            swipeManager_->refresh();
        } else if (scrollable_) {
            scrollable_->setViewArea(nullptr);
            swipeManager_->refresh();
        }
        scrollTarget_->setMouseEnabled(isHTML_);
        scrollTarget_->setMouseChildren(isHTML_);
        return;
    }

    // 4. Without a container the field itself is placed.
    field_->setAlpha(style ? style->alpha : 1);
    placeField(frame.x(), frame.y());
}

}  // namespace ui::display
