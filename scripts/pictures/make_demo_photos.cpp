// Draws the demo photos the application ships (app/photos): the photo
// library of a desktop whose pictures folder holds none. Two albums of
// painted scenes, one a portrait, sized for prints; no photographs.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Channels are cairo's fractions from 0 to 1, so a brace list such as {1, 0.8, 0.4} can be passed
// straight to the painters below.
struct Colour {
    double r, g, b;
};

// Expects an image surface with 32-bit pixels and leaves it to the caller to destroy. An output
// file that cannot be opened ends the whole program with status 1.
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    // Drawing may still be pending inside cairo; the pixels may be read directly only after a
    // flush.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // The stride is in bytes and may exceed w * 4, so rows are located by it and not by the width.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::exit(1);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress. Its standard handler prints
    // the message and exits the process, which is why no libjpeg call below is checked.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after,
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline itself, so the loop keeps no counter of its own.
    while (info.next_scanline < info.image_height) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // A pixel is one native-endian word with red in bits 16 to 23, so shifts work on
            // either byte order: 0x00FF8040 becomes 255, 128, 64.
            row[x * 3] = (px[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (px[x] >> 8) & 0xFF;
            row[x * 3 + 2] = px[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing writes the data still buffered, so it has to come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(out);
}

// The gradient span y0..y1 is separate from the rectangle that gets filled. Cairo pads a gradient
// past its ends, so any part of the rectangle below y1 takes the plain colour b.
void vertical(cairo_t* cr, double y0, double y1, Colour a, Colour b, double x, double y, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this gives up only the one created
    // here.
    cairo_pattern_destroy(g);
}

// Both stops share one colour and only the alpha falls to 0 at r, so the light melts into whatever
// is beneath without a visible rim.
void glow(cairo_t* cr, double x, double y, double r, Colour c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// cairo_arc joins itself to an existing current point with a line, so the path must be empty on
// entry; the fill empties it again.
void disc(cairo_t* cr, double x, double y, double r, Colour c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A soft cloud: blurred puffs along a flat base.
void cloud(cairo_t* cr, double x, double y, double size, std::mt19937& random) {
    // Puff centres lie within 0.9 * size to either side of x, and from 0.21 * size above y to 0.09
    // * size below it. That uneven vertical spread keeps the base flat.
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 14; ++i)
        glow(cr, x + (unit(random) - 0.5) * size * 1.8, y + (unit(random) - 0.7) * size * 0.3,
             size * (0.3 + unit(random) * 0.25), {1, 1, 1}, 0.45);
}

// A headland's silhouette rising from the horizon at one side.
void headland(cairo_t* cr, double w, double horizon, double fromX, double toX, double height, Colour c) {
    cairo_move_to(cr, fromX, horizon);
    // The curve stays below its control points: it peaks at about 0.71 of `height`, so the 0.12 *
    // h passed by sunset gives a hill of roughly 0.085 * h.
    cairo_curve_to(cr, fromX + (toX - fromX) * 0.2, horizon - height, fromX + (toX - fromX) * 0.55, horizon - height * 0.9,
                   toX, horizon);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_fill(cr);
    (void)w;
}

// A band of land or water from the left to the right edge, its top a sum of waves.
void ridge(cairo_t* cr, double w, double h, double base, double amplitude, double waves, double phase, Colour top,
           Colour bottom) {
    cairo_move_to(cr, 0, h);
    // The top edge is sampled every 8 pixels. The photo widths 1600 and 1200 are multiples of 8,
    // so the last sample falls exactly on the right edge before the outline turns down.
    for (int x = 0; x <= static_cast<int>(w); x += 8) {
        const double t = x / w;
        // The two waves add up to at most 0.85 of the amplitude, so the crest stays below base -
        // amplitude, where the gradient starts. The phase shifts both waves, giving each band its
        // own outline.
        const double y = base + amplitude * (std::sin(t * waves * 2 * M_PI + phase) * 0.6 +
                                             std::sin(t * waves * 5.3 * M_PI + phase * 1.7) * 0.25);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base - amplitude, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Painted from back to front, each layer covering the earlier ones, so the order of the calls is
// part of the picture.
void sunset(cairo_t* cr, double w, double h, std::mt19937& random) {
    vertical(cr, 0, h * 0.6, {0.30, 0.18, 0.45}, {0.98, 0.55, 0.25}, 0, 0, w, h * 0.6);
    glow(cr, w * 0.5, h * 0.58, h * 0.45, {1, 0.8, 0.4}, 0.6);
    disc(cr, w * 0.5, h * 0.56, h * 0.09, {1, 0.88, 0.55});
    for (int i = 0; i < 3; ++i) cloud(cr, w * (0.15 + i * 0.33), h * (0.12 + i * 0.07), w * 0.12, random);
    // The sun reaches down to 0.65 * h, so the water, painted after it from 0.6 * h, hides its
    // lowest part and makes it look half set.
    vertical(cr, h * 0.6, h, {0.85, 0.45, 0.30}, {0.15, 0.12, 0.30}, 0, h * 0.6, w, h * 0.4);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 70; ++i) {
        // Depth runs from 0 at the horizon to 1 at the bottom edge. Glints get shorter, fainter
        // and more scattered on the way: at 0.5 the length factor is 0.7, the alpha 0.225 and the
        // sideways spread 0.06 * w each way.
        const double depth = unit(random), y = h * 0.6 + depth * h * 0.4;
        const double len = w * (0.04 + unit(random) * 0.12) * (1 - depth * 0.6);
        cairo_set_source_rgba(cr, 1, 0.85, 0.5, 0.45 * (1 - depth));
        cairo_rectangle(cr, w * 0.5 - len / 2 + (unit(random) - 0.5) * w * 0.08 * (1 + depth), y, len, h * 0.005);
        cairo_fill(cr);
    }
    headland(cr, w, h * 0.6, -w * 0.05, w * 0.3, h * 0.12, {0.14, 0.09, 0.2});
}

void dunes(cairo_t* cr, double w, double h, std::mt19937& random) {
    // The sky gradient ends at 0.55 * h but fills the full page, so no gap can show above the wavy
    // dunes.
    vertical(cr, 0, h * 0.55, {0.35, 0.60, 0.90}, {0.80, 0.90, 0.98}, 0, 0, w, h);
    glow(cr, w * 0.78, h * 0.18, h * 0.25, {1, 1, 0.9}, 0.8);
    disc(cr, w * 0.78, h * 0.18, h * 0.05, {1, 1, 0.92});
    cloud(cr, w * 0.25, h * 0.2, w * 0.1, random);
    // Each ridge fills down to the bottom edge, so the far one must come first or it would cover
    // the nearer ones.
    ridge(cr, w, h, h * 0.55, h * 0.06, 1.2, 0.3, {0.93, 0.78, 0.52}, {0.80, 0.60, 0.35});
    ridge(cr, w, h, h * 0.68, h * 0.07, 0.9, 2.1, {0.96, 0.82, 0.58}, {0.82, 0.62, 0.38});
    ridge(cr, w, h, h * 0.82, h * 0.05, 1.5, 4.0, {0.98, 0.86, 0.64}, {0.86, 0.68, 0.44});
}

void lighthouse(cairo_t* cr, double w, double h, std::mt19937& random) {
    vertical(cr, 0, h * 0.6, {0.45, 0.68, 0.92}, {0.86, 0.93, 0.98}, 0, 0, w, h);
    for (int i = 0; i < 2; ++i) cloud(cr, w * (0.25 + i * 0.5), h * (0.1 + i * 0.08), w * 0.16, random);
    vertical(cr, h * 0.62, h, {0.15, 0.45, 0.65}, {0.05, 0.22, 0.38}, 0, h * 0.62, w, h * 0.38);
    ridge(cr, w, h, h * 0.66, h * 0.04, 0.6, 0.5, {0.42, 0.38, 0.34}, {0.25, 0.22, 0.2});
    // The tower widens evenly from halfTop to halfBottom; at 1200 by 1600 it runs from y 352 to
    // 1056 and from 120 to 192 pixels wide.
    const double cx = w * 0.55, top = h * 0.22, bottom = h * 0.66, halfTop = w * 0.05, halfBottom = w * 0.08;
    for (int band = 0; band < 6; ++band) {
        // Both edges of a band are interpolated with the same formula, so one band's lower edge is
        // the next one's upper edge. At width 1200, band 0 goes from half-width 60 to 66.
        const double y0 = top + (bottom - top) * band / 6, y1 = top + (bottom - top) * (band + 1) / 6;
        const double a = halfTop + (halfBottom - halfTop) * band / 6, b = halfTop + (halfBottom - halfTop) * (band + 1) / 6;
        cairo_move_to(cr, cx - a, y0);
        cairo_line_to(cr, cx + a, y0);
        cairo_line_to(cr, cx + b, y1);
        cairo_line_to(cr, cx - b, y1);
        cairo_close_path(cr);
        if (band % 2 == 0) cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
        else cairo_set_source_rgb(cr, 0.78, 0.15, 0.15);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_rectangle(cr, cx - halfTop * 1.2, top - h * 0.06, halfTop * 2.4, h * 0.06);
    cairo_fill(cr);
    // The light goes over the lamp room but under the roof, which is painted next and stays solid.
    glow(cr, cx, top - h * 0.03, w * 0.12, {1, 0.95, 0.6}, 0.7);
    cairo_move_to(cr, cx - halfTop * 1.4, top - h * 0.06);
    cairo_line_to(cr, cx, top - h * 0.1);
    cairo_line_to(cr, cx + halfTop * 1.4, top - h * 0.06);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.78, 0.15, 0.15);
    cairo_fill(cr);
}

void tulips(cairo_t* cr, double w, double h, std::mt19937& random) {
    vertical(cr, 0, h, {0.55, 0.78, 0.45}, {0.20, 0.45, 0.18}, 0, 0, w, h);
    std::uniform_real_distribution<double> unit(0, 1);
    const Colour colours[] = {{0.90, 0.15, 0.20}, {0.98, 0.80, 0.15}, {0.95, 0.45, 0.65}, {0.98, 0.55, 0.15}};
    // Rows run from far to near, so larger flowers overlap smaller ones: row 0 has 9 of size 0.035
    // * h at 0.30 * h, row 4 has 17 of size 0.083 * h at 0.94 * h.
    for (int row = 0; row < 5; ++row) {
        const double y = h * (0.30 + row * 0.16), size = h * (0.035 + row * 0.012);
        for (int i = 0; i < 9 + row * 2; ++i) {
            const double x = (i + unit(random) * 0.6) * w / (8.5 + row * 2);
            cairo_set_source_rgb(cr, 0.18, 0.42, 0.15);
            cairo_set_line_width(cr, size * 0.18);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + (unit(random) - 0.5) * size, y + size * 3);
            cairo_stroke(cr);
            // The product is normally 0 to 3; should a draw round up to 1, the remainder brings
            // index 4 back to 0.
            const Colour c = colours[static_cast<int>(unit(random) * 4) % 4];
            cairo_save(cr);
            // Moving the origin to the flower first makes the scaling act about its centre, giving
            // a head narrower than it is tall. The restore keeps the scale away from the
            // highlight.
            cairo_translate(cr, x, y);
            cairo_scale(cr, 0.75, 1);
            disc(cr, 0, 0, size, c);
            cairo_restore(cr);
            disc(cr, x - size * 0.3, y - size * 0.3, size * 0.25, {1, 1, 1}, 0.25);
        }
    }
}

void pond(cairo_t* cr, double w, double h, std::mt19937& random) {
    vertical(cr, 0, h, {0.12, 0.40, 0.45}, {0.05, 0.22, 0.28}, 0, 0, w, h);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 14; ++i) {
        const double x = unit(random) * w, y = unit(random) * h, r = h * (0.04 + unit(random) * 0.06);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_set_line_width(cr, h * 0.003);
        cairo_arc(cr, x, y, r * 1.8, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25 + unit(random) * 0.15, 0.55 + unit(random) * 0.15, 0.22);
        // Starting at the centre and leaving out the angles from -0.2 to 0.3 cuts a notch of half
        // a radian into the leaf, facing right.
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, r, 0.3, 2 * M_PI - 0.2);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Leaves 0, 3, 6, 9 and 12 carry a flower.
        if (i % 3 == 0) {
            disc(cr, x + r * 0.2, y - r * 0.2, r * 0.35, {0.98, 0.75, 0.85});
            disc(cr, x + r * 0.2, y - r * 0.2, r * 0.12, {1, 0.9, 0.4});
        }
    }
}

void tree(cairo_t* cr, double w, double h, std::mt19937& random) {
    vertical(cr, 0, h * 0.65, {0.40, 0.65, 0.95}, {0.85, 0.92, 1.0}, 0, 0, w, h);
    for (int i = 0; i < 3; ++i) cloud(cr, w * (0.12 + i * 0.38), h * (0.12 + (i % 2) * 0.06), w * 0.1, random);
    ridge(cr, w, h, h * 0.62, h * 0.03, 0.8, 0.4, {0.45, 0.70, 0.30}, {0.25, 0.50, 0.18});
    // The hill's edge lies no lower than about 0.646 * h, so a trunk based at 0.68 * h stands on
    // grass.
    const double cx = w * 0.45, ground = h * 0.68;
    cairo_set_source_rgb(cr, 0.35, 0.24, 0.15);
    cairo_move_to(cr, cx - w * 0.03, ground);
    cairo_line_to(cr, cx - w * 0.015, ground - h * 0.3);
    cairo_line_to(cr, cx + w * 0.015, ground - h * 0.3);
    cairo_line_to(cr, cx + w * 0.03, ground);
    cairo_close_path(cr);
    cairo_fill(cr);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 40; ++i) {
        // Distance is drawn evenly, not area, so leaves crowd towards the middle of the crown; the
        // 1.4 stretches it sideways. Painted after the trunk, they hide its top.
        const double a = unit(random) * 2 * M_PI, d = unit(random) * h * 0.17;
        disc(cr, cx + std::cos(a) * d * 1.4, ground - h * 0.38 + std::sin(a) * d, h * (0.05 + unit(random) * 0.05),
             {0.15 + unit(random) * 0.1, 0.40 + unit(random) * 0.2, 0.12}, 0.9);
    }
}

