// Draws the packaged background pictures and the default logo of the
// retailer choice and mode screens, and the picture of a paper type without
// one of its own, into the given folder (app/style/assets):
// soft photo-lab scenes of blurred light and print shapes, no photographs.
#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <algorithm>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Fractions from 0 to 1, as cairo takes them, not bytes.
struct Colour {
    double r, g, b;
};

// Reads the surface without taking it over, and exits the program with status 1 when the path
// cannot be opened, so a missing output folder stops the run at the first picture.
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    // Pending drawing has to reach the pixel buffer before it is read below.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::exit(1);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Must follow jpeg_set_defaults, which would otherwise reset the quality.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (info.next_scanline < info.image_height) {
        // Rows are `stride` bytes apart, which can be more than w * 4. The top byte of each pixel
        // word is unused in RGB24 and is dropped, leaving three bytes per pixel for JPEG.
        const auto* px = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            row[x * 3] = (px[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (px[x] >> 8) & 0xFF;
            row[x * 3 + 2] = px[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// A diagonal gradient with blurred discs of light and tilted print frames.
void scene(const std::string& path, int w, int h, Colour top, Colour bottom, unsigned seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    // Sizes follow the longer side, so portrait and landscape pictures get lights and prints of
    // similar weight.
    const double scale = std::max(w, h);
    for (int i = 0; i < 38; ++i) {
        // The radius is 0.03 to 0.15 of the longer side, about 61 to 307 pixels for a height of
        // 2048. Centres may lie near an edge, where the light is simply cut off.
        const double x = unit(random) * w, y = unit(random) * h, r = (0.03 + unit(random) * 0.12) * scale;
        cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, r);
        // Each light is weak, at most 0.22 at its centre, so brightness builds up where several
        // overlap.
        cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.10 + unit(random) * 0.12);
        cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
        cairo_set_source(cr, light);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = unit(random) * w, y = unit(random) * h, side = (0.10 + unit(random) * 0.10) * scale;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Rotating after the translation tilts the print about its own centre, by at most 0.4
        // radians either way.
        cairo_rotate(cr, (unit(random) - 0.5) * 0.8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
        cairo_rectangle(cr, -side / 2, -side * 0.4, side, side * 0.8);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, top.r, top.g, top.b, 0.18);
        // The inner window leaves a margin of 0.06 * side at the left, right and top but 0.14 at
        // the bottom, like an instant print: side 200 gives a 200 by 160 frame, a 176 by 120
        // window and 28 pixels below it.
        cairo_rectangle(cr, -side / 2 + side * 0.06, -side * 0.4 + side * 0.06, side * 0.88, side * 0.6);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    writeJpeg(s, path, 82);
    cairo_surface_destroy(s);
}

// The product's wordmark: a lens ring beside "Brisola".
void logo(const std::string& path) {
    const int w = 600, h = 180;
    // An ARGB32 surface starts fully transparent and no background is painted, so the PNG can lie
    // on any colour.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.06, 0.60, 0.42);
    cairo_set_line_width(cr, 16);
    // With a 16 pixel line the ring covers radii 50 to 66, leaving a gap of 22 around the inner
    // disc of radius 28.
    cairo_arc(cr, 90, 90, 58, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.30, 0.71, 0.51);
    cairo_arc(cr, 90, 90, 28, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 104);
    cairo_set_source_rgb(cr, 0.20, 0.20, 0.20);
    // The y value is the text's baseline, not its top; x 170 starts 14 pixels past the ring's
    // outer edge at 156.
    cairo_move_to(cr, 170, 126);
    cairo_show_text(cr, "Brisola");
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

// Only builds the path; the caller fills or strokes it. Cairo draws the straight sides itself by
// joining each arc to the next. The radius must not exceed half the shorter side.
void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, the first arc would be joined by a line to any current point left
    // from before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The picture of a paper type that has none of its own: a fanned stack of
// photo paper, the top sheet catching a band of light across its gloss.
void paperType(const std::string& path) {
    const int side = 320;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(s);
    const double w = 190, h = 240;
    // Tilts and edge colours are matched by index and painted in order, so the last entry is the
    // top sheet.
    const double tilts[] = {-0.22, -0.08, 0.06};
    const Colour edges[] = {{0.78, 0.80, 0.82}, {0.84, 0.86, 0.88}, {0.70, 0.72, 0.75}};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, side / 2.0, side / 2.0 + 6);
        cairo_rotate(cr, tilts[i]);
        // its shadow, then the sheet
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        // The shadow is offset by 5 and 7 in the sheet's tilted axes, so it turns with the sheet.
        roundedRectangle(cr, -w / 2 + 5, -h / 2 + 7, w, h, 6);
        cairo_fill(cr);
        roundedRectangle(cr, -w / 2, -h / 2, w, h, 6);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(-w / 2, -h / 2, w / 2, h / 2);
        cairo_pattern_add_color_stop_rgb(gloss, 0.00, 0.93, 0.95, 0.97);
        if (i == 2) {  // only the top sheet shows its gloss
            // These two stops lie close together, so the change from near white to grey-blue reads
            // as a sharp reflection; the other sheets blend plainly from end to end.
            cairo_pattern_add_color_stop_rgb(gloss, 0.38, 0.99, 0.99, 1.00);
            cairo_pattern_add_color_stop_rgb(gloss, 0.46, 0.80, 0.85, 0.91);
        }
        cairo_pattern_add_color_stop_rgb(gloss, 1.00, 0.95, 0.96, 0.98);
        cairo_set_source(cr, gloss);
        // Keeps the outline so that the stroke below can draw the edge on the same path.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gloss);
        cairo_set_source_rgb(cr, edges[i].r, edges[i].g, edges[i].b);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // the top sheet's corner turned up, showing the paper's back
    cairo_save(cr);
    // Repeats the top sheet's transform, which the restore in the loop undid, so the fold lands on
    // that sheet's corner.
    cairo_translate(cr, side / 2.0, side / 2.0 + 6);
    cairo_rotate(cr, tilts[2]);
    // The corner is at (95, 120); the triangle joins (49, 120) and (95, 74) to a tip at about
    // (52.7, 77.7), folded inwards over the sheet.
    const double cx = w / 2, cy = h / 2, fold = 46;
    cairo_move_to(cr, cx - fold, cy);
    cairo_line_to(cr, cx, cy - fold);
    cairo_line_to(cr, cx - fold * 0.92, cy - fold * 0.92);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.87);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.62, 0.65, 0.69);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    scene(folder + "/KioskBG.jpg", 1536, 2048, {0.07, 0.45, 0.36}, {0.12, 0.20, 0.32}, 7);
    // Phone and tablet share their colours; size and seed differ, so each has its own arrangement.
    scene(folder + "/app-mode-phone-bg.jpg", 1080, 1920, {0.85, 0.55, 0.22}, {0.55, 0.20, 0.35}, 11);
    scene(folder + "/app-mode-tablet-bg.jpg", 1600, 1200, {0.85, 0.55, 0.22}, {0.55, 0.20, 0.35}, 13);
    logo(folder + "/BrisolaLogo.png");
    paperType(folder + "/paperType.png");
    return 0;
}
