/*
 * Checks which file or URL AssetResolver gives for styles, databases, locales, stock pictures,
 * retailer assets and album images. The fixture points the static application and cache folders
 * into a temporary folder, and FakeProperties supplies the platform, storage folder and skin.
 * Lookups that can fall back follow one order: the cached copy, then the one shipped with the
 * application, and if neither exists the cache path. Most tests therefore ask, create a file and
 * ask again. Two tests switch to the application folder of the source tree to check the pictures
 * really shipped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Digest.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

using common::util::io::FileUtil;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImageSize;
using mobile::model::domain::IDomainObjectWithImageInfo;
using mobile::model::domain::RetailerAsset;
using mobile::util::AssetResolver;
using platform::Folders;
using util::system::Platform;
namespace fs = std::filesystem;

namespace {

// Overrides just what a test varies. The fields are public, so a test can change the platform even
// after a resolver has been built on the object.
class FakeProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    // A pointer, because platform() hands out a reference and a test switches between the shared
    // Platform constants.
    const Platform* running = &Platform::ANDROID;
    fs::path storage;
    std::string skin = "vantrel";
    const Platform& platform() const override { return *running; }
    fs::path storageDirectory() const override { return storage; }
    std::string skinName() const override { return skin; }
};

// A stock record whose four answers can be set freely. Remote id 0 stands for a record without a
// picture of its own, and empty optionals for values the record doesn't have.
struct StockItem : IDomainObjectWithImageInfo {
    int32_t remoteId = 0;
    std::optional<std::string> extension, subdirectory, defaultImage;
    int32_t getImageRemoteId() const override { return remoteId; }
    std::optional<std::string> getImageExtension() const override { return extension; }
    std::optional<std::string> getSubdirectory() const override { return subdirectory; }
    std::optional<std::string> getDefaultImage() const override { return defaultImage; }
};

class AssetResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders are static state shared with the other tests of the process, so they are
        // saved before being replaced and put back in TearDown.
        savedApp_ = FileUtil::applicationDirectory();
        // Asked first because a cache folder may not have been set yet; savedCache_ then stays
        // empty.
        if (Folders::isSet(Folders::Kind::Cache)) savedCache_ = Folders::cache();
        fs::create_directories(app());
        FileUtil::setApplicationDirectory(app());
        // Kept apart from the storage folder, so a test can tell which of the two a path was built
        // from.
        Folders::set(Folders::Kind::Cache, tmp / "platform-cache");
        props->storage = tmp / "storage";
    }
    void TearDown() override {
        FileUtil::setApplicationDirectory(savedApp_);
        // If none was set before, a folder under the temporary directory takes its place, so the
        // setting never keeps pointing into the test's own folder.
        Folders::set(Folders::Kind::Cache, savedCache_ ? *savedCache_ : Folders::temporary() / "cache");
    }
    fs::path app() const { return tmp / "app"; }
    fs::path storage() const { return tmp / "storage"; }
    fs::path cacheRoot() const { return tmp / "platform-cache"; }

    test_support::ScopedTempFolder tmp{"fnd2-assets"};
    // Shared with the resolver, so changes made through props after construction are visible to
    // it.
    std::shared_ptr<FakeProperties> props = std::make_shared<FakeProperties>();

private:
    fs::path savedApp_;
    std::optional<fs::path> savedCache_;
};

TEST_F(AssetResolverTest, FileTableOffIOSUsesTheStorageFolderAsCache) {
    AssetResolver r(props);
    // Away from iOS the cache folder and the storage folder are one, so the paths below show no
    // difference between cached and stored files.
    EXPECT_EQ(r.cacheDirectory(), storage());
    EXPECT_EQ(r.bundledStyleFile(), app() / "style/retailers/vantrel.css");
    EXPECT_EQ(r.retailerStyleFile(), storage() / "style/retailerStyle.css");
    EXPECT_EQ(r.bundledAssetsDir(), app() / "assets/bundle");
    EXPECT_EQ(r.bundledDatabaseFile(), app() / "assets/bundle/brisola_database_cache.db");
    EXPECT_EQ(r.localDatabaseFile(), storage() / "brisola_database_cache.db");
    EXPECT_EQ(r.retailerNativeAssetsDir(), storage() / "style/native_assets");
    EXPECT_EQ(r.defaultLocaleFile(), app() / "locale/default.json");
    EXPECT_EQ(r.defaultGraphicAssetFile(), app() / "style/assets/default.gfxlib");
    EXPECT_EQ(r.assetsCacheDir(), storage() / "cache");
    EXPECT_EQ(r.localeCacheDir(), storage() / "locale");
    EXPECT_EQ(r.tempStorageDir(), storage() / "as_tmp");
    EXPECT_EQ(r.cacheInfoFile(), storage() / "cache_info.json");
    // The flag picks the shipped locale files; without it the path lies in the locale cache.
    EXPECT_EQ(r.getLocaleFile(3, true), app() / "assets/bundle/locale/locale_3.json");
    EXPECT_EQ(r.getLocaleFile(12, false), storage() / "locale/locale_12.json");
    EXPECT_EQ(r.getUserDirectories(), std::vector<fs::path>{storage() / "cache/media/albumimage"});
    EXPECT_EQ(r.getDirForStoringAlbumSource("facebook"), storage() / "cache/media/albumimage/facebook");
    EXPECT_FALSE(fs::exists(storage() / "cache"));  // paths only, no folders made
}

TEST_F(AssetResolverTest, OnIOSTheCacheFolderIsThePlatformsAndChosenOnce) {
    props->running = &Platform::IOS;
    AssetResolver r(props);
    EXPECT_EQ(r.retailerStyleFile(), cacheRoot() / "style/retailerStyle.css");
    EXPECT_EQ(r.assetsCacheDir(), cacheRoot() / "cache");
    EXPECT_EQ(r.cacheInfoFile(), storage() / "cache_info.json");  // the storage folder still
    // Changing the platform now must not move the cache: files already written under the first
    // folder would no longer be found.
    props->running = &Platform::ANDROID;
    EXPECT_EQ(r.assetsCacheDir(), cacheRoot() / "cache");
}

TEST_F(AssetResolverTest, StockImagesFallBackToTheApplicationFolder) {
    AssetResolver r(props);
    StockItem maincat;
    maincat.defaultImage = "D.jpg";
    maincat.subdirectory = "maincats";
    const fs::path cached = storage() / "cache/media/stock/image/maincats/D.jpg";
    const fs::path bundled = app() / "style/assets/maincats/D.jpg";
    // With no file in either place the cache path is returned, so the result is a place for the
    // picture and no proof that it exists.
    EXPECT_EQ(r.getLocalStockItemFile(&maincat), cached);  // neither exists
    tmp.write("app/style/assets/maincats/D.jpg", "x");
    EXPECT_EQ(r.getLocalStockItemFile(&maincat), bundled);
    // Both copies exist now and the cached one wins, so a newer picture can replace the shipped
    // one.
    tmp.write("storage/cache/media/stock/image/maincats/D.jpg", "x");
    EXPECT_EQ(r.getLocalStockItemFile(&maincat), cached);

    StockItem product;
    product.remoteId = 57;
    product.extension = "png";
    // A picture with a remote id is named after it, and its shipped copy lies in
    // assets/bundle/stock, unlike default pictures, which ship in style/assets.
    EXPECT_EQ(r.getLocalStockItemFile(&product), storage() / "cache/media/stock/image/57.png");
    tmp.write("app/assets/bundle/stock/57.png", "x");
    EXPECT_EQ(r.getLocalStockItemFile(&product), app() / "assets/bundle/stock/57.png");

    // The head is put directly before the file name, so it has to bring its own closing slash.
    r.setImageUrlHead("https://img.example/stock/");
    EXPECT_EQ(r.getRemoteUrlForStockItem(product), "https://img.example/stock/57.png");
    // An empty extension also drops the dot: 57, not 57. with nothing behind it.
    product.extension = "";
    EXPECT_EQ(r.getRemoteUrlForStockItem(product), "https://img.example/stock/57");
    EXPECT_EQ(r.getRemoteUrlForStockItem(maincat), std::nullopt);  // remote id 0
    // No record gives no file, unlike a record whose file is merely missing.
    EXPECT_EQ(r.getLocalStockItemFile(nullptr), std::nullopt);
}

TEST_F(AssetResolverTest, ForceDefaultPrefersTheDefaultImageOnlyWhenThereIsOne) {
    AssetResolver r(props);
    StockItem item;
    item.remoteId = 9;
    item.extension = "jpg";
    item.defaultImage = "F.jpg";
    // The remote id normally wins over the default picture; the flag below turns this round.
    EXPECT_EQ(r.getLocalStockItemFile(&item), storage() / "cache/media/stock/image/9.jpg");
    EXPECT_EQ(r.getLocalStockItemFile(&item, true), storage() / "cache/media/stock/image/F.jpg");
    item.defaultImage.reset();
    // With no default picture to prefer, the flag has no effect and the lookup goes back to the
    // remote id.
    EXPECT_EQ(r.getLocalStockItemFile(&item, true), storage() / "cache/media/stock/image/9.jpg");

    // A real Maincat with only a code set: it supplies the folder maincats and the name C.jpg
    // itself.
    mobile::model::domain::Maincat canvas;
    canvas.code = "C";
    EXPECT_EQ(r.getLocalStockItemFile(&canvas), storage() / "cache/media/stock/image/maincats/C.jpg");
}

// A record without a picture of its own shows the default picture it names,
// which the application ships: a file that is there and shows something.
TEST_F(AssetResolverTest, TheDefaultPicturesOfRecordsWithoutOneAreShippedAndShowSomething) {
    // Replaces the fixture's empty application folder with the real one; TearDown undoes it.
    // Storage stays temporary and empty, so no cached copy can hide a missing shipped file.
    FileUtil::setApplicationDirectory(fs::path(BRISOLA_SOURCE_DIR) / "app");
    AssetResolver r(props);
    mobile::model::domain::PaperType paper;
    mobile::model::domain::Product prints;
    prints.maincatCode = "D";
    const IDomainObjectWithImageInfo* records[] = {&paper, &prints};
    for (const IDomainObjectWithImageInfo* record : records) {
        // Names the picture in each failure message, as the loop body is the same for both
        // records.
        SCOPED_TRACE(record->getDefaultImage().value_or("(none)"));
        const auto file = r.getLocalStockItemFile(record);
        ASSERT_TRUE(file);
        ASSERT_TRUE(fs::exists(*file)) << *file;
        const auto decoded = platform::ImageCodec::decodeFile(file->string());
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        const platform::BitmapData& picture = *decoded.bitmap;
        std::set<uint32_t> colours;
        // Every fourth pixel of every fourth row is enough to tell a picture from a plain area,
        // which would give a single colour.
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.getPixel32(x, y));
        EXPECT_GT(colours.size(), 16u) << "a blank picture";
    }
}

TEST_F(AssetResolverTest, BackendExtensionsReachAFileNameOnlyAsPlainLettersAndDigits) {
    AssetResolver r(props);
    // Each pair holds the extension and the expected file name for remote id 9; an empty second
    // half means that the resolver must refuse. Eight characters pass, as in JPEG2000, while nine
    // are too many, even if all are letters.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {std::nullopt, "9"},     {"", "9"},           {"jpg", "9.jpg"}, {"JPEG2000", "9.JPEG2000"},
        {"abcdefghi", std::nullopt}, {"../../x", std::nullopt}, {"p g", std::nullopt}, {"jpg/", std::nullopt},
    };
    for (const auto& [extension, name] : cases) {
        StockItem item;
        item.remoteId = 9;
        item.extension = extension;
        // A bad extension gives no file at all; it isn't cut down or dropped to make the name fit.
        const auto file = r.getLocalStockItemFile(&item);
        if (name)
            EXPECT_EQ(file, storage() / "cache/media/stock/image" / *name) << extension.value_or("none");
        else
            EXPECT_EQ(file, std::nullopt) << *extension;
    }
    // A default picture is the application's own: the extension does not matter then.
    StockItem fallback;
    // Remote id 0 leads to the default picture, whose name already carries its extension, so this
    // value never enters the path.
    fallback.extension = "../x";
    fallback.defaultImage = "F.jpg";
    EXPECT_EQ(r.getLocalStockItemFile(&fallback), storage() / "cache/media/stock/image/F.jpg");
}

TEST_F(AssetResolverTest, HashedNamesIgnoreTheSchemeAndKeepTheExtension) {
    const std::string a = AssetResolver::hashedFileForUrl("https://cdn.example/a/logo.png?v=2");
    // The hash covers the query, so v=2 and v=3 get different files, but the extension is taken
    // from the path: .png, not .png?v=2.
    EXPECT_EQ(a, platform::md5Hex("cdn.example/a/logo.png?v=2") + ".png");
    // The scheme is left out of the hash, so an asset served over both http and https is stored
    // once.
    EXPECT_EQ(AssetResolver::hashedFileForUrl("http://cdn.example/a/logo.png?v=2"), a);
    EXPECT_EQ(AssetResolver::hashedFileForUrl("cdn.example/file"), platform::md5Hex("cdn.example/file"));

    AssetResolver r(props);
    EXPECT_EQ(r.getFileForStoringRemoteAsset("https://x/y.jpg", "products"),
              storage() / "cache/products" / AssetResolver::hashedFileForUrl("x/y.jpg"));
    // The flag sends the file to the temporary folder under the same hashed name.
    EXPECT_EQ(r.getFileForStoringRemoteAsset("https://x/y.jpg", std::nullopt, true),
              storage() / "as_tmp" / AssetResolver::hashedFileForUrl("x/y.jpg"));
    EXPECT_EQ(r.getFileForStoringRemoteAsset(std::nullopt), std::nullopt);
}

TEST_F(AssetResolverTest, RetailerAssetsFallBackToTheBundledCopyOnlyWhenNotCached) {
    AssetResolver r(props);
    RetailerAsset asset;
    // A missing URL and an empty one are treated alike: there is nothing to hash, so there is no
    // file.
    EXPECT_EQ(r.getLocalRetailerAssetFile(asset), std::nullopt);
    asset.remoteUrl = "";
    EXPECT_EQ(r.getLocalRetailerAssetFile(asset), std::nullopt);
    asset.remoteUrl = "https://retailer.example/banner.jpg";
    // The shipped copy and the cached one share this hashed name, so a shipped asset has to be
    // stored under the hash of its URL.
    const std::string name = AssetResolver::hashedFileForUrl(*asset.remoteUrl);
    EXPECT_EQ(r.getLocalRetailerAssetFile(asset), storage() / "cache/assets" / name);
    tmp.write("app/assets/bundle/assets/" + name, "x");
    EXPECT_EQ(r.getLocalRetailerAssetFile(asset), app() / "assets/bundle/assets" / name);
    tmp.write("storage/cache/assets/" + name, "x");
    EXPECT_EQ(r.getLocalRetailerAssetFile(asset), storage() / "cache/assets" / name);
}

TEST_F(AssetResolverTest, TemporaryNamesShareOneGrowingCounter) {
    // Holds the time still, so the names below can differ only through the counter.
    platform::ScopedVirtualClock clock(1000);
    AssetResolver r(props);
    const fs::path f1 = r.getTemporaryFile();
    const fs::path d = r.getTemporaryDir();
    const fs::path f2 = r.getTemporaryFile();
    EXPECT_EQ(f1.parent_path(), storage() / "as_tmp");
    // The starting number is read from the first name instead of being fixed here; only the steps
    // after it matter.
    const long long n1 = std::stoll(f1.stem().string());
    EXPECT_EQ(f1.extension(), ".tmp");
    // Files and folders draw from the same counter: with n1 for the file, the folder gets n1 + 1
    // and the next file n1 + 2.
    EXPECT_EQ(d.filename().string(), "dir_" + std::to_string(n1 + 1));
    EXPECT_EQ(f2.filename().string(), std::to_string(n1 + 2) + ".tmp");
}

TEST_F(AssetResolverTest, AlbumImagePaths) {
    AssetResolver r(props);
    AlbumImage online(812);
    online.mediaSource = "online";
    AlbumImageSize medium(std::string("https://x/m.jpg"), 400, 300, true, std::string("medium"));
    // Online images are filed by variant name and then by remote id, here 812.
    EXPECT_EQ(r.getFileForStoringRemoteAlbumImage(online, medium),
              storage() / "cache/media/albumimage/medium/remote_id/812.jpg");

    AlbumImage social;
    social.mediaSource = "facebook";
    // The slash and the exclamation mark are removed and the space stays, which makes the folder
    // name abc d.
    social.externalSourceId = "ab/c d!";
    // Has no name, so the file is called after its dimensions, 640x480.
    AlbumImageSize size(std::string("https://x/s.jpg"), 640, 480);
    EXPECT_EQ(r.getFileForStoringRemoteAlbumImage(social, size),
              storage() / "cache/media/albumimage/facebook/abc d/640x480.jpg");
}

TEST_F(AssetResolverTest, AlbumImagePathsFromOutsideDataStayInsideTheAssetCache) {
    AssetResolver r(props);
    const fs::path base = storage() / "cache/media/albumimage";
    struct Row {
        std::string source, externalId, sizeId;
    };
    // Each row puts dots, slashes or nothing into at least one of the three parts that become path
    // pieces.
    const Row rows[] = {{"facebook", "..", "small"},       {"facebook", "...", "small"},
                        {"../../etc", "x", "small"},       {"facebook", "../../../passwd", "small"},
                        {"online", "1", "../../.."},       {"", "", ""},
                        {"dropbox", "/absolute/path", "."}};
    for (const auto& row : rows) {
        AlbumImage image(5);
        image.mediaSource = row.source;
        image.externalSourceId = row.externalId;
        AlbumImageSize size(std::string("u"), 10, 20, true, row.sizeId);
        // Resolves any .. in the path first, so a path that climbs out of the base can't look as
        // if it were still below it.
        const fs::path p = r.getFileForStoringRemoteAlbumImage(image, size).lexically_normal();
        // A path outside the base would begin with .. here, which the check on the first piece
        // catches.
        auto rel = p.lexically_relative(base);
        EXPECT_FALSE(rel.empty()) << p;
        EXPECT_NE(*rel.begin(), "..") << p;
        for (const auto& piece : p.lexically_relative(base)) {
            EXPECT_NE(piece, "..") << p;
            EXPECT_NE(piece, ".") << p;
        }
        const size_t depth = std::distance(rel.begin(), rel.end());
        // The depth has to hold for the row of empty strings too: a part with nothing usable in it
        // still needs a folder name, or different images would end up at different levels.
        EXPECT_EQ(depth, 3u) << p;  // source or size / id or remote_id / file
    }
    // The source name turns into one folder directly below the base, with no extra level from the
    // slash.
    EXPECT_EQ(r.getDirForStoringAlbumSource("../x").parent_path(), base);
}

// A category, a prints product or a paper type without a picture of its own
// shows the application's picture for it: every one of them is shipped, in
// both image modes of the categories, as the picture its name says.
TEST_F(AssetResolverTest, EveryDefaultStockPictureIsShippedWithTheApplication) {
    // Made absolute and free of links first, because the same path serves as application folder
    // and as the prefix in the string comparison below.
    const fs::path shipped = fs::weakly_canonical(fs::absolute(fs::path(BRISOLA_SOURCE_DIR) / "app"));
    FileUtil::setApplicationDirectory(shipped);
    AssetResolver r(props);
    // Owns records of different types through their common interface, so one loop can check them
    // all.
    std::vector<std::unique_ptr<IDomainObjectWithImageInfo>> records;
    for (std::string_view code : mobile::model::domain::Maincat::SUPPORTED_MAINCATS)
        for (bool wide : {false, true}) {
            auto maincat = std::make_unique<mobile::model::domain::Maincat>();
            maincat->code = std::string(code);
            // The default picture may depend on the image mode, so each category is entered twice,
            // once per mode.
            maincat->setWideImageMode(wide);
            records.push_back(std::move(maincat));
        }
    auto prints = std::make_unique<mobile::model::domain::Product>();
    prints->maincatCode = "D";
    records.push_back(std::move(prints));
    records.push_back(std::make_unique<mobile::model::domain::PaperType>());
    for (const auto& record : records) {
        // Each record in the list must name a default picture; an empty optional must not be
        // dereferenced.
        const std::string name = *record->getDefaultImage();
        const auto file = r.getLocalStockItemFile(record.get());
        ASSERT_TRUE(file) << name;
        // rfind with position 0 is a starts-with test. The resolver returns a cache path for a
        // picture that isn't shipped, and that path lies outside this folder.
        EXPECT_EQ(file->string().rfind((shipped / "style/assets").string(), 0), 0u)
            << name << " is not shipped: " << file->string();
        std::ifstream in(*file, std::ios::binary);
        // Zeroed, so a file that can't be read matches neither signature and fails the check.
        unsigned char head[4] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        // JPEG data starts with FF D8 and PNG data with 89 followed by P, so the content is judged
        // apart from the file name.
        const bool jpeg = head[0] == 0xFF && head[1] == 0xD8, png = head[0] == 0x89 && head[1] == 'P';
        // Any name that doesn't end in .png is expected to hold a JPEG.
        EXPECT_TRUE(name.ends_with(".png") ? png : jpeg) << name << " is not the picture its name says";
    }
}

}  // namespace
