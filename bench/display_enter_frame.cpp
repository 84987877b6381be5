// An idle frame (nothing changes, nothing to redraw) with a display list of
// 1,000 and of 100,000 objects: sprites with a drawn shape each, a tenth of
// them off the stage, and the same three objects listening for "enterFrame"
// at every size. The frame should cost what listens, not what exists.
//  - BM_IdleFrame/N: one frame at N objects.
//  - BM_IdleFrameRatio: 100,000 against 1,000 objects, interleaved.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PairedRuns.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

struct Scene {
    std::shared_ptr<Stage> stage;
    std::vector<DisplayObjectPtr> offStage;
    int frames = 0;

    explicit Scene(int objects) {
        stage = std::make_shared<Stage>(720, 1280);
        auto rows = stage->addChild(std::make_shared<Sprite>());
        std::shared_ptr<Sprite> row;
        for (int i = 0; i + 2 <= objects; i += 2) {
            auto item = std::make_shared<Sprite>();
            auto shape = item->addChild(std::make_shared<Shape>());
            shape->graphics().beginFill(0x3366CC);
            shape->graphics().drawRect(0, 0, 40, 20);
            item->setX((i / 2) % 16 * 45);
            item->setY((i / 32) % 60 * 22);
            if (i % 20 == 0) {
                offStage.push_back(item);
                continue;
            }
            if (!row || row->numChildren() == 50) row = rows->addChild(std::make_shared<Sprite>());
            row->addChild(item);
        }
        for (int k = 0; k < 3; ++k) rows->getChildAt(k)->addEventListener(Event::ENTER_FRAME, [this](Event&) { ++frames; });
        FrameLoop::main().runFrame();  // the first frame draws everything
    }
};

double idleFrameNs(int objects) {
    Scene scene(objects);
    return bench::nsPerCall([] { FrameLoop::main().runFrame(); });
}

void BM_IdleFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) FrameLoop::main().runFrame();
    state.counters["listener_calls"] = scene.frames;
}
BENCHMARK(BM_IdleFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameRatio(benchmark::State& state) {
    bench::PairedResult result;
    for (auto _ : state) result = bench::runPaired([] { return idleFrameNs(1000); }, [] { return idleFrameNs(100000); });
    bench::report(state, result, "idle frame, 100,000 / 1,000 objects", "<= 1.5");
}
BENCHMARK(BM_IdleFrameRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
