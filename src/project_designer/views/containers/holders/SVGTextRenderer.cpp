/*
 * Builds the display of a text from text fields in one container and answers before renderText()
 * returns. An editable text without spans becomes a single wrapped field; anything else is laid
 * out span by span along a pen, then passed to fitIntoBox() if it is editable and has a box. Both
 * paths write the text's cutByBox, so a value from an earlier rendering does not linger. A text
 * that is not editable and has no spans gives an empty container.
 */
#include "project_designer/views/containers/holders/SVGTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace project_designer::views::containers::holders {

namespace {

constexpr double MARGIN = 2;

// Anything other than the centre and right values, an unknown string included, counts as left.
platform::TextAlign alignOf(const std::string& align) {
    if (align == SVGTextVO::ALIGN_CENTER) return platform::TextAlign::Center;
    if (align == SVGTextVO::ALIGN_RIGHT) return platform::TextAlign::Right;
    return platform::TextAlign::Left;
}

double firstAscent(const platform::TextField& field) {
    return field.numLines() > 0 ? field.getLineMetrics(0).ascent : 0;
}

double firstWidth(const platform::TextField& field) {
    return field.numLines() > 0 ? field.getLineMetrics(0).width : 0;
}

// Needs a box with two real numbers: a NaN side would pass as fitting and then turn the x position
// into NaN.
void fitIntoBox(platform::Sprite& container, const SVGTextVO& text) {
    const double bw = text.width(), bh = text.height();
    const double cw = container.width(), ch = container.height();
    const bool fits = !(cw > bw || ch > bh);
    if (!fits) {
        // The smaller ratio wins so that both sides fit: content of 200 by 30 in a box of 100 by
        // 20 has ratios 0.5 and 0.67 and is scaled by 0.5.
        const double f = std::min(bw / cw, bh / ch);
        container.setScaleX(f);
        container.setScaleY(f);
        if (text.align == SVGTextVO::ALIGN_CENTER) container.setX(container.x() + (1 - f) * cw / 2);
        else if (text.align == SVGTextVO::ALIGN_RIGHT) container.setX(container.x() + (1 - f) * cw);
    }
    const double present = container.width();
    if (text.ignoreAlign) {
        // As the template placed it: its runs start at the text's anchor,
        // which a centred text has in its middle and a right-aligned one at
        // its end (the template's text-anchor). One too large for its box
        // keeps the place its scaling gave it.
        if (!fits) return;
        // Reached only unscaled, so both margins come off at full size: a container 104 wide holds
        // 100 of letters and moves left by 50 when centred, by 100 when right-aligned.
        const double letters = present - 2 * MARGIN;
        if (text.align == SVGTextVO::ALIGN_CENTER) container.setX(container.x() - letters / 2);
        else if (text.align == SVGTextVO::ALIGN_RIGHT) container.setX(container.x() - letters);
        return;
    }
    // The free space is shared out: 60 wide in a box of 100 moves by 20 when centred and by 40
    // when right-aligned.
    if (text.align == SVGTextVO::ALIGN_CENTER) container.setX(container.x() + (bw - present) / 2);
    else if (text.align == SVGTextVO::ALIGN_RIGHT) container.setX(container.x() + bw - present);
}

}  // namespace

std::shared_ptr<platform::TextField> SVGTextRenderer::makeField(const SVGStyle* style, const std::string& align) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = FONT;
    // A missing style or a size not above 0 gives the default size. For the colour below, 0 is a
    // valid fill and just a negative one counts as unset.
    format.size = style && style->fontSize > 0 ? style->fontSize : SVGStyle::DEFAULT_FONT_SIZE;
    format.color = style && style->fill >= 0 ? static_cast<uint32_t>(style->fill) : 0u;
    format.align = alignOf(align);
    field->setDefaultTextFormat(format);
    field->setAutoSize(platform::TextFieldAutoSize::Left);
    field->setWordWrap(false);
    field->setSelectable(false);
    field->setMultiline(true);
    field->setBorder(true);
    return field;
}

void SVGTextRenderer::renderText(const std::shared_ptr<SVGTextVO>& text, OnComplete onComplete) {
    auto container = std::make_shared<platform::Sprite>();
    if (text->isEditable() && text->tspans().empty()) {
        auto field = makeField(text->style.get(), text->align);
        // Automatic sizing from makeField() has to be off here, or the field would grow with its
        // text instead of keeping the box's size.
        field->setAutoSize(platform::TextFieldAutoSize::None);
        field->setWordWrap(true);
        field->setWidth(text->width() + 2 * MARGIN);
        field->setHeight(text->height() + 2 * MARGIN);
        field->setText(text->text.empty() ? text->defaultText : text->text);
        // The field shows its box: lines below it, or a word wider than it, are cut.
        text->cutByBox = field->textHeight() > text->height() + 0.5 || field->textWidth() > text->width() + 0.5;
        field->setX(-MARGIN);
        // Lifts the field by ascent and margin, so an ascent of 9 gives y -11 and the first
        // baseline lies at 0.
        field->setY(-firstAscent(*field) - MARGIN);
        container->addChild(field);
        onComplete(container);
        return;
    }
    double penX = 0, penY = 0;
    for (const auto& span : text->tspans()) {
        // NaN marks a coordinate the span does not set. With a first span at x 10 and 30 wide the
        // pen stands at 40; a next one without x and with dx 5 starts at 45.
        penX = std::isnan(span->x) ? penX + span->dx : span->x;
        penY = std::isnan(span->y) ? penY + span->dy : span->y;
        // A span's own style replaces the text's as a whole; the two are not merged.
        const SVGStyle* style = span->style ? span->style.get() : text->style.get();
        auto field = makeField(style, SVGTextVO::ALIGN_LEFT);
        field->setText(span->text);
        field->setX(penX - MARGIN);
        // Each field is lifted by its own ascent, so spans of different font sizes share one
        // baseline.
        field->setY(penY - firstAscent(*field) - MARGIN);
        container->addChild(field);
        penX += firstWidth(*field);
    }
    text->cutByBox = false;
    if (text->isEditable() && !std::isnan(text->width()) && !std::isnan(text->height())) fitIntoBox(*container, *text);
    onComplete(container);
}

}  // namespace project_designer::views::containers::holders
