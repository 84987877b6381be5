#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo/DemoBackendFixture.h"
#include "platform/display/Stage.h"
#include "platform/webkit/WebKitWebView.h"

namespace webkit_tests {

// The phone's and the tablet's screens (stage pixels) of the review pictures.
inline const platform::Rectangle kPhone{0, 0, 432, 576};
inline const platform::Rectangle kTablet{0, 0, 960, 1280};

// Engine views on a stage turned by the demo fixture's loop, against the
// demo backend over its own authority, under the test's own X display
// (skipped with the reason when there is none). Every announcement of the
// view is recorded in `events`.
class EngineTest : public demo_tests::DemoBackendTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view on the stage at `viewPort` (the stage is made as large as it needs).
    std::shared_ptr<platform::WebKitWebView> makeView(const platform::Rectangle& viewPort = kPhone,
                                                      const platform::WebViewOptions& options = {});
    // Turns the loop, frames included, until `done`. The bound only turns a
    // hang into a failure.
    bool until(const std::function<bool()>& done, int seconds = 120);
    // Loads `url` and turns until it completed or failed.
    bool open(const std::string& url);

    // "locationChanging URL", "locationChange URL", "complete", "error TEXT".
    std::vector<std::string> events;
    bool saw(const std::string& event) const;
    // Events since `from`, joined by " | " (for readable failures).
    std::string eventsSince(size_t from = 0) const;
    // Every "locationChanging" whose address contains it is cancelled.
    std::string cancelWhere;

    // Where the colour (0xRRGGBB) covers the stage as drawn now: its bounding
    // box in stage pixels (empty when nowhere).
    platform::Rectangle find(unsigned rgb);
    // Turns until the colour shows; its place.
    platform::Rectangle waitFor(unsigned rgb);
    // A press and release of the pointer at the middle of `r`.
    void press(const platform::Rectangle& r);
    // The demo's payment record of order `id` (empty before there is one).
    nlohmann::json payment(long long id);

    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<platform::WebKitWebView> view;
};

}  // namespace webkit_tests
