// SVG text of the emulated phone, drawn with pango and cairo into PNG files
// with transparency. Fonts registered by file are added to a font
// configuration of this context (system fonts stay available as fallbacks).
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/core/Diagnostics.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace platform {

namespace {

constexpr const char* kEmulatedSvgRendererTag = "SVGRenderer";

// The "align" values of renderText, as the extension's callers send them.
enum TextAlign { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };

// Defaults apply when neither the span nor its base style gives a value; fill is a colour packed
// as 0xRRGGBB and size is in pixels.
struct Style {
    uint32_t fill = 0;
    double size = 12;
    std::string family = "Sans";
};

// Union of rectangles. The empty flag keeps the initial zeros from counting as a point, which
// would otherwise stretch each box to the origin.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void add(double x, double y, double w, double h) {
        // Blank text has ink without area, so spaces never enlarge the box or turn an empty one
        // into a real one.
        if (w <= 0 || h <= 0) return;
        if (empty) {
            x0 = x, y0 = y, x1 = x + w, y1 = y + h;
            empty = false;
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + w), y1 = std::max(y1, y + h);
    }
};

// A run placed with its baseline at (x, y).
struct Run {
    std::string text;
    double x = 0, y = 0;
    double dx = 0, dy = 0;
    Style style;
    // Holds a reference the run does not release by itself: renderText() and render() unref it
    // after drawing. Copying a Run copies just the pointer.
    PangoLayout* layout = nullptr;
};

class SvgContext final : public NativeContextBase {
public:
    SvgContext() : NativeContextBase("SVGRenderer") {
        config_ = FcInitLoadConfigAndFonts();
        fontMap_ = pango_cairo_font_map_new();
        // The font map gets this context's own configuration instead of the process-wide default,
        // so fonts added by registerFont() stay local to it.
        if (config_ && PANGO_IS_FC_FONT_MAP(fontMap_))
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
        context_ = pango_font_map_create_context(fontMap_);
        cairo_font_options_t* fo = cairo_font_options_create();
        // Grey antialiasing keeps coverage in the alpha channel; subpixel antialiasing would put
        // colour fringes on glyphs meant for a transparent image.
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, fo);
        cairo_font_options_destroy(fo);
    }
    ~SvgContext() override { freeAll(); }

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        if (fn == "registerFont") return registerFont(argText(args, 0));
        if (fn == "unregisterFont") {
            // Drops the path-to-family entry alone: styleOf() no longer resolves this path, while
            // the font itself stays in config_.
            families_.erase(argText(args, 0));
            return Value();
        }
        if (fn == "renderText") return renderText(argText(args, 0), arg(args, 1));
        if (fn == "render") return render(arg(args, 0), argText(args, 1), arg(args, 2));
        return Value();
    }
    void release() override { freeAll(); }

