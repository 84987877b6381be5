/*
 * Turns a request path into a picture file, drawn with cairo the first time it is asked for.
 * designAssetFile splits the path and hands the parts to designFile or albumFile, which look them
 * up in fixed lists and work out pixel size, format and target file. Both then call picture with a
 * drawing function; it returns at once when the file exists, and otherwise draws on a fresh
 * surface that write encodes to disk. One mutex in designAssetFile covers all of this, so the
 * helpers do no locking of their own.
 */
#include "demo/backend/DesignAssets.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/display/BitmapData.h"
#include "platform/display/CairoGuards.h"
#include "platform/display/ImageCodec.h"

namespace demo::backend {

namespace fs = std::filesystem;

// The list is also the gate for requests: designFile draws nothing whose folder and name are not a
// pair in it. A name added here needs its own branch in drawClipart or drawBackground, because
// their last branch takes whatever name is left over.
const std::vector<DesignAsset>& designAssets() {
    static const std::vector<DesignAsset> assets = {
        {"clipart", "star.png"}, {"clipart", "heart.png"}, {"clipart", "balloon.png"}, {"clipart", "sun.png"},
        {"backgrounds", "paper.jpg"}, {"backgrounds", "dots.jpg"}, {"backgrounds", "frame.png"},
    };
    return assets;
}

// Clip-art runs 256, 512, 1024 and any other folder 800, 1600, 3200. A size that is neither small
// nor medium counts as large, so designFile checks the word itself.
int designAssetSide(const std::string& folder, const std::string& size) {
    const int base = folder == "clipart" ? 256 : 800;
    return size == "small" ? base : size == "medium" ? base * 2 : base * 4;
}

const std::vector<DemoAlbumPhoto>& demoAlbumPhotos() {
    static const std::vector<DemoAlbumPhoto> photos = {{9001, 4000, 3000}, {9002, 3000, 4000}, {9003, 4000, 3000}};
    return photos;
}

namespace {

// Encodes under a temporary name beside the target and renames at the end, so a broken-off write
// leaves nothing under the final name. picture relies on that, since it takes an existing file for
// a finished one.
void write(cairo_surface_t* surface, const fs::path& file, bool jpeg) {
    fs::create_directories(file.parent_path());
    // Cairo may still hold drawing back; the flush brings the pixels up to date before they are
    // read outside cairo.
    cairo_surface_flush(surface);
    platform::BitmapData bitmap(cairo_surface_reference(surface), !jpeg);
    const fs::path tmp = file.string() + ".tmp";
    const bool ok = jpeg ? platform::ImageCodec::writeJPEG(bitmap, tmp.string(), 85)
                         : platform::ImageCodec::writePNG(bitmap, tmp.string());
    if (!ok) throw std::runtime_error("cannot write the picture " + file.string());
    fs::rename(tmp, file);
}

// Walks 2 * points corners, even ones on the outer radius and odd ones on the inner. With 5 points
// that is 10 corners in steps of 36 degrees. Taking off a quarter turn puts the first at the top,
// as y grows downwards.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = M_PI * i / points - M_PI / 2;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A shape on a transparent ground, so its alpha shows on the page.
void drawClipart(cairo_t* cr, const std::string& name, double s) {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    // Under CLEAR the shapes below would erase instead of paint, so the normal operator has to
    // come back first.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (name == "star.png") {
        starPath(cr, s / 2, s / 2, s * 0.48, s * 0.2, 5);
        cairo_set_source_rgba(cr, 0.98, 0.76, 0.1, 1);
    } else if (name == "heart.png") {
        cairo_move_to(cr, s / 2, s * 0.9);
        cairo_curve_to(cr, -s * 0.2, s * 0.4, s * 0.25, -s * 0.1, s / 2, s * 0.28);
        cairo_curve_to(cr, s * 0.75, -s * 0.1, s * 1.2, s * 0.4, s / 2, s * 0.9);
        cairo_set_source_rgba(cr, 0.85, 0.15, 0.3, 0.9);
    } else if (name == "sun.png") {
        starPath(cr, s / 2, s / 2, s * 0.48, s * 0.34, 12);
        cairo_set_source_rgba(cr, 1, 0.6, 0.1, 0.9);
        // This fill also drops the path of the rays, so the outline at the end goes round the disc
        // alone.
        cairo_fill(cr);
        cairo_arc(cr, s / 2, s / 2, s * 0.28, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.85, 0.2, 1);
    } else {
        cairo_arc(cr, s / 2, s * 0.38, s * 0.3, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.55, 0.9, 0.85);
        cairo_fill(cr);
        cairo_move_to(cr, s / 2, s * 0.68);
        cairo_line_to(cr, s / 2, s * 0.98);
        cairo_set_line_width(cr, s * 0.015);
        cairo_set_source_rgba(cr, 0.3, 0.3, 0.3, 1);
        cairo_stroke(cr);
        // The string is already stroked and has no area, so the balloon skips the shared fill and
        // outline.
        return;
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_stroke(cr);
}

void drawBackground(cairo_t* cr, const std::string& name, double w, double h) {
    if (name == "paper.jpg") {
        auto* g = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.92, 0.84);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.78, 0.66);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    } else if (name == "dots.jpg") {
        cairo_set_source_rgb(cr, 0.82, 0.9, 0.96);
        cairo_paint(cr);
        const double step = w / 16;
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Starting half a step in centres the dots in their cells: at w = 800 the step is 50 and a
        // row has 16 dots, from x = 25 to 775.
        for (double y = step / 2; y < h; y += step)
            for (double x = step / 2; x < w; x += step) {
                cairo_arc(cr, x, y, step * 0.18, 0, 2 * M_PI);
                cairo_fill(cr);
            }
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr, 0.35, 0.2, 0.1, 0.85);
        cairo_rectangle(cr, 0, 0, w, h);
        // The negative width runs from 0.94 back to 0.06 of w. Points inside this rectangle are
        // enclosed twice, which the even-odd rule leaves unfilled, so just the band around it is
        // painted.
        cairo_rectangle(cr, w * 0.94, h * 0.06, -w * 0.88, h * 0.88);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }
}

