// Rendering cost of a phone-sized stage: drawn in full, and with one
// 100 x 100 region changed (the damaged-region path). Each is also compared
// with its floor: the same scene drawn with plain cairo and pango (the same
// pixels, text layouts made once), clipped to the same regions.
//  - BM_FullFrame, BM_DamagedRegionFrame: the stage's own times.
//  - BM_FullFrameRatio, BM_DamagedRegionRatio: stage / plain cairo,
//    interleaved repetitions in this process. Both first check that the
//    two sides draw byte-identical pixels, and report an error otherwise.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "PairedRuns.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// What the plain cairo floor draws, in stage order, each with its box on the
// stage (a hand-written program skips what lies outside the clip).
struct PlainCard {
    // Position and size are in stage units and rotation is in degrees, as the sprite holds them;
    // drawCard converts the angle to radians for cairo.
    double x, y, width, height, rotation;
    // Three bytes, 0xRRGGBB; the opacity is kept apart in alpha.
    uint32_t color;
    double alpha;
    Rectangle box;
};
struct PlainPicture {
    std::shared_ptr<Bitmap> bitmap;
    Rectangle box;
};
struct PlainText {
    std::shared_ptr<TextField> field;
    PangoLayout* layout = nullptr;
    Rectangle box;
};

// Builds one scene for both sides: the display list on the stage, and beside it the lists from
// which drawPlain makes the same picture. The two must change together, since any difference in
// order, geometry or colour shows up in differingPixels and stops the ratio benchmarks.
struct Scene {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> changing;
    bool flip = false;
    std::vector<PlainCard> cards;
    std::vector<PlainPicture> pictures;
    std::vector<PlainText> texts;
    cairo_surface_t* plainSurface = nullptr;
    bool plainFlip = false;

    Scene() {
        FontRegistry::instance().registerFolder(std::string(BRISOLA_SOURCE_DIR) + "/app/fonts");
        stage = std::make_shared<Stage>(1080, 1920);
        stage->setAutoRender(false);
        // The fixed seed gives the same cards, pictures and positions on each run, so that times
        // from different runs stay comparable. Adding or removing a draw shifts every value after
        // it.
        std::mt19937 rng(42);
        auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };

