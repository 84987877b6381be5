// The slide show against the demo backend: the asset list from its gateway,
// the pictures downloaded from it, the first one on the tablet, the change
// to the second one (the adjust-levels review pictures) and the picture it
// does not serve.
#include <gtest/gtest.h>

#include <chrono>

#include "support/ReviewPicture.h"
#include "demo/BackendProcess.h"
#include "mobile/model/ModelConstants.h"
#include "mobile/module/ui/SlideShowFixture.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/remote/UpdateServiceImpl.h"
#include "mobile/service/stock/converters/StockObjectConverters.h"

namespace mobile::module::ui::test {
namespace {

using service::events::UpdateServiceResponseEvent;

class SlideShowDemo : public SlideShowFixture {
protected:
    // Pictures of its own for HOME_SLIDESHOW_1 to _3, and a _4 it does not serve.
    static void SetUpTestSuite() {
        backend_ = std::make_unique<demo_tests::BackendProcess>(std::vector<std::string>{"--missing-slide"});
    }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        SlideShowFixture::SetUp();
        http.setCaFile(backend_->authorityFile());
        service::remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        connection = std::make_unique<service::remote::ConnectionImpl>(service::remote::ConnectionImpl::Dependencies{
            remoteBus, http, aliases, addresses, resolver, monitor,
            service::remote::RestCredential{"mobile_app", "R5342@mojv8Q"}, [] { return false; }});
        images = std::make_shared<service::media::ImageMasterImpl>(get<mobile::util::AssetResolver>(), http);
        makeShow(images);
    }
    void TearDown() override {
        if (show) show->dispose();
        show.reset();
        images.reset();
        connection.reset();
        SlideShowFixture::TearDown();
    }
    // Frames, each a frame of clock time, until `done` or `ms` of clock
    // time; while an HTTP transfer is under way the clock stands still and
    // only the loop turns, so that network time (real) never counts as
    // the show's time. The real-time bound only turns a hang into a failure.
    bool run(const std::function<bool()>& done, double ms) {
        const double end = now() + ms;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!done() && now() < end && std::chrono::steady_clock::now() < deadline) {
            if (http.activeCount() > 0 || show->isDownloading()) {
                http.waitAndPoll(5);
                platform::FrameLoop::main().turn(false);
            } else {
                frames(1);
            }
        }
        return done();
    }
    // The home slides for all languages (language 0) the backend lists,
    // through the update service and the stock converter.
    SlideShowView::AssetList homeAssets() {
        service::remote::UpdateServiceImpl update(remoteBus, *connection, props);
        platform::Value rows;
        bool answered = false;
        auto heard = remoteBus.subscribe(UpdateServiceResponseEvent::GET_ASSETS_RESPONSE, [&](platform::Event& e) {
            rows = static_cast<UpdateServiceResponseEvent&>(e).loadedData;
            answered = true;
        });
        update.loadAssets();
        // The answer comes over the network and is read in the background: the clock stands still.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!answered && std::chrono::steady_clock::now() < deadline) {
            http.waitAndPoll(5);
            platform::FrameLoop::main().turn(false);
        }
        EXPECT_TRUE(answered);
        SlideShowView::AssetList list;
        service::stock::converters::ObjectToRetailerAsset converter;
        for (size_t i = 0; rows.isArray() && i < rows.size(); ++i) {
            auto asset = std::dynamic_pointer_cast<model::domain::RetailerAsset>(converter.convert(rows.at(i)));
            if (asset && asset->languageId == 0 && asset->name.rfind(model::RetailerAssetNames::HOME_SLIDESHOW, 0) == 0)
                list.push_back(asset);
        }
        return list;
    }
    // The stage as it is now, without further frames.
    void snapshotReview(const std::string& name) {
        std::filesystem::create_directories(reviewFolder());
        test_support::writeReviewPicture(*stage->snapshot(), reviewFolder() / (name + ".png"));
    }

    platform::EventDispatcher remoteBus;
    platform::HttpClient http{platform::FrameLoop::main()};
    platform::ClassAliasRegistry aliases;
    service::remote::test::DemoServer addresses;
    service::remote::test::FakeResolver resolver;
    service::remote::test::FakeMonitor monitor;
    service::remote::test::TestServiceProperties props;
    std::unique_ptr<service::remote::ConnectionImpl> connection;
    std::shared_ptr<service::media::ImageMasterImpl> images;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(SlideShowDemo, PlaysTheRetailersPicturesAndLeavesOutTheOneNotServed) {
    auto assets = homeAssets();
    ASSERT_EQ(assets.size(), 4u);
    show->setAssets(assets);
    show->play();
    ASSERT_TRUE(run([&] { return show->isPictureShown(); }, 20000));
    writeReview("slide-show-first-tablet");
    ASSERT_TRUE(show->pictureAt(0));
    EXPECT_EQ(show->pictureAt(0)->width(), width);  // kept at the size shown
    const uint32_t first = seen();
    EXPECT_EQ(first, show->pictureAt(0)->getPixel(width / 2, height / 2));

    // The change to the second picture, through white.
    ASSERT_TRUE(run([&] { return show->isChangeRunning(); }, 20000));
    const double started = now();
    for (double progress : {0.25, 0.5, 0.75}) {
        ASSERT_TRUE(run([&] { return now() >= started + 100 + 6000 * progress; }, 7000));
        // Half way the change is white all over: no picture to look at.
        if (progress == 0.5) EXPECT_EQ(stage->snapshot()->getPixel(width / 2, height / 2), 0xFFFFFFu);
        else snapshotReview("adjust-levels-" + std::to_string(progress).substr(0, 4) + "-tablet");
    }
    ASSERT_TRUE(run([&] { return !show->isChangeRunning(); }, 7000));
    EXPECT_EQ(seen(), show->pictureAt(1)->getPixel(width / 2, height / 2));

    // The third, then the fourth fails: the end of a failed cycle.
    ASSERT_TRUE(run([&] { return show->failedCycles() == 1; }, 40000));
    EXPECT_TRUE(show->pictureAt(2));
    EXPECT_FALSE(show->pictureAt(3));
    EXPECT_EQ(seen(), show->pictureAt(2)->getPixel(width / 2, height / 2));
}

}  // namespace
}  // namespace mobile::module::ui::test
