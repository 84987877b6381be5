/*
 * Drives the emulated "ImageAssistant" context over a small photo library written to disk afresh
 * for each test. A test creates the context, sends it calls by name, waits on the status log for
 * the matching level, then reads the result from the status data or a getter; several also decode
 * the written file to check its real size. The fixture owns the temporary folder, the runtime and
 * the log, while the free helpers make JPEGs and PNGs of known size and colour. The log is
 * attached before the first call so that no status is missed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NativeTestSupport.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/Folders.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using native_test::StatusLog;
namespace fs = std::filesystem;

namespace {

// A JPEG whose left half is red and right half blue, with an EXIF
// orientation tag when `orientation` is not 0.
std::vector<uint8_t> jpeg(int w, int h, int orientation) {
    BitmapData b(w, h, false, 0xFFFF0000);
    // The blue part starts at w / 2 and takes w - w / 2 columns, so an odd width leaves no red
    // column at the right edge: w = 5 gives 2 red and 3 blue.
    b.fillRect(Rectangle{double(w / 2), 0, double(w - w / 2), double(h)}, 0xFF0000FF);
    auto bytes = ImageCodec::encodeJPEG(b, 95);
    if (orientation == 0) return bytes;
    // APP1 "Exif": little-endian TIFF, IFD0 with one entry 0x0112 (SHORT).
    std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                                 static_cast<uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    // A JPEG segment's length counts its own two bytes but not the FF E1 marker. Here 10 header
    // bytes and 26 TIFF bytes make 36, so len is 34, stored high byte first as 00 22 although the
    // TIFF data inside is little-endian.
    size_t len = app1.size() - 2;
    app1[2] = static_cast<uint8_t>(len >> 8);
    app1[3] = static_cast<uint8_t>(len & 0xFF);
    // The segment goes right after the two-byte start-of-image marker; placed before it, the data
    // would no longer begin as a JPEG.
    bytes.insert(bytes.begin() + 2, app1.begin(), app1.end());
    return bytes;
}

// The stream closes when the function returns, so the bytes are flushed before a test hands the
// path to the runtime. The parent folders come first because an ofstream does not create them.
void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// caller carries on with the failure recorded.
void writePng(const fs::path& p, int w, int h) {
    BitmapData b(w, h, true, 0x8000FF00);
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(ImageCodec::writePNG(b, p.string()));
}

// Members are destroyed in reverse order, log first, then runtime, then temporary folder, so the
// photos are still on disk while the runtime goes away.
class PhotoLibraryTest : public ::testing::Test {
protected:
    // The tests assert these counts and sizes, so a photo added here changes them: two in Holiday,
    // one in Family and one at the top level make four, and notes.txt must not count. Both Holiday
    // files store 400 x 200 pixels, but turned.jpg carries orientation 6 and so shows as 200 x
    // 400.
    void SetUp() override {
        writeFile(tmp / "photos" / "Holiday" / "beach.jpg", jpeg(400, 200, 0));
        writeFile(tmp / "photos" / "Holiday" / "turned.jpg", jpeg(400, 200, 6));
        writePng(tmp / "photos" / "Family" / "kids.png", 120, 80);
        writeFile(tmp / "photos" / "loose.jpg", jpeg(64, 64, 0));
        tmp.write("photos/Holiday/notes.txt", "not a photo");
    }
    // Replaces the fixture's runtime and log, so wait() follows the context returned last. The 50
    // and 150 come back in the assertions: 50 is the thumbnail side and 150 the box that design
    // images are fitted into. With withCache false the third argument is left out and the
    // assistant has to find a cache folder itself.
    std::shared_ptr<NativeContext> assistant(const std::string& platformName = "Android", bool withCache = true) {
        EmulatedDeviceOptions o;
        o.platform = platformName;
        o.photoFolder = (tmp / "photos").string();
        rt = std::make_unique<EmulatedDeviceRuntime>(o);
        auto c = rt->createContext("id", "ImageAssistant");
        log = std::make_unique<StatusLog>(*c);
        if (withCache)
            c->call("initialise", {Value(50), Value(150), Value((tmp / "cache").string())});
        else
            c->call("initialise", {Value(50), Value(150)});
        return c;
    }
    const native_test::Status* wait(const std::string& level) { return log->waitFor({level}); }

    test_support::ScopedTempFolder tmp{"ane-photos"};
    std::unique_ptr<EmulatedDeviceRuntime> rt;
    std::unique_ptr<StatusLog> log;
};

}  // namespace

TEST_F(PhotoLibraryTest, AlbumsAreTheSubfolders) {
    auto c = assistant();
    c->call("loadAlbums", {});
    auto s = wait("DEVICE_ALBUMS_READY");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->data.get("success").asBool());
    auto albums = c->call("getAlbums", {});
    // Two subfolders give three entries: the first stands for the whole library and is the only
    // one that counts loose.jpg, 2 + 1 + 1 = 4. The others follow by name, Family before Holiday.
    ASSERT_EQ(albums.size(), 3u);
    EXPECT_EQ(albums.at(0).get("id").asText(), "");  // every photo
    EXPECT_EQ(albums.at(0).get("imageCount").toInt(), 4);
    EXPECT_EQ(albums.at(1).get("name").asText(), "Family");
    EXPECT_EQ(albums.at(1).get("imageCount").toInt(), 1);
    EXPECT_EQ(albums.at(2).get("id").asText(), "Holiday");
    EXPECT_EQ(albums.at(2).get("imageCount").toInt(), 2);
}

// Without a cache folder of its own the assistant writes into the
// application's cache folder, never a fixed folder under /tmp.
TEST_F(PhotoLibraryTest, WithoutACacheFolderTheApplicationsCacheIsUsed) {
    const auto previous = Folders::cache();
    // Set before the context is created, so the assistant finds this folder whether it looks it up
    // in "initialise" or only when it writes.
    Folders::set(Folders::Kind::Cache, tmp / "app-cache");
    auto c = assistant("Android", false);
    c->call("createAlbumThumbnail", {Value("Holiday")});
    ASSERT_NE(wait("ALBUM_THUMBNAIL_READY"), nullptr);
    auto cover = c->call("getAlbumThumbnail", {});
    Folders::set(Folders::Kind::Cache, previous);
    ASSERT_TRUE(cover.isObject());
    const fs::path thumb = cover.get("thumbUrl").asText();
    // Only the parent folder is compared, since the assistant picks the thumbnail's file name.
    EXPECT_EQ(thumb.parent_path(), tmp / "app-cache" / "device-images");
    EXPECT_TRUE(ImageCodec::decodeFile(thumb.string()).ok());
}

TEST_F(PhotoLibraryTest, AlbumCoverIsASquareThumbnail) {
    auto c = assistant();
    c->call("createAlbumThumbnail", {Value("Holiday")});
    ASSERT_NE(wait("ALBUM_THUMBNAIL_READY"), nullptr);
    auto cover = c->call("getAlbumThumbnail", {});
    ASSERT_TRUE(cover.isObject());
    // The cover is beach.jpg, the first of the two by name. The width reported is the photo's own
    // 400, while the 50 x 50 below is read from the decoded thumbnail; merely fitting 400 x 200
    // into 50 would give 50 x 25.
    EXPECT_EQ(cover.get("nativeUrl").asText(), (tmp / "photos" / "Holiday" / "beach.jpg").string());
    EXPECT_EQ(cover.get("width").toInt(), 400);
    EXPECT_GT(cover.get("creationDate").toNumber(), 0);
    auto thumb = ImageCodec::decodeFile(cover.get("thumbUrl").asText());
    ASSERT_TRUE(thumb.ok());
    EXPECT_EQ(thumb.bitmap->width(), 50);
    EXPECT_EQ(thumb.bitmap->height(), 50);
    // An unknown album still ends in a status, so a waiting caller is released, and the getter
    // then gives nothing instead of the earlier Holiday cover.
    c->call("createAlbumThumbnail", {Value("No such album")});
    ASSERT_NE(wait("ALBUM_THUMBNAIL_READY"), nullptr);
    EXPECT_TRUE(c->call("getAlbumThumbnail", {}).isNullish());
}

TEST_F(PhotoLibraryTest, ProcessingHonoursTheOrientation) {
    auto c = assistant();
    auto url = (tmp / "photos" / "Holiday" / "turned.jpg").string();
    c->call("processImageForDesign", {Value(url), Value("Holiday")});
    auto s = wait("DESIGN_IMAGE_READY");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->data.get("success").asBool()) << s->data.toJsonText();
    // Stored 400 x 200, shown turned: 200 x 400, fitted into 150.
    EXPECT_EQ(s->data.get("width").toInt(), 75);
    EXPECT_EQ(s->data.get("height").toInt(), 150);
    auto out = ImageCodec::decodeFile(s->data.get("path").asText());
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.bitmap->width(), 75);
    // The stored left (red) half is on top once turned upright.
    auto top = out.bitmap->getPixel(37, 10), bottom = out.bitmap->getPixel(37, 140);
    // Column 37 is the middle of 75, and rows 10 and 140 lie well inside the two halves of the 150
    // rows. The limits leave room for JPEG loss and scaling, yet a picture turned the wrong way
    // has blue on top and fails.
    EXPECT_GT((top >> 16) & 0xFF, 200u);
    EXPECT_LT(top & 0xFF, 60u);
    EXPECT_GT(bottom & 0xFF, 200u);

    c->call("processImageThumbnail", {Value(url), Value("Holiday")});
    auto t = wait("THUMBNAIL_IMAGE_READY");
    ASSERT_TRUE(t->data.get("success").asBool());
    // A thumbnail covers the 50 square instead of fitting inside it: 200 x 400 is scaled by 50 /
    // 200, giving 50 x 100.
    EXPECT_EQ(t->data.get("width").toInt(), 50);  // the shorter side
    EXPECT_EQ(t->data.get("height").toInt(), 100);
}

TEST_F(PhotoLibraryTest, UploadFileIsResizedOnlyWhenAsked) {
    auto c = assistant("iOS");
    // Width and height 0 ask for no resizing. The status repeats the 0, so the file has to be
    // decoded to see the 400 pixels.
    c->call("processImageForUpload", {Value("ph://Holiday/beach.jpg"), Value("Holiday"), Value(0), Value(0), Value(90)});
    auto s = wait("UPLOAD_IMAGE_READY");
    ASSERT_TRUE(s->data.get("success").asBool()) << s->data.toJsonText();
    EXPECT_EQ(s->data.get("width").toInt(), 0);  // the photo's own size
    auto full = ImageCodec::decodeFile(s->data.get("path").asText());
    EXPECT_EQ(full.bitmap->width(), 400);
    c->call("processImageForUpload", {Value("ph://Holiday/beach.jpg"), Value("Holiday"), Value(100), Value(100), Value(80)});
    s = wait("UPLOAD_IMAGE_READY");
    // 400 x 200 fitted into 100 x 100 is scaled by 100 / 400, giving 100 x 50.
    EXPECT_EQ(s->data.get("width").toInt(), 100);
    EXPECT_EQ(s->data.get("height").toInt(), 50);
    // iOS URLs only: a path is no photo of this library, nor is anything outside it.
    c->call("processImageForUpload", {Value((tmp / "photos" / "loose.jpg").string()), Value(""), Value(0), Value(0), Value(90)});
    s = wait("UPLOAD_IMAGE_READY");
    EXPECT_FALSE(s->data.get("success").asBool());
    c->call("processImageThumbnail", {Value("ph://../../etc/passwd"), Value("")});
    s = wait("THUMBNAIL_IMAGE_READY");
    EXPECT_FALSE(s->data.get("success").asBool());
}

// A library whose files are links (a copy of a folder made of links, a
// photo linked in from elsewhere) is read by its own names; a path that
// leads out of it by "../" is still no photo of it.
TEST_F(PhotoLibraryTest, LinkedPhotosAreTheLibrarysOwn) {
    const fs::path linked = tmp / "linked";
    fs::create_directories(linked / "Holiday");
    fs::create_symlink(tmp / "photos" / "Holiday" / "beach.jpg", linked / "Holiday" / "beach.jpg");
    fs::create_symlink(tmp / "photos" / "loose.jpg", linked / "Holiday" / "loose.jpg");
    // assistant() points at the plain photos folder, so the runtime and log are set up by hand for
    // the linked one.
    EmulatedDeviceOptions o;
    o.photoFolder = linked.string();
    rt = std::make_unique<EmulatedDeviceRuntime>(o);
    auto c = rt->createContext("id", "ImageAssistant");
    log = std::make_unique<StatusLog>(*c);
    c->call("initialise", {Value(50), Value(150), Value((tmp / "cache").string())});
    c->call("loadAlbums", {});
    ASSERT_NE(wait("DEVICE_ALBUMS_READY"), nullptr);
    auto albums = c->call("getAlbums", {});
    ASSERT_EQ(albums.size(), 2u);
    EXPECT_EQ(albums.at(0).get("imageCount").toInt(), 2);
    EXPECT_EQ(albums.at(1).get("id").asText(), "Holiday");
    EXPECT_EQ(albums.at(1).get("imageCount").toInt(), 2);
    c->call("processImageThumbnail", {Value((linked / "Holiday" / "beach.jpg").string()), Value("Holiday")});
    auto s = wait("THUMBNAIL_IMAGE_READY");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->data.get("success").asBool()) << s->data.toJsonText();
    // The target exists and is a valid JPEG, so the refusal comes from where the path leads and
    // not from a missing file. Joining with / keeps the ".." as written, so the assistant receives
    // it unresolved.
    c->call("processImageThumbnail", {Value((linked / ".." / "photos" / "loose.jpg").string()), Value("")});
    s = wait("THUMBNAIL_IMAGE_READY");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->data.get("success").asBool());
}

TEST_F(PhotoLibraryTest, ResizeModes) {
    auto c = assistant();
    auto src = (tmp / "photos" / "Holiday" / "beach.jpg").string();
    // Starting from 400 x 200, mode 0 keeps the proportions inside the box (100 x 50), while modes
    // 1 and 2 both give the full 100 x 100. A height of 0 leaves the width alone to set the scale:
    // 100 / 400 again makes the height 50.
    struct Case {
        int mode, w, h, outW, outH;
        const char* name;
    } cases[] = {{0, 100, 100, 100, 50, "fit.jpg"}, {1, 100, 100, 100, 100, "fill.jpg"},
                 {2, 100, 100, 100, 100, "stretch.png"}, {0, 100, 0, 100, 50, "width-only.jpg"}};
    for (auto& k : cases) {
        auto dest = (tmp / "resized" / k.name).string();
        auto req = Value::object({{"sourcePath", src}, {"destinationPath", dest}, {"width", k.w},
                                  {"height", k.h}, {"scaleMode", k.mode}, {"compressionQuality", 90}});
        c->call("resizeImage", {req});
        auto s = wait("IMAGE_RESIZING_COMPLETE");
        ASSERT_TRUE(s->data.get("success").asBool()) << k.name;
        auto out = ImageCodec::decodeFile(dest);
        ASSERT_TRUE(out.ok()) << k.name;
        EXPECT_EQ(out.bitmap->width(), k.outW) << k.name;
        EXPECT_EQ(out.bitmap->height(), k.outH) << k.name;
        // No format is passed in the request: the destination's extension decides it.
        EXPECT_EQ(out.format, std::string(k.name).ends_with(".png") ? ImageFormat::PNG : ImageFormat::JPEG);
    }
    // A missing source is reported through the same completion status, with success false and a
    // text in details.
    c->call("resizeImage", {Value::object({{"sourcePath", (tmp / "nope.jpg").string()},
                                           {"destinationPath", (tmp / "x.jpg").string()}})});
    auto s = wait("IMAGE_RESIZING_COMPLETE");
    EXPECT_FALSE(s->data.get("success").asBool());
    EXPECT_FALSE(s->data.get("details").asText().empty());
}

TEST_F(PhotoLibraryTest, NoLibraryMeansNoAlbums) {
    // A runtime with default options has no photo folder. It is local, with its own log, because
    // the fixture's rt and log stay empty until assistant() runs.
    EmulatedDeviceRuntime none;
    auto c = none.createContext("id", "ImageAssistant");
    StatusLog l(*c);
    c->call("loadAlbums", {});
    auto s = l.waitFor({"DEVICE_ALBUMS_READY"});
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->data.get("success").asBool());
    EXPECT_FALSE(s->data.get("details").asText().empty());
}

TEST_F(PhotoLibraryTest, UnreadableLibraryIsLostAccess) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any folder";
    auto lib = assistant();
    fs::permissions(tmp / "photos", fs::perms::none);
    lib->call("loadAlbums", {});
    auto s = wait("DEVICE_ALBUMS_READY");
    // Access is given back before the check, so the temporary folder can be emptied whatever the
    // outcome.
    fs::permissions(tmp / "photos", fs::perms::owner_all);
    EXPECT_EQ(s->data.get("details").asText(), "IMAGES_ACCESS_ERROR");
}

TEST_F(PhotoLibraryTest, LegacyUrlsConvertToTheCurrentForm) {
    auto c = assistant("iOS");
    c->call("convertUrls", {Value::array({Value("Holiday/beach.jpg"), Value("Holiday/gone.jpg")})});
    ASSERT_NE(wait("URLS_CONVERSION_COMPLETE"), nullptr);
    auto urls = c->call("getConvertedUrls", {});
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls.at(0).asText(), "ph://Holiday/beach.jpg");
    // A photo that is gone keeps its place as an empty text, so the results still match the
    // request position by position.
    EXPECT_EQ(urls.at(1).asText(), "");
    EXPECT_EQ(c->call("getAuthStatus", {}).toInt(), 1);
}