        // 200 filled sprites: rounded cards with a border, some turned.
        for (int i = 0; i < 200; ++i) {
            auto s = stage->addChild(std::make_shared<Sprite>());
            Graphics& g = s->graphics();
            PlainCard card{};
            card.color = uint32_t(rng()) & 0xFFFFFF;
            card.alpha = uni(0.6, 1);
            card.width = uni(80, 260);
            card.height = uni(60, 200);
            g.lineStyle(2, 0x333333);
            g.beginFill(card.color, card.alpha);
            g.drawRoundRect(0, 0, card.width, card.height, 16);
            g.endFill();
            s->setX(card.x = uni(0, 900));
            s->setY(card.y = uni(0, 1800));
            if (i % 5 == 0) s->setRotation(uni(-20, 20));
            // Read back from the sprite rather than from the random number, so that the floor
            // turns the card by the angle the sprite reports, also for the four in five cards that
            // were not turned.
            card.rotation = s->rotation();
            // The 2-unit border is centred on the outline and so reaches 1 unit beyond it: a card
            // of 100 x 80 needs a box from -1 to 101 and from -1 to 81. The sprite's matrix then
            // takes that box to the stage. Without the margin a clip touching just the border
            // would skip the card.
            card.box = s->matrix().transformRect({-1, -1, card.width + 2, card.height + 2});
            cards.push_back(card);
        }
        // 40 bitmaps: photo-sized pixels shown scaled, smoothed.
        for (int i = 0; i < 40; ++i) {
            auto bd = std::make_shared<BitmapData>(240, 180, false, 0xFF000000u | (uint32_t(rng()) & 0xFFFFFF));
            for (int k = 0; k < 12; ++k)
                bd->fillRect({uni(0, 200), uni(0, 150), 40, 30}, 0xFF000000u | (uint32_t(rng()) & 0xFFFFFF));
            auto b = stage->addChild(std::make_shared<Bitmap>(bd, PixelSnapping::Auto, true));
            b->setX(uni(0, 900));
            b->setY(uni(0, 1800));
            b->setScaleX(uni(0.5, 1.2));
            b->setScaleY(b->scaleX());
            // Taken after position and scale are set, because the matrix holds both: at scale 0.5
            // the 240 x 180 pixels cover 120 x 90 on the stage.
            pictures.push_back({b, b->matrix().transformRect({0, 0, 240, 180})});
        }
        // 60 text fields.
        for (int i = 0; i < 60; ++i) {
            auto t = stage->addChild(std::make_shared<TextField>());
            TextFormat f;
            f.font = "Raleway";
            f.size = 14 + i % 10;
            f.color = 0x202020;
            t->setDefaultTextFormat(f);
            t->setWordWrap(true);
            t->setMultiline(true);
            t->setWidth(uni(150, 320));
            t->setText("Photo book " + std::to_string(i) + ": twenty pages, matte paper, from 19.99");
            t->setAutoSize(TextFieldAutoSize::Left);
            t->setX(uni(0, 800));
            t->setY(uni(0, 1850));
            // Width, text, automatic size and position must all be set by now, since the layout
            // and the box copy the field's values and don't follow later changes.
            texts.push_back({t, plainLayout(f, t->width(), t->text()), {t->x(), t->y(), t->width(), t->height()}});
        }
        // The one region that changes: a 100 x 100 square on top.
        changing = stage->addChild(std::make_shared<Sprite>());
        changing->setX(500);
        changing->setY(900);
        // Draws the square blue, as flip starts false, and leaves flip true for the red of the
        // next call.
        redraw();
        stage->render();
        plainSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1080, 1920);
    }

    static PangoLayout* plainLayout(const TextFormat& f, double fieldWidth, const std::string& text) {
        // The layout uses the font registry's own context, so the fonts folder has to be
        // registered first. The caller receives the reference.
        PangoLayout* layout = pango_layout_new(FontRegistry::instance().embeddedContext());
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, "Raleway");
        // Pango takes sizes in units of 1/1024, so a size of 14 is passed as 14336.
        pango_font_description_set_absolute_size(d, f.size.value_or(12) * PANGO_SCALE);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        // Leaves 2 units free on either side, matching the offset at which drawText starts: a
        // field 200 wide wraps its text at 196. Another width could break the lines elsewhere than
        // the stage does.
        pango_layout_set_width(layout, int((fieldWidth - 4) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.c_str(), int(text.size()));
        return layout;
    }

    // The whole scene with plain cairo and pango, clipped to `regions`.
    void drawPlain(const std::vector<Rectangle>& regions) {
        // Draws in the stage's order: cards, pictures, texts, then the square. Items overlap, so
        // another order would give other pixels.
        cairo_t* cr = cairo_create(plainSurface);
        Rectangle extents;
        for (const Rectangle& r : regions) {
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            // The extents are one box round all regions and serve only to skip items. An item
            // lying between two regions may pass that test, but the clip still keeps it off the
            // surface.
            extents = extents.unionWith(r);
        }
        cairo_clip(cr);
        // The surface still holds the previous drawing. White replaces it inside the clip, so that
        // the translucent cards blend with white and not with old pixels; the operator then goes
        // back to OVER for that blending.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const PlainCard& c : cards)
            if (c.box.intersects(extents)) drawCard(cr, c);
        for (const PlainPicture& p : pictures)
            if (p.box.intersects(extents)) drawPicture(cr, *p.bitmap);
        for (const PlainText& t : texts)
            if (t.box.intersects(extents)) drawText(cr, t);
        cairo_rectangle(cr, 500, 900, 100, 100);
        const double on = 0xCC / 255.0, off = 0x22 / 255.0;
        // The same two colours as in redraw(): 0xCC2222 when plainFlip is true, 0x2222CC when it
        // is false.
        cairo_set_source_rgb(cr, plainFlip ? on : off, off, plainFlip ? off : on);
        cairo_fill(cr);
        // Alternates on each call, as redraw() does, so the floor also paints a changed square
        // every time.
        plainFlip = !plainFlip;
        cairo_destroy(cr);
        cairo_surface_flush(plainSurface);
    }

    static void drawCard(cairo_t* cr, const PlainCard& c) {
        cairo_save(cr);
        // Moving before turning makes the card rotate about its own top left corner.
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, c.rotation * M_PI / 180);
        // The card's outline as the stage's drawRoundRect lays it down: from
        // the bottom of the right edge, quarter circles as cubic curves.
        const double r = 8, w = c.width, h = c.height, k = 0.5522847498307936 * r;
        cairo_move_to(cr, w, h - r);
        cairo_curve_to(cr, w, h - r + k, w - r + k, h, w - r, h);
        cairo_line_to(cr, r, h);
        cairo_curve_to(cr, r - k, h, 0, h - r + k, 0, h - r);
        cairo_line_to(cr, 0, r);
        cairo_curve_to(cr, 0, r - k, r - k, 0, r, 0);
        cairo_line_to(cr, w - r, 0);
        cairo_curve_to(cr, w - r + k, 0, w, r - k, w, r);
        cairo_line_to(cr, w, h - r);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, ((c.color >> 16) & 0xFF) / 255.0, ((c.color >> 8) & 0xFF) / 255.0,
                              (c.color & 0xFF) / 255.0, c.alpha);
        // Keeps the path for the stroke below, which goes over the fill's edge.
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);  // the stage's line style: round joins and caps
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    static void drawPicture(cairo_t* cr, const Bitmap& b) {
        cairo_save(cr);
        cairo_translate(cr, b.x(), b.y());
        cairo_scale(cr, b.scaleX(), b.scaleY());
        // Without this clip the padded pattern would go on past the picture's edges and fill the
        // rest of the clipped area.
        cairo_rectangle(cr, 0, 0, b.bitmapData()->width(), b.bitmapData()->height());
        cairo_clip(cr);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(b.bitmapData()->surface());
        // Smoothing at the border then mixes in repeated edge pixels instead of transparent ones.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }

    static void drawText(cairo_t* cr, const PlainText& t) {
        cairo_save(cr);
        cairo_translate(cr, t.field->x(), t.field->y());
        cairo_rectangle(cr, 0, 0, t.field->width(), t.field->height());
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0);
        // The layout's top left corner goes to the current point, 2 units inside the field.
        cairo_move_to(cr, 2, 2);
        pango_cairo_show_layout(cr, t.layout);
        cairo_restore(cr);
    }

    // Pixels that differ between the stage and the floor, after both drew
    // `regions` (the changing square in the same colour on both).
    long differingPixels(const std::vector<Rectangle>& regions) {
        // redraw() toggles flip after painting, so the colour now on the stage is the one for
        // !flip. After the constructor flip is true and the square blue; plainFlip becomes false
        // and drawPlain paints blue too.
        plainFlip = !flip;
        drawPlain(regions);
        cairo_surface_flush(stage->surface());
        // One stride serves both pointers, so the two surfaces must agree in width and pixel
        // format.
        const int stride = cairo_image_surface_get_stride(plainSurface);
        const unsigned char* a = cairo_image_surface_get_data(stage->surface());
        const unsigned char* b = cairo_image_surface_get_data(plainSurface);
        // Counts over the whole stage, not just the regions, so a stray change outside them is
        // found as well.
        long n = 0;
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080 * 4; x += 4)
                if (std::memcmp(a + y * stride + x, b + y * stride + x, 4) != 0) ++n;
        return n;
    }

    void redraw() {
        Graphics& g = changing->graphics();
        // Without clearing, each call would add another rectangle to the earlier ones.
        g.clear();
        g.beginFill(flip ? 0xCC2222 : 0x2222CC);
        g.drawRect(0, 0, 100, 100);
        flip = !flip;
    }
};

