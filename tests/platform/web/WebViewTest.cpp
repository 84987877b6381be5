/*
 * Checks which addresses may be handed to the system's opener and how it is started, then how web
 * views behave without a real browser. The opener tests swap the process starter for a lambda that
 * records its arguments, so no browser runs. The desktop view queues its loads, and a test sees
 * events after it turns the frame loop by hand. The fake view answers at once from a script, and a
 * scoped factory puts such fakes in the place of real views.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/web/DesktopWebView.h"
#include "platform/web/FakeWebView.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebView.h"
#include "support/ScopedTempFolder.h"

using namespace platform;

namespace {

// The scheme is matched without regard to case, and it has to stand at the very start and be
// followed by a host. Blanks and line breaks are refused wherever they appear. A host beginning
// with a dash is accepted because the whole argument still begins with "http", whereas "--help"
// would look like an option to the program started.
TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (auto c : {Case{"http://example.com", true}, Case{"https://shop.example.com/pay?id=1&x=%20", true},
                   Case{"HTTPS://EXAMPLE.COM", true}, Case{"http://-flag.example", true},
                   Case{"ftp://example.com", false}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false},
                   Case{"http://", false}, Case{"https:///path", false}, Case{"http://a b", false},
                   Case{"http://a\nb", false}, Case{"", false}, Case{"--help", false},
                   Case{"//example.com", false}, Case{"app:/config", false}, Case{" http://x", false}}) {
        EXPECT_EQ(UrlOpener::isOpenable(c.url), c.ok) << c.url;
    }
}

// Each address in the comma-separated list needs exactly one @ with text on both sides, so a
// trailing comma fails for its empty last entry. The list may be missing if a field such as
// subject follows. Length is limited as well: a body of 40000 characters passes and one of 70000
// does not.
TEST(UrlOpener, WellFormedMailLinksAreOpenableByTheSameArgumentVector) {
    struct Case {
        std::string url;
        bool ok;
    };
    const std::string longBody = "mailto:dev@example.com?subject=LOG&body=" + std::string(40000, 'x');
    for (const auto& c : {Case{"mailto:a@example.com", true}, Case{"MAILTO:dev.team+log@example.co.nz", true},
                          Case{"mailto:a@example.com,b@example.org?subject=LOG%20Brisola&body=%u00E9%0A", true},
                          Case{longBody, true}, Case{"mailto:", false}, Case{"mailto:?subject=x", true}, Case{"mailto:?", false},
                          Case{"mailto:nobody", false}, Case{"mailto:@example.com", false}, Case{"mailto:a@", false},
                          Case{"mailto:a@b@example.com", false}, Case{"mailto:a@example.com,", false},
                          Case{"mailto:a b@example.com", false}, Case{"mailto:a@example.com?body=a b", false},
                          Case{"mailto:a@example.com?body=a\nb", false}, Case{"mailto:a(b)@example.com", false},
                          Case{"mailto:a@example.com?body=" + std::string(70000, 'x'), false},
                          Case{"mail:a@example.com", false}, Case{" mailto:a@example.com", false}}) {
        EXPECT_EQ(UrlOpener::isOpenable(c.url), c.ok) << c.url.substr(0, 80);
        // Being openable and being a web address are separate questions: a mail link can go to the
        // system's opener but is not something to load in a view.
        EXPECT_FALSE(UrlOpener::isWebAddress(c.url)) << "no web view loads " << c.url.substr(0, 80);
    }
    std::vector<std::vector<std::string>> calls;
    UrlOpener::setSpawner([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    EXPECT_TRUE(UrlOpener::open("mailto:dev@example.com?subject=LOG"));
    // A refused address must not reach the spawner at all, which is why calls ends with a single
    // entry.
    EXPECT_FALSE(UrlOpener::open("mailto:dev@example.com;rm -rf x"));
    // The lambda refers to the local variable calls, so it has to be taken out before the test
    // returns.
    UrlOpener::setSpawner(nullptr);
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"xdg-open", "mailto:dev@example.com?subject=LOG"}}));
}

// Characters with a meaning in a shell pass through unchanged, since the address is one element of
// an argument list that is never parsed as a command line. navigateToURL() is held to the same
// checks as open().
TEST(UrlOpener, OpensThroughTheSpawnerWithAnArgumentVector) {
    std::vector<std::vector<std::string>> calls;
    UrlOpener::setSpawner([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    EXPECT_FALSE(navigateToURL("https://example.com/a b?c=$(rm -rf x)"));  // a blank: refused
    EXPECT_TRUE(UrlOpener::open("https://example.com/?q=$(touch%20x);echo"));
    EXPECT_FALSE(UrlOpener::open("file:///tmp/x"));
    // An ASSERT ends the test here if nothing was recorded, as calls[0] would then read past the
    // end.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/?q=$(touch%20x);echo"}));
    // open() passes on the spawner's answer, so a good address still gives false when no program
    // could be started.
    UrlOpener::setSpawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(UrlOpener::open("https://example.com"));
    UrlOpener::setSpawner(nullptr);
}

// The result tells whether the program was really started, so a name that cannot be found has to
// be reported back to the caller. An empty argument list has no program to run and gives false.
TEST(UrlOpener, SpawnsProgramsWithoutAShell) {
    // A harmless program, and one that does not exist; no browser is started.
    EXPECT_TRUE(UrlOpener::spawnDetached({"true", "https://example.com"}));
    EXPECT_FALSE(UrlOpener::spawnDetached({"no-such-program-brisola", "x"}));
    EXPECT_FALSE(UrlOpener::spawnDetached({}));
}

// A child sees standard input, output and error, never our other descriptors.
TEST(UrlOpener, ChildrenInheritNoOtherDescriptors) {
    test_support::ScopedTempFolder dir;
    const int inheritable = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    // Should the test itself run with a standard stream closed, open() could return 0, 1 or 2, and
    // the descriptor would be lost among the expected ones.
    ASSERT_GE(inheritable, 3);
    const auto out = dir / "fds";
    // The child lists its own descriptors: $$ stays the process number of the shell, so what ls
    // opens for itself does not count. The output goes to a ".part" file that is renamed when
    // complete, so once the final name exists the list is whole. The second "sh" fills $0, which
    // makes the path $1.
    ASSERT_TRUE(UrlOpener::spawnDetached(
        {"sh", "-c", "exec > \"$1.part\"; ls /proc/$$/fd; mv \"$1.part\" \"$1\"", "sh", out.string()}));
    // The child is detached and cannot be waited for, so the test polls for the file. The deadline
    // is generous because it merely ends a failed run; a good one goes on within about 5 ms of the
    // rename.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::close(inheritable);
    // A set makes the comparison independent of the order in which ls prints the names.
    std::set<std::string> fds;
    std::istringstream listing(dir.read("fds"));
    for (std::string fd; listing >> fd;) fds.insert(fd);
    EXPECT_EQ(fds, (std::set<std::string>{"0", "1", "2"}));
}

// Gives each test a desktop view and a stage on a private loop. Nothing turns that loop by itself,
// so a test decides when queued work runs. The view starts off the stage, and the types of its
// events are collected in order.
class DesktopWebViewTest : public ::testing::Test {
protected:
    DesktopWebViewTest() : stage(std::make_shared<Stage>(320, 480, &loop)) {
        WebViewOptions options;
        options.viewPort = {10, 20, 100, 50};
        view = std::make_shared<DesktopWebView>(options, &loop);
        for (const char* type : {LocationChangeEvent::LOCATION_CHANGING, LocationChangeEvent::LOCATION_CHANGE,
                                 Event::COMPLETE, ErrorEvent::ERROR})
            view->addEventListener(type, [this](Event& e) { events.push_back(e.type()); });
    }
    // The order of the members matters. The stage and the view are given the address of loop, so
    // loop is built before them and destroyed after them; events comes first because the view's
    // listeners write to it.
    std::vector<std::string> events;
    FrameLoop loop;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<DesktopWebView> view;
};

// loadURL() returns before any event is sent, so a caller can still add listeners after it. One
// turn of the loop then delivers the whole sequence.
TEST_F(DesktopWebViewTest, LoadsAnnounceLikeARealPageButOnlyFromTheLoop) {
    view->loadURL("https://pay.example.com/", {{"Authorization", "Basic c2VjcmV0"}});
    EXPECT_TRUE(events.empty());
    loop.turn(false);
    EXPECT_EQ(events, (std::vector<std::string>{"locationChanging", "locationChange", "complete"}));
    EXPECT_EQ(view->location(), "https://pay.example.com/");
}

// preventDefault() on the first event stops the load there: neither the change nor the completion
// is announced. The location is still empty because nothing was loaded before.
TEST_F(DesktopWebViewTest, CancelledNavigationKeepsTheLocation) {
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [](Event& e) { e.preventDefault(); });
    view->loadURL("https://elsewhere.example/");
    loop.turn(false);
    EXPECT_EQ(events, std::vector<std::string>{"locationChanging"});
    EXPECT_EQ(view->location(), "");
}

// An empty address is also reported from the loop and not by an exception. The error is the sole
// event, so no navigation is announced first.
TEST_F(DesktopWebViewTest, EmptyAddressFails) {
    int code = 0;
    // The cast is sound because this listener is registered for the error type alone.
    view->addEventListener(ErrorEvent::ERROR, [&](Event& e) { code = static_cast<ErrorEvent&>(e).errorID(); });
    view->loadURL("");
    loop.turn(false);
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_EQ(code, 2032);
}

// The page is in the stage's overlay while both conditions hold, a stage and visibility, and
// losing either one removes it. Changing the viewport moves the page already there, so the pointer
// taken earlier sees the new bounds.
TEST_F(DesktopWebViewTest, ShowsAnEmptyPageWhileOnAStageAndVisible) {
    EXPECT_EQ(stage->overlay().numChildren(), 0);
    view->setStage(stage.get());
    ASSERT_EQ(stage->overlay().numChildren(), 1);
    auto page = stage->overlay().getChildAt(0);
    EXPECT_EQ(page->getBounds(stage.get()), Rectangle(10, 20, 100, 50));
    view->setViewPort({30, 40, 60, 70});
    EXPECT_EQ(page->getBounds(stage.get()), Rectangle(30, 40, 60, 70));
    auto snap = stage->snapshot();
    // The point (35, 45) lies inside the new viewport, which spans 30 to 90 across and 40 to 110
    // down, so it shows the white of the empty page.
    EXPECT_EQ(snap->getPixel(35, 45), 0xFFFFFFu);
    view->setVisible(false);
    EXPECT_EQ(stage->overlay().numChildren(), 0);
    view->setVisible(true);
    EXPECT_EQ(stage->overlay().numChildren(), 1);
    view->setStage(nullptr);
    EXPECT_EQ(stage->overlay().numChildren(), 0);
}

// Drawing works without a stage. The bitmap must have the size of the viewport, 100 by 50 here,
// and it starts black so that a white pixel proves it was drawn on. A viewport with a negative
// width is refused.
TEST_F(DesktopWebViewTest, DrawsTheEmptyPageIntoABitmapOfTheViewportSize) {
    BitmapData bmp(100, 50, false, 0xFF000000);
    view->drawViewPortToBitmapData(bmp);
    EXPECT_EQ(bmp.getPixel(50, 25), 0xFFFFFFu);
    BitmapData wrong(10, 10, false, 0);
    EXPECT_THROW(view->drawViewPortToBitmapData(wrong), std::invalid_argument);
    EXPECT_THROW(view->setViewPort({0, 0, -5, 10}), std::invalid_argument);
}

TEST_F(DesktopWebViewTest, DisposedViewLeavesTheStageAndStaysQuiet) {
    view->setStage(stage.get());
    view->loadURL("https://example.com/");
    // The load is already queued at this point. dispose() has to silence it as well as take the
    // page off the overlay, or the next turn would announce a page for a dead view.
    view->dispose();
    loop.turn(false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stage->overlay().numChildren(), 0);
    // Loading on a disposed view is ignored and does not throw, so late callers need no check of
    // their own.
    view->loadURL("https://example.com/again");
    loop.turn(false);
    EXPECT_TRUE(events.empty());
    view.reset();  // a load queued by a view that is gone does nothing
    loop.turn(false);
}

TEST(WebViewFactory, DesktopByDefaultAndFakesWhenInstalled) {
    auto plain = WebView::create({{0, 0, 100, 100}, true, false, ""});
    EXPECT_NE(dynamic_cast<DesktopWebView*>(plain.get()), nullptr);
    EXPECT_FALSE(plain->options().geolocation);
    std::vector<std::shared_ptr<FakeWebView>> made;
    {
        // The replacement factory holds for this block. When the object goes out of scope,
        // create() makes desktop views again, as the last check shows.
        ScopedWebViewFactory fakes([&](const WebViewOptions& o) {
            auto v = std::make_shared<FakeWebView>(o);
            // Keeping a second shared pointer lets a test reach the fake behind the plain WebView
            // that create() returns.
            made.push_back(v);
            return v;
        });
        auto v = WebView::create({{5, 5, 50, 50}, true, true, "Your location is used to list the stores nearest you."});
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(v.get(), made[0].get());
        EXPECT_TRUE(v->options().geolocation);
        EXPECT_EQ(v->viewPort(), Rectangle(5, 5, 50, 50));
    }
    EXPECT_NE(dynamic_cast<DesktopWebView*>(WebView::create().get()), nullptr);
}

// The fake sends its events inside the call, so the loop is never turned here. A load whose script
// reports an error is still recorded, and the headers are kept in the order given.
TEST(FakeWebView, RecordsLoadsAndPlaysItsScript) {
    FrameLoop loop;
    auto stage = std::make_shared<Stage>(100, 100, &loop);
    FakeWebView view;
    std::vector<std::string> seen;
    for (const char* type : {LocationChangeEvent::LOCATION_CHANGING, LocationChangeEvent::LOCATION_CHANGE,
                             Event::COMPLETE, ErrorEvent::ERROR})
        view.addEventListener(type, [&](Event& e) {
            // For the complete and error events the cast gives null, so these are logged by type
            // alone, without a location.
            auto* l = dynamic_cast<LocationChangeEvent*>(&e);
            seen.push_back(e.type() + (l ? " " + l->location() : ""));
        });
    // The script decides by the address: one containing "fail" ends in an error, others complete.
    // The location events come from completeLastLoad(), which is why the failed load logs nothing
    // but "error".
    view.onLoad = [](FakeWebView& v, const FakeWebView::Load& load) {
        if (load.url.find("fail") != std::string::npos)
            v.emitError(-1, "NSURLErrorDomain error -999");
        else
            v.completeLastLoad();
    };
    view.loadURL("https://a.example/", {{"X-Token", "t"}, {"Accept", "json"}});
    view.loadURL("https://fail.example/");
    ASSERT_EQ(view.loads.size(), 2u);
    EXPECT_EQ(view.loads[0].headers, (std::vector<URLRequestHeader>{{"X-Token", "t"}, {"Accept", "json"}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"locationChanging https://a.example/", "locationChange https://a.example/",
                                              "complete", "error"}));
    view.addEventListener(LocationChangeEvent::LOCATION_CHANGING, [](Event& e) { e.preventDefault(); });
    // The return value tells whether the navigation may go ahead. A listener has cancelled it, so
    // the answer is false and the location remains that of the last completed load.
    EXPECT_FALSE(view.emitLocationChanging("https://redirect.example/?token=x"));
    EXPECT_EQ(view.location(), "https://a.example/");

    EXPECT_FALSE(view.isShown());
    view.setStage(stage.get());
    EXPECT_TRUE(view.isShown());
    view.setVisible(false);
    EXPECT_FALSE(view.isShown());
    BitmapData bmp(100, 100, false, 0xFF000000);
    view.drawViewPortToBitmapData(bmp);
    EXPECT_EQ(view.pictures, 1);
    // The fake paints grey where the desktop view paints white, and it counts each picture taken.
    EXPECT_EQ(bmp.getPixel(1, 1), 0x808080u);
    view.dispose();
    // After dispose() a load is dropped without being recorded, but drawing throws, since it has
    // no picture to give.
    view.loadURL("https://late.example/");
    EXPECT_EQ(view.loads.size(), 2u);
    EXPECT_THROW(view.drawViewPortToBitmapData(bmp), std::logic_error);
}

}  // namespace
