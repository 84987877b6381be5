// The mobile collectors with the real media provider, against the demo
// backend (stock pictures, clip-art, the demo album) and the emulated
// device's photo library.

#include <gtest/gtest.h>

#include <algorithm>

#include "demo/BackendProcess.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/module/design/util/DesignSession.h"
#include "mobile/module/design/util/loading/AlbumImageFile.h"
#include "mobile/module/design/util/loading/ClipartFileCollectorMobile.h"
#include "mobile/module/design/util/loading/CollectorsFixture.h"
#include "mobile/module/design/util/loading/ImageFileCollectorMobile.h"
#include "mobile/module/design/util/loading/ProductFileCollectorMobile.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "platform/display/ImageCodec.h"
#include "platform/native/NativeRuntime.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "platform/net/HttpClient.h"
#include "support/TurnUntil.h"

namespace {

using namespace collectors_test;
using namespace mobile::module::design::util::loading;
using mobile::model::domain::AlbumImage;
using mobile::module::design::util::DesignSession;
using project_designer::views::containers::SizeVO;

class DemoCollectorsTest : public CollectorsTest {
protected:
    // One backend process serves all tests of a suite. DeviceCollectorsTest inherits both
    // functions, so its suite starts and stops a process of its own through the same static
    // pointer.
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        // The base runs first because the provider is built from the inherited resolver and cache.
        // The client is given the backend's own certificate authority, which no system store would
        // know. The nullptr stands where the device tests pass their image assistant.
        CollectorsTest::SetUp();
        http.setCaFile(backend_->authorityFile());
        provider = std::make_shared<mobile::service::media::ImageMasterImpl>(resolver, http, nullptr, cache);
    }
    void TearDown() override {
        // The provider goes before the base takes down what it was built on.
        provider.reset();
        CollectorsTest::TearDown();
    }
    // Turns the loop and the client until the listener has been told once, of success or of
    // failure, so callers still have to check `failure`. A listener that was told before would end
    // the wait at once, which is why a further collection in the same test needs a new Told.
    bool collected() {
        return test_support::turnUntil(platform::FrameLoop::main(), http, [&] { return told->times > 0; });
    }
    // The collected file's pixel size.
    static std::pair<int, int> pixelsOf(const std::string& file) {
        auto decoded = platform::ImageCodec::decodeFile(file);
        // A file that can't be decoded gives 0 x 0, so two unreadable files would compare as
        // equal; a caller comparing two files must rule that out first.
        if (!decoded.ok()) return {0, 0};
        return {decoded.bitmap->width(), decoded.bitmap->height()};
    }
    static const demo_tests::BackendProcess& backend() { return *backend_; }

