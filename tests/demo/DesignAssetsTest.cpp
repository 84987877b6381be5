/*
 * Fetches the backend's design pictures and demo album photos and decodes them, so that a picture
 * counts as served only if its pixels can be read. The fixture's helper checks the status and
 * content type and returns the decoded result; the tests then look at size and transparency. The
 * last test asks for addresses that must give no picture.
 */
#include <gtest/gtest.h>

#include "demo/DemoBackendFixture.h"
#include "platform/display/ImageCodec.h"

using namespace platform;
using namespace demo_tests;

namespace {

class DesignAssets : public DemoBackendTest {
protected:
    // Failed checks here do not stop the test, so a caller asserts the bitmap before it reads from
    // it.
    DecodeResult picture(const std::string& path, const char* contentType) {
        HttpResponse response = fetch(HttpRequest("GET", backend().url(path)));
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.header("Content-Type").value_or(""), contentType) << path;
        return ImageCodec::decode(reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size());
    }
};

TEST_F(DesignAssets, ClipartIsATransparentPngInEachSizeFolder) {
    struct Row {
        const char* size;
        int side;
    };
    // The same clip-art in three folders, told apart by width alone: "medium" has to come 512
    // wide.
    for (const Row& r : {Row{"small", 256}, Row{"medium", 512}, Row{"large", 1024}}) {
        auto png = picture(std::string("/quenlowPHP/designs/clipart/") + r.size + "/star.png", "image/png");
        ASSERT_TRUE(png.bitmap) << png.error;
        EXPECT_EQ(png.bitmap->width(), r.side);
        EXPECT_TRUE(png.bitmap->transparent());
        // The top byte of the pixel is its alpha, so shifting by 24 leaves 0 for a fully clear
        // corner.
        EXPECT_EQ(png.bitmap->getPixel32(0, 0) >> 24, 0u) << "the corner is clear";
    }
    auto background = picture("/quenlowPHP/designs/backgrounds/medium/paper.jpg", "image/jpeg");
    ASSERT_TRUE(background.bitmap);
    EXPECT_EQ(background.bitmap->width(), 1600);
    EXPECT_EQ(background.bitmap->height(), 1200);
}

TEST_F(DesignAssets, TheDemoAlbumServesEveryVariantAnOnlinePhotoNamesAndA12MegapixelOriginal) {
    auto small = picture("/quenlowPHP/albums/demo/small/9001.jpg", "image/jpeg");
    ASSERT_TRUE(small.bitmap);
    EXPECT_EQ(small.bitmap->height(), 160) << "covers the 160 box";
    EXPECT_EQ(picture("/quenlowPHP/albums/demo/large/9002.jpg", "image/jpeg").bitmap->width(), 600);
    auto original = picture("/quenlowPHP/albums/demo/9001.jpg", "image/jpeg");
    ASSERT_TRUE(original.bitmap) << original.error;
    // The product is compared, so the test does not fix the two sides of the photo.
    EXPECT_EQ(original.bitmap->width() * original.bitmap->height(), 12000000);
}

TEST_F(DesignAssets, NamesThatAreNoPictureAreNotFound) {
    // In turn: an unknown size folder, an unknown picture, a path that climbs out of the folder,
    // an unknown photo number and an unknown album.
    for (const char* path : {"/quenlowPHP/designs/clipart/huge/star.png", "/quenlowPHP/designs/clipart/small/none.png",
                             "/quenlowPHP/designs/clipart/small/../../tls/ca.pem", "/quenlowPHP/albums/demo/1.jpg",
                             "/quenlowPHP/albums/other/small/9001.jpg"})
        EXPECT_EQ(fetch(HttpRequest("GET", backend().url(path))).status, 404) << path;
}

}  // namespace
