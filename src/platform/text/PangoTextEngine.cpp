/*
 * Lays out styled text with Pango and answers drawing, hit-test and caret queries on the result.
 * The engine picks a font context and has build() split the text at line feeds, make one Pango
 * layout per paragraph and record metrics for each line. Pango only shapes and breaks lines; they
 * are stacked by the tops computed in build(), and aligned per query through lineX() for the width
 * the caller passes. Pango counts in UTF-8 bytes within a paragraph while callers count code
 * points over the whole text, so the queries convert between the two.
 */
#include "platform/text/PangoTextEngine.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Pango units per pixel, as a double so that dividing Pango's integers keeps the fraction.
constexpr double kScale = PANGO_SCALE;

// Text of one format within one paragraph. The pointer refers to a run of the request and is used
// only while build() runs.
struct Piece {
    std::string text;
    const CharFormat* format;
};

struct Paragraph {
    std::vector<Piece> pieces;
    size_t firstChar = 0;
    size_t length = 0;  // code points, the break included
    const CharFormat* format = nullptr;
};

// The caller frees the description. The size is absolute, in pixels and not in points, so the
// context's resolution does not scale it; sizes below 1 are raised to 1.
PangoFontDescription* describe(FontRegistry& reg, const CharFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    std::string family = reg.resolveFamily(f.font);
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_absolute_size(d, std::max(1.0, f.size) * kScale);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// A word space keeps its font's advance. Fonts such as Raleway kern a space
// against the letter after it ("n y", "T y" lose a tenth of the space), which
// in a small text leaves almost nothing between the words; a space shaped on
// its own forms no pair with its neighbours.
void keepWordSpaces(const std::string& text, PangoAttrList* attrs) {
    // The offsets are bytes with the end exclusive, and a space is one byte in UTF-8. Each space
    // needs an attribute of its own, because the list takes ownership of what is inserted.
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        PangoAttribute* alone = pango_attr_font_features_new("kern 0");
        alone->start_index = static_cast<guint>(at);
        alone->end_index = static_cast<guint>(at + 1);
        pango_attr_list_insert(attrs, alone);
    }
}

// Usable once build() has run. Line i of a paragraph in paras_ is described by lines_[firstLine +
// i], so both lists must be filled together and in the same order.
class PangoLayoutResult final : public TextLayout {
public:
    // Holds plain pointers without counting references. Copying a Para into paras_ hands its
    // layouts over, and the result's destructor releases them.
    struct Para {
        PangoLayout* layout = nullptr;
        PangoLayout* bullet = nullptr;
        size_t firstLine = 0;
        size_t firstChar = 0;
        // The paragraph without its line feed, kept to convert between byte offsets and code
        // points.
        std::string text;
        double bulletX = 0;
    };

    ~PangoLayoutResult() override {
        for (auto& p : paras_) {
            if (p.layout) g_object_unref(p.layout);
            if (p.bullet) g_object_unref(p.bullet);
        }
    }