// A photo-like picture: a sky, a sun and hills in the photo's own colours.
void drawPhoto(cairo_t* cr, long long id, double w, double h) {
    auto* sky = cairo_pattern_create_linear(0, 0, 0, h);
    // 9001 gives 6/7, 9002 gives 0 and 9003 gives 1/7, so the three photos differ in sky and
    // hills.
    const double tint = (id % 7) / 7.0;
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.25 + 0.2 * tint, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.9, 0.95);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    const double unit = std::min(w, h);
    cairo_set_source_rgb(cr, 1, 0.85, 0.3);
    cairo_arc(cr, w * 0.75, h * 0.25, unit * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    // Back to front: each later hill ends lower at the right edge (0.55, 0.65, 0.75 of h) and
    // paints over the ones before it.
    for (int i = 0; i < 3; ++i) {
        cairo_set_source_rgb(cr, 0.2 + 0.1 * i, 0.5 - 0.08 * i + 0.1 * tint, 0.25);
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, w * 0.3, h * (0.45 + 0.1 * i), w * 0.6, h * (0.75 - 0.05 * i), w, h * (0.55 + 0.1 * i));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, unit * 0.12);
    const std::string text = std::to_string(id);
    cairo_move_to(cr, unit * 0.06, unit * 0.18);
    cairo_show_text(cr, text.c_str());
}

// Existence is the whole test: a picture made earlier is kept even when its drawing code or size
// has changed since, until its file is removed from the state folder.
template <class Draw>
void picture(const fs::path& file, int w, int h, bool jpeg, Draw draw) {
    if (fs::exists(file)) return;
    platform::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    platform::CairoContextPtr cr(cairo_create(surface.get()));
    draw(cr.get());
    write(surface.get(), file, jpeg);
}

}  // namespace

namespace {

struct Variant {
    const char* folder;
    int box;  // the online box; 0 for the original
};
// The empty folder name is the original's: albumFile gets "" for a three-part path, matches this
// last entry and adds no variant folder.
constexpr Variant kVariants[] = {{"small", 160}, {"medium", 400}, {"large", 600}, {"", 0}};

std::optional<fs::path> designFile(const fs::path& state, const std::string& folder, const std::string& size,
                                   const std::string& name) {
    for (const auto& asset : designAssets()) {
        if (asset.folder != folder || asset.name != name) continue;
        if (size != "small" && size != "medium" && size != "large") return std::nullopt;
        // The length test comes first because size() - 4 would wrap round for a shorter name.
        const bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
        const int side = designAssetSide(folder, size);
        const int w = side, h = folder == "clipart" ? side : side * 3 / 4;
        const fs::path file = state / "designs" / folder / size / name;
        picture(file, w, h, jpeg, [&](cairo_t* cr) {
            if (folder == "clipart") drawClipart(cr, name, side);
            else drawBackground(cr, name, w, h);
        });
        return file;
    }
    return std::nullopt;
}

std::optional<fs::path> albumFile(const fs::path& state, const std::string& variant, const std::string& name) {
    for (const auto& photo : demoAlbumPhotos()) {
        if (name != std::to_string(photo.remoteId) + ".jpg") continue;
        for (const auto& v : kVariants) {
            if (variant != v.folder) continue;
            // The variants as an online photo record sizes them: the box
            // covered; the original at its full 12 megapixels.
            const double scale = v.box ? std::max(double(v.box) / photo.width, double(v.box) / photo.height) : 1;
            // The larger ratio makes the shorter edge fill the box. For 4000 by 3000 and box 160
            // the ratios are 0.04 and 0.0533; the second gives 213 by 160, with the fraction cut
            // off.
            const int w = static_cast<int>(photo.width * scale), h = static_cast<int>(photo.height * scale);
            fs::path file = state / "albums" / "demo";
            if (*v.folder) file /= v.folder;
            file /= name;
            picture(file, w, h, true, [&](cairo_t* cr) { drawPhoto(cr, photo.remoteId, w, h); });
            return file;
        }
    }
    return std::nullopt;
}

// Keeps empty parts, so an extra slash changes the count that designAssetFile goes by: "a/" gives
// "a" and "", and an empty path gives one empty part.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::optional<fs::path> designAssetFile(const fs::path& stateFolder, const std::string& requestPath) {
    // One picture is drawn at a time; requests come on the server's threads.
    static std::mutex drawing;
    // Held until the file is complete, so a second request for the same picture waits and then
    // finds it. The guard also lets go when a write throws.
    std::lock_guard<std::mutex> lock(drawing);
    const auto parts = segments(requestPath);
    if (parts.size() == 4 && parts[0] == "designs") return designFile(stateFolder, parts[1], parts[2], parts[3]);
    if (parts.size() == 3 && parts[0] == "albums" && parts[1] == "demo") return albumFile(stateFolder, "", parts[2]);
    if (parts.size() == 4 && parts[0] == "albums" && parts[1] == "demo") return albumFile(stateFolder, parts[2], parts[3]);
    return std::nullopt;
}

}  // namespace demo::backend
