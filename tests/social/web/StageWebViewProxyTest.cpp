#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "platform/web/FakeWebView.h"
#include "social/web/StageWebViewProxy.h"

using platform::FakeWebView;
using social::web::StageWebViewProxy;

namespace {

struct Fixture {
    Fixture()
        : fakes([this](const platform::WebViewOptions& o) {
              auto v = std::make_shared<FakeWebView>(o);
              made.push_back(v);
              return v;
          }) {
        proxy.loadComplete.connect([this](bool ok) { results.push_back(ok); });
        proxy.locationChanged.connect([this](const std::string& l) {
            locations.push_back(l);
            if (l.find("/help") != std::string::npos) proxy.preventLocationChange();
        });
    }
    std::vector<std::shared_ptr<FakeWebView>> made;
    platform::ScopedWebViewFactory fakes;
    StageWebViewProxy proxy;
    std::vector<bool> results;
    std::vector<std::string> locations;
};

}  // namespace

TEST(StageWebViewProxy, MakesAFreshNativeViewPerLoginAndDisposesIt) {
    Fixture f;
    f.proxy.load("https://a.invalid/1");
    f.proxy.load("https://a.invalid/2");
    ASSERT_EQ(f.made.size(), 1u);
    EXPECT_TRUE(f.made[0]->options().httpsOnly) << "sign-in pages open over https only";
    EXPECT_EQ(f.made[0]->viewPort().width, 400);
    EXPECT_EQ(f.made[0]->viewPort().height, 400);
    EXPECT_EQ(f.made[0]->stage(), nullptr);
    EXPECT_EQ(f.made[0]->loads.size(), 2u);
    f.proxy.unload();
    EXPECT_TRUE(f.made[0]->disposed());
    EXPECT_FALSE(f.proxy.nativeView());
    f.proxy.load("https://a.invalid/3");
    EXPECT_EQ(f.made.size(), 2u);
}

TEST(StageWebViewProxy, ForwardsNavigationsAndLetsTheAnnouncedOneBeCancelled) {
    Fixture f;
    f.proxy.load("https://a.invalid/start");
    EXPECT_TRUE(f.made[0]->emitLocationChanging("https://a.invalid/next"));
    EXPECT_FALSE(f.made[0]->emitLocationChanging("https://a.invalid/help"));
    EXPECT_EQ(f.proxy.location(), "https://a.invalid/next");
    EXPECT_EQ(f.locations, (std::vector<std::string>{"https://a.invalid/next", "https://a.invalid/next",
                                                     "https://a.invalid/help"}));
    f.proxy.preventLocationChange();  // nothing announced now: nothing happens
}

TEST(StageWebViewProxy, ReportsLoadResultsButNotTheSelfCancelledLoad) {
    Fixture f;
    f.proxy.load("https://a.invalid/start");
    f.made[0]->emitComplete();
    f.made[0]->emitError(-999, "The operation couldn't be completed. (NSURLErrorDomain error -999.)");
    f.made[0]->emitError(404, "not found");
    EXPECT_EQ(f.results, (std::vector<bool>{true, false}));
}

TEST(StageWebViewProxy, ShowsOnTheGivenStageOnlyWhileShown) {
    Fixture f;
    platform::Stage stage(320, 480);
    f.proxy.load("https://a.invalid/start");
    f.proxy.enableDisplay(&stage, {10, 20, 300, 400});
    EXPECT_EQ(f.made[0]->stage(), nullptr);
    EXPECT_EQ(f.made[0]->viewPort().x, 10);
    f.proxy.setShown(true);
    EXPECT_EQ(f.made[0]->stage(), &stage);
    f.proxy.setShown(false);
    EXPECT_EQ(f.made[0]->stage(), nullptr);
    f.proxy.setShown(true);
    f.proxy.unload();
    EXPECT_TRUE(f.proxy.shown());  // the flag outlives the view
}