    void build(FontRegistry& reg, PangoContext* ctx, const TextLayoutRequest& req) {
        // Paragraphs at line feeds.
        std::vector<Paragraph> paras(1);
        // Counts code points over the whole text, line feeds included. "ab\ncd" gives a paragraph
        // at 0 of length 3 and one at 3 of length 2. The list starts with one paragraph, so even
        // empty text gets a line.
        size_t index = 0;
        for (auto& run : req.text.runs()) {
            size_t start = 0;
            for (;;) {
                size_t nl = run.text.find('\n', start);
                std::string piece = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
                auto& p = paras.back();
                if (!p.format) p.format = &run.format;
                if (!piece.empty()) {
                    p.pieces.push_back({piece, &run.format});
                    size_t n = utf8::length(piece);
                    p.length += n;
                    index += n;
                }
                if (nl == std::string::npos) break;
                p.length += 1;
                index += 1;
                paras.push_back({});
                paras.back().firstChar = index;
                paras.back().format = &run.format;
                start = nl + 1;
            }
        }
        // Text without runs leaves its single paragraph without a format; emptyFormat then gives
        // the empty line its height.
        CharFormat fallback = req.text.runs().empty() ? req.emptyFormat : req.text.runs().back().format;
        double top = 0;
        for (auto& p : paras) {
            const CharFormat& pf = p.format ? *p.format : fallback;
            Para out;
            out.firstChar = p.firstChar;
            out.firstLine = lines_.size();
            out.layout = pango_layout_new(ctx);
            PangoFontDescription* pd = describe(reg, pf);
            pango_layout_set_font_description(out.layout, pd);
            PangoAttrList* attrs = pango_attr_list_new();
            for (auto& piece : p.pieces) {
                // Attribute ranges are byte offsets into the joined paragraph text, taken before
                // and after the piece is appended.
                guint s = static_cast<guint>(out.text.size());
                out.text += piece.text;
                guint e = static_cast<guint>(out.text.size());
                const CharFormat& f = *piece.format;
                auto add = [&](PangoAttribute* a) {
                    a->start_index = s;
                    a->end_index = e;
                    pango_attr_list_insert(attrs, a);
                };
                PangoFontDescription* d = describe(reg, f);
                add(pango_attr_font_desc_new(d));
                // The attribute made a copy, so the description can go.
                pango_font_description_free(d);
                // Pango's colour channels have 16 bits. Multiplying by 257 spreads 8 bits over the
                // full range: 0xFF becomes 0xFFFF.
                add(pango_attr_foreground_new(((f.color >> 16) & 0xFF) * 257, ((f.color >> 8) & 0xFF) * 257,
                                              (f.color & 0xFF) * 257));
                if (f.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                if (f.letterSpacing != 0) add(pango_attr_letter_spacing_new(int(f.letterSpacing * kScale)));
            }
            // Words broken across lines get no hyphen.
            PangoAttribute* noHyphens = pango_attr_insert_hyphens_new(FALSE);
            noHyphens->start_index = 0;
            noHyphens->end_index = G_MAXUINT;
            pango_attr_list_insert(attrs, noHyphens);
            // Needs the complete paragraph text, so it runs after the loop over the pieces.
            keepWordSpaces(out.text, attrs);
            pango_layout_set_text(out.layout, out.text.c_str(), static_cast<int>(out.text.size()));
            pango_layout_set_attributes(out.layout, attrs);
            // The layout holds its own reference to the list.
            pango_attr_list_unref(attrs);

            double bulletIndent = 0;
            if (pf.bullet) {
                out.bullet = pango_layout_new(ctx);
                pango_layout_set_font_description(out.bullet, pd);
                pango_layout_set_text(out.bullet, "\u2022", -1);
                // Room for the bullet before the text: size 12 gives round(14.4) = 14, and the
                // bullet stands 3.5 to the right of the margin.
                bulletIndent = std::round(std::max(1.0, pf.size) * 1.2);
                out.bulletX = pf.leftMargin + bulletIndent * 0.25;
            }
            pango_font_description_free(pd);
            double left = pf.leftMargin + bulletIndent;
            bool wrap = req.wrapWidth > 0;
            if (wrap) {
                // At a wrap width of 200, with 14 on the left and 10 on the right, 176 remain. The
                // minimum of 1 matters because a negative width turns wrapping off in Pango.
                double avail = std::max(1.0, req.wrapWidth - left - pf.rightMargin);
                pango_layout_set_width(out.layout, int(avail * kScale));
                // Breaks between words, and inside a word only when it does not fit on a line.
                pango_layout_set_wrap(out.layout, PANGO_WRAP_WORD_CHAR);
                pango_layout_set_justify(out.layout, pf.align == TextAlign::Justify);
            }
            // Pango always aligns left here. Centre and right alignment are applied later from the
            // line's metrics, so another area width needs no new layout.
            pango_layout_set_alignment(out.layout, PANGO_ALIGN_LEFT);
            pango_layout_set_indent(out.layout, int(pf.indent * kScale));

            PangoLayoutIter* it = pango_layout_get_iter(out.layout);
            std::vector<LineMetrics> local;
            // Pango yields a line even for empty text, so the body may run before the first test.
            do {
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(it, nullptr, &logical);
                int baseline = pango_layout_iter_get_baseline(it);
                LineMetrics m;
                m.x = left + logical.x / kScale;
                m.width = logical.width / kScale;
                // Baseline and logical.y are both measured from the top of the layout, so their
                // difference belongs to this line alone.
                m.ascent = (baseline - logical.y) / kScale;
                m.descent = logical.height / kScale - m.ascent;
                m.leading = pf.leading;
                // Justified lines were already stretched by Pango, so they are placed as
                // left-aligned ones.
                m.align = pf.align == TextAlign::Justify ? TextAlign::Left : pf.align;
                int byte = pango_layout_iter_get_index(it);
                // Turns the byte offset into a code point index: in "é b" the "b" is at byte 3 but
                // is character 2.
                m.firstChar = p.firstChar + utf8::length(out.text.substr(0, size_t(byte)));
                local.push_back(m);
            } while (pango_layout_iter_next_line(it));
            pango_layout_iter_free(it);
            for (size_t i = 0; i < local.size(); ++i) {
                // A line reaches to the start of the next one, the last line to the end of the
                // paragraph with its break. "ab cd\n" wrapped before "cd" gives two lines of
                // length 3, so no index is left out.
                size_t end = i + 1 < local.size() ? local[i + 1].firstChar : p.firstChar + p.length;
                local[i].length = end - local[i].firstChar;
                local[i].top = top;
                // top runs on through all paragraphs. Leading is added after each line, the last
                // one included, and so is part of textHeight_.
                top += local[i].height() + local[i].leading;
                textWidth_ = std::max(textWidth_, local[i].x + local[i].width);
                lines_.push_back(local[i]);
            }
            paras_.push_back(out);
        }
        textHeight_ = top;
    }

    void draw(cairo_t* cr, double x, double y, double areaWidth) const override {
        for (auto& p : paras_) {
            int n = pango_layout_get_line_count(p.layout);
            for (int i = 0; i < n; ++i) {
                const LineMetrics& m = lines_[p.firstLine + i];
                PangoLayoutLine* line = pango_layout_get_line_readonly(p.layout, i);
                PangoRectangle own;
                pango_layout_line_get_extents(line, nullptr, &own);
                // Subtracting the line's own logical offset puts its left edge exactly at lineX().
                double lx = x + lineX(p.firstLine + i, areaWidth) - own.x / kScale;
                // Cairo's current point is the baseline for Pango, not the top of the line.
                double base = y + m.top + m.ascent;
                if (i == 0 && p.bullet) {
                    cairo_move_to(cr, x + p.bulletX, base);
                    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(p.bullet, 0));
                }
                cairo_move_to(cr, lx, base);
                pango_cairo_show_layout_line(cr, line);
            }
        }
        // Drops the current point left by the last move, so that it does not become part of a path
        // the caller builds next.
        cairo_new_path(cr);
    }

