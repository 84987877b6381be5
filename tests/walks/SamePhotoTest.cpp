// The walks' comparison of a photo that arrived with the photo chosen: the
// same file, or the same photo scaled and encoded again, is the photo; any
// other photo of the demo albums is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "support/SamePhoto.h"
#include "support/ScopedTempFolder.h"
#include "walks/ProgramWalk.h"

namespace walks {
namespace {

namespace fs = std::filesystem;

// `photo` at half its size, encoded again as a kiosk's or an upload's copy may be.
fs::path halfSizeCopy(const fs::path& photo, const fs::path& folder) {
    const auto whole = platform::ImageCodec::decodeFile(photo.string()).bitmap;
    EXPECT_TRUE(whole);
    platform::BitmapData half(whole->width() / 2, whole->height() / 2, false);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) half.setPixel32(x, y, whole->getPixel32(2 * x, 2 * y));
    const fs::path copy = folder / ("half " + photo.filename().string());
    EXPECT_TRUE(platform::ImageCodec::writeJPEG(half, copy.string(), 70));
    return copy;
}

TEST(SamePhotoAsChosen, TheChosenPhotoScaledOrNotIsItAndNoOtherPhotoIs) {
    test_support::ScopedTempFolder folder("same-photo");
    std::vector<fs::path> photos;
    for (const char* album : {"Beach", "Garden"})
        for (const auto& entry : fs::directory_iterator(ProgramWalk::photoFolder() / album)) photos.push_back(entry.path());
    ASSERT_GE(photos.size(), 4u);
    for (const auto& chosen : photos) {
        SCOPED_TRACE(chosen.string());
        EXPECT_TRUE(test_support::samePhoto(chosen, chosen));
        EXPECT_TRUE(test_support::samePhoto(chosen, halfSizeCopy(chosen, folder.path())))
            << test_support::photoDifference(chosen, halfSizeCopy(chosen, folder.path()));
        for (const auto& other : photos) {
            if (other == chosen) continue;
            EXPECT_FALSE(test_support::samePhoto(chosen, other))
                << other << " passes for it: " << test_support::photoDifference(chosen, other);
        }
    }
}

}  // namespace
}  // namespace walks