Scene& scene() {
    // Built on first use and shared by all benchmarks, outside their timed loops. State such as
    // flip carries over from one to the next.
    static Scene s;
    return s;
}

// A ratio means something only when both sides draw the same picture: the
// full frame, then a damaged frame drawn over it.
bool drawsTheSamePixels(benchmark::State& state) {
    Scene& s = scene();
    // The full comparison must come first: it fills the whole plain surface, and the damaged one
    // repaints only the regions that render() returns.
    s.stage->invalidateAll();
    s.stage->render();
    long full = s.differingPixels({{0, 0, 1080, 1920}});
    s.redraw();
    long damaged = s.differingPixels(s.stage->render());
    if (full == 0 && damaged == 0) return true;
    state.SkipWithError(("plain cairo draws other pixels: " + std::to_string(full) + " differ in the full frame, " +
                         std::to_string(damaged) + " after a damaged one")
                            .c_str());
    return false;
}

void BM_FullFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        // Marks everything as changed; otherwise render() would have nothing new to draw after the
        // first pass.
        s.stage->invalidateAll();
        auto regions = s.stage->render();
        benchmark::DoNotOptimize(regions);
    }
    state.SetLabel("1080x1920, 200 sprites, 40 bitmaps, 60 text fields");
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_DamagedRegionFrame(benchmark::State& state) {
    Scene& s = scene();
    double area = 0;
    for (auto _ : state) {
        // Each pass needs a new change to draw, so recording the square's graphics is part of the
        // measured time.
        s.redraw();
        auto regions = s.stage->render();
        for (auto& r : regions) area = r.width * r.height;
        benchmark::DoNotOptimize(regions);
    }
    state.counters["redrawn_px"] = area;
}
BENCHMARK(BM_DamagedRegionFrame)->Unit(benchmark::kMillisecond);

void BM_FullFrameRatio(benchmark::State& state) {
    Scene& s = scene();
    const std::vector<Rectangle> all = {{0, 0, 1080, 1920}};
    // Runs before the timed loop and leaves the error in the state, so the benchmark ends here
    // without a ratio.
    if (!drawsTheSamePixels(state)) return;
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired([&] { return bench::nsPerCall([&] { s.drawPlain(all); }); },
                                  [&] {
                                      return bench::nsPerCall([&] {
                                          s.stage->invalidateAll();
                                          benchmark::DoNotOptimize(s.stage->render());
                                      });
                                  });
    bench::report(state, result, "full frame / plain cairo and pango");
}
// One iteration is enough, as runPaired does the repetitions itself.
BENCHMARK(BM_FullFrameRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DamagedRegionRatio(benchmark::State& state) {
    Scene& s = scene();
    if (!drawsTheSamePixels(state)) return;
    s.redraw();
    // The square keeps its place and size, so the regions of this one frame serve as the floor's
    // clip for all repetitions.
    const std::vector<Rectangle> regions = s.stage->render();  // where every damaged frame draws
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired([&] { return bench::nsPerCall([&] { s.drawPlain(regions); }); },
                                  [&] {
                                      return bench::nsPerCall([&] {
                                          s.redraw();
                                          benchmark::DoNotOptimize(s.stage->render());
                                      });
                                  });
    bench::report(state, result, "damaged-region frame / plain cairo clipped to the same region", "<= 1.15");
}
BENCHMARK(BM_DamagedRegionRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
