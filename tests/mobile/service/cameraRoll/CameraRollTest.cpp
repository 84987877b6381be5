/*
 * Saves pictures through CameraRollService, into a folder or a simulated phone's photo library,
 * and through AlbumImageSaver, which loads an album image's original, hands it to that service and
 * opens its address in the browser when this fails. Results come back through signals while the
 * main frame loop turns, so the tests connect a listener before saving and then drive the loop
 * with runUntil() or settle(). The saver tests replace the content loader factory, which is shared
 * state, and take it away again at the end. The turning test needs none of this and compares
 * pixels directly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "mobile/service/cameraRoll/AlbumImageSaver.h"
#include "mobile/service/cameraRoll/CameraRollService.h"
#include "mobile/service/media/PhoneFixture.h"
#include "mobile/util/ActiveLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Sprite.h"
#include "support/ScopedTempFolder.h"

namespace camera_test {
namespace {

using mobile::service::cameraRoll::AlbumImageSaver;
using mobile::service::cameraRoll::CameraRollService;

platform::BitmapDataPtr picture(int w, int h) {
    auto bitmap = std::make_shared<platform::BitmapData>(w, h, false, 0xFF336699);
    // The marked corner tells a turn by 90 from one by 270, which give the same size.
    bitmap->setPixel32(0, 0, 0xFFFF0000);  // a red top-left corner
    return bitmap;
}

// Collects the result codes in the order they arrive. The connected lambda holds this object's
// address, so the object must stay where it is after listen(); the connection is declared last and
// therefore ends before the list it writes to is destroyed.
struct Results {
    std::vector<int> heard;
    platform::ScopedConnection connection;
    void listen(CameraRollService& service) {
        connection = service.saveComplete().connect([this](int result, platform::BitmapDataPtr) { heard.push_back(result); });
    }
};

class CameraRollTest : public media_test::PhoneTest {
protected:
    // Turns the loop until `done` (the files are written off the loop); real
    // time bounds it only to turn a hang into a failure.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done() && std::chrono::steady_clock::now() < deadline) platform::FrameLoop::main().turn(false);
        // The condition is asked once more, so a result that came with the very last turn still
        // counts after the deadline.
        return done();
    }
    test_support::ScopedTempFolder tmp{"camera-roll"};
};

// Of the four calls only two may answer: the null bitmap is passed over, and the 10 by 10 picture
// arrives while the first is still being saved and is dropped. Neither gives a result or a file.
TEST_F(CameraRollTest, OnTheDesktopEverySavedPictureIsANewFile) {
    CameraRollService service(false, tmp / "camera_roll");
    Results results;
    results.listen(service);
    service.saveBitmap(nullptr);
    service.saveBitmap(picture(40, 30));
    service.saveBitmap(picture(10, 10));  // one save at a time
    ASSERT_TRUE(runUntil([&] { return results.heard.size() == 1; }));
    // Waiting for the first result before this call matters, since a save started earlier would be
    // dropped too.
    service.saveBitmap(picture(20, 20));
    ASSERT_TRUE(runUntil([&] { return results.heard.size() == 2; }));
    EXPECT_EQ(results.heard, (std::vector<int>{CameraRollService::RESULT_SAVED, CameraRollService::RESULT_SAVED}));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp / "camera_roll")) {
        (void)entry;
        ++files;
    }
    // Two files for two saves show that the second took a name of its own.
    EXPECT_EQ(files, 2u) << "nothing replaced";
}

// Takes one service through its three results: a refused permission is reported as cancelled, a
// granted one as saved, and a library that refuses the picture as failed.
TEST_F(CameraRollTest, OnAPhoneARefusedPermissionCancelsAndAGrantedOneSaves) {
    phone("Android");
    runtime->answerPermissionRequests("cameraRoll", "denied");
    CameraRollService service(true, tmp.path());
    Results results;
    results.listen(service);
    service.saveBitmap(picture(4, 4));
    settle();
    EXPECT_EQ(results.heard, std::vector<int>{CameraRollService::RESULT_CANCELLED});
    runtime->setPermission("cameraRoll", "granted");
    auto view = std::make_shared<platform::Sprite>();
    service.saveBitmap(picture(4, 4), view);
    settle();
    EXPECT_EQ(results.heard.back(), CameraRollService::RESULT_SAVED);
    EXPECT_EQ(runtime->photoLibrary().size(), 1u);
    runtime->refusePhotoLibrary("library full");
    service.saveBitmap(picture(4, 4));
    settle();
    EXPECT_EQ(results.heard.back(), CameraRollService::RESULT_FAILED);
}

TEST(AlbumImageSaverTurn, APhotoTurnedBy90Or270ExchangesItsSidesAndStandsUpright) {
    const auto original = picture(40, 30);
    struct Case {
        int rotation;
        int width, height;
        int redX, redY;  // where the top-left corner went
    };
    // The turn is clockwise: in a 40 by 30 picture the corner (0, 0) goes to the top right at 90,
    // which is (29, 0) in a 30 by 40 picture, to (39, 29) at 180, and to the bottom left, (0, 39),
    // at 270.
    for (const Case c : {Case{90, 30, 40, 29, 0}, Case{180, 40, 30, 39, 29}, Case{270, 30, 40, 0, 39}}) {
        SCOPED_TRACE(c.rotation);
        auto turned = AlbumImageSaver::upright(*original, c.rotation);
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->width(), c.width);
        EXPECT_EQ(turned->height(), c.height);
        EXPECT_EQ(turned->getPixel32(c.redX, c.redY), 0xFFFF0000u);
    }
}

// Pictures the saver loads, by address: a PNG for "good", nothing otherwise.
struct Pictures : mobile::util::IContentLoader {
    void load(const platform::HttpRequest& request, Handlers handlers) override {
        // The answer is posted to the loop, so it cannot arrive before save() has returned. This
        // gives the tests room for a second save or a dispose() while the load is under way.
        platform::FrameLoop::main().post([request, handlers] {
            if (request.url.find("good") == std::string::npos) return handlers.onError("gone");
            // Only the progress handler is optional here; the other two are called without a check
            // and must be set. 5 of 10 makes the 0.5 the saver reports.
            if (handlers.onProgress) handlers.onProgress(5, 10);
            handlers.onComplete(std::make_shared<platform::Bitmap>(picture(8, 6)));
        });
    }
};

class AlbumImageSaverTest : public CameraRollTest {
protected:
    void SetUp() override {
        mobile::util::ActiveLoader::setContentLoaderFactory([] { return std::make_unique<Pictures>(); });
    }
    void TearDown() override {
        // The factory is static and would otherwise go on serving these pictures to later tests.
        mobile::util::ActiveLoader::setContentLoaderFactory(nullptr);
        CameraRollTest::TearDown();
    }
    // Gives the image a single size, marked as the original, so the address loaded and the address
    // opened in the browser must be the same.
    std::shared_ptr<mobile::model::domain::AlbumImage> online(const std::string& address) {
        auto image = std::make_shared<mobile::model::domain::AlbumImage>(7);
        image->mediaSource = "online";
        image->width = 8;
        image->height = 6;
        image->setSizes({std::make_shared<mobile::model::domain::AlbumImageSize>(address, 8, 6, true, "original")});
        return image;
    }
    // The order of the members counts: the folder belongs to the base class and exists already,
    // and the saver below takes the camera when it is constructed.
    std::shared_ptr<CameraRollService> camera = std::make_shared<CameraRollService>(false, tmp / "camera_roll");
    std::vector<std::string> opened;
    // Stands in for the browser: it records the address and reports that opening worked.
    AlbumImageSaver saver{camera, [this](const std::string& url) {
                              opened.push_back(url);
                              return true;
                          }};
};

TEST_F(AlbumImageSaverTest, ASavedOriginalReportsSuccessAndAnUnloadableOneOpensTheBrowser) {
    std::vector<std::string> heard;
    platform::ScopedConnection done = saver.saveComplete().connect([&](bool ok) { heard.push_back(ok ? "saved" : "not"); });
    platform::ScopedConnection progress =
        saver.progressReceived().connect([&](double f) { heard.push_back("progress " + std::to_string(f).substr(0, 3)); });
    saver.save(online("https://photos.test/good.jpg"));
    // A second save during the first throws, whereas the service silently drops one. The first
    // save goes on undisturbed, as the two entries below show.
    EXPECT_THROW(saver.save(online("https://photos.test/good.jpg")), std::logic_error);
    ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"progress 0.5", "saved"}));
    EXPECT_TRUE(opened.empty());
    // This address fails before any progress, so just one entry is added, the third.
    saver.save(online("https://photos.test/gone.jpg"));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard.back(), "not");
    EXPECT_EQ(opened, std::vector<std::string>{"https://photos.test/gone.jpg"});
}

TEST_F(AlbumImageSaverTest, ARefusedPermissionOpensTheOriginalInTheBrowserAsAFailedSaveDoes) {
    phone("Android");
    runtime->answerPermissionRequests("cameraRoll", "denied");
    // The fixture's saver works with the desktop service, so this test needs one of its own with
    // the phone service. The picture itself loads, which leaves the refused permission as the only
    // cause of the fallback.
    AlbumImageSaver onPhone{std::make_shared<CameraRollService>(true, tmp.path()), [this](const std::string& url) {
                                opened.push_back(url);
                                return true;
                            }};
    std::vector<bool> heard;
    platform::ScopedConnection done = onPhone.saveComplete().connect([&](bool ok) { heard.push_back(ok); });
    onPhone.save(online("https://photos.test/good.jpg"));
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(opened, std::vector<std::string>{"https://photos.test/good.jpg"});
    EXPECT_TRUE(runtime->photoLibrary().empty());
}

TEST_F(AlbumImageSaverTest, DisposedWhileLoadingItNeverCallsBack) {
    int heard = 0;
    platform::ScopedConnection done = saver.saveComplete().connect([&](bool) { ++heard; });
    saver.save(online("https://photos.test/good.jpg"));
    saver.dispose();
    // There is no event to wait for, so a fixed number of turns gives the posted answer its chance
    // to arrive; runUntil() would spend its whole time limit here.
    for (int i = 0; i < 50; ++i) platform::FrameLoop::main().turn(false);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace camera_test
