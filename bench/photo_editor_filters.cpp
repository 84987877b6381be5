// A correction-slider change in the tablet photo editor.
//  - BM_CorrectionSliderChange: the photo editor's preview on a 2048 x 1536
//    stage, its editing area 1000 x 1100 showing a holder of a 2000 x 1333
//    photo fitted into it. One change is what a brightness slider report
//    does: a new brightness filter applied to the editor's copy (the edited
//    holder makes the shown picture again from the photo) and the stage's
//    render of what changed. Beside it the floor: the same brightness matrix
//    built by the design model's filters over a copy of the photo, drawn with
//    plain cairo scaled into the same area of a surface the stage's size.
//    Reported: ours over the floor (goal at most 1.3; min and median of
//    interleaved repetitions) and our change's time in ms (budget 33 ms).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <memory>

#include "GradientPhoto.h"
#include "PairedRuns.h"
#include "mobile/module/product/view/controls/PhotoEditor.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/ImageFilters.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "ui/layout/Layout.h"
#include "ui/layout/LinearLayout.h"

using namespace project_designer::views::containers;
using mobile::module::product::view::controls::EditHolderControl;
using mobile::module::product::view::controls::PhotoEditor;

namespace {

constexpr int STAGE_W = 2048, STAGE_H = 1536;
constexpr int AREA_X = 524, AREA_Y = 120, AREA_W = 1000, AREA_H = 1100;
constexpr int PHOTO_W = 2000, PHOTO_H = 1333;

struct Editor {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(STAGE_W, STAGE_H);
    std::shared_ptr<project_designer::factories::ComponentFactory> factory =
        std::make_shared<project_designer::factories::ComponentFactory>();
    std::shared_ptr<PhotoEditor> view =
        std::make_shared<PhotoEditor>(std::make_shared<::ui::layout::LinearLayout>(), nullptr);
    std::shared_ptr<EditHolderControl> preview = std::make_shared<EditHolderControl>(factory, nullptr);
    HolderVOPtr copy = std::make_shared<HolderVO>(false);

    Editor() {
        stage->setAutoRender(false);
        view->afterView = std::make_shared<::ui::view::Placeholder>(std::make_shared<::ui::layout::Layout>(), nullptr);
        view->afterView->layout(AREA_X, AREA_Y, AREA_W, AREA_H);
        auto area = view->afterView->container();
        area->setX(AREA_X);
        area->setY(AREA_Y);
        stage->addChild(area);
        // The presenter's copy: the holder fitted into the editing area, its
        // photo in memory as the edited holder loaded it.
        copy->setWidth(AREA_W);
        copy->setHeight(AREA_W * 2.0 / 3.0);
        copy->setImageID(1);
        copy->setImageWidth(PHOTO_W);
        copy->setImageHeight(PHOTO_H);
        copy->setImageData(bench::gradientPhoto(PHOTO_W, PHOTO_H));
        copy->setLoadThumbImage(false);
        copy->layoutInternalHolder();
        preview->init(view, false, copy);
        stage->invalidateAll();
        stage->render();
    }
    void change(double brightness) {
        preview->applyFilter(std::make_shared<filters::BrightnessVO>(brightness, brightness, brightness));
        stage->render();
    }
};

// The floor: the design model's matrix over a copy of the photo, drawn
// scaled into the area with cairo.
struct Floor {
    std::shared_ptr<platform::BitmapData> photo = bench::gradientPhoto(PHOTO_W, PHOTO_H);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, STAGE_W, STAGE_H);

    ~Floor() { cairo_surface_destroy(surface); }
    void change(double brightness) {
        project_designer::utils::ImageFilters matrix;
        filters::BrightnessVO(brightness, brightness, brightness).applyFilter(matrix);
        auto copy = photo->clone();
        copy->applyFilterInPlace(*matrix.filter());
        cairo_t* cr = cairo_create(surface);
        const double frameW = AREA_W, frameH = AREA_W * 2.0 / 3.0;
        const double y = AREA_Y + (AREA_H - frameH) / 2;
        cairo_rectangle(cr, AREA_X, y, frameW, frameH);
        cairo_clip(cr);
        const double s = std::max(frameW / PHOTO_W, frameH / PHOTO_H);
        cairo_translate(cr, AREA_X + (frameW - PHOTO_W * s) / 2, y + (frameH - PHOTO_H * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, copy->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        copy->dispose();
    }
};

void BM_CorrectionSliderChange(benchmark::State& state) {
    Editor editor;
    Floor floor;
    double value = 0;
    auto next = [&value] {
        value = value >= 90 ? -90 : value + 10;
        return value;
    };
    std::vector<double> ms;
    for (auto _ : state) {
        auto result = bench::runPaired([&] { return bench::nsPerCall([&] { floor.change(next()); }, 200); },
                                       [&] {
                                           const double ns = bench::nsPerCall([&] { editor.change(next()); }, 200);
                                           ms.push_back(ns / 1e6);
                                           return ns;
                                       },
                                       11);
        bench::report(state, result, "slider change in the tablet photo editor / design model filters and plain cairo",
                      "at most 1.3");
    }
    std::sort(ms.begin(), ms.end());
    state.counters["change_ms_median"] = ms[ms.size() / 2];
    state.counters["change_ms_max"] = ms.back();
    state.counters["budget_ms"] = 33;
    std::printf("one slider change: median %.2f ms, slowest repetition %.2f ms (budget 33 ms)\n", ms[ms.size() / 2],
                ms.back());
    std::fflush(stdout);
}
BENCHMARK(BM_CorrectionSliderChange)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
