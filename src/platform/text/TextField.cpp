/*
 * Shows styled text in a box of its own size and lays it out only when a result is needed. Changes
 * to the text or its layout settings mark the cached layout dirty through changed(), while
 * background and border changes only invalidate the drawing. Measuring, hit testing and drawing
 * reach the layout through layoutNow(), which rebuilds it when stale. The layout's coordinates
 * start inside the gutter, so positions are shifted by kGutter on the way in and out.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/HtmlText.h"
#include "platform/text/Utf8.h"
#include "platform/web/UrlOpener.h"

namespace platform {

// The default engine is taken once here; replacing the default later does not change the engine of
// an existing field.
TextField::TextField() : engine_(TextLayoutEngine::defaultEngine()) {
    addEventListener(MouseEvent::CLICK, [this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e); m && m->target() == this) onClick(m->localX(), m->localY());
    });
}

TextField::~TextField() = default;

// --- content

std::string TextField::text() const { return text_.plainText(); }

void TextField::setText(const std::string& text) {
    // Formats laid over parts of the old text are lost; all of the new text takes the default.
    text_ = StyledText(text, defaultFormat_);
    changed();
}

std::string TextField::htmlText() const { return toHtmlText(text_); }

void TextField::setHtmlText(const std::string& html) {
    // The two flags are read during parsing, so setting them later leaves the present text as it
    // is.
    text_ = parseHtmlText(html, defaultFormat_, {multiline_, condenseWhite_});
    changed();
}

void TextField::appendText(const std::string& text) {
    text_.append(StyledText::normalizeBreaks(text), defaultFormat_);
    changed();
}

size_t TextField::length() const { return text_.length(); }

// --- formats

void TextField::setDefaultTextFormat(const TextFormat& format) {
    // Laid over the old default, so unset fields survive; runs already in the text keep their
    // formats.
    defaultFormat_ = format.applyTo(defaultFormat_);
    if (text_.empty()) changed();  // an empty field's one line takes the default's height
}

// With no indices the whole text is formatted; (f, 3) formats character 3 alone, and (f, 3, 5)
// characters 3 and 4. A begin past the end leaves an empty range, which applyFormat ignores.
void TextField::setTextFormat(const TextFormat& format, long begin, long end) {
    size_t n = text_.length();
    size_t b = begin < 0 ? 0 : size_t(begin);
    size_t e = end < 0 ? n : std::min(n, size_t(end));
    if (begin >= 0 && end < 0 && begin < long(n)) e = std::min(n, b + 1);  // one character, as the runtime
    if (begin < 0) e = n;
    text_.applyFormat(format, b, e);
    changed();
}

TextFormat TextField::getTextFormat(long begin, long end) const {
    size_t n = text_.length();
    // An empty text has no runs to compare, so the default format answers.
    if (n == 0) return TextFormat::of(defaultFormat_);
    size_t b = begin < 0 ? 0 : size_t(begin);
    size_t e = end < 0 ? (begin < 0 ? n : b + 1) : size_t(end);
    return text_.commonFormat(b, std::min(e, n));
}

void TextField::setTextColor(uint32_t rgb) {
    // The default serves text set later, the range below the text already there; both are needed
    // to recolour the field.
    defaultFormat_.color = rgb & 0xFFFFFF;
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    text_.applyFormat(f, 0, text_.length());
    changed();
}

// --- behaviour

void TextField::setWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    changed();
}

void TextField::setAutoSize(TextFieldAutoSize mode) {
    if (autoSize_ == mode) return;
    autoSize_ = mode;
    changed();
}

void TextField::setDisplayAsPassword(bool v) {
    if (password_ == v) return;
    password_ = v;
    changed();
}

void TextField::setBackground(bool v) {
    background_ = v;
    invalidateContent();
}
void TextField::setBackgroundColor(uint32_t rgb) {
    backgroundColor_ = rgb & 0xFFFFFF;
    invalidateContent();
}
void TextField::setBorder(bool v) {
    border_ = v;
    invalidateContent();
}
void TextField::setBorderColor(uint32_t rgb) {
    borderColor_ = rgb & 0xFFFFFF;
    invalidateContent();
}

// --- size and metrics

double TextField::width() const { return DisplayObject::width(); }
double TextField::height() const { return DisplayObject::height(); }

void TextField::setWidth(double w) {
    double sx = std::abs(scaleX());
    // The given width is in scaled units: at scale 2, 200 gives a field width of 100. The absolute
    // value handles mirrored fields, and a zero scale takes w unchanged to avoid dividing by zero.
    double fw = std::max(0.0, sx > 0 ? w / sx : w);
    if (fw == fieldWidth_) return;
    // Called before and after the assignment, so that contentBounds reports the old box and then
    // the new one.
    invalidateContent();
    fieldWidth_ = fw;
    // Only wrapped lines break differently at another width; alignment is worked out from the
    // width when it is read.
    if (wordWrap_) dirty_ = true;
    applyAutoSize();
    invalidateContent();
}

void TextField::setHeight(double h) {
    double sy = std::abs(scaleY());
    double fh = std::max(0.0, sy > 0 ? h / sy : h);
    if (fh == fieldHeight_) return;
    invalidateContent();
    // The height is no part of the layout request, so the cached layout stays valid.
    fieldHeight_ = fh;
    invalidateContent();
}

double TextField::textWidth() const { return layoutNow().textWidth(); }
double TextField::textHeight() const { return layoutNow().textHeight(); }
int TextField::numLines() const { return int(layoutNow().numLines()); }

LineMetrics TextField::getLineMetrics(int line) const {
    const auto& l = layoutNow();
    if (line < 0 || size_t(line) >= l.numLines()) throw std::out_of_range("The supplied index is out of bounds.");
    LineMetrics m = l.lines()[size_t(line)];
    // Replaces the unaligned x in this copy with the aligned position in the field; `top` still
    // counts from the top of the text.
    m.x = kGutter + l.lineX(size_t(line), fieldWidth_ - 2 * kGutter);
    return m;
}

Rectangle TextField::linesBounds() const {
    const int lines = numLines();
    if (lines < 1) return {};
    double left = 0, right = 0, bottom = 0;
    for (int i = 0; i < lines; ++i) {
        const auto line = getLineMetrics(i);
        // The first line seeds both edges; starting from 0 would stretch the box to the field's
        // left side.
        left = i == 0 ? line.x : std::min(left, line.x);
        right = i == 0 ? line.x + line.width : std::max(right, line.x + line.width);
        // Measured from the top of the text, so it serves as the height of the box; the last
        // line's leading is not in it.
        bottom = line.top + line.height();
    }
    return {left, kGutter, right - left, bottom};
}

std::string TextField::getLineText(int line) const {
    const auto& l = layoutNow();
    if (line < 0 || size_t(line) >= l.numLines()) throw std::out_of_range("The supplied index is out of bounds.");
    const auto& m = l.lines()[size_t(line)];
    // The masked text has the same indices as the real one, so the line's range fits either.
    std::string shown = password_ ? text_.masked().plainText() : text_.plainText();
    return utf8::substr(shown, m.firstChar, m.firstChar + m.length);
}

long TextField::getCharIndexAtPoint(double x, double y) const {
    return layoutNow().charIndexAt(x - kGutter, y - kGutter, fieldWidth_ - 2 * kGutter);
}

void TextField::setLayoutEngine(std::shared_ptr<TextLayoutEngine> engine) {
    engine_ = engine ? std::move(engine) : TextLayoutEngine::defaultEngine();
    changed();
}

// --- layout

void TextField::relayout() const {
    TextLayoutRequest req;
    req.text = password_ ? text_.masked() : text_;
    // A width of 0 means no wrapping to the engine, so a wrapping field of 4 pixels or less asks
    // for 1 instead.
    req.wrapWidth = wordWrap_ ? std::max(1.0, fieldWidth_ - 2 * kGutter) : 0;
    req.emptyFormat = defaultFormat_;
    layout_ = engine_->layout(req);
    layoutGeneration_ = engine_->generation();
    dirty_ = false;
}

const TextLayout& TextField::layoutNow() const {
    // The generation check catches engine changes, such as a newly registered font, that never
    // pass through changed().
    if (dirty_ || !layout_ || layoutGeneration_ != engine_->generation()) relayout();
    return *layout_;
}

void TextField::changed() {
    // Must come before applyAutoSize, which would otherwise measure the old layout.
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
    invalidateContent();
}

void TextField::applyAutoSize() {
    if (autoSize_ == TextFieldAutoSize::None) return;
    const auto& l = layoutNow();
    double h = l.textHeight() + 2 * kGutter;
    double w = wordWrap_ ? fieldWidth_ : l.textWidth() + 2 * kGutter;
    double oldW = fieldWidth_;
    fieldWidth_ = w;
    fieldHeight_ = h;
    if (!wordWrap_ && w != oldW) {
        // Moves the field so that the chosen edge or the centre stays put. Shrinking from 100 to
        // 60 at scale 1 gives dx = 40: Right moves x by 40, Center by 20, Left not at all.
        double dx = (oldW - w) * std::abs(scaleX());
        if (autoSize_ == TextFieldAutoSize::Right) setX(x() + dx);
        if (autoSize_ == TextFieldAutoSize::Center) setX(x() + dx / 2);
    }
}

// --- drawing

void TextField::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    const auto& l = layoutNow();
    cairo_save(cr);
    if (background_ && !ctx.maskMode) {
        cairo_set_source_rgb(cr, ((backgroundColor_ >> 16) & 0xFF) / 255.0, ((backgroundColor_ >> 8) & 0xFF) / 255.0,
                             (backgroundColor_ & 0xFF) / 255.0);
        cairo_rectangle(cr, 0, 0, fieldWidth_, fieldHeight_);
        cairo_fill(cr);
    }
    // Text beyond the field is cut off. The restore below lifts the clip before the border is
    // drawn.
    cairo_rectangle(cr, 0, 0, fieldWidth_, fieldHeight_);
    cairo_clip(cr);
    if (ctx.quality == StageQuality::Low) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    l.draw(cr, kGutter, kGutter, fieldWidth_ - 2 * kGutter);
    cairo_restore(cr);
    if (border_ && !ctx.maskMode) {
        cairo_save(cr);
        cairo_set_source_rgb(cr, ((borderColor_ >> 16) & 0xFF) / 255.0, ((borderColor_ >> 8) & 0xFF) / 255.0,
                             (borderColor_ & 0xFF) / 255.0);
        cairo_set_line_width(cr, 1);
        // A 1 pixel line is centred on its path, so the half pixel inset keeps it inside the
        // field: at width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, fieldWidth_ - 1), std::max(0.0, fieldHeight_ - 1));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

Rectangle TextField::contentBounds(bool) const { return {0, 0, fieldWidth_, fieldHeight_}; }

// The whole box counts, text or not; the right and bottom edges are outside.
bool TextField::hitTestContent(const Point& p) const {
    return p.x >= 0 && p.y >= 0 && p.x < fieldWidth_ && p.y < fieldHeight_;
}

size_t TextField::memorySize() const { return sizeof(*this) + text_.plainText().size() * 4; }

void TextField::onClick(double localX, double localY) {
    long index = getCharIndexAtPoint(localX, localY);
    if (index < 0) return;
    CharFormat f = text_.formatAt(size_t(index), defaultFormat_);
    if (f.url.empty()) return;
    // A prefix test, since rfind may only match at position 0. "event:buy" dispatches "buy", 6
    // being the length of the prefix.
    if (f.url.rfind("event:", 0) == 0) {
        dispatchEvent(std::make_shared<TextEvent>(TextEvent::LINK, f.url.substr(6)));
        return;
    }
    UrlOpener::open(f.url);
}

}  // namespace platform
