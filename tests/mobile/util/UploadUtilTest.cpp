/*
 * Covers the size an image is scaled to before upload and the rule that keeps equivalent uploads
 * out of a queue. The size tests feed an image and a maximum box through an ImageUpload and read
 * back the dimensions or the log line. The queue tests offer uploads to one vector and watch its
 * size, since a refused upload leaves the vector as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/util/logging/Log.h"
#include "mobile/util/UploadUtil.h"

using common::geometry::Dimensions;
using common::util::logging::Log;
using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::transient::ImageUpload;
using mobile::util::UploadUtil;

namespace {

std::shared_ptr<AlbumImage> image(int w, int h) {
    auto i = std::make_shared<AlbumImage>();
    i->width = w;
    i->height = h;
    return i;
}

TEST(UploadUtilTest, UploadDimensionsFitTheTurnedBoxAndNeverEnlarge) {
    struct Row {
        int w, h, boxW, boxH, outW, outH;
    };
    // One scale serves both sides and fractions are cut: 6000x4000 in 4000x4000 gives 4000 * 4000
    // / 6000 = 2666.67, so 2666. For 3000x5000 the turned box allows min(3000/3000, 4000/5000) =
    // 0.8, hence 2400x4000. Very flat images can lose a side altogether: 3 * 2 / 7 = 0.86 becomes
    // 0.
    const Row rows[] = {
        {6000, 4000, 4000, 4000, 4000, 2666},
        {3000, 5000, 4000, 3000, 2400, 4000},  // box turned to 3000 x 4000
        {2000, 1000, 4000, 3000, 2000, 1000},
        {5000, 3000, 3000, 4000, 4000, 2400},  // landscape image, portrait box: turned
        {4000, 4000, 3000, 2000, 2000, 2000},  // square image, landscape box: turned
        {6000, 4000, 0, 3000, 6000, 4000},     // no restriction
        {6000, 4000, 3000, -1, 6000, 4000},
        {7, 3, 2, 2, 2, 0},
        {3, 7, 2, 2, 0, 2},
    };
    for (const auto& r : rows) {
        ImageUpload upload(image(r.w, r.h), Dimensions(r.boxW, r.boxH));
        const Dimensions d = UploadUtil::calculateUploadDimensions(upload);
        EXPECT_EQ(d.width(), r.outW) << r.w << "x" << r.h << " in " << r.boxW << "x" << r.boxH;
        EXPECT_EQ(d.height(), r.outH) << r.w << "x" << r.h << " in " << r.boxW << "x" << r.boxH;
    }
}

TEST(UploadUtilTest, AnImageWithinTheBoxIsLogged) {
    // The log history is shared by the whole process, so it is emptied first; otherwise back()
    // could be a line from an earlier test.
    Log::clearHistory();
    UploadUtil::calculateUploadDimensions(ImageUpload(image(2000, 1000), Dimensions(4000, 3000)));
    ASSERT_FALSE(Log::lines().empty());
    const auto& line = Log::lines().back().message;
    EXPECT_NE(line.find("UploadUtil"), std::string::npos);
    EXPECT_NE(line.find("DEBUG"), std::string::npos);
    EXPECT_NE(line.find("Original dimensions 2000x1000 did not exceed maximum 4000x3000"), std::string::npos);
}

TEST(UploadUtilTest, DuplicatesByImageAndAlbum) {
    auto photo = image(10, 10);
    auto albumA = std::make_shared<Album>(11);
    // A separate object with the same id 11, so comparing album pointers would not find the
    // duplicate.
    auto albumA2 = std::make_shared<Album>(11);
    auto albumB = std::make_shared<Album>(12);
    auto first = std::make_shared<ImageUpload>(photo, Dimensions(0, 0), albumA);
    std::vector<std::shared_ptr<ImageUpload>> queue{first};

    auto sameAlbum = std::make_shared<ImageUpload>(photo, Dimensions(0, 0), albumA2);
    UploadUtil::addUploadPreventingDuplicate(sameAlbum, queue, false);
    EXPECT_EQ(queue.size(), 1u);  // same image, album of the same remote id

    auto otherAlbum = std::make_shared<ImageUpload>(photo, Dimensions(0, 0), albumB);
    UploadUtil::addUploadPreventingDuplicate(otherAlbum, queue, true);
    EXPECT_EQ(queue.size(), 1u);  // albums ignored: refused
    UploadUtil::addUploadPreventingDuplicate(otherAlbum, queue, false);
    EXPECT_EQ(queue.size(), 2u);  // albums count: accepted

    UploadUtil::addUploadPreventingDuplicate(first, queue, false);
    EXPECT_EQ(queue.size(), 2u);  // the same upload

    // Equal width and height do not make two images the same: this one is accepted even though
    // albums are ignored and its album is already in the queue.
    auto otherPhoto = std::make_shared<ImageUpload>(image(10, 10), Dimensions(0, 0), albumA);
    UploadUtil::addUploadPreventingDuplicate(otherPhoto, queue, true);
    EXPECT_EQ(queue.size(), 3u);
}

TEST(UploadUtilTest, AlbumsThatCountMustBeGiven) {
    auto noAlbum = std::make_shared<ImageUpload>(image(1, 1), Dimensions(0, 0));
    auto withAlbum = std::make_shared<ImageUpload>(image(1, 1), Dimensions(0, 0), std::make_shared<Album>(3));
    std::vector<std::shared_ptr<ImageUpload>> queue;
    // The queue is empty here, so the album is demanded up front and not just when there is
    // something to compare with.
    EXPECT_THROW(UploadUtil::addUploadPreventingDuplicate(noAlbum, queue, false), std::logic_error);
    // The two images differ as well, yet the missing album still throws instead of the call
    // returning false.
    EXPECT_THROW(UploadUtil::areUploadsEquivalent(withAlbum, noAlbum, false), std::logic_error);
    EXPECT_TRUE(UploadUtil::areUploadsEquivalent(noAlbum, noAlbum, true));
    UploadUtil::addUploadPreventingDuplicate(noAlbum, queue, true);
    EXPECT_EQ(queue.size(), 1u);
}

}  // namespace
