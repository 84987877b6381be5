/*
 * Draws the slide pictures with cairo and writes them as JPEG files, and can add an asset entry to
 * the stock data. makeSlidePictures walks kSlides and hands each slide without a file to
 * drawSlide, which paints the background, the slide's motif, the words and the button in that
 * order. The motifs are built from photo and sheet, and their coordinates are fixed pixels for the
 * one canvas size.
 */
#include "demo/backend/SlidePictures.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "demo/backend/CairoShapes.h"
#include "platform/display/BitmapData.h"
#include "platform/display/CairoGuards.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/FileIO.h"

namespace demo::backend {

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;

struct Slide {
    const char* title;
    const char* line;
    // Gradient colours as red, green, blue from 0 to 1: `from` at the top left corner, `to` at the
    // bottom right. A darker `from` also colours the button's words.
    double from[3];
    double to[3];
    void (*motif)(cairo_t*);
};

// A "photo": a white card with a coloured picture and a shadow.
void photo(cairo_t* cr, double x, double y, double w, double h, double angle, double r, double g, double b) {
    cairo_save(cr);
    // Moves the origin to the card's centre, so that the rotation turns the card about itself and
    // the shapes below can use offsets from the middle.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    // The shadow goes first, shifted 14 right and 18 down, so that the white card covers all but
    // its edge.
    roundedRect(cr, -w / 2 + 14, -h / 2 + 18, w, h, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    roundedRect(cr, -w / 2, -h / 2, w, h, 10);
    cairo_fill(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
    cairo_pattern_add_color_stop_rgb(sky, 0, r, g, b);
    cairo_pattern_add_color_stop_rgb(sky, 1, r * 0.55, g * 0.55, b * 0.55);
    cairo_set_source(cr, sky);
    // Leaves a white border of 24 on each side of the picture.
    cairo_rectangle(cr, -w / 2 + 24, -h / 2 + 24, w - 48, h - 48);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // hills and a sun
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_move_to(cr, -w / 2 + 24, h / 2 - 24);
    cairo_curve_to(cr, -w / 6, -h / 8, w / 8, h / 6, w / 2 - 24, -h / 10);
    cairo_line_to(cr, w / 2 - 24, h / 2 - 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
    // The radius follows the shorter side: a 340 x 420 card gets a sun of radius 34, centred 68
    // right of and 84 above the middle.
    cairo_arc(cr, w / 5, -h / 5, std::min(w, h) / 10, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A sheet of paper with a shadow.
void sheet(cairo_t* cr, double x, double y, double w, double h, double r, double shade) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    roundedRect(cr, x + 20, y + 30, w, h, r);
    cairo_fill(cr);
    // `shade` is the blue part alone: 1 gives white paper, 0.92 a slightly yellow one.
    cairo_set_source_rgb(cr, 1, 1, shade);
    roundedRect(cr, x, y, w, h, r);
    cairo_fill(cr);
}

void books(cairo_t* cr) {
    // An open book of two pages, each with a picture.
    sheet(cr, 1070, 400, 860, 640, 24, 0.92);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    // The fold: the sheet runs from 1070 to 1930, so its middle is 1500 and the strip covers 1494
    // to 1506.
    cairo_rectangle(cr, 1494, 400, 12, 640);
    cairo_fill(cr);
    photo(cr, 1120, 460, 340, 420, -0.03, 0.95, 0.55, 0.35);
    photo(cr, 1540, 470, 340, 420, 0.04, 0.35, 0.6, 0.9);
}

void canvas(cairo_t* cr) {
    photo(cr, 1180, 300, 700, 520, 0.05, 0.3, 0.75, 0.7);
    photo(cr, 1050, 760, 420, 320, -0.08, 0.9, 0.75, 0.35);
}

void calendar(cairo_t* cr) {
    sheet(cr, 1130, 300, 700, 860, 20, 1);
    photo(cr, 1160, 330, 640, 420, 0, 0.55, 0.45, 0.9);
    cairo_set_source_rgb(cr, 0.45, 0.4, 0.6);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            // Day boxes, 88 apart across and 66 down. The last one ends at 1772 x 1108, inside the
            // sheet's 1830 x 1160.
            roundedRect(cr, 1180 + col * 88, 800 + row * 66, 64, 44, 8);
            cairo_fill(cr);
        }
}

// The order counts: the first entry becomes home_1.jpg, and so on.
const Slide kSlides[] = {
    {"Photo books", "Your stories, beautifully bound", {0.96, 0.45, 0.38}, {0.98, 0.72, 0.36}, &books},
    {"Canvas prints", "Turn your moments into wall art", {0.09, 0.5, 0.47}, {0.24, 0.74, 0.56}, &canvas},
    {"Calendars", "Twelve months of your favourite photos", {0.33, 0.27, 0.62}, {0.27, 0.5, 0.85}, &calendar},
};

void text(cairo_t* cr, const char* line, double size, double y, bool bold) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    // `y` is the baseline of the words, not their top; 140 is also the button's left edge.
    cairo_move_to(cr, 140, y);
    cairo_show_text(cr, line);
}

void drawSlide(const Slide& slide, const std::filesystem::path& file) {
    platform::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
    {
        platform::CairoContextPtr cr(cairo_create(surface.get()));
        cairo_pattern_t* background = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
        cairo_pattern_add_color_stop_rgb(background, 0, slide.from[0], slide.from[1], slide.from[2]);
        cairo_pattern_add_color_stop_rgb(background, 1, slide.to[0], slide.to[1], slide.to[2]);
        cairo_set_source(cr.get(), background);
        cairo_paint(cr.get());
        // The context keeps its own reference while the pattern is its source, so ours can go
        // here.
        cairo_pattern_destroy(background);
        // Soft circles for depth.
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.08);
        cairo_arc(cr.get(), 300, 1300, 520, 0, 2 * M_PI);
        cairo_fill(cr.get());
        cairo_arc(cr.get(), 1900, 120, 380, 0, 2 * M_PI);
        cairo_fill(cr.get());
        // The motif on the right, clear of the words on the left.
        cairo_save(cr.get());
        // Motifs land 90 further right than their own numbers say: the book's right edge at 1930
        // is drawn at 2020.
        cairo_translate(cr.get(), 90, 0);
        slide.motif(cr.get());
        // Undoes the shift before the words, which would otherwise start at 230.
        cairo_restore(cr.get());
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        text(cr.get(), slide.title, 112, 700, true);
        cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.9);
        text(cr.get(), slide.line, 50, 790, false);
        // A "button".
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        roundedRect(cr.get(), 140, 880, 420, 110, 55);
        cairo_fill(cr.get());
        cairo_set_source_rgb(cr.get(), slide.from[0] * 0.8, slide.from[1] * 0.8, slide.from[2] * 0.8);
        cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr.get(), 50);
        cairo_move_to(cr.get(), 210, 952);
        cairo_show_text(cr.get(), "Create now");
    }
    // The context is gone by now; the flush completes pending drawing before the pixels are read
    // outside cairo.
    cairo_surface_flush(surface.get());
    platform::BitmapData pixels(cairo_surface_reference(surface.get()), false);
    const std::vector<uint8_t> jpeg = platform::ImageCodec::encodeJPEG(pixels, 88);
    const std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    // The empty check comes first, so a failed encoding leaves no empty file that a later start
    // would take for a finished picture.
    if (jpeg.empty() || !platform::writeFileAtomically(file, bytes))
        throw std::runtime_error("cannot write the picture " + file.string());
}

}  // namespace

void makeSlidePictures(const std::filesystem::path& imagesFolder) {
    const std::filesystem::path folder = imagesFolder / "slides";
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const Slide& slide : kSlides) {
        // Counts slides that are skipped too, which keeps each number tied to its place in
        // kSlides.
        const std::filesystem::path file = folder / ("home_" + std::to_string(++n) + ".jpg");
        // Looks at presence alone: after a change to the drawing, the old file has to be deleted
        // for a new one to appear.
        if (!std::filesystem::exists(file)) drawSlide(slide, file);
    }
}

void addMissingSlide(nlohmann::json& stock) {
    // Appends on every call, so a second call adds a second entry.
    stock["methods"]["getScreenTemplateAssets"]["data"].push_back(
        {{"name", "HOME_SLIDESHOW_4"}, {"url", "{origin}/quenlowPHP/images/slides/missing.jpg"}, {"language_id", 0}});
}

}  // namespace demo::backend