    platform::HttpClient http{platform::FrameLoop::main()};
    std::shared_ptr<mobile::service::media::ImageMasterImpl> provider;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_F(DemoCollectorsTest, AStockPictureIsDownloadedIntoTheStockFolder) {
    // The address asked for below begins with this same head, and the expected cache path has
    // media/stock/image in its place.
    resolver->setImageUrlHead(backend().url("/quenlowPHP/images/"));
    // One of the pictures the demo stock names.
    std::filesystem::path served;
    // The order of a directory listing is not fixed and the last PNG found wins, so the test may
    // rest on no particular picture.
    for (const auto& entry : std::filesystem::directory_iterator(backend().stateFolder() / "images"))
        if (entry.path().extension() == ".png") served = entry.path();
    ASSERT_FALSE(served.empty());
    // The picture's file name is its id: 12.png would give 12. std::stoi throws if the name
    // doesn't start with a number.
    const int id = std::stoi(served.stem().string());
    const std::string address = backend().url("/quenlowPHP/images/" + served.filename().string());
    auto files = list({std::make_shared<CollectableFile>(address, id)});
    auto collector = std::make_shared<ProductFileCollectorMobile>(provider, cache, resolver);
    collector->collectFiles(files, told);
    ASSERT_TRUE(collected());
    ASSERT_EQ(told->failure, "");
    const auto expected = resolver->assetsCacheDir() / "media/stock/image" / served.filename();
    EXPECT_EQ((*files)[0]->url(), expected.string());
    ASSERT_NE(pixelsOf(served.string()), std::make_pair(0, 0));
    EXPECT_EQ(pixelsOf((*files)[0]->url()), pixelsOf(served.string())) << "the picture as the backend serves it";
}

TEST_F(DemoCollectorsTest, ClipartComesInTheSessionsSizeWithItsTransparency) {
    struct Case {
        const char* sizeName;
        int side;
    };
    for (const Case& c : {Case{"small", 256}, Case{"large", 1024}}) {
        SCOPED_TRACE(c.sizeName);
        told = std::make_shared<Told>();
        // The session is made directly with a size name, so neither a container nor the screen has
        // a say in it.
        auto session = std::make_shared<DesignSession>(resolver, c.sizeName);
        auto files = list({std::make_shared<CollectableFile>(backend().url("/quenlowPHP/designs/clipart/star.png"))});
        auto collector = std::make_shared<ClipartFileCollectorMobile>(provider, cache, session);
        collector->collectFiles(files, told);
        ASSERT_TRUE(collected());
        ASSERT_EQ(told->failure, "");
        const std::string file = (*files)[0]->url();
        // The address asked for has no size in it; the session's size name goes in before the file
        // name, so clipart/star.png is fetched as clipart/small/star.png. The local file is the
        // one the session names for that longer address.
        EXPECT_EQ(file, session->localFileForDesignAsset(
                                backend().url(std::string("/quenlowPHP/designs/clipart/") + c.sizeName + "/star.png"))
                            ->string());
        auto bitmap = platform::ImageCodec::decodeFile(file).bitmap;
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(std::max(bitmap->width(), bitmap->height()), c.side);
        // The top byte of the 32-bit pixel is its alpha, and 0 is fully transparent.
        EXPECT_EQ(bitmap->getPixel32(0, 0) >> 24, 0u) << "the corner is transparent";
        session->end();
    }
}

TEST_F(DemoCollectorsTest, AMissingClipartFailsWithTheCollectorsMessage) {
    auto session = std::make_shared<DesignSession>(resolver, "medium");
    auto files = list({std::make_shared<CollectableFile>(backend().url("/quenlowPHP/designs/clipart/none.png"))});
    auto collector = std::make_shared<ClipartFileCollectorMobile>(provider, cache, session);
    collector->collectFiles(files, told);
    ASSERT_TRUE(collected());
    EXPECT_EQ(told->failure, ClipartFileCollectorMobile::ERROR_DOWNLOAD);
    session->end();
}

// An online photo of the demo album, as its record gives it.
std::shared_ptr<AlbumImage> albumPhoto(const demo_tests::BackendProcess& backend, int remoteId, int w, int h) {
    auto image = std::make_shared<AlbumImage>(remoteId);
    image->id = remoteId;
    image->mediaSource = AlbumImage::SOURCE_ONLINE;
    // The path is the album's address and names no picture file; the width and height are those of
    // the full photo, not of a variant.
    image->filePath = backend.url("/quenlowPHP/albums/demo");
    image->width = w;
    image->height = h;
    return image;
}

TEST_F(DemoCollectorsTest, AnOnlinePhotoComesInTheVariantClosestToItsHolder) {
    struct Case {
        std::shared_ptr<const SizeVO> box;
        std::pair<int, int> pixels;
    };
    const auto thumbnail = AlbumImageFile::SIZE_THUMBNAIL();
    // The demo album's landscape photo: its short side 160, 400 and 600.
    for (const Case& c : {Case{thumbnail, {213, 160}}, Case{std::make_shared<const SizeVO>(380, 380), {533, 400}},
                          Case{std::make_shared<const SizeVO>(900, 900), {800, 600}}}) {
        SCOPED_TRACE(c.pixels.first);
        told = std::make_shared<Told>();
        auto photos = std::make_shared<std::vector<std::shared_ptr<AlbumImage>>>(
            std::vector{albumPhoto(backend(), 9001, 4000, 3000)});
        // The file carries only an id and a box, so its id must match that of a record in
        // `photos`.
        auto files = list({std::make_shared<AlbumImageFile>(9001, c.box)});
        auto collector = std::make_shared<ImageFileCollectorMobile>(provider, cache, photos);
        collector->collectFiles(files, told);
        ASSERT_TRUE(collected());
        ASSERT_EQ(told->failure, "");
        EXPECT_EQ(pixelsOf((*files)[0]->url()), c.pixels);
    }
}

// The device's photo library is a folder of the emulated phone.
class DeviceCollectorsTest : public DemoCollectorsTest {
protected:
    void SetUp() override {
        // The base also makes a provider, but one without an assistant; it is replaced below once
        // the emulated device is ready.
        DemoCollectorsTest::SetUp();
        const auto photo = tmp / "photos" / "Holiday" / "beach.jpg";
        std::filesystem::create_directories(photo.parent_path());
        ASSERT_TRUE(platform::ImageCodec::writeJPEG(platform::BitmapData(1200, 900, false, 0xFF4080C0), photo.string()));
        platform::EmulatedDeviceOptions options;
        options.photoFolder = (tmp / "photos").string();
        // The emulated runtime is in place before the extension is reset and initialised, and the
        // assistant comes after both.
        runtime = std::make_unique<platform::ScopedNativeRuntime>(std::make_shared<platform::EmulatedDeviceRuntime>(options));
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(mobile::ane::ExtensionConfig{});
        assistant = std::make_shared<mobile::ane::ImageAssistant>();
        assistant->initialise(64, 256, (tmp / "cache" / mobile::ane::ImageAssistant::CACHE_DIR_NAME).string());
        // These two sizes repeat the 64 and 256 given to the assistant and have to change together
        // with them.
        mobile::model::transient::DeviceSizes::small = 64;
        mobile::model::transient::DeviceSizes::large = 256;
        provider = std::make_shared<mobile::service::media::ImageMasterImpl>(resolver, http, assistant, cache);
        image = std::make_shared<AlbumImage>();
        image->id = 5;
        // A device photo is known by its path in the library and by its album, here the name of
        // the folder that holds it.
        image->nativeUrl = photo.string();
        image->nativeAlbumId = "Holiday";
        image->width = 1200;
        image->height = 900;
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the provider lets go of the assistant before
        // that is disposed, and the runtime outlasts the extension. The base resets the provider
        // again, which does nothing to an empty pointer.
        provider.reset();
        assistant->dispose();
        assistant.reset();
        mobile::ane::CorvaneExtension::resetForTesting();
        runtime.reset();
        // The sizes are static, so they would otherwise carry over into later tests.
        mobile::model::transient::DeviceSizes::small = 0;
        mobile::model::transient::DeviceSizes::large = 0;
        DemoCollectorsTest::TearDown();
    }