private:
    // Runs from release() and again from the destructor, so each pointer is nulled after its
    // reference is dropped. A null context_ afterwards makes renderText() and render() return an
    // empty Value, and a null config_ makes registerFont() return false.
    void freeAll() {
        if (context_) g_object_unref(context_);
        if (fontMap_) g_object_unref(fontMap_);
        if (config_) FcConfigDestroy(config_);
        context_ = nullptr;
        fontMap_ = nullptr;
        config_ = nullptr;
    }

    // Makes a font file usable by path in "fontFile". The file is queried first to learn its
    // family name, since Pango selects fonts by family and not by path; the name is then kept in
    // families_. Registering a known path again succeeds without adding it twice.
    bool registerFont(const std::string& path) {
        if (!config_ || path.empty()) return false;
        if (families_.count(path)) return true;
        int count = 0;
        // Face index 0: for a collection holding several faces, the family name comes from the
        // first.
        FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
        if (!p) {
            warn(kEmulatedSvgRendererTag, "Not a usable font file: " + path);
            return false;
        }
        FcChar8* family = nullptr;
        std::string name;
        // The family string belongs to the pattern, so it is copied into name before
        // FcPatternDestroy() frees it.
        if (FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch && family)
            name = reinterpret_cast<const char*>(family);
        FcPatternDestroy(p);
        if (name.empty()) return false;
        if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(path.c_str()))) return false;
        // Pango caches font lookups; without this notice, a family it already failed to find could
        // keep resolving to a fallback.
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
        families_[path] = name;
        return true;
    }

    // Starts from base, or from the defaults, and overrides just the fields that hold usable
    // values. With a base size of 20, a span giving only "fill" stays at 20, and so does one with
    // a size of 0 or NaN. A font path that is not registered leaves the family as it was.
    Style styleOf(const Value& s, const Style* base = nullptr) const {
        Style st = base ? *base : Style{};
        if (!s.isObject()) return st;
        // Negative colours become 0 (black), and bits above the lower 24 are dropped.
        if (s.has("fill")) st.fill = static_cast<uint32_t>(std::max(0, s.get("fill").toInt())) & 0xFFFFFF;
        double size = s.get("fontSize").toNumber();
        if (std::isfinite(size) && size > 0) st.size = size;
        Value file = s.get("fontFile");
        if (file.isText()) {
            auto it = families_.find(file.asText());
            if (it != families_.end()) st.family = it->second;
        }
        return st;
    }

    // Returns a new reference that the caller must release with g_object_unref().
    PangoLayout* layoutFor(const std::string& text, const Style& st) const {
        PangoLayout* layout = pango_layout_new(context_);
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, st.family.c_str());
        // Absolute size means device units rather than points, so the result does not depend on a
        // resolution setting. Pango counts in 1/PANGO_SCALE units: size 12 is passed as 12288.
        pango_font_description_set_absolute_size(d, st.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        return layout;
    }

    static void setColour(cairo_t* cr, uint32_t rgb) {
        // Each channel is scaled from 0..255 to the 0..1 range cairo expects: 0xFF8000 gives 1.0,
        // about 0.502 and 0.
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0);
    }

    static Value rectValue(const Box& b) {
        if (b.empty) return Value::object({{"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}});
        return Value::object({{"x", b.x0}, {"y", b.y0}, {"width", b.x1 - b.x0}, {"height", b.y1 - b.y0}});
    }

    // Draws the runs into a PNG covering their ink; false on failure.
    bool draw(const std::vector<Run>& runs, const Box& ink, const std::string& file) const {
        // The origin is rounded down and the size rounded up so partly covered edge pixels are
        // kept: ink from 2.4 to 10.2 gives x0 = 2 and w = ceil(8.2) = 9. Without ink the result is
        // still a valid 1 by 1 transparent image.
        double x0 = std::floor(ink.empty ? 0 : ink.x0), y0 = std::floor(ink.empty ? 0 : ink.y0);
        int w = std::max(1, static_cast<int>(std::ceil((ink.empty ? 1 : ink.x1) - x0)));
        int h = std::max(1, static_cast<int>(std::ceil((ink.empty ? 1 : ink.y1) - y0)));
        // Checked before the surface exists, so oversized text costs no memory and leaves nothing
        // to free.
        if (w > 16384 || h > 16384) return false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        for (auto& r : runs) {
            setColour(cr, r.style.fill);
            int baseline = pango_layout_get_baseline(r.layout);
            // Cairo places a layout by its top left corner while a run's y is its baseline, hence
            // the subtraction. Taking off x0 and y0 moves the ink's corner to the image's origin.
            cairo_move_to(cr, r.x - x0, r.y - y0 - double(baseline) / PANGO_SCALE);
            pango_cairo_update_layout(cr, r.layout);
            pango_cairo_show_layout(cr, r.layout);
        }
        cairo_destroy(cr);
        std::error_code ec;
        auto parent = std::filesystem::path(file).parent_path();
        // A failure here is not handled on its own; it shows up as the write below failing.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!ok) warn(kEmulatedSvgRendererTag, "Cannot write " + file);
        return ok;
    }

    // Pango gives ink extents relative to the layout's top left corner, so that corner is first
    // worked out from the baseline. With y = 20, a baseline of 15 and ink starting at 3, the ink
    // begins at 5 + 3 = 8.
    static void addInk(Box& box, PangoLayout* layout, double x, double y) {
        PangoRectangle inkRect, logical;
        pango_layout_get_pixel_extents(layout, &inkRect, &logical);
        double top = y - double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        box.add(x + inkRect.x, top + inkRect.y, inkRect.width, inkRect.height);
    }

    // Works in two passes. One layout of the whole text finds the line breaks and baselines, then
    // each line becomes a run with its own layout, so it can be shifted for alignment and returned
    // as a separate tspan.
    Value renderText(const std::string& text, const Value& params) {
        if (!context_ || text.empty() || !params.isObject()) return Value();
        Value file = params.get("file");
        if (!file.isText() || file.asText().empty()) return Value();
        Style st = styleOf(params.get("style"));
        double width = params.get("width").toNumber();
        // Zero stands for no width limit; multiline text then breaks at its own line breaks alone.
        if (!std::isfinite(width) || width < 0) width = 0;
        int align = params.get("align").toInt();
        bool multiline = params.get("multiline").toBoolean();

        PangoLayout* layout = layoutFor(text, st);
        if (multiline && width > 0) {
            pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
            // Breaks between words, and inside a word when that word alone is wider than the box.
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        } else if (!multiline) {
            pango_layout_set_single_paragraph_mode(layout, TRUE);
        }
        // The lines align with each other inside the text's own block (as wide
        // as its widest line, which starts at 0); the caller places the block
        // in the box, so the box's width only breaks lines.
        std::vector<Run> runs;
        // Runs parallel to runs: both grow together after the empty-line test, so index i means
        // the same line in each.
        std::vector<double> lineWidths;
        Box ink;
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle lineInk, lineLogical;
            pango_layout_iter_get_line_extents(it, &lineInk, &lineLogical);
            Run r;
            // Pango's start_index and length count bytes, as substr() does, so multibyte UTF-8
            // characters are not cut.
            r.text = text.substr(static_cast<size_t>(line->start_index), static_cast<size_t>(line->length));
            r.y = double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
            r.style = st;
            // In a do-while loop, continue jumps to the condition, so the iterator still advances.
            // A blank line yields no run, yet the lines below keep their distance because their y
            // comes from the full layout.
            if (r.text.empty()) continue;
            runs.push_back(r);
            lineWidths.push_back(double(lineLogical.width) / PANGO_SCALE);
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        g_object_unref(layout);
        const double block = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
        for (size_t i = 0; i < runs.size(); ++i) {
            // For a block 100 wide and a line of 60, right alignment gives x = 40 and centring
            // gives x = 20. Left alignment, like an unknown value, leaves x at 0.
            if (align == ALIGN_RIGHT) runs[i].x = block - lineWidths[i];
            else if (align == ALIGN_CENTER) runs[i].x = (block - lineWidths[i]) / 2;
        }

        for (auto& r : runs) {
            r.layout = layoutFor(r.text, r.style);
            addInk(ink, r.layout, r.x, r.y);
        }
        bool ok = draw(runs, ink, file.asText());
        Value spans = Value::array();
        // Layouts are released here, before ok is tested, so a failed draw does not leak them.
        for (auto& r : runs) {
            spans.push(Value::object({{"text", r.text}, {"x", r.x}, {"y", r.y}, {"dx", 0}, {"dy", 0}}));
            g_object_unref(r.layout);
        }
        if (!ok) return Value();
        return Value::object({{"tspans", spans}, {"rect", rectValue(ink)}});
    }

    // Lays out tspans as SVG does: a span without x or y continues where the one before ended. The
    // result lists the spans with resolved positions; entries that are not objects are left out,
    // so its indexes can differ from the input's.
    Value render(const Value& tspans, const std::string& file, const Value& baseStyle) {
        if (!context_ || !tspans.isArray() || tspans.empty() || file.empty()) return Value();
        Style base = styleOf(baseStyle);
        std::vector<Run> runs;
        Box ink;
        double curX = 0, curY = 0;
        for (size_t i = 0; i < tspans.size(); ++i) {
            Value s = tspans.at(i);
            if (!s.isObject()) continue;
            Run r;
            r.text = s.get("text").isNullish() ? "" : s.get("text").toString();
            r.style = styleOf(s.get("style"), &base);
            r.dx = s.get("dx").isNumber() ? s.get("dx").asDouble() : 0;
            r.dy = s.get("dy").isNumber() ? s.get("dy").asDouble() : 0;
            // With x = 10, dx = 2 and a text width of 30, the run starts at 12 and curX becomes
            // 42; a following span with no x and dx = 3 starts at 45.
            r.x = (s.get("x").isNumber() ? s.get("x").asDouble() : curX) + r.dx;
            r.y = (s.get("y").isNumber() ? s.get("y").asDouble() : curY) + r.dy;
            r.layout = layoutFor(r.text, r.style);
            PangoRectangle logical;
            pango_layout_get_pixel_extents(r.layout, nullptr, &logical);
            // The logical width is used because it includes leading and trailing spaces; ink width
            // would pull the next span against the previous word.
            curX = r.x + logical.width;
            // Since r.y already includes dy, a vertical shift carries on to later spans until one
            // sets its own y.
            curY = r.y;
            addInk(ink, r.layout, r.x, r.y);
            runs.push_back(r);
        }
        bool ok = draw(runs, ink, file);
        Value spans = Value::array();
        for (auto& r : runs) {
            spans.push(Value::object({{"text", r.text}, {"x", r.x}, {"y", r.y}, {"dx", r.dx}, {"dy", r.dy}}));
            g_object_unref(r.layout);
        }
        if (!ok) return Value();
        return Value::object({{"tspans", spans}, {"rect", rectValue(ink)}});
    }

    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    // Maps the path of a registered font file to the family name found in it.
    std::map<std::string, std::string> families_;
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedSvgRenderer() { return std::make_shared<SvgContext>(); }

}  // namespace platform
