/*
 * Runs the desktop resizer on real picture files in a temporary folder and checks the answers it
 * sends and the files it leaves on disk. Requests go in through resize(), settle() turns the main
 * loop until the shared work queue is empty, and the mediaResized signal appends to a list that
 * the tests read by index. The source pictures are red at both sides and green between, so one
 * pixel near an edge tells how a crop was placed. The work queue's inline mode and the image
 * loader's resizer are static state, set for a test and put back at its end. One test needs no
 * fixture and checks the scale arithmetic and the JPEG size reader alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "mobile/module/ui/ImageResizerDesktop.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempFolder.h"
#include "ui/UIEngine.h"
#include "ui/layout/ImageLayout.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"
#include "ui/view/ImageWorkQueue.h"

using mobile::module::ui::ImageResizerDesktop;
namespace fs = std::filesystem;

namespace {

class ImageResizerDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::ui::view::ImageWorkQueue::setInline(true);
        use({});
    }
    // A new resizer with these switches.
    void use(ImageResizerDesktop::Options options) {
        // Replaces the resizer but keeps the answers, so a test that wants other switches calls
        // this before its first request. The cache folder stays the same for each resizer of a
        // test.
        resizer = std::make_shared<ImageResizerDesktop>(folder.path() / "cache", options);
        resizer->mediaResized().connect([this](bool ok, std::string requested, std::string resized) {
            answers.push_back({ok, requested, resized});
        });
    }
    // A file that cannot be opened reads as an empty string, so comparing with a source that has
    // content also proves that the copy exists.
    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static fs::path pathOf(const std::string& url) {
        return common::util::io::FileUtil::urlToNativePath(url).value_or(fs::path());
    }
    void TearDown() override { ::ui::view::ImageWorkQueue::setInline(false); }

    void settle() {
        // The limit of 50 turns keeps a stuck queue from hanging the run; the test then fails on
        // its count of answers.
        for (int i = 0; i < 50 && ::ui::view::ImageWorkQueue::pending() > 0; ++i) platform::FrameLoop::main().turn(false);
    }
    // A picture with a red band 50 pixels wide at both sides, green between.
    std::string picture(const std::string& name, bool png, int w = 400, int h = 300) {
        platform::BitmapData pixels(w, h, false, 0xFF00C000);
        pixels.fillRect(platform::Rectangle(0, 0, 50, h), 0xFFFF0000);
        pixels.fillRect(platform::Rectangle(w - 50, 0, 50, h), 0xFFFF0000);
        const fs::path file = folder.path() / name;
        fs::create_directories(file.parent_path());
        EXPECT_TRUE(png ? platform::ImageCodec::writePNG(pixels, file.string())
                        : platform::ImageCodec::writeJPEG(pixels, file.string(), 95));
        return "file://" + file.string();
    }
    platform::DecodeResult decodeAnswer(size_t i) {
        // at() throws when the answer never came, which ends the test as a failure instead of
        // reading past the list.
        auto path = common::util::io::FileUtil::urlToNativePath(answers.at(i).resized);
        EXPECT_TRUE(path);
        return platform::ImageCodec::decodeFile(path ? path->string() : "");
    }

    struct Answer {
        bool ok;
        std::string requested, resized;
    };
    test_support::ScopedTempFolder folder{"uimedia-resizer"};
    std::shared_ptr<ImageResizerDesktop> resizer;
    std::vector<Answer> answers;
};

TEST_F(ImageResizerDesktopTest, FitKeepsTheShapeFillCropsAroundTheCentre) {
    const auto png = picture("photo.png", true);
    const auto jpeg = picture("photo.jpg", false);
    // 400x300 into 100x100: fit takes the smaller scale, 100/400, and gives 100x75. Fill takes the
    // larger, 100/300, which gives 133x100 and loses about 17 pixels at each side.
    resizer->resize(png, 100, 100, 90, true);
    resizer->resize(jpeg, 100, 100, 90, false);  // waits for the first
    settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].requested, png);
    EXPECT_NE(answers[0].resized.find("/cache/resized_images/100x100_fit_"), std::string::npos);
    EXPECT_TRUE(answers[0].resized.ends_with("_photo.png"));
    auto fit = decodeAnswer(0);
    ASSERT_TRUE(fit.ok());
    EXPECT_EQ(fit.format, platform::ImageFormat::PNG);  // PNG stays PNG
    EXPECT_EQ(fit.bitmap->width(), 100);
    EXPECT_EQ(fit.bitmap->height(), 75);

    EXPECT_TRUE(answers[1].ok);
    EXPECT_NE(answers[1].resized.find("100x100_fill_"), std::string::npos);
    auto fill = decodeAnswer(1);
    ASSERT_TRUE(fill.ok());
    EXPECT_EQ(fill.format, platform::ImageFormat::JPEG);
    EXPECT_EQ(fill.bitmap->width(), 100);
    EXPECT_EQ(fill.bitmap->height(), 100);
    // Scaled by 1/3 the red bands are 17 pixels wide: cropped away.
    const uint32_t left = fill.bitmap->getPixel(2, 50), right = fill.bitmap->getPixel(97, 50);
    // Pixel 2 of the crop comes from source column (2 + 16.7) * 3 = 56, just past the red band,
    // and pixel 97 from about 341, just before the other one at 350. A crop from the left edge
    // would make the first red, one from the right edge the second. The loose limits leave room
    // for JPEG losses.
    EXPECT_LT((left >> 16) & 0xFF, 0x60u);
    EXPECT_GT((left >> 8) & 0xFF, 0x90u);
    EXPECT_LT((right >> 16) & 0xFF, 0x60u);
}

TEST_F(ImageResizerDesktopTest, CopiesAreReusedAtOnceAndNeverSharedBetweenFilesOfOneName) {
    const auto a = picture("albumA/200x200.jpg", false);
    // Same file name and same box but another folder and shape: the first fits as 60x45, this one
    // as 45x60, so the width alone shows whose copy was answered.
    const auto b = picture("albumB/200x200.jpg", false, 300, 400);
    resizer->resize(a, 60, 60, 90, true);
    settle();
    // There is no settle() after this call on purpose: a copy that exists must be answered before
    // resize() returns.
    resizer->resize(a, 60, 60, 90, true);
    ASSERT_EQ(answers.size(), 2u);  // the second answered within the call
    EXPECT_EQ(answers[1].resized, answers[0].resized);
    resizer->resize(b, 60, 60, 90, true);
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_NE(answers[2].resized, answers[0].resized);
    auto second = decodeAnswer(2);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.bitmap->width(), 45);  // its own picture, portrait
}

TEST_F(ImageResizerDesktopTest, FailuresAreAnsweredOnceEachWithTheCopysAddress) {
    const fs::path junk = folder.path() / "notes.jpg";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // resizer reads it.
    std::ofstream(junk) << "not a picture";
    resizer->resize("file://" + junk.string(), 50, 50, 90, true);
    resizer->resize("file://" + (folder.path() / "missing.png").string(), 50, 50, 90, true);
    // Port 1 of the local machine stands for a remote picture that cannot be fetched, without
    // needing a network.
    resizer->resize("https://127.0.0.1:1/remote.jpg", 50, 50, 90, true);
    settle();
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& a : answers) EXPECT_FALSE(a.ok) << a.requested;
    // A failed answer still names the file the copy would have had, so a caller can match it to
    // its request.
    EXPECT_EQ(pathOf(answers[0].resized), resizer->resizedFileFor(junk, 50, 50, true));
}

TEST_F(ImageResizerDesktopTest, ALargePhotoFitsOrFillsTheAskedBoxCroppedEvenly) {
    const auto big = picture("big.jpg", false, 4000, 3000);
    // Fit scales by 200/4000 to 200x150 and fill by 200/3000 to 267x200 before the crop. Both
    // requests wait together and differ only in the mode, so each needs a copy of its own.
    resizer->resize(big, 200, 200, 90, true);
    resizer->resize(big, 200, 200, 90, false);
    settle();
    ASSERT_EQ(answers.size(), 2u);
    auto fit = decodeAnswer(0);
    ASSERT_TRUE(fit.ok());
    EXPECT_EQ(fit.bitmap->width(), 200);
    EXPECT_EQ(fit.bitmap->height(), 150);
    auto fill = decodeAnswer(1);
    ASSERT_TRUE(fill.ok());
    EXPECT_EQ(fill.bitmap->width(), 200);
    EXPECT_EQ(fill.bitmap->height(), 200);
    // Scaled by 1/15 the 50-pixel bands are 3 pixels, then 33 are cut off each side: green at both edges.
    EXPECT_GT((fill.bitmap->getPixel(1, 100) >> 8) & 0xFF, 0x90u);
    // Both edges are checked because a crop shifted to one side would still pass at the other.
    EXPECT_GT((fill.bitmap->getPixel(198, 100) >> 8) & 0xFF, 0x90u);
}

TEST_F(ImageResizerDesktopTest, WithoutScalingUpASmallPictureIsCopiedAsItIs) {
    use({.allowScaleUp = false});
    const auto small = picture("small.png", true, 100, 100);
    resizer->resize(small, 250, 250, 90, true);
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    // Filling the box would take a scale of 2.5. Equal bytes show that the file was copied and not
    // decoded and encoded again.
    EXPECT_EQ(bytesOf(pathOf(answers[0].resized)), bytesOf(pathOf(small)));
    // One that must shrink is still resized.
    resizer->resize(picture("large.png", true, 1000, 500), 250, 250, 90, true);
    settle();
    auto shrunk = decodeAnswer(1);
    ASSERT_TRUE(shrunk.ok());
    // 1000x500 into 250x250 scales by 1/4, the width being the tighter side.
    EXPECT_EQ(shrunk.bitmap->width(), 250);
}

TEST_F(ImageResizerDesktopTest, OverwritingReplacesTheSourceAtomicallyAndNeverScalesUp) {
    use({.allowScaleUp = false, .overwriteSourceFiles = true});
    const auto photo = picture("stock/photo.jpg", false, 400, 300);
    const auto small = picture("stock/icon.png", true, 100, 100);
    const std::string before = bytesOf(pathOf(small));
    // Nothing has to be written here, yet the request is still answered, and as a success.
    resizer->resize(small, 250, 250, 90, true);
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(bytesOf(pathOf(small)), before);  // left as it was

    {
        // A write that the disk refuses: the source stays whole.
        const std::string original = bytesOf(pathOf(photo));
        // The limit holds only inside this block, so the same request can succeed after it. The
        // case relies on the resized JPEG being larger than the limit.
        test_support::ScopedFileSizeLimit limit(512);
        resizer->resize(photo, 100, 100, 90, true);
        settle();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_FALSE(answers[1].ok);
        EXPECT_EQ(bytesOf(pathOf(photo)), original);
    }
    // Repeating the refused request shows that a failure is not remembered. The answer now names
    // the source itself, since no separate copy is made.
    resizer->resize(photo, 100, 100, 90, true);
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[2].ok);
    EXPECT_EQ(pathOf(answers[2].resized), pathOf(photo));
    auto written = platform::ImageCodec::decodeFile(pathOf(photo).string());
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.bitmap->width(), 100);
    EXPECT_EQ(written.bitmap->height(), 75);
    EXPECT_FALSE(fs::exists(folder.path() / "cache" / "resized_images"));
    // rfind with position 0 matches only at the start of the name, so photo.jpg passes and a
    // leftover whose name begins with a dot is reported.
    for (const auto& entry : fs::directory_iterator(pathOf(photo).parent_path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos) << "left over: " << entry.path();
}

TEST(ImageResizerDesktopScale, SmallestLibjpegScaleStillCoveringTheSize) {
    struct Case {
        int sw, sh, w, h;
        bool fit;
        int num;
    };
    // The result counts eighths of the source size. Filling 1000x1000 from 4000x3000 needs
    // 1333x1000: 2/8 gives 1000x750, too small, and 3/8 gives 1500x1125. Fitting needs only
    // 1000x750, so 2 is enough. Enlarging 400x300 to 800x600 stops at 8, the full size.
    const Case cases[] = {
        {4000, 3000, 96, 72, false, 1}, {4000, 3000, 96, 72, true, 1},   {4000, 3000, 1000, 1000, true, 2},
        {4000, 3000, 1000, 1000, false, 3}, {400, 300, 100, 100, false, 3}, {400, 300, 800, 600, true, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageResizerDesktop::scaleNumerator(c.sw, c.sh, c.w, c.h, c.fit), c.num) << c.w << "x" << c.h;

    // Width and height differ so that swapping them would be noticed.
    platform::BitmapData pixels(123, 45, false, 0xFF808080);
    auto jpeg = platform::ImageCodec::encodeJPEG(pixels, 80);
    auto size = ImageResizerDesktop::jpegSize(jpeg.data(), jpeg.size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 123);
    EXPECT_EQ(size->second, 45);
    const uint8_t notJpeg[] = {0x89, 'P', 'N', 'G'};
    EXPECT_FALSE(ImageResizerDesktop::jpegSize(notJpeg, sizeof notJpeg));
}

TEST_F(ImageResizerDesktopTest, ImageViewsLoadTheirResizedCopy) {
    platform::ScopedVirtualClock clock{0};
    ::ui::view::ImageLoader::resetForTesting();
    ::ui::view::ImageLoader::setResizer(resizer);
    const auto url = picture("big.jpg", false, 1600, 1200);
    auto view = std::make_shared<::ui::view::ImageView>(std::make_shared<::ui::layout::ImageLayout>(80, 60));
    view->setResizingEnabled(true);
    view->load(url, true);
    // Loading passes between the work queue and the frame loop, so both are driven in turn until
    // the image is there, for ten rounds at most.
    for (int i = 0; i < 10 && !view->image(); ++i) {
        settle();
        platform::FrameLoop::main().stepFrames(1);
    }
    ASSERT_TRUE(view->image());
    EXPECT_FALSE(view->hasErrorContent());
    EXPECT_EQ(view->localUrl(), url);  // the view keeps its address; the loader read the copy
    // The size asked of the resizer is that of the view's layout, 80x60, in fit mode.
    EXPECT_TRUE(fs::exists(resizer->resizedFileFor(folder.path() / "big.jpg", 80, 60, true)));
    auto cached = view->getCachedImage();
    ASSERT_TRUE(cached);
    // The source is 1600 wide, so a width of 80 shows that the cached image was read from the
    // copy.
    EXPECT_DOUBLE_EQ(cached->width(), 80);
    ::ui::view::ImageLoader::resetForTesting();
}

}  // namespace
