/*
 * Exercises native overlays that sit on top of the display list: when they are created, how they
 * follow layout and visibility, and how a bitmap stands in while interaction is off.
 * RecordingNativeView overrides the platform hooks and logs the calls, so the tests read the
 * overlay's life from that log. The web view tests install a factory that collects fake web views
 * and inspect those instead. Turning interaction on brings an overlay up, provided the view is on
 * the stage or gets there later. Layout changes need a frame before their effect is checked, while
 * interaction changes are checked at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/web/FakeWebView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/NativeView.h"
#include "ui/view/NativeWebView.h"
#include "ui/view/WebView.h"

using ui::layout::Layout;
using ui::view::NativeView;
using namespace ui_test;

namespace {

// A native view that records what it is asked to do with its overlay.
class RecordingNativeView : public NativeView {
public:
    using NativeView::NativeView;
    // One logged hook call. A "visible" entry carries zeros for its geometry, and a "create" or
    // "move" entry leaves visible at false, so check what before reading the other fields.
    struct Call {
        std::string what;
        double x = 0, y = 0, w = 0, h = 0;
        bool visible = false;
    };
    std::vector<Call> calls;
    int pictures = 0;

    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what;
        return n;
    }

protected:
    // Makes a fresh opaque black bitmap per request, sized by the viewport with fractions cut off
    // by the casts. The counter lets a test tell a new picture from a kept one.
    platform::BitmapDataPtr getSnapshot() override {
        ++pictures;
        return std::make_shared<platform::BitmapData>(static_cast<int>(viewportWidth()),
                                                      static_cast<int>(viewportHeight()), false, 0xFF000000);
    }
    // This hook and the two below log and do nothing else; the base versions are not called.
    void updateNativeVisibility(bool v) override { calls.push_back({"visible", 0, 0, 0, 0, v}); }
    void updateNativeViewPort(double x, double y, double w, double h) override {
        calls.push_back({"move", x, y, w, h});
    }
    void renderNativeView(double x, double y, double w, double h) override { calls.push_back({"create", x, y, w, h}); }
};

class NativeViewTest : public UITest {
protected:
    // A column with a spacer above the native view, so moving means resizing the spacer.
    std::shared_ptr<RecordingNativeView> placed(int w = 200, int h = 100, int pad = 0) {
        // The engine starts first, since engine() is used below to add the column. With the
        // defaults the 30 high spacer puts the native view at y = 30; a pad of 5 moves its
        // viewport to (5, 35) and shrinks 200 x 100 to 190 x 90.
        startEngine();
        column = std::make_shared<ui::view::LinearContainer>(linearLayout(320, 480), nullptr);
        spacer = probe(10, 30);
        auto layout = fixedLayout(w, h);
        if (pad) layout->padding = ui::geom::makeBounds(pad, pad, pad, pad);
        auto v = std::make_shared<RecordingNativeView>(layout, std::make_shared<ui::style::Style>());
        column->addView(spacer);
        column->addView(v);
        engine().addContentViewAt(column);
        return v;
    }
    // Both stay null until placed() has run; tests use them afterwards to hide the parent or push
    // the view down.
    std::shared_ptr<ui::view::LinearContainer> column;
    std::shared_ptr<ProbeView> spacer;
};

TEST_F(NativeViewTest, OverlayIsCreatedOnlyThroughInteraction) {
    auto v = placed();
    int told = 0;
    v->nativeRendered().connect([&](NativeView* view) {
        ++told;
        EXPECT_EQ(view, v.get());
    });
    frames(2);
    EXPECT_FALSE(v->isNativeRendered());
    EXPECT_TRUE(v->calls.empty());
    EXPECT_EQ(v->style(), nullptr);  // the style given is ignored

    // No frame is run after this: the view is already on the stage, so the overlay is created
    // before the call returns.
    v->setInteractionEnabled(true);
    ASSERT_EQ(v->calls.size(), 1u);
    EXPECT_EQ(v->calls[0].what, "create");
    EXPECT_DOUBLE_EQ(v->calls[0].y, 30);
    EXPECT_DOUBLE_EQ(v->calls[0].w, 200);
    EXPECT_TRUE(v->isNativeVisible());
    EXPECT_EQ(told, 1);
    // Switching off and on again keeps the overlay rendered, so nativeRendered is not emitted a
    // second time.
    v->setInteractionEnabled(false);
    v->setInteractionEnabled(true);
    EXPECT_EQ(told, 1);
}

TEST_F(NativeViewTest, InteractionEnabledBeforeTheStageCreatesTheOverlayWhenTheContainerArrives) {
    startEngine();
    auto v = std::make_shared<RecordingNativeView>(fixedLayout(120, 80), nullptr);
    auto holder = engine().displayFromView(v);  // rendered, not on the stage
    ASSERT_TRUE(holder);
    v->setInteractionEnabled(true);
    EXPECT_FALSE(v->isNativeRendered());
    v->position(40, 50);  // only recorded
    EXPECT_FALSE(v->isNativeRendered());
    // Interaction was enabled earlier, so arrival on the stage is the last missing condition.
    // Creation happens inside addChild and takes the recorded position (40, 50) directly.
    stage->addChild(holder);
    ASSERT_TRUE(v->isNativeRendered());
    EXPECT_EQ(v->calls[0].what, "create");
    EXPECT_DOUBLE_EQ(v->calls[0].x, 40);
    EXPECT_DOUBLE_EQ(v->calls[0].y, 50);
}

TEST_F(NativeViewTest, SnapshotStandsInWhileInteractionIsOff) {
    auto v = placed();
    v->setInteractionEnabled(true);
    v->setSnapshotEnabled(true);
    v->setInteractionEnabled(false);
    EXPECT_FALSE(v->isNativeVisible());
    EXPECT_EQ(v->calls.back().what, "visible");
    EXPECT_FALSE(v->calls.back().visible);
    auto picture = v->snapshot();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->parent(), v->container().get());
    // Fetched now because snapshot() returns null once interaction is back, and the test still has
    // to ask whether these pixels were released.
    auto pixels = picture->bitmapData();
    v->setInteractionEnabled(true);
    EXPECT_TRUE(v->isNativeVisible());
    EXPECT_EQ(v->snapshot(), nullptr);
    EXPECT_TRUE(pixels->disposed());
    v->setInteractionEnabled(false);
    EXPECT_EQ(v->snapshot(), picture);  // one bitmap object is reused
    // One picture for each of the two times interaction went off: the bitmap object is kept, but
    // its pixels are taken anew.
    EXPECT_EQ(v->pictures, 2);

    v->setSnapshotEnabled(false);  // switchable whatever the state
    // Interaction goes on first so that switching it off is a real change; with snapshots disabled
    // that change leaves the count at 2.
    v->setInteractionEnabled(true);
    v->setInteractionEnabled(false);
    EXPECT_EQ(v->snapshot(), nullptr);
    EXPECT_EQ(v->pictures, 2);
}

TEST_F(NativeViewTest, HidingTheViewHidesTheOverlayWithoutAPicture) {
    auto v = placed();
    v->setInteractionEnabled(true);
    v->setSnapshotEnabled(true);
    // Interaction stays on here, which separates this from the snapshot case: the overlay goes
    // away and nothing stands in, even with snapshots enabled.
    v->setVisible(false);
    EXPECT_FALSE(v->isNativeVisible());
    EXPECT_EQ(v->pictures, 0);
    v->setVisible(true);
    EXPECT_TRUE(v->isNativeVisible());
    // Ancestors do not count: only the view's own visibility and flag.
    column->setVisible(false);
    EXPECT_TRUE(v->isNativeVisible());
}

TEST_F(NativeViewTest, OverlayFollowsSizeAndPosition) {
    auto v = placed(200, 100, 5);
    v->setInteractionEnabled(true);
    ASSERT_EQ(v->calls[0].what, "create");
    EXPECT_DOUBLE_EQ(v->calls[0].x, 5);
    EXPECT_DOUBLE_EQ(v->calls[0].y, 35);
    EXPECT_DOUBLE_EQ(v->calls[0].w, 190);
    EXPECT_DOUBLE_EQ(v->calls[0].h, 90);

    // Height 150 less 5 of padding at top and bottom gives 140. The new size reaches the overlay
    // as a move, not as a second create.
    v->layoutParams()->height = 150;
    v->invalidateLayout();
    frames(1);
    EXPECT_DOUBLE_EQ(v->container()->height(), 140);
    EXPECT_EQ(v->calls.back().what, "move");
    EXPECT_DOUBLE_EQ(v->calls.back().h, 140);

    // The view itself is untouched; the taller spacer shifts it to y = 60 + 5 = 65. A change of
    // position alone must reach the overlay too.
    spacer->layoutParams()->height = 60;
    spacer->invalidateLayout();
    frames(1);
    EXPECT_EQ(v->calls.back().what, "move");
    EXPECT_DOUBLE_EQ(v->calls.back().y, 65);
}

// --- web views -------------------------------------------------------------------

class WebViewTest : public UITest {
protected:
    // Routes web view creation to fakes and keeps a handle to each. The lambda writes to made,
    // which is declared later and so is constructed after this member and destroyed before it; the
    // factory must not be called while the fixture is being built or torn down.
    platform::ScopedWebViewFactory fakes{[this](const platform::WebViewOptions& o) {
        auto view = std::make_shared<platform::FakeWebView>(o);
        made.push_back(view);
        return view;
    }};
    // Shared ownership keeps a fake readable after its view has been disposed, which the
    // disposed() checks depend on.
    std::vector<std::shared_ptr<platform::FakeWebView>> made;
};

TEST_F(WebViewTest, NativeWebViewIsMadeWithTheOverlayAndLoadsOnlyThen) {
    startEngine();
    std::vector<std::string> createdWith;
    // The callback runs when the overlay's web view is made, and a load issued inside it reaches
    // that web view. It captures createdWith by reference, so it must not run after the test body
    // ends.
    auto page = std::make_shared<ui::view::NativeWebView>(fixedLayout(300, 200), nullptr,
                                                          [&](ui::view::NativeWebView& v) {
                                                              createdWith.push_back("created");
                                                              v.loadURL("https://pay.example.com/start",
                                                                        {{"Authorization", "Basic abc"}});
                                                          });
    engine().addContentViewAt(page);
    // There is no web view yet, so this request is dropped, not queued: the single load found
    // below is the callback's.
    page->loadURL("https://pay.example.com/too-early");
    EXPECT_TRUE(made.empty());
    page->setInteractionEnabled(true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(createdWith.size(), 1u);
    auto& web = *made[0];
    ASSERT_EQ(web.loads.size(), 1u);
    EXPECT_EQ(web.loads[0].url, "https://pay.example.com/start");
    EXPECT_EQ(web.loads[0].headers[0].name, "Authorization");
    // A payment page never gets the device's position.
    EXPECT_FALSE(web.options().geolocation);
    EXPECT_TRUE(web.isShown());
    EXPECT_EQ(web.viewPort(), platform::Rectangle(0, 0, 300, 200));

    // Enabled before interaction goes off, since the picture is taken during that switch.
    page->setSnapshotEnabled(true);
    page->setInteractionEnabled(false);
    EXPECT_FALSE(web.visible());
    EXPECT_EQ(web.pictures, 1);
    page->dispose();
    EXPECT_TRUE(web.disposed());
}

TEST_F(WebViewTest, GeolocationOnlyWhereTheScreenAsksForIt) {
    startEngine();
    auto locator = std::make_shared<ui::view::NativeWebView>(fixedLayout(300, 200));
    // Set before interaction is enabled, because the options are handed to the factory when the
    // web view is created.
    locator->setGeolocationEnabled(true);
    engine().addContentViewAt(locator);
    locator->setInteractionEnabled(true);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->options().geolocation);
    EXPECT_EQ(made[0]->options().geolocationUsage, "Your location is used to list the stores nearest you.");
}

TEST_F(WebViewTest, StageWebViewAttachesWhileShownAndPicturesItsViewport) {
    startEngine();
    // Unlike NativeWebView, this view obtains its web view during construction; interaction then
    // attaches it to the stage or detaches it.
    auto v = std::make_shared<ui::view::WebView>(fixedLayout(120, 80));
    ASSERT_EQ(made.size(), 1u);  // made with the view
    engine().addContentViewAt(v);
    auto& web = *made[0];
    EXPECT_FALSE(web.isShown());
    v->setInteractionEnabled(true);
    EXPECT_EQ(web.stage(), stage.get());
    v->setSnapshotEnabled(true);
    v->setInteractionEnabled(false);
    EXPECT_EQ(web.stage(), nullptr);
    ASSERT_TRUE(v->snapshot());
    // Pixel (5, 5) lies within the 120 x 80 view, and matching pictureColor shows that the
    // snapshot holds the web view's own picture and not a blank bitmap.
    EXPECT_EQ(v->snapshot()->bitmapData()->getPixel32(5, 5), web.pictureColor);
    EXPECT_FALSE(v->snapshot()->bitmapData()->transparent());
    v->dispose();
    EXPECT_TRUE(web.disposed());
}

}  // namespace
