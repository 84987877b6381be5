// 100 template texts (two fonts, fetched once per design session) drawn by
// the catalogue's template-text renderer on the desktop path, from request
// to the last answer drawn into pixels, against plain pango laying out and
// drawing the same texts into cairo: at most 1.5 times.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>

#include "PairedRuns.h"
#include "mobile/module/svg/text/SVGTextRendererMobile.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/ui/DownloadEvents.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using mobile::ui::FileDownloadEvent;
using mobile::ui::FileDownloadNotifier;
using project_designer::views::containers::SVGStyle;
using project_designer::views::containers::SVGTextVO;
using project_designer::views::containers::SVGTSpan;

constexpr int TEXTS = 100;
// Even texts take the first font and odd ones the second, the same alternation the plain pango
// side makes with its font names. LocalFonts uses only the file name at the end of each address
// and contacts no server.
const char* const FONTS[] = {"https://127.0.0.1/fonts/DejaVuSans.ttf", "https://127.0.0.1/fonts/LiberationSans-Regular.ttf"};

// Fonts "downloaded" from the application's font folder, answered on the next loop turn.
class LocalFonts : public mobile::service::media::test::ImageMasterStub {
public:
    // The file is copied before returning, but its event is posted to the frame loop, so the
    // caller holds the notifier and can listen on it before the event fires. The posted function
    // captures the notifier by value, which keeps it alive until then. A missing source font makes
    // copy_file throw.
    std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url, const fs::path& file, bool, bool) override {
        auto n = std::make_shared<FileDownloadNotifier>(url, file, false);
        fs::create_directories(file.parent_path());
        fs::copy_file(fs::path(BRISOLA_SOURCE_DIR) / "app/fonts" / fs::path(url).filename(), file, fs::copy_options::overwrite_existing);
        platform::FrameLoop::main().post([n] {
            n->dispatchEvent(std::make_shared<FileDownloadEvent>(FileDownloadEvent::FILE_DOWNLOADED, n->remoteUrl,
                                                                 "file://" + n->localFile.string()));
        });
        return n;
    }
};

// The wording, size and font choice must stay in step with the strings in the plain pango loop, or
// the two sides would no longer draw the same texts.
std::shared_ptr<SVGTextVO> textOf(int i) {
    auto text = std::make_shared<SVGTextVO>(false);
    text->style = std::make_shared<SVGStyle>();
    text->style->fontFamily = FONTS[i % 2];
    text->style->fontSize = 20;
    auto span = std::make_shared<SVGTSpan>();
    span->text = "Happy birthday, dear friend no. " + std::to_string(i);
    text->addTSpan(span);
    text->setMatrix(platform::Matrix());
    return text;
}

void TemplateTexts(benchmark::State& state) {
    test_support::ScopedTempFolder folder{"bench_template_texts"};
    auto master = std::make_shared<LocalFonts>();
    // Built once outside the timing and shared by all sessions, so creating the text objects is
    // not part of the measured cost.
    std::vector<std::shared_ptr<SVGTextVO>> texts;
    for (int i = 0; i < TEXTS; ++i) texts.push_back(textOf(i));
    int session = 0;
    long drawnTexts = 0;
    auto subject = [&] {
        mobile::module::svg::SVGTextRendererMobile renderer{master, nullptr, false};
        // A new numbered folder for each session starts without font files, so no session finds
        // those of an earlier one. Renderer and path are made before the clock starts.
        const fs::path fonts = folder.path() / std::to_string(++session);
        const double start = bench::threadCpuNs();
        renderer.prepareForRendering([&](const std::string& url) {
            return std::optional<fs::path>(fonts / fs::path(url).filename());
        });
        int answered = 0;
        for (const auto& text : texts)
            renderer.renderText(text, [&](const platform::DisplayObjectPtr& drawn) {
                // Counted before the null check, so a text that comes back without a drawing still
                // lets the waiting loop end. Only real drawings go into drawnTexts.
                ++answered;
                if (!drawn) return;
                ++drawnTexts;
                // The answer is a text field: its pixels are made as the stage draws it.
                const auto box = drawn->getBounds(drawn.get());
                // The casts drop fractions, so a box 0.6 wide becomes 0 and is raised to 1,
                // keeping the bitmap from having an empty side.
                platform::BitmapData pixels(std::max(1, static_cast<int>(box.width)), std::max(1, static_cast<int>(box.height)), true, 0);
                pixels.draw(*drawn);
            });
        while (answered < TEXTS) platform::FrameLoop::main().turn(false);
        renderer.finishRendering();
        return (bench::threadCpuNs() - start) / TEXTS;
    };
    auto base = [&] {
        const double start = bench::threadCpuNs();
        for (int i = 0; i < TEXTS; ++i) {
            // The text's size is unknown until it is laid out, so a 1 by 1 surface serves for
            // measuring and the real one is created from the result.
            cairo_surface_t* measure = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
            cairo_t* m = cairo_create(measure);
            PangoLayout* layout = pango_cairo_create_layout(m);
            // The px suffix makes the size absolute, whereas a bare 20 would be read as points.
            PangoFontDescription* font = pango_font_description_from_string(i % 2 ? "Liberation Sans 20px" : "DejaVu Sans 20px");
            pango_layout_set_font_description(layout, font);
            const std::string line = "Happy birthday, dear friend no. " + std::to_string(i);
            pango_layout_set_text(layout, line.c_str(), -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
            cairo_t* cr = cairo_create(surface);
            // The layout was created for the measuring context, so it is brought in line with the
            // one it is about to be drawn on.
            pango_cairo_update_layout(cr, layout);
            pango_cairo_show_layout(cr, layout);
            cairo_surface_flush(surface);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            // Setting the description on the layout copied it, so this one still has to be freed
            // here.
            pango_font_description_free(font);
            g_object_unref(layout);
            cairo_destroy(m);
            cairo_surface_destroy(measure);
        }
        return (bench::threadCpuNs() - start) / TEXTS;
    };
    for (auto _ : state) {
        // Plain pango is the base and the renderer the subject, so a ratio above 1 means the
        // renderer is slower.
        auto result = bench::runPaired(base, subject, 11);
        bench::report(state, result, "template_texts: desktop path per text / plain pango into cairo", "at most 1.5");
        // Both totals cover all sessions and the division is whole: 1,100 drawn in 11 sessions
        // prints 100, while 1,099 prints 99, so a single missing text shows.
        std::printf("template_texts: %ld of %d texts drawn per session on average; %.1f us per text\n",
                    drawnTexts / (session > 0 ? session : 1), TEXTS, result.subject.median / 1000);
    }
}

}  // namespace

BENCHMARK(TemplateTexts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
