// The engine view's copy of the page onto the stage's overlay, while the
// demo backend's gateway page is scrolled with the wheel frame by frame at
// 1080 x 1920: each frame's damaged rectangles copied by the view against a
// plain cairo copy of the same rectangles between two image surfaces (side
// by side, interleaved), and the longest frame against the 33 ms budget of
// 30 frames per second.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <span>

#include "PairedRuns.h"
#include "demo/BackendProcess.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/net/amf/AmfEnvelope.h"
#include "platform/net/amf/ClassAliasRegistry.h"
#include "support/TestDisplay.h"
#include "platform/webkit/WebKitEngine.h"
#include "platform/webkit/WebKitWebView.h"
#include "platform/webkit/WebPageDisplay.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kFrames = 60;
constexpr double kBudgetMs = 1000.0 / 30;

bool turnUntil(const std::function<bool()>& done, int seconds = 60) {
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        FrameLoop::main().turn(false);
        WebKitEngine::waitForActivity(2);
    }
    return true;
}

// One remoting call to the demo backend's gateway; its result.
Value remote(demo_tests::BackendProcess& backend, const std::string& method, Value::Array args) {
    args.push_back("MobileAndroid");
    args.push_back("2.3.0");
    AmfEnvelope envelope;
    envelope.messages.push_back({"com.corvane.quenlow.MobileService." + method, "/1", Value(std::move(args))});
    auto bytes = encodeAmfEnvelope(envelope);
    HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
    request.setHeader("Content-Type", "application/x-amf");
    request.body.assign(bytes.begin(), bytes.end());
    HttpResponse answer;
    bool done = false;
    HttpClient::shared().send(std::move(request), [&](const HttpResponse& r) {
        answer = r;
        done = true;
    });
    turnUntil([&] { return done; });
    ClassAliasRegistry aliases;
    auto data = std::span(reinterpret_cast<const std::uint8_t*>(answer.body.data()), answer.body.size());
    AmfEnvelope reply = decodeAmfEnvelope(data, aliases);
    return reply.messages.empty() ? Value() : reply.messages.front().body;
}

// The Windcave page of a guest's order whose payment waits there.
std::string windcavePage(demo_tests::BackendProcess& backend) {
    Value order = Value::object({{"total", 17.5}, {"jobs", Value::array({Value::object({{"product_id", 101}})})}});
    Value placed = remote(backend, "setOrder", {"", order});
    long long id = placed["order_id"].asInteger();
    remote(backend, "insertWindcaveRecord", {placed["session_id"].toString(), id, 17.5, "AUD", 2.5, 0});
    return backend.url("/quenlowPHP/latest/web/app.php/MobileAndroid/4711/public/payment/windcave/" +
                       std::to_string(id));
}

// A plain copy of `rects` from one image surface into another.
void plainCopy(cairo_surface_t* from, cairo_surface_t* to, const std::vector<Rectangle>& rects) {
    cairo_t* cr = cairo_create(to);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from, 0, 0);
    for (const Rectangle& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(to);
}

void BM_ScrollCopyAgainstPlainCairo(benchmark::State& state) {
    if (const std::string& why = test_support::missingDisplay(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!WebKitEngine::available()) {
        state.SkipWithError(WebKitEngine::unavailableReason().c_str());
        return;
    }
    demo_tests::BackendProcess backend;
    HttpClient::shared().setCaFile(backend.authorityFile());
    auto stage = std::make_shared<Stage>(kWidth, kHeight);
    WebViewOptions options;
    options.viewPort = Rectangle(0, 0, kWidth, kHeight);
    auto view = std::make_shared<WebKitWebView>(options);
    view->setStage(stage.get());
    bool loaded = false;
    view->addEventListener(Event::COMPLETE, [&](Event&) { loaded = true; });
    view->loadURL(windcavePage(backend));
    if (!turnUntil([&] { return loaded && !view->pendingDamage().empty(); })) {
        state.SkipWithError("the page never loaded");
        return;
    }
    FrameLoop::main().runFrame();

    cairo_surface_t* from = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    std::vector<double> ratios, copyMs, frameMs;
    double pixels = 0;
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            // Down into the terms and back up, a notch a frame.
            stage->wheel(kWidth / 2.0, kHeight / 2.0, (i / 4) % 2 ? 1 : -1);
            if (!turnUntil([&] { return !view->pendingDamage().empty(); }, 10)) break;
            std::vector<Rectangle> rects = view->pendingDamage();
            // The plain copy reads the same pixels (cairo would skip reading
            // a source never drawn on).
            plainCopy(view->pageSurface(), from, {Rectangle(0, 0, kWidth, kHeight)});
            for (const Rectangle& r : rects) pixels += r.width * r.height;
            bench::PairedResult paired = bench::runPaired(
                [&] { return bench::nsPerCall([&] { plainCopy(from, to, rects); }, 2); },
                [&] { return bench::nsPerCall([&] { view->display()->copyFrom(view->pageSurface(), rects); }, 2); },
                5);
            ratios.push_back(paired.ratio.median);
            copyMs.push_back(paired.subject.median / 1e6);
            // The whole turn: the engine drawing the scrolled page (its poller),
            // the copy onto the overlay and the stage's redraw.
            auto start = Clock::now();
            FrameLoop::main().runFrame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++frames;
        }
    }
    cairo_surface_destroy(from);
    cairo_surface_destroy(to);
    view->dispose();
    if (frames == 0) {
        state.SkipWithError("the page never scrolled");
        return;
    }
    double longest = *std::max_element(frameMs.begin(), frameMs.end());
    bench_stats::report(state, "copy_over_plain", ratios);
    bench_stats::report(state, "view_copy_ms", copyMs);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frame_budget_ms"] = kBudgetMs;
    state.counters["frames"] = frames;
    state.counters["damaged_px_per_frame"] = pixels / frames;
    std::printf("scrolled frames: %d; copy / plain cairo copy: min %.3f, median %.3f (goal at most 1.5); "
                "view copy median %.2f ms; longest frame %.1f ms against the %.1f ms budget\n",
                frames, bench_stats::minimum(ratios), bench_stats::median(ratios), bench_stats::median(copyMs),
                longest, kBudgetMs);
    std::fflush(stdout);
}

BENCHMARK(BM_ScrollCopyAgainstPlainCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
