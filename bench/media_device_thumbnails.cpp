// The emulated phone's native photo grid opening a device album of 200
// photos (4000 x 3000 JPEGs, no thumbnail made yet):
//  - BM_DeviceAlbumThumbnails: wall time from showing the album to the last
//    thumbnail drawn (a grid frame holding all 200 cells, 236 px thumbnails
//    three to a row as on a 750 px wide phone), against the desktop resizer
//    making the same thumbnails in one plain loop (ImageResizerDesktop::
//    resizeFile, reduced-scale decoding, one after the other), interleaved;
//    goal: at most 1.3 times.
//  - BM_DeviceAlbumScrollFrames: the longest frame (layout of the cells in
//    sight and the stage's render) while a finger drags the same album from
//    top to bottom in 30 px steps on a 750 x 1334 phone, the thumbnails still
//    being decoded; against one frame of 33.3 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "LargePhotos.h"
#include "PairedRuns.h"
#include "mobile/module/ui/ImageResizerDesktop.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotos = 200;
constexpr int kThumb = 236;  // 750 px, margin 13, spacing 8, three to a row
constexpr int kStageW = 750, kStageH = 1334;

const bench::LargePhotos& photos() {
    static bench::LargePhotos p("brisola-device-thumbnails", kPhotos, 4000, 3000, "Camera");
    return p;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

size_t picturesUnder(const platform::DisplayObject& o) {
    size_t n = 0;
    if (auto* b = dynamic_cast<const platform::Bitmap*>(&o)) n += b->bitmapData() ? 1 : 0;
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) n += picturesUnder(*c->getChildAt(i));
    return n;
}

// One emulated phone with its grid over the photo folder.
struct Phone {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(kStageW, kStageH);
    std::shared_ptr<platform::EmulatedDeviceRuntime> runtime;
    std::shared_ptr<platform::NativeContext> grid;

    explicit Phone(double frameHeight) {
        platform::EmulatedDeviceOptions o;
        o.photoFolder = photos().folder.string();
        runtime = std::make_shared<platform::EmulatedDeviceRuntime>(o);
        runtime->setStage(stage);
        grid = runtime->createContext("bench", "ImageSelection");
        grid->call("createView", {platform::Value::object({{"x", 0}, {"y", 0}, {"width", kStageW}, {"height", frameHeight},
                                                           {"margin", 13}, {"imagesPerRow", 3}, {"imagesSpacing", 8},
                                                           {"thumbSize", kThumb}, {"selectionMode", 0}}),
                                  platform::Value(true)});
    }
    ~Phone() { grid->dispose(); }
    size_t drawn() const {
        auto root = stage->overlay().getChildByName("nativeImageSelection");
        return root ? picturesUnder(*root) : 0;
    }
};

// Seconds from showing the album to its last thumbnail drawn.
double openAlbum() {
    Phone phone(kPhotos / 3 * (kThumb + 8) + 2 * kThumb);
    auto& loop = platform::FrameLoop::main();
    const auto start = std::chrono::steady_clock::now();
    phone.grid->call("displayDeviceAlbum", {platform::Value("Camera")});
    while (phone.drawn() < kPhotos) loop.turn(false);
    loop.turn(true);
    return secondsSince(start);
}

// Seconds for the desktop resizer to make the same thumbnails one after the other.
double resizerLoop() {
    const fs::path out = photos().folder / "resized";
    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < photos().files.size(); ++i) {
        mobile::module::ui::ImageResizerDesktop::Job job;
        job.source = photos().files[i];
        job.target = out / ("t" + std::to_string(i) + ".jpg");
        job.width = job.height = kThumb;
        job.quality = 85;
        job.fit = false;
        if (!mobile::module::ui::ImageResizerDesktop::resizeFile(job)) std::fprintf(stderr, "resize failed\n");
    }
    return secondsSince(start);
}

void BM_DeviceAlbumThumbnails(benchmark::State& state) {
    photos();
    bench::PairedResult result;
    for (auto _ : state)
        result = bench::runPaired([] { return 1e9 * resizerLoop(); }, [] { return 1e9 * openAlbum(); }, 3);
    bench::report(state, result, "device album of 200 to the last thumbnail, emulated grid / desktop resizer loop",
                  "at most 1.3");
}

void BM_DeviceAlbumScrollFrames(benchmark::State& state) {
    photos();
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        Phone phone(kStageH - 200);
        auto& loop = platform::FrameLoop::main();
        phone.grid->call("displayDeviceAlbum", {platform::Value("Camera")});
        loop.turn(true);
        const double x = kStageW / 2.0;
        double y = kStageH - 250;
        phone.stage->pointerDown(x, y);
        const int rows = (kPhotos + 2) / 3;
        const double travel = rows * (kThumb + 8.0);
        for (double moved = 0; moved < travel; moved += 30) {
            // The finger goes back up and down again when it reaches the top.
            if (y < 300) {
                phone.stage->pointerUp(x, y);
                y = kStageH - 250;
                phone.stage->pointerDown(x, y);
            }
            y -= 30;
            const auto start = std::chrono::steady_clock::now();
            phone.stage->pointerMove(x, y);
            loop.turn(true);
            longest = std::max(longest, 1000 * secondsSince(start));
            ++frames;
        }
        phone.stage->pointerUp(x, y);
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames;
    std::printf("longest frame while scrolling the device album: %.1f ms over %d frames; one frame is 33.3 ms\n", longest,
                frames);
    std::fflush(stdout);
}

}  // namespace

BENCHMARK(BM_DeviceAlbumThumbnails)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceAlbumScrollFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
