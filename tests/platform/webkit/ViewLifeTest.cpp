// The engine view's life on the stage: drawn where its viewport is, fed only
// while shown, quiet once disposed, and leaving nothing on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/backend/PaymentPageColours.h"
#include "platform/display/BitmapData.h"
#include "platform/webkit/EngineFixture.h"
#include "platform/webkit/WebKitEngine.h"
#include "platform/webkit/WebKitViews.h"
#include "platform/webkit/WebPageDisplay.h"
#include "support/LoopbackHttpServer.h"

using namespace platform;
using namespace webkit_tests;
using demo::backend::kPayColour;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;

namespace {

class ViewLifeTest : public EngineTest {};

// Collects file paths only, at any depth, so a new empty folder does not count as something
// written. The iterator throws when the folder does not exist.
std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(entry.path());
    return files;
}

}  // namespace

// The check for an empty list runs before until() turns the loop, so an announcement made inside
// loadURL itself would already be there and fail it.
TEST_F(ViewLifeTest, EventsComeFromTheLoopNeverFromWithinLoadURL) {
    view = makeView();
    view->loadURL(backend().url("/quenlowPHP/check.php"));
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(until([&] { return saw("complete"); })) << eventsSince();
}

TEST_F(ViewLifeTest, ResizingTheViewportResizesThePage) {
    // The stage is tablet-sized from the start, so the wider viewport set below has room on it.
    stage = std::make_shared<Stage>(int(kTablet.width), int(kTablet.height), &loop);
    view = makeView(kPhone);
    ASSERT_TRUE(open(paymentPage("windcave", orderAwaitingPayment())));
    Rectangle narrow = waitFor(kPayColour);
    EXPECT_LT(narrow.right(), kPhone.width);
    view->setViewPort(kTablet);
    Rectangle wide;
    // The engine lays the page out again in its own time, so the old picture can still be found at
    // first. Only the new layout can end the wait: the narrow button's right edge lay within the
    // phone's width.
    ASSERT_TRUE(until([&] {
        wide = find(kPayColour);
        return wide.width > kPhone.width;
    })) << "the page was laid out again at the new width";
    EXPECT_EQ(view->display()->pictureWidth(), int(kTablet.width));
    // The copy starts opaque black, so the button's colour at the sampled point, two pixels below
    // its top edge, can only have come from the view's picture.
    BitmapData copy(int(kTablet.width), int(kTablet.height), false, 0xFF000000);
    view->drawViewPortToBitmapData(copy);
    EXPECT_EQ(copy.getPixel(int(wide.x + wide.width / 2), int(wide.y + 2)), kPayColour);
}

TEST_F(ViewLifeTest, AHiddenOrUnstagedViewIsNeitherDrawnNorFed) {
    view = makeView();
    ASSERT_TRUE(open(paymentPage("windcave", orderAwaitingPayment())));
    Rectangle pay = waitFor(kPayColour);
    // The point is worked out while the button shows and is used again after hiding and unstaging,
    // when there is no button left to find.
    double x = pay.x + pay.width / 2, y = pay.y + pay.height / 2;
    EXPECT_EQ(stage->pointerTargetAt(x, y), view->display().get());
    view->setVisible(false);
    EXPECT_TRUE(find(kPayColour).isEmpty());
    EXPECT_NE(stage->pointerTargetAt(x, y), view->display().get());
    view->setVisible(true);
    EXPECT_FALSE(waitFor(kPayColour).isEmpty());
    view->setStage(nullptr);
    EXPECT_EQ(view->display()->stage(), nullptr);
    EXPECT_TRUE(find(kPayColour).isEmpty());
    EXPECT_NE(stage->pointerTargetAt(x, y), view->display().get());
}

TEST_F(ViewLifeTest, DisposingAViewMidLoadAnnouncesNothingMore) {
    LoopbackHttpServer server;
    server.on("/slow", ScriptedResponse::never());
    view = makeView();
    view->loadURL(server.url("/slow"));
    // Waiting for the request to arrive makes sure the load is really under way when the view is
    // disposed, not just asked for.
    ASSERT_TRUE(until([&] { return server.requestCount() > 0; }));
    EXPECT_EQ(eventsSince(), "locationChanging " + server.url("/slow"));
    view->dispose();
    server.stop();
    // Another view's whole load: anything the first still said would be among it.
    size_t from = events.size();
    // Both views report into the same list of events, which is why a late word from the first
    // would break the exact comparison below.
    auto other = makeView();
    other->loadURL(backend().url("/quenlowPHP/check.php"));
    // The first load never got as far as "complete", as its events above show, so this one can
    // only be the second view's.
    ASSERT_TRUE(until([&] { return saw("complete"); })) << eventsSince(from);
    const std::string check = backend().url("/quenlowPHP/check.php");
    EXPECT_EQ(eventsSince(from), "locationChanging " + check + " | locationChange " + check + " | complete");
    other->dispose();
}

TEST_F(ViewLifeTest, TheSessionWritesNothingUnderTheHomeFolder) {
    LoopbackHttpServer server;
    // The page tries several ways of storing at once: local storage, a cookie set by script, a
    // cookie set by header and a cacheable answer. The cookies and the cached answer are given an
    // hour to live, so they ask to outlast the page.
    ScriptedResponse page = ScriptedResponse::text(
        "<!DOCTYPE html><html><head><title>t</title></head><body><script>"
        "localStorage.setItem('k', 'v'); document.cookie = 'c=1; max-age=3600';"
        "document.title = 'stored ' + localStorage.getItem('k');</script></body></html>",
        200, "text/html");
    page.headers.push_back({"Set-Cookie", "session=abc; Max-Age=3600; Path=/"});
    page.headers.push_back({"Cache-Control", "max-age=3600"});
    server.on("/store", page);
    const std::filesystem::path home = std::getenv("HOME");
    auto before = filesUnder(home);
    view = makeView();
    ASSERT_TRUE(open(server.url("/store")));
    // The title proves that the script ran and that storage worked, so an unchanged folder does
    // not merely mean that nothing was stored.
    ASSERT_TRUE(until([&] { return view->title() == "stored v"; }));
    view->dispose();
    view.reset();
    // The engine gets time to run after the view is gone, so that files written only on closing
    // would be there before the second listing.
    WebKitEngine::waitForActivity(50);
    EXPECT_EQ(filesUnder(home), before);
}

TEST_F(ViewLifeTest, ThePlatformsViewIsTheEngineWhereThereIsADisplay) {
    installWebKitViews();
    auto made = WebView::create();
    // The factory is shared by the whole process. It is taken back before the check, so that a
    // failure leaves nothing behind for later tests.
    WebView::setFactory(nullptr);
    EXPECT_NE(dynamic_cast<WebKitWebView*>(made.get()), nullptr);
    made->dispose();
}
