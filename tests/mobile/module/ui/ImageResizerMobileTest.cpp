// The native resizer with a scripted image facade on real files: what the
// native side is asked, the copy made before, the temporary copy of the
// application's pictures where the native side cannot read them, the busy
// facade and completions of other requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/ane/AneFixture.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/events/ImageAssistantEvent.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/module/ui/ImageResizerMobile.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/util/AssetResolver.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace mobile::module::ui {
namespace {

namespace fs = std::filesystem;
using common::util::io::FileUtil;
using mobile::ane::events::ImageAssistantEvent;

class ImageResizerMobileTest : public ane_test::AneFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; the folders are then pointed into the temporary
        // folder, so that copies and temporary files land there and not in real storage.
        AneFixture::SetUp();
        platform::Folders::set(platform::Folders::Kind::Storage, folder.path() / "storage");
        platform::Folders::set(platform::Folders::Kind::Cache, folder.path() / "cache");
        fs::create_directories(folder.path() / "app" / "pictures");
        // Plain text will do as a picture, because the native side is scripted and nothing here
        // decodes the file.
        std::ofstream(folder.path() / "app" / "pictures" / "frame.png") << "a picture";
        std::ofstream(folder.path() / "photo.jpg") << "a photo";
        assets = std::make_shared<mobile::util::AssetResolver>(
            std::make_shared<mobile::service::local::ApplicationPropertiesImpl>());
    }
    void TearDown() override {
        // The resizer goes before the facade it was built over, and both before the base fixture
        // takes down what lies under them.
        resizer.reset();
        assistant.reset();
        AneFixture::TearDown();
    }
    // The facade on a scripted phone of `platformName`, and the resizer over it.
    void phone(const char* platformName, bool appDirAccessible) {
        use(platformName);
        init();
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
        native = ctx("ImageAssistant");
        resizer = std::make_shared<ImageResizerMobile>(assistant, assets, appDirAccessible);
        resizer->mediaResized().connect([this](bool ok, std::string asked, std::string resized) {
            answers.push_back({ok, asked, resized});
        });
    }
    // Gives the argument object of the n-th resizeImage call, counted from 0 over the whole test;
    // at() throws if there was no such call.
    platform::Value sent(size_t n = 0) const { return native->callsOf("resizeImage").at(n).args.at(0); }
    // Plays the native side finishing its work: the status event goes through the facade to the
    // resizer, and flush() delivers it before this returns. The details key is left out when there
    // is no text, as for a success.
    void complete(bool ok, const std::string& details = "") {
        auto data = platform::Value::object({{"success", ok}});
        if (!details.empty()) data.set("details", details);
        native->sendStatus(ImageAssistantEvent::IMAGE_RESIZING_COMPLETE, data);
        flush();
    }
    std::string photoUrl() const { return FileUtil::nativePathToUrl(folder.path() / "photo.jpg").value(); }

    struct Answer {
        bool ok;
        std::string asked, resized;
    };
    test_support::ScopedTempFolder folder{"uimedia-mobile-resizer"};
    // Members are initialised in the order of declaration, so this has to stay below the folder
    // whose path it uses.
    mobile::ui::test::ScopedAppFolder app{folder.path() / "app"};
    std::shared_ptr<mobile::util::AssetResolver> assets;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant;
    std::shared_ptr<platform::ScriptedNativeContext> native;
    std::shared_ptr<ImageResizerMobile> resizer;
    std::vector<Answer> answers;
};

TEST_F(ImageResizerMobileTest, TheNativeSideIsAskedForTheCopyAtTheSizeQualityAndMode) {
    phone("iOS", true);
    resizer->resize(photoUrl(), 200, 100, 90, false);
    ASSERT_EQ(native->count("resizeImage"), 1u);
    // The expected path comes from the resizer's own naming, so the test does not depend on how
    // the name is formed.
    const fs::path target = resizer->resizedFileFor(folder.path() / "photo.jpg", 200, 100, false);
    EXPECT_EQ(target.parent_path(), assets->assetsCacheDir() / "resized_images");
    EXPECT_EQ(sent().get("sourcePath").asText(), (folder.path() / "photo.jpg").string());
    EXPECT_EQ(sent().get("destinationPath").asText(), target.string());
    EXPECT_EQ(sent().get("width").toInt(), 200);
    EXPECT_EQ(sent().get("height").toInt(), 100);
    EXPECT_EQ(sent().get("compressionQuality").toInt(), 90);
    EXPECT_EQ(sent().get("scaleMode").toInt(), 1);  // fill
    // Handing the request over answers nothing yet; the answer comes with the native completion.
    EXPECT_TRUE(answers.empty());
    complete(true);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    // The signal returns the address exactly as it was asked for, and the copy as an address too,
    // although the native side was given plain paths.
    EXPECT_EQ(answers[0].asked, photoUrl());
    EXPECT_EQ(answers[0].resized, FileUtil::nativePathToUrl(target).value());

    // Fit asks for the aspect fit.
    resizer->resize(photoUrl(), 64, 64, 70, true);
    // The first request has completed by now, so the facade is free and this becomes call number
    // 1.
    EXPECT_EQ(sent(1).get("scaleMode").toInt(), 0);
}

