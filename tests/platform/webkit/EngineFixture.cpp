/*
 * Puts a web view on a test stage and turns what it announces into lines of text that tests
 * compare. SetUp points the shared HTTPS client at the backend's authority, and makeView then
 * builds the stage on first use and attaches the listeners that fill `events`. It returns the view
 * without keeping it, so a test stores it in `view` before calling open. Waiting goes through
 * until, while find and press work on the same stage by pixel colour and pointer.
 */
#include "platform/webkit/EngineFixture.h"

#include <chrono>
#include <fstream>

#include "platform/display/BitmapData.h"
#include "platform/net/HttpClient.h"
#include "support/TestDisplay.h"
#include "platform/webkit/WebKitEngine.h"

namespace webkit_tests {

using namespace platform;

void EngineTest::SetUp() {
    DemoBackendTest::SetUp();
    // A skip returns from this function alone, so a derived SetUp has to ask IsSkipped before it
    // goes on.
    if (const std::string& why = test_support::missingDisplay(); !why.empty()) GTEST_SKIP() << why;
    if (!WebKitEngine::available()) GTEST_SKIP() << WebKitEngine::unavailableReason();
    // The program's HTTPS clients trust the backend's authority; the engine follows them.
    HttpClient::shared().setCaFile(backend().authorityFile());
}

void EngineTest::TearDown() {
    // The view holds a plain pointer to the stage, so it is disposed of before the stage is
    // released; it is null when the test was skipped.
    if (view) view->dispose();
    view.reset();
    stage.reset();
}

std::shared_ptr<WebKitWebView> EngineTest::makeView(const Rectangle& viewPort, const WebViewOptions& options) {
    if (!stage) {
        // Sized by the first view alone: a view port at 0,0 of 432 by 576 gives a stage of 432 by
        // 576, and later views share it.
        stage = std::make_shared<Stage>(int(viewPort.x + viewPort.width), int(viewPort.y + viewPort.height), &loop);
    }
    WebViewOptions o = options;
    o.viewPort = viewPort;
    auto made = std::make_shared<WebKitWebView>(o, &loop);
    made->setViewPort(viewPort);
    made->setStage(stage.get());
    auto record = [this](const std::string& line) { events.push_back(line); };
    made->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [this, record](Event& e) {
        auto& change = static_cast<LocationChangeEvent&>(e);
        record("locationChanging " + change.location());
        // Recorded before it is cancelled, so a cancelled address still shows in `events`.
        if (!cancelWhere.empty() && change.location().find(cancelWhere) != std::string::npos) e.preventDefault();
    });
    made->addEventListener(LocationChangeEvent::LOCATION_CHANGE, [record](Event& e) {
        record("locationChange " + static_cast<LocationChangeEvent&>(e).location());
    });
    made->addEventListener(Event::COMPLETE, [record](Event&) { record("complete"); });
    made->addEventListener(ErrorEvent::ERROR, [record](Event& e) {
        record("error " + static_cast<ErrorEvent&>(e).text());
    });
    return made;
}

bool EngineTest::until(const std::function<bool()>& done, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        loop.runFrame();
        WebKitEngine::waitForActivity(5);
    }
    return true;
}

bool EngineTest::open(const std::string& url) {
    // Older entries are passed over, or the "complete" of an earlier page would end the wait at
    // once.
    size_t from = events.size();
    view->loadURL(url);
    return until([&] {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i] == "complete" || events[i].rfind("error", 0) == 0) return true;
        return false;
    });
}

bool EngineTest::saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

std::string EngineTest::eventsSince(size_t from) const {
    std::string out;
    for (size_t i = from; i < events.size(); ++i) out += (out.empty() ? "" : " | ") + events[i];
    return out;
}

Rectangle EngineTest::find(unsigned rgb) {
    BitmapDataPtr picture = stage->snapshot();
    // The box starts inside out, so the first match sets all four edges and an untouched right
    // edge of -1 means no match.
    int left = picture->width(), top = picture->height(), right = -1, bottom = -1;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            if (picture->getPixel(x, y) == (rgb & 0xFFFFFF)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // Both edges are inclusive: columns 10 to 309 make a width of 300.
    return Rectangle(left, top, right - left + 1, bottom - top + 1);
}

Rectangle EngineTest::waitFor(unsigned rgb) {
    Rectangle found;
    EXPECT_TRUE(until([&] {
        found = find(rgb);
        return !found.isEmpty();
    })) << "the colour never showed; events: " << eventsSince();
    return found;
}

void EngineTest::press(const Rectangle& r) {
    double x = r.x + r.width / 2, y = r.y + r.height / 2;
    stage->pointerMove(x, y);
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
}

nlohmann::json EngineTest::payment(long long id) {
    std::ifstream in(backend().stateFolder() / "orders" / (std::to_string(id) + ".payment.json"));
    if (!in) return nlohmann::json::object();
    // Malformed text gives a discarded value instead of an exception.
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace webkit_tests
