/*
 * Checks where the collectors for album photos, stock images and clipart find a local file, and
 * when they turn to the media provider instead. Each test starts collectFiles() and reads the
 * outcome from the provider's recorded lines, the urls written into the listed files, and the
 * delegate. Urls and failures are read directly after the call that causes them, while completion
 * is awaited by turning the frame loop. The fixtures add what a collector needs beyond the
 * provider and the cache: device sizes and photos, the resolver, or a design session.
 */
#include <gtest/gtest.h>

#include "mobile/model/transient/ImageSizes.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/design/util/loading/AlbumImageFile.h"
#include "mobile/module/design/util/loading/ClipartFileCollectorMobile.h"
#include "mobile/module/design/util/loading/CollectorsFixture.h"
#include "mobile/module/design/util/loading/ImageFileCollectorMobile.h"
#include "mobile/module/design/util/loading/ProductFileCollectorMobile.h"
#include "platform/io/Folders.h"

namespace {

using namespace collectors_test;
using namespace mobile::module::design::util::loading;
using mobile::model::domain::AlbumImage;
using mobile::module::design::util::DesignSession;
using project_designer::views::containers::SizeVO;

// A device photo whose "small" and "large" variants are known.
std::shared_ptr<AlbumImage> devicePhoto(int id) {
    auto image = std::make_shared<AlbumImage>();
    image->id = id;
    image->width = 4000;
    image->height = 3000;
    image->nativeUrl = "/photos/" + std::to_string(id) + ".jpg";
    return image;
}

// Makes a new size object on every call, so the result is never the shared thumbnail marker,
// whatever the side.
std::shared_ptr<AlbumImageFile> square(int id, double side) {
    return std::make_shared<AlbumImageFile>(id, std::make_shared<const SizeVO>(side, side));
}

// Sets the device sizes that name the photo variants. They are static, so they are put back to 0
// after each test and do not leak into others.
class ImageCollectorTest : public CollectorsTest {
protected:
    void SetUp() override {
        CollectorsTest::SetUp();
        mobile::model::transient::DeviceSizes::small = 160;
        // With 160 and 1000 in place, a square of 900 leads to a request for "large", as the first
        // test expects.
        mobile::model::transient::DeviceSizes::large = 1000;
    }
    void TearDown() override {
        mobile::model::transient::DeviceSizes::small = 0;
        mobile::model::transient::DeviceSizes::large = 0;
        CollectorsTest::TearDown();
    }
    // Takes the photos the collector may look ids up in. An id in the file list without a photo
    // here cannot be resolved.
    std::shared_ptr<ImageFileCollectorMobile> collector(std::vector<std::shared_ptr<AlbumImage>> photos) {
        auto images = std::make_shared<std::vector<std::shared_ptr<AlbumImage>>>(std::move(photos));
        return std::make_shared<ImageFileCollectorMobile>(master, cache, images);
    }
    std::filesystem::path localFile(int id) const {
        return resolver->assetsCacheDir() / "media/albumimage" / ("local" + std::to_string(id) + ".png");
    }
    // The photo's design variant for a square of that side has a local file.
    void localCopy(const std::shared_ptr<AlbumImage>& image, double side) {
        // The url is stored on the variant chosen for this side, so the side has to match the one
        // in the file list. Otherwise the collector may choose a different variant, which has no
        // local copy.
        auto size = image->getSize(static_cast<int>(side), static_cast<int>(side), "tacticClosest", true);
        size->setLocalUrl(pictureAt(localFile(image->id)));
    }
};

// Photos 1 and 3 have local copies and photo 2 has none. The collector starts at the end: the
// third resolves at once, the second needs a download, and the first is not touched until that
// download ends.
TEST_F(ImageCollectorTest, FilesResolveFromTheLastToTheFirstOneDownloadAtATime) {
    auto a = devicePhoto(1), b = devicePhoto(2), c = devicePhoto(3);
    localCopy(a, 900);
    localCopy(c, 900);
    auto files = list({square(1, 900), square(2, 900), square(3, 900)});
    auto mine = collector({a, b, c});
    mine->collectFiles(files, told);
    ASSERT_EQ(master->calls, (std::vector<std::string>{"size 2 large"})) << "the third was local, then the second";
    EXPECT_EQ((*files)[2]->url(), localFile(3).string());
    EXPECT_EQ((*files)[0]->url(), "") << "the first waits for the second";
    // The event is dispatched inside finish(), and the first file's url is already set when it
    // returns. Completion is the part that needs the loop.
    master->finish(pictureAt(tmp / "exported2.png"));
    EXPECT_EQ((*files)[0]->url(), localFile(1).string());
    ASSERT_TRUE(turnUntil([&] { return told->times > 0; }));
    EXPECT_EQ(told->completed, files);
    for (const auto& f : *files) EXPECT_TRUE(f->collectedData);
    // A local copy under the assets cache folder is also tracked by the disk cache, although it
    // was never downloaded here.
    EXPECT_TRUE(cached(localFile(1).string()));
}

// A photo from an online source is requested by the box itself: a side of 250 gives "250x250" and
// not a named variant. The thumbnail marker overrides this and gives "small".
TEST_F(ImageCollectorTest, RemotePhotosDownloadForTheBoxAndTheThumbnailMarkerAsksForSmall) {
    auto online = devicePhoto(5);
    online->mediaSource = AlbumImage::SOURCE_ONLINE;
    online->filePath = "https://backend.example/albums/demo";
    auto mine = collector({online});
    mine->collectFiles(list({square(5, 250)}), told);
    EXPECT_EQ(master->calls.back(), "box 5 250x250 tacticClosest");
    master->finish(std::nullopt);
    EXPECT_EQ(told->failure, "[ImageFileCollectorMobile] download failed");
    // This download and the next one stay open, as the request line is what these steps look at.
    auto thumb = collector({online});
    thumb->collectFiles(list({std::make_shared<AlbumImageFile>(5, AlbumImageFile::SIZE_THUMBNAIL())}), told);
    EXPECT_EQ(master->calls.back(), "size 5 small");
    auto notThumb = collector({online});
    // The marker is recognised as that one object. A separate size of 0 x 0 is an ordinary box, so
    // callers must pass SIZE_THUMBNAIL() itself to get the small variant.
    notThumb->collectFiles(list({std::make_shared<AlbumImageFile>(5, std::make_shared<const SizeVO>(0, 0))}), told);
    EXPECT_EQ(master->calls.back(), "box 5 0x0 tacticClosest") << "a new 0 x 0 size is no thumbnail";
}

// Id 9 is missing from a list holding photo 1, and the second collector has a null list. Both must
// fail inside collectFiles(), as nothing turns the loop before the result is read, and the shared
// delegate counts 2.
TEST_F(ImageCollectorTest, APhotoNotInTheListOrNoListFailsWithoutADownload) {
    collector({devicePhoto(1)})->collectFiles(list({square(9, 100)}), told);
    EXPECT_EQ(told->failure, "[FileCollectorMobile] loadFiles()");
    auto none = std::make_shared<ImageFileCollectorMobile>(master, cache, nullptr);
    none->collectFiles(list({square(1, 100)}), told);
    EXPECT_EQ(told->times, 2);
    EXPECT_TRUE(master->calls.empty());
}

TEST_F(ImageCollectorTest, DisposingDuringADownloadCancelsItAndTellsNothing) {
    auto mine = collector({devicePhoto(1)});
    mine->collectFiles(list({square(1, 100)}), told);
    mine->dispose();
    EXPECT_EQ(master->calls.back(), "cancel");
    // The provider still holds the cancelled notifier, so this dispatches a result after
    // dispose(). The delegate must not hear of it.
    master->finish(pictureAt(tmp / "late.png"));
    turnUntil([] { return true; });
    EXPECT_EQ(told->times, 0);
}

TEST_F(ImageCollectorTest, ADownloadTheProviderDoesNotStartFailsWithTheCollectorsMessage) {
    // The provider now returns null instead of a notifier. The collector has to treat that as a
    // failed download, with its own message rather than the loadFiles() one used when a file
    // stands for nothing.
    master->refuse = true;
    collector({devicePhoto(1)})->collectFiles(list({square(1, 100)}), told);
    EXPECT_EQ(told->failure, "[ImageFileCollectorMobile] download failed");
}

class ProductCollectorTest : public CollectorsTest {
protected:
    std::shared_ptr<ProductFileCollectorMobile> collector() {
        return std::make_shared<ProductFileCollectorMobile>(master, cache, resolver);
    }
    // Files in this folder are named by the stock id, not by the last part of the address.
    std::filesystem::path stockImage(const std::string& name) { return resolver->assetsCacheDir() / "media/stock/image" / name; }
};

// The name is the id plus the extension of the address without its query: "view.png?v=2" with id
// 57 gives "57.png". An address ending in "view" has no extension, so id 58 gives plain "58".
TEST_F(ProductCollectorTest, TheStockImageOfTheIdWithTheAddressesExtensionIsUsedWhenItExists) {
    pictureAt(stockImage("57.png"));
    auto files = list({std::make_shared<CollectableFile>("https://x/views/view.png?v=2", 57)});
    auto first = collector();
    first->collectFiles(files, told);
    EXPECT_TRUE(master->calls.empty());
    EXPECT_EQ((*files)[0]->url(), stockImage("57.png").string());
    pictureAt(stockImage("58"));
    auto bare = list({std::make_shared<CollectableFile>("https://x/views/view", 58)});
    auto second = collector();
    second->collectFiles(bare, told);
    EXPECT_EQ((*bare)[0]->url(), stockImage("58").string());
    // Both collectors report to the same delegate, hence the count of 2. They are held in
    // variables because they have to live until the loop has delivered their completion.
    ASSERT_TRUE(turnUntil([&] { return told->times == 2; }));
    EXPECT_TRUE(told->failure.empty()) << told->failure;
}

// Id 0 fails before any request is made. Id 77 has no file in the stock folder, so it is
// requested, and the recorded line shows that the provider is asked by id.
TEST_F(ProductCollectorTest, IdZeroStandsForNothingAndAMissingImageIsDownloaded) {
    collector()->collectFiles(list({std::make_shared<CollectableFile>("https://x/a.png", 0)}), told);
    EXPECT_EQ(told->failure, "[FileCollectorMobile] loadFiles()");
    EXPECT_TRUE(master->calls.empty());
    auto downloading = collector();
    downloading->collectFiles(list({std::make_shared<CollectableFile>("https://x/b.jpg", 77)}), told);
    EXPECT_EQ(master->calls, (std::vector<std::string>{"stock 77"}));
    master->finish(std::nullopt);
    EXPECT_EQ(told->failure, "[ProductFileCollectorMobile] download failed");
}

TEST_F(ProductCollectorTest, AStockImageOnlyInTheApplicationFolderIsUsedWithoutTheDiskCache) {
    const auto app = tmp / "app";
    // The application folder is a process-wide setting, so it has to be in place before the
    // collector searches it, and reset() takes it back afterwards.
    platform::Folders::set(platform::Folders::Kind::Application, app);
    const auto bundled = pictureAt(app / "assets/bundle/stock/61.png");
    auto files = list({std::make_shared<CollectableFile>("https://x/c.png", 61)});
    auto mine = collector();
    mine->collectFiles(files, told);
    EXPECT_EQ((*files)[0]->url(), bundled);
    ASSERT_TRUE(turnUntil([&] { return told->times == 1; }));
    // The url points straight at the bundled file, which stays outside the disk cache's tracked
    // files.
    EXPECT_FALSE(cached(bundled));
    platform::Folders::reset();
}

// Adds a design session with the size name "medium", which ends up in the requested addresses.
class ClipartCollectorTest : public CollectorsTest {
protected:
    std::shared_ptr<DesignSession> session;
    void SetUp() override {
        CollectorsTest::SetUp();
        session = std::make_shared<DesignSession>(resolver, "medium");
    }
};

// The size name goes in after the last slash, so ".../clipart/star.png" becomes
// ".../clipart/medium/star.png". Without a slash it is simply put in front, as in
// "small/star.png".
TEST_F(ClipartCollectorTest, TheSizeNameGoesBeforeTheFileNameAndTheDownloadIntoTheSession) {
    EXPECT_EQ(ClipartFileCollectorMobile::sizedAddress("https://x/designs/clipart/star.png", "medium"),
              "https://x/designs/clipart/medium/star.png");
    EXPECT_EQ(ClipartFileCollectorMobile::sizedAddress("star.png", "small"), "small/star.png");
    auto files = list({std::make_shared<CollectableFile>("https://x/designs/clipart/star.png")});
    auto mine = std::make_shared<ClipartFileCollectorMobile>(master, cache, session);
    mine->collectFiles(files, told);
    EXPECT_EQ(master->calls, (std::vector<std::string>{"asset https://x/designs/clipart/medium/star.png"}));
    // The session is asked with the sized address, the same one the collector requests. Asking
    // with the address from the file list could give another path than the one the download is
    // meant for.
    const auto file = *session->localFileForDesignAsset("https://x/designs/clipart/medium/star.png");
    master->finish(pictureAt(file));
    ASSERT_TRUE(turnUntil([&] { return told->times == 1; }));
    EXPECT_EQ((*files)[0]->url(), file.string());
}

// A null session and an ended one give the same result: a failure within collectFiles() and no
// request, so there is no session folder to download into.
TEST_F(ClipartCollectorTest, WithoutASessionOrAfterItEndedAFileStandsForNothing) {
    std::make_shared<ClipartFileCollectorMobile>(master, cache, nullptr)
        ->collectFiles(list({std::make_shared<CollectableFile>("https://x/a.png")}), told);
    EXPECT_EQ(told->failure, "[FileCollectorMobile] loadFiles()");
    session->end();
    std::make_shared<ClipartFileCollectorMobile>(master, cache, session)
        ->collectFiles(list({std::make_shared<CollectableFile>("https://x/a.png")}), told);
    EXPECT_EQ(told->times, 2);
    EXPECT_TRUE(master->calls.empty());
}

}  // namespace
