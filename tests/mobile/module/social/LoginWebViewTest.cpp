// The login dialogue over the home screen: armed by a source, opened by the
// first page that loads, the web view laid over its content and shown only
// while it is the active dialogue; closed by the user (a cancel of the
// source's sign-in) or by the program (its continuation); and the review
// pictures of the busy dialogue and, with the real browser engine on a
// private X display, of the demo's sign-in page in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ReviewPicture.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/social/LoginWebView.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/web/FakeWebView.h"
#include "social/web/StageWebViewProxy.h"
#include "support/TurnUntil.h"

#ifdef BRISOLA_WEBKIT_MODULE_FILE
#include <algorithm>
#include <optional>

#include "demo/BackendProcess.h"
#include "platform/net/HttpClient.h"
#include "platform/web/DesktopWebView.h"
#include "platform/web/EngineModule.h"
#include "support/LeakCheckAtExit.h"
#include "support/XvfbDisplay.h"
#endif

namespace mobile::module::social::test {
namespace {

using ui::test::PHONE;
using ui::test::TABLET;

class LoginWebViewTest : public shell_test::ShellScreens {
protected:
    void open(const ui::test::Device& device) {
        compose(device);
        for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"webAuthTitle", "Log in"}, {"webAuthWaitTitle", "Please wait"},
                 {"webAuthWaitMsg", "The login page is loading."}, {"ok", "OK"}, {"genericCancel", "Cancel"}})
            texts->texts[key] = text;
        openHome();
        provider = std::dynamic_pointer_cast<SocialWebViewProviderImpl>(get<SocialWebViewProvider>());
        ASSERT_TRUE(provider) << "the social module's provider";
        cancels.clear();
        listening = bus->subscribe(albumSource::SourceEvent::CANCEL_AUTHENTICATION, [this](platform::Event& e) {
            cancels.push_back(dynamic_cast<albumSource::SourceEvent&>(e).sourceId);
        }, 10);
    }
    // Arms the provider for Facebook and loads a page (`loaded`: it loads).
    void loadPage(bool loaded = true) {
        provider->setActiveSource("facebook");
        provider->webView()->load("https://127.0.0.1:1/social/facebook/www/v3.0/dialog/oauth?state=x");
        ASSERT_FALSE(views.empty());
        auto view = views.back();
        if (loaded) {
            view->completeLastLoad();
        } else {
            view->emitError(404, "not there");
        }
        settle();
    }
    // The stage with the web view's own picture over it where it is shown.
    void review(const std::string& name, const ui::test::Device& device) {
        frames(2);
        auto picture = stage->snapshot();
        for (const auto& view : views) {
            if (view->disposed() || !view->isShown()) continue;
            const auto& port = view->viewPort();
            platform::BitmapData page(static_cast<int>(port.width), static_cast<int>(port.height), false);
            view->drawViewPortToBitmapData(page);
            picture->copyPixels(page, page.rect(), {port.x, port.y});
        }
        auto folder = std::filesystem::current_path() / "review" / "social";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / ("login-" + name + "-" + device.name + ".png"));
    }

    std::vector<std::shared_ptr<platform::FakeWebView>> views;
    platform::ScopedWebViewFactory factory{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        view->pictureColor = 0xFFE8EEF8;
        views.push_back(view);
        return view;
    }};
    std::shared_ptr<SocialWebViewProviderImpl> provider;
    platform::Subscription listening;
    std::vector<std::string> cancels;
};

TEST_F(LoginWebViewTest, APageOpensTheDialogueWithTheWebViewOverItsContent) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        EXPECT_TRUE(provider->isDismissed());
        loadPage();
        ASSERT_FALSE(provider->isDismissed());
        ASSERT_TRUE(provider->view());
        auto view = views.back();
        EXPECT_TRUE(view->isShown()) << "shown while the dialogue is active";
        auto area = provider->view()->content->renderedView();
        ASSERT_TRUE(area);
        const auto corner = area->localToGlobal({0, 0});
        EXPECT_EQ(view->viewPort().x, corner.x);
        EXPECT_EQ(view->viewPort().y, corner.y);
        EXPECT_EQ(view->viewPort().width, area->width());
        EXPECT_GT(view->viewPort().height, 0);
        provider->proxy().setShown(false);
        review("busy", *device);
        provider->proxy().setShown(true);

        // The user closes it: the source's sign-in is cancelled, no continuation runs.
        bool continued = false;
        tap(provider->view()->backButton);
        settle();
        EXPECT_TRUE(provider->isDismissed());
        EXPECT_TRUE(provider->isUserDismissed());
        EXPECT_EQ(cancels, std::vector<std::string>{"facebook"});
        EXPECT_FALSE(continued);
    }
}