    // Returns the code point index over the whole text, or -1 when the point is not on a line's
    // text.
    long charIndexAt(double x, double y, double areaWidth) const override {
        for (auto& p : paras_) {
            int n = pango_layout_get_line_count(p.layout);
            for (int i = 0; i < n; ++i) {
                const LineMetrics& m = lines_[p.firstLine + i];
                // The leading below a line counts as part of that line, so there are no gaps
                // between lines.
                if (y < m.top || y >= m.top + m.height() + m.leading) continue;
                double lx = lineX(p.firstLine + i, areaWidth);
                if (x < lx || x >= lx + m.width) return -1;
                PangoLayoutLine* line = pango_layout_get_line_readonly(p.layout, i);
                int index = 0, trailing = 0;
                PangoRectangle own;
                pango_layout_line_get_extents(line, nullptr, &own);
                if (!pango_layout_line_x_to_index(line, int((x - lx) * kScale + own.x), &index, &trailing))
                    return -1;
                // trailing is not used: both halves of a character give the same index, unlike a
                // caret position.
                return long(p.firstChar + utf8::length(p.text.substr(0, size_t(index))));
            }
        }
        return -1;
    }

    Rectangle charBounds(size_t index, double areaWidth) const override {
        Rectangle r = fromLeadingEdge(index, areaWidth);
        // A right-to-left character's box reaches left from its leading edge.
        if (r.width < 0) {
            // A box at x 50 with width -8 becomes x 42 with width 8.
            r.x += r.width;
            r.width = -r.width;
        }
        return r;
    }

