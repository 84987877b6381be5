/*
 * Runs ActiveLoader from load to callback, first with real files and a loopback HTTP server, then
 * with handlers the test fires by hand. A running loader is held by a static list that activeCount
 * reports, so it outlives the caller's reference until it completes, fails or is disposed. Results
 * arrive only while the main frame loop and the shared HTTP client are being turned, so the first
 * three tests pump both until their callback counter moves. The last test replaces the static
 * content loader factory and has to reset it.
 */
#include "mobile/util/ActiveLoader.h"

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTempFolder.h"

using mobile::util::ActiveLoader;
using mobile::util::IContentLoader;

namespace {

// Encodes a single-colour picture, so the tests need no image files; width and height survive the
// round trip and can be checked after decoding.
std::string png(int w, int h) {
    platform::BitmapData bmp(w, h, true, 0xFF336699);
    auto bytes = platform::ImageCodec::encodePNG(bmp);
    return std::string(bytes.begin(), bytes.end());
}

// Gives up after 500 rounds without reporting it, so a callback that never comes shows up in the
// caller's check of its counter, not as a hang.
void pump(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        platform::FrameLoop::main().turn(false);
        platform::HttpClient::shared().waitAndPoll(5);
    }
}

TEST(ActiveLoaderTest, LoadsAPictureFromAFileAndKeepsItselfAlive) {
    test_support::ScopedTempFolder tmp("activeloader");
    auto file = tmp.write("pic.png", png(3, 2));
    std::shared_ptr<platform::DisplayObject> got;
    int calls = 0;
    std::vector<double> progress;
    ActiveLoader::create([&](std::shared_ptr<platform::DisplayObject> c) { got = c, ++calls; },
                         [&](double f) { progress.push_back(f); })
        ->load("file://" + file.string());  // the creator keeps no reference
    // Nothing has been pumped yet, so the load is still open and the list holds the only lasting
    // reference.
    EXPECT_EQ(ActiveLoader::activeCount(), 1u);
    pump([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    auto* bitmap = dynamic_cast<platform::Bitmap*>(got.get());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(ActiveLoader::activeCount(), 0u);
}

TEST(ActiveLoaderTest, FailureCallsBackOnceWithNothing) {
    test_support::ScopedTempFolder tmp("activeloader");
    auto notAPicture = tmp.write("x.png", "not a picture");
    // Three ways to fail: bytes that don't decode, a file that isn't there and a scheme that can't
    // be loaded.
    for (const std::string& url : std::vector<std::string>{"file://" + notAPicture.string(), "file:///nonexistent/a.png", "bogus:x"}) {
        int calls = 0;
        // Starts non-null, so the null check below proves that the callback really delivered null.
        std::shared_ptr<platform::DisplayObject> got = std::make_shared<platform::Bitmap>();
        ActiveLoader::create([&](std::shared_ptr<platform::DisplayObject> c) { got = c, ++calls; })->load(url);
        pump([&] { return calls > 0; });
        // Turns the loop a little longer, so that a second, late callback would raise the count
        // above 1.
        for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
        EXPECT_EQ(calls, 1) << url;
        EXPECT_EQ(got, nullptr) << url;
    }
}

TEST(ActiveLoaderTest, OverHttpWithProgress) {
    test_support::LoopbackHttpServer server;
    test_support::ScriptedResponse r;
    r.body = png(4, 4);
    r.headers = {{"Content-Type", "image/png"}};
    server.on("/p.png", r);
    int calls = 0;
    std::shared_ptr<platform::DisplayObject> got;
    std::vector<double> progress;
    ActiveLoader::create([&](std::shared_ptr<platform::DisplayObject> c) { got = c, ++calls; },
                         [&](double f) { progress.push_back(f); })
        ->load(server.url("/p.png"));
    pump([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_NE(dynamic_cast<platform::Bitmap*>(got.get()), nullptr);
    EXPECT_FALSE(progress.empty());
}

// A content loader the test answers by hand.
struct ManualLoader : IContentLoader {
    // Static because ActiveLoader owns the loader instance and the test never sees it; each load
    // overwrites the handlers of the one before.
    static inline Handlers last;
    void load(const platform::HttpRequest&, Handlers h) override { last = std::move(h); }
};

TEST(ActiveLoaderTest, AfterDisposeNothingIsCalledAndThePictureIsFreed) {
    ActiveLoader::setContentLoaderFactory([] { return std::make_unique<ManualLoader>(); });
    int calls = 0;
    auto loader = ActiveLoader::create([&](std::shared_ptr<platform::DisplayObject>) { ++calls; },
                                       [&](double) { ++calls; });
    loader->load("http://127.0.0.1:9/x.png");
    loader->dispose();
    loader.reset();  // still alive through the list of active loaders
    ManualLoader::last.onProgress(1, 2);
    // The test keeps its own reference to the pixels, so it can still ask whether they were
    // disposed after the bitmap is gone.
    auto data = std::make_shared<platform::BitmapData>(2, 2);
    ManualLoader::last.onComplete(std::make_shared<platform::Bitmap>(data));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(data->disposed());
    EXPECT_EQ(ActiveLoader::activeCount(), 0u);

    // Progress is loaded / total, 0 while the total is unknown.
    std::vector<double> progress;
    auto second = ActiveLoader::create([](auto) {}, [&](double f) { progress.push_back(f); });
    second->load("http://127.0.0.1:9/y.png");
    ManualLoader::last.onProgress(5, 0);
    ManualLoader::last.onProgress(5, 20);
    ManualLoader::last.onError("x");
    ManualLoader::last.onError("again");  // a second report is ignored
    // A total of 0 gives 0 instead of a division, 5 of 20 gives 0.25, and the errors add no
    // progress entry.
    EXPECT_EQ(progress, (std::vector<double>{0, 0.25}));
    // The factory is static and would otherwise go on handing out ManualLoader to later tests in
    // the same process.
    ActiveLoader::setContentLoaderFactory(nullptr);
}

}  // namespace