// One entry per output file: `album` is the subfolder, `seed` fixes the scene's random choices,
// and `draw` gets the size in pixels, which the scenes use as fractions.
struct Photo {
    const char* album;
    const char* name;
    int width, height;
    unsigned seed;
    std::function<void(cairo_t*, double, double, std::mt19937&)> draw;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_photos FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::vector<Photo> photos = {
        {"Beach", "Sunset.jpg", 1600, 1200, 11, sunset},      {"Beach", "Dunes.jpg", 1600, 1200, 12, dunes},
        {"Beach", "Lighthouse.jpg", 1200, 1600, 13, lighthouse}, {"Garden", "Tulips.jpg", 1600, 1200, 21, tulips},
        {"Garden", "Pond.jpg", 1600, 1200, 22, pond},          {"Garden", "Tree.jpg", 1600, 1200, 23, tree},
    };
    for (const auto& p : photos) {
        // A folder that already exists is no error here, so later photos of the same album pass
        // through as well.
        std::filesystem::create_directories(folder / p.album);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.width, p.height);
        cairo_t* cr = cairo_create(s);
        // A fresh generator per photo keeps each picture independent of its place in the list.
        std::mt19937 random(p.seed);
        p.draw(cr, p.width, p.height, random);
        // The context is finished with before the pixels are read, but the surface has to live
        // until writeJpeg returns.
        cairo_destroy(cr);
        writeJpeg(s, (folder / p.album / p.name).string(), 84);
        cairo_surface_destroy(s);
    }
    return 0;
}