    // Pango's strong cursor: the leading edge of the character, and at the
    // end of a right-to-left line its left end.
    double caretX(size_t index, double areaWidth) const override { return fromLeadingEdge(index, areaWidth, true).x; }

private:
    // The character's box as pango gives it: x its leading edge (or where
    // the caret before it stands, with `caret`), the width negative for a
    // right-to-left character.
    Rectangle fromLeadingEdge(size_t index, double areaWidth, bool caret = false) const {
        for (size_t k = 0; k < paras_.size(); ++k) {
            const auto& p = paras_[k];
            size_t len = utf8::length(p.text);
            bool last = k + 1 == paras_.size();
            // The upper limit is inclusive, so the index of a line feed falls at the end of its
            // own paragraph: in "ab\ncd" 2 is the end of the first and 3 the start of the second.
            // The last paragraph takes every index beyond.
            if (index > p.firstChar + len && !last) continue;
            // The inner minimum keeps the unsigned subtraction from wrapping; the outer one clamps
            // indices past the end.
            size_t local = std::min(index - std::min(index, p.firstChar), len);
            int byte = int(utf8::offsetOf(p.text, local));
            PangoRectangle pos;
            pango_layout_index_to_pos(p.layout, byte, &pos);
            if (caret) {
                PangoRectangle strong;
                pango_layout_get_cursor_pos(p.layout, byte, &strong, nullptr);
                pos.x = strong.x;
            }
            int line = 0, xpos = 0;
            pango_layout_index_to_line_x(p.layout, byte, FALSE, &line, &xpos);
            size_t li = p.firstLine + size_t(std::max(0, line));
            if (li >= lines_.size()) li = lines_.size() - 1;
            const LineMetrics& m = lines_[li];
            PangoLayoutLine* pl = pango_layout_get_line_readonly(p.layout, line);
            PangoRectangle own;
            pango_layout_line_get_extents(pl, nullptr, &own);
            // Pango's x is within the layout; make it relative to the aligned line.
            PangoRectangle lineLogical;
            // The offset must be in layout coordinates, as pos.x is, and only the iterator gives
            // line extents that way; those of the line itself are relative to the line.
            PangoLayoutIter* it = pango_layout_get_iter(p.layout);
            for (int i = 0; i < line; ++i) pango_layout_iter_next_line(it);
            pango_layout_iter_get_line_extents(it, nullptr, &lineLogical);
            pango_layout_iter_free(it);
            double x = lineX(li, areaWidth) + (pos.x - lineLogical.x) / kScale;
            // At the end of the paragraph there is no character to measure, so the box has no
            // width.
            double w = local < len ? pos.width / kScale : 0;
            return {x, m.top, w, m.height()};
        }
        // Reached only without paragraphs, that is before build().
        return {};
    }

    std::vector<Para> paras_;
};

}  // namespace

PangoTextEngine::PangoTextEngine(FontRegistry& registry, bool deviceFonts) : registry_(registry), device_(deviceFonts) {}

// The layout is fully built on return and keeps its own copy of the text, so the request may go
// away. Nothing is cached here: equal requests are laid out again.
std::shared_ptr<TextLayout> PangoTextEngine::layout(const TextLayoutRequest& request) {
    auto result = std::make_shared<PangoLayoutResult>();
    PangoContext* ctx = device_ ? registry_.deviceContext() : registry_.embeddedContext();
    result->build(registry_, ctx, request);
    return result;
}

}  // namespace platform