TEST_F(ImageResizerMobileTest, ACopyMadeBeforeAnswersAtOnceWithoutTheNativeSide) {
    phone("Android", false);
    // The name depends on the source, the box and the mode. The quality is not part of it, so a
    // copy is found whatever quality is asked for.
    const fs::path target = resizer->resizedFileFor(folder.path() / "photo.jpg", 80, 80, true);
    fs::create_directories(target.parent_path());
    // The content is no picture: that the file exists is enough for it to count as the copy.
    std::ofstream(target) << "resized";
    resizer->resize(photoUrl(), 80, 80, 90, true);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(native->count("resizeImage"), 0u);
}

TEST_F(ImageResizerMobileTest, OnAndroidTheApplicationsPicturesGoThroughATemporaryCopyDeletedWhateverTheOutcome) {
    phone("Android", false);
    mobile_model_test::LoggedWarnings log;
    // The same picture is asked for twice. The scripted side writes no file, so even after the
    // success there is no copy to reuse and the second round reaches the native side again, as
    // call number 1.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        resizer->resize("app:/pictures/frame.png", 100, 100, 90, true);
        const fs::path copy = sent(ok ? 0 : 1).get("sourcePath").asText();
        EXPECT_NE(copy, folder.path() / "app" / "pictures" / "frame.png");
        EXPECT_EQ(copy.parent_path().filename(), "as_tmp");
        // The temporary copy has to last until the completion, because the native side reads it in
        // the meantime; it is deleted only after that.
        EXPECT_TRUE(fs::exists(copy));
        complete(ok, ok ? "" : "disk full");
        ASSERT_EQ(answers.size(), ok ? 1u : 2u);
        EXPECT_EQ(answers.back().ok, ok);
        EXPECT_FALSE(fs::exists(copy)) << "the temporary copy stays behind";
    }
    EXPECT_TRUE(log.anyContains("Resize error: disk full"));
    // A file the copy cannot be made of fails without the native side.
    resizer->resize("app:/pictures/missing.png", 100, 100, 90, true);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers.back().ok);
    // The two calls are those of the loop above, so the missing picture added none.
    EXPECT_EQ(native->count("resizeImage"), 2u);
    EXPECT_TRUE(log.anyContains("Could not copy source file to tmp location"));
}

TEST_F(ImageResizerMobileTest, WhereTheNativeSideReadsTheApplicationFolderNoCopyIsMade) {
    phone("iOS", true);
    resizer->resize("app:/pictures/frame.png", 100, 100, 90, true);
    // With the folder readable, the app:/ address is only turned into its path and the native side
    // reads the file in place.
    EXPECT_EQ(sent().get("sourcePath").asText(), (folder.path() / "app" / "pictures" / "frame.png").string());
}

TEST_F(ImageResizerMobileTest, ABusyFacadeFailsTheSecondRequestAndTheFirstStillEnds) {
    phone("Android", false);
    mobile_model_test::LoggedWarnings log;
    // The second photo really exists, so its request can fail only because the facade is busy.
    std::ofstream(folder.path() / "other.jpg") << "another photo";
    resizer->resize(photoUrl(), 100, 100, 90, true);
    resizer->resize(FileUtil::nativePathToUrl(folder.path() / "other.jpg").value(), 100, 100, 90, true);
    // The refused request is answered at once and so comes before the earlier one, which still
    // waits for its completion. Answers therefore need not follow the order of the requests.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_NE(answers[0].asked.find("other.jpg"), std::string::npos);
    EXPECT_TRUE(log.anyContains("Resize error: Already resizing another image"));
    complete(true);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[1].asked, photoUrl());
}

TEST_F(ImageResizerMobileTest, ACompletionOfAnotherRequestLeavesOursWaiting) {
    phone("Android", false);
    resizer->resize(photoUrl(), 100, 100, 90, true);
    auto result = std::make_shared<mobile::ane::ImageAssistantResult>();
    result->success = true;
    // The event is sent from the facade itself, because a completion from the scripted context
    // would belong to the request in progress. The paths differ from ours, and by them the resizer
    // tells that the result is not its own.
    result->obj = mobile::ane::AnyObject(std::make_shared<mobile::ane::ResizeRequest>("/a.jpg", "/b.jpg"));
    assistant->dispatchEvent(std::make_shared<ImageAssistantEvent>(ImageAssistantEvent::IMAGE_RESIZING_COMPLETE, result));
    EXPECT_TRUE(answers.empty());
    // A success for another request must neither answer ours nor drop it from the waiting ones;
    // the next completion still has to find it.
    EXPECT_EQ(resizer->pendingRequests(), 1u);
    complete(false, "no space");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_FALSE(answers[0].resized.empty());  // the copy's address is given on failure too
}

}  // namespace
}  // namespace mobile::module::ui