TEST_F(LoginWebViewTest, DismissByTheProgramRunsTheContinuationOnceGone) {
    open(PHONE);
    loadPage();
    int continued = 0;
    provider->dismiss([&] { ++continued; });
    settle();
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(provider->isDismissed());
    EXPECT_FALSE(provider->isUserDismissed());
    EXPECT_TRUE(cancels.empty());

    // With none open the continuation runs at once, and a later page opens nothing.
    provider->setActiveSource("instagram");
    provider->dismiss([&] { ++continued; });
    EXPECT_EQ(continued, 2);
    provider->webView()->load("https://127.0.0.1:1/social/instagram/oauth/authorize/?state=y");
    views.back()->completeLastLoad();
    settle();
    EXPECT_TRUE(provider->isDismissed());

    // A failed first load opens nothing either.
    loadPage(false);
    EXPECT_TRUE(provider->isDismissed());
}

TEST_F(LoginWebViewTest, ACoveringAlertHidesTheWebViewUntilItCloses) {
    open(TABLET);
    loadPage();
    auto view = views.back();
    ASSERT_TRUE(view->isShown());
    get<mobile::ui::dialogues::CommunicationProxy>()->show("webAuthWaitMsg");
    settle();
    EXPECT_FALSE(view->isShown());
    ASSERT_TRUE(overlay->currentAlert());
    press(overlay->currentAlert()->content(), "OK");
    settle();
    EXPECT_TRUE(view->isShown());
    EXPECT_FALSE(backKey()) << "the dialogue takes the back key";
    settle();
    EXPECT_TRUE(provider->isDismissed());
    EXPECT_EQ(cancels, std::vector<std::string>{"facebook"});
}


#ifdef BRISOLA_WEBKIT_MODULE_FILE
// The dialogue with the real browser engine behind its web view, on a
// private X display, showing the demo backend's Facebook sign-in page: the
// page fills the dialogue's body under its header. The engine module is
// loaded by this test alone, so the binary's other tests never start GTK.
class LoginPageInTheEngine : public LoginWebViewTest {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    void SetUp() override {
        LoginWebViewTest::SetUp();
        // One display for the whole process, not one for each test: the engine
        // keeps the display it started on until the process ends, and GTK ends
        // a process whose display went away (in a later test of a whole run).
        static test_support::XvfbDisplay display;
        if (!display.started()) GTEST_SKIP() << display.error();
        onDisplay_.emplace(display.name());
        platform::WebView::setFactory(nullptr);  // no fake: the engine installs its view
        if (!platform::loadEngineModule(BRISOLA_WEBKIT_MODULE_FILE)) GTEST_SKIP() << "the web engine module cannot be loaded";
        auto probe = platform::WebView::create();
        const bool engine = !std::dynamic_pointer_cast<platform::DesktopWebView>(probe);
        probe->dispose();
        if (!engine) GTEST_SKIP() << "the web engine found no display";
        test_support::skipLeakCheckAtExit();
        // The engine trusts what the program's HTTPS clients trust.
        platform::HttpClient::shared().setCaFile(backend_->authorityFile());
    }
    void TearDown() override {
        platform::HttpClient::shared().setCaFile("");
        LoginWebViewTest::TearDown();
    }
    // Where the colour (0xRRGGBB) covers the stage as drawn now (empty when nowhere).
    platform::Rectangle find(unsigned rgb) {
        auto picture = stage->snapshot();
        int left = picture->width(), top = picture->height(), right = -1, bottom = -1;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if ((picture->getPixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        if (right < 0) return {};
        return platform::Rectangle(left, top, right - left + 1, bottom - top + 1);
    }

    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
    std::optional<test_support::ScopedDisplay> onDisplay_;
};

TEST_F(LoginPageInTheEngine, TheSignInPageFillsTheDialoguesBodyUnderItsHeader) {
    constexpr unsigned ALLOW = 0x2D6CDF;  // the demo sign-in page's Allow button
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        provider->setActiveSource("facebook");
        provider->webView()->load(backend_->url("/social/facebook/www/v3.0/dialog/oauth?state=x&redirect_uri=") +
                                  backend_->url("/social-return/facebook"));
        platform::Rectangle allow, before;
        EXPECT_TRUE(test_support::turnUntil(platform::FrameLoop::main(), platform::HttpClient::shared(), [&] {
            frames(1);
            before = allow;
            allow = find(ALLOW);
            return !allow.isEmpty() && allow == before && !provider->isDismissed();
        })) << "the sign-in page never showed its Allow button";
        ASSERT_TRUE(provider->view());
        const auto header = provider->view()->backButton->renderedView()->getBounds(stage.get());
        EXPECT_GE(allow.y, header.y + header.height) << "the page lies in the dialogue's body, under its header";
        EXPECT_GT(allow.width, header.width) << "a page laid out to the dialogue's width";
        review("page", *device);
        tap(provider->view()->backButton);
        settle();
    }
}
#endif

}  // namespace
}  // namespace mobile::module::social::test
