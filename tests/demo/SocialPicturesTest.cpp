// The emulated social sites' pictures: every size of one photo is the same
// picture (the thumbnail ticked is the photo the editor shows and the order
// prints), and two photos are told apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "demo/DemoBackendFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

using namespace platform;
using namespace demo_tests;

namespace {

class SocialPictures : public DemoBackendTest {
protected:
    // The picture at a social site's address, decoded.
    BitmapDataPtr picture(const std::string& path) {
        HttpResponse r = fetch(HttpRequest("GET", backend().url("/social/pictures/" + path)));
        EXPECT_EQ(r.status, 200) << path;
        auto decoded = ImageCodec::decode(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size());
        EXPECT_TRUE(decoded.ok()) << path << ": " << decoded.error;
        return decoded.bitmap;
    }
};

// The colour at a place given in parts of the width and height.
uint32_t colourAt(const BitmapData& b, double x, double y) {
    return b.getPixel32(static_cast<int>(x * (b.width() - 1)), static_cast<int>(y * (b.height() - 1)));
}

// Whether two colours are alike, as the same picture scaled and compressed is.
bool alike(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 20) return false;
    return true;
}

// Places clear of the band, across the picture.
const std::vector<std::pair<double, double>> kPlaces = {{0.1, 0.1}, {0.5, 0.3}, {0.9, 0.5}, {0.3, 0.9}};

TEST_F(SocialPictures, EverySizeOfAPhotoIsTheSamePictureAndTwoPhotosDiffer) {
    struct Photo {
        std::string site, id;
        std::vector<std::string> sizes;
    };
    for (const Photo& p : {Photo{"facebook", "ph-album-1-0", {"960x640", "480x320", "130x87"}},
                           Photo{"instagram", "media-3", {"640x640", "320x320", "150x150"}}}) {
        SCOPED_TRACE(p.site);
        const BitmapDataPtr largest = picture(p.site + "/" + p.id + "/" + p.sizes[0] + ".jpg");
        ASSERT_TRUE(largest);
        for (std::size_t n = 1; n < p.sizes.size(); ++n) {
            SCOPED_TRACE(p.sizes[n]);
            const BitmapDataPtr smaller = picture(p.site + "/" + p.id + "/" + p.sizes[n] + ".jpg");
            ASSERT_TRUE(smaller);
            for (auto [x, y] : kPlaces)
                EXPECT_TRUE(alike(colourAt(*largest, x, y), colourAt(*smaller, x, y)))
                    << std::hex << colourAt(*largest, x, y) << " against " << colourAt(*smaller, x, y) << " at " << x
                    << "," << y;
        }
        const BitmapDataPtr other = picture(p.site + "/" + p.id + "-other/" + p.sizes[0] + ".jpg");
        ASSERT_TRUE(other);
        EXPECT_FALSE(alike(colourAt(*largest, 0.1, 0.1), colourAt(*other, 0.1, 0.1))) << "another photo, another picture";
    }
}

}  // namespace