    std::unique_ptr<platform::ScopedNativeRuntime> runtime;
    std::shared_ptr<mobile::ane::ImageAssistant> assistant;
    std::shared_ptr<AlbumImage> image;
};

TEST_F(DeviceCollectorsTest, ADevicePhotoIsExportedAtTheDesignSizeAndItsCopyKept) {
    auto photos = std::make_shared<std::vector<std::shared_ptr<AlbumImage>>>(std::vector{image});
    auto files = list({std::make_shared<AlbumImageFile>(5, std::make_shared<const SizeVO>(300, 300))});
    auto collector = std::make_shared<ImageFileCollectorMobile>(provider, cache, photos);
    collector->collectFiles(files, told);
    ASSERT_TRUE(collected());
    ASSERT_EQ(told->failure, "");
    const std::string exported = (*files)[0]->url();
    EXPECT_NE(exported, image->nativeUrl) << "the design copy, not the photo itself";
    // The 1200 x 900 photo is scaled to the large device size of 256: 900 * 256 / 1200 = 192.
    EXPECT_EQ(pixelsOf(exported), std::make_pair(256, 192));
    EXPECT_TRUE(cached(exported)) << "the copy is tracked by the disk cache";

    // The variant now has its copy: a second collection needs no export.
    told = std::make_shared<Told>();
    // The first list already holds the exported path, so the second collection starts from a new
    // one. Photos, provider and cache stay the same, and the equal path shows that the existing
    // copy is handed out again.
    auto again = list({std::make_shared<AlbumImageFile>(5, std::make_shared<const SizeVO>(300, 300))});
    auto second = std::make_shared<ImageFileCollectorMobile>(provider, cache, photos);
    second->collectFiles(again, told);
    ASSERT_TRUE(collected());
    EXPECT_EQ((*again)[0]->url(), exported);
}

}  // namespace
