/*
 * Lays out styled text with arithmetic alone, every width following from the character's format.
 * Building splits the text into paragraphs at newlines, wraps each greedily and records two
 * parallel lists: the line metrics and the glyphs that show on each line. Drawing, hit testing and
 * character bounds then walk those lists with the same width function, so they agree with each
 * other and with the wrapping. Character indexes count code points, newlines included.
 */
#include "platform/text/FixedTextEngine.h"

#include <algorithm>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

struct Glyph {
    char32_t cp;
    const CharFormat* format;
};

class FixedLayout final : public TextLayout {
public:
    struct Line {
        std::vector<Glyph> glyphs;
    };

    void build(const TextLayoutRequest& req, double advance) {
        advance_ = advance;
        text_ = req.text;  // the glyphs point into its formats
        std::vector<std::vector<Glyph>> paras(1);
        std::vector<const CharFormat*> paraFormat(1, nullptr);
        for (auto& r : text_.runs()) {
            for (char32_t cp : utf8::decode(r.text)) {
                // A first paragraph takes the format of its first character, even when that is a
                // newline. Later ones start with the format of the newline that opened them, so
                // the entry stays null just for a text without characters, which uses the
                // fallback.
                if (!paraFormat.back()) paraFormat.back() = &r.format;
                if (cp == U'\n') {
                    paras.emplace_back();
                    paraFormat.push_back(&r.format);
                } else {
                    paras.back().push_back({cp, &r.format});
                }
            }
        }
        fallback_ = req.emptyFormat;
        size_t index = 0;
        double top = 0;
        for (size_t p = 0; p < paras.size(); ++p) {
            const CharFormat& pf = paraFormat[p] ? *paraFormat[p] : fallback_;
            auto& glyphs = paras[p];
            // A wrap width of zero or less means no wrapping. Margins wider than the wrap width
            // still leave 1 unit, enough for one glyph per line.
            double avail = req.wrapWidth > 0 ? std::max(1.0, req.wrapWidth - pf.leftMargin - pf.rightMargin) : 1e300;
            size_t start = 0;
            // The body runs at least once, so an empty paragraph still gets a line with a height.
            do {
                // Greedy: as many glyphs as fit, broken after the last blank if any.
                double w = 0;
                size_t end = start, lastBreak = std::string::npos;
                double limit = avail - (start == 0 ? pf.indent : 0);
                while (end < glyphs.size()) {
                    double gw = width(glyphs[end]);
                    // A blank may overhang the limit, and the first glyph of a line is taken
                    // however wide it is, which guarantees progress. With glyphs 6 wide and a
                    // limit of 20, "ab cd" stops at "c" (18 + 6 > 20) and breaks after the blank:
                    // "ab " and "cd".
                    if (glyphs[end].cp != U' ' && w + gw > limit && end > start) break;
                    w += gw;
                    if (glyphs[end].cp == U' ') lastBreak = end;
                    ++end;
                }
                if (end < glyphs.size() && lastBreak != std::string::npos && lastBreak >= start) end = lastBreak + 1;
                LineMetrics m;
                m.firstChar = index + start;
                // The newline belongs to the last line of its paragraph: "ab\nc" gives lines of
                // length 3 and 1, starting at 0 and 3.
                m.length = end - start + (end == glyphs.size() && p + 1 < paras.size() ? 1 : 0);
                m.x = pf.leftMargin + (start == 0 ? pf.indent : 0);
                double lw = 0, size = 0;
                size_t visibleEnd = end;
                // Blanks are trimmed where a line wraps; the last line of a paragraph keeps its
                // own and counts them in its width.
                if (end < glyphs.size())
                    while (visibleEnd > start && glyphs[visibleEnd - 1].cp == U' ') --visibleEnd;
                for (size_t i = start; i < visibleEnd; ++i) lw += width(glyphs[i]);
                for (size_t i = start; i < end; ++i) size = std::max(size, glyphs[i].format->size);
                // A line without glyphs takes its height from the paragraph's format.
                if (size == 0) size = pf.size;
                m.width = lw;
                m.ascent = 0.8 * size;
                m.descent = 0.2 * size;
                m.leading = pf.leading;
                m.align = pf.align == TextAlign::Justify ? TextAlign::Left : pf.align;
                m.top = top;
                top += m.height() + m.leading;
                textWidth_ = std::max(textWidth_, m.x + m.width);
                lines_.push_back(m);
                // Holds the visible glyphs alone, so it can be shorter than the line's length,
                // which also counts trimmed blanks and the newline.
                content_.push_back({std::vector<Glyph>(glyphs.begin() + long(start), glyphs.begin() + long(visibleEnd))});
                start = end;
            } while (start < glyphs.size());
            index += glyphs.size() + 1;
        }
        textHeight_ = top;
    }

    void draw(cairo_t* cr, double x, double y, double areaWidth) const override {
        for (size_t i = 0; i < lines_.size(); ++i) {
            double gx = x + lineX(i, areaWidth);
            double base = y + lines_[i].top + lines_[i].ascent;
            for (auto& g : content_[i].glyphs) {
                double w = width(g);
                if (g.cp != U' ') {
                    uint32_t c = g.format->color;
                    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
                    double h = 0.7 * g.format->size;
                    // The box leaves 15% of the advance free on either side and stands on the
                    // baseline: for a glyph 6 wide at size 10 it is 4.2 wide and 7 high.
                    cairo_rectangle(cr, gx + w * 0.15, base - h, w * 0.7, h);
                    cairo_fill(cr);
                }
                gx += w;
            }
        }
    }

    // Gives -1 above, below and beside the glyphs, and so also for trimmed blanks and newlines,
    // which have no area to hit.
    long charIndexAt(double x, double y, double areaWidth) const override {
        for (size_t i = 0; i < lines_.size(); ++i) {
            const auto& m = lines_[i];
            if (y < m.top || y >= m.top + m.height() + m.leading) continue;
            double gx = lineX(i, areaWidth);
            for (size_t k = 0; k < content_[i].glyphs.size(); ++k) {
                double w = width(content_[i].glyphs[k]);
                if (x >= gx && x < gx + w) return long(m.firstChar + k);
                gx += w;
            }
            return -1;
        }
        return -1;
    }

    Rectangle charBounds(size_t index, double areaWidth) const override {
        for (size_t i = 0; i < lines_.size(); ++i) {
            const auto& m = lines_[i];
            bool lastLine = i + 1 == lines_.size();
            // Lines are in text order, so the first one ending after the index holds it; an index
            // past the text falls to the last line.
            if (index >= m.firstChar + m.length && !lastLine) continue;
            double gx = lineX(i, areaWidth);
            size_t k = index - std::min(index, m.firstChar);
            auto& g = content_[i].glyphs;
            for (size_t j = 0; j < std::min(k, g.size()); ++j) gx += width(g[j]);
            // A newline, a trimmed blank or the end of the text gets a zero-width box after the
            // line's last visible glyph, where a caret can stand.
            double w = k < g.size() ? width(g[k]) : 0;
            return {gx, m.top, w, m.height()};
        }
        return {};
    }

private:
    double width(const Glyph& g) const { return advance_ * g.format->size + g.format->letterSpacing; }

    std::vector<Line> content_;
    StyledText text_;
    CharFormat fallback_;
    double advance_ = 0.6;
};

}  // namespace

std::shared_ptr<TextLayout> FixedTextEngine::layout(const TextLayoutRequest& request) {
    auto l = std::make_shared<FixedLayout>();
    l->build(request, advance_);
    return l;
}

}  // namespace platform
