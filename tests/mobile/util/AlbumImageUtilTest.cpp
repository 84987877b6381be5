/*
 * Checks how AlbumImageUtil turns device photos and social images into AlbumImage records, and
 * when a later version of the same picture counts as a change. The update functions return true
 * only for a difference worth storing, so most tests alter one property at a time and look at that
 * result. RecordWrites stands in for the database and notes the primary key of each row written,
 * while FakeSource supplies the already known images to the social parser. An image must first be
 * given an id and attached to a store before its update() reaches RecordWrites.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/util/date/DateUtil.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/util/AlbumImageUtil.h"

using common::util::date::Date;
using mobile::ane::DevicePhoto;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::model::domain::AlbumImageSize;
using mobile::util::AlbumImageUtil;
using social::core::vo::Image;
using social::core::vo::Thumbnail;

namespace {

// The creation date is in seconds, while Date counts milliseconds: 1.5 here becomes Date(1500) in
// the record. An empty thumb means the photo has no thumbnail.
DevicePhoto photo(int w, int h, double created, std::string thumb = "") {
    DevicePhoto p;
    p.width = w;
    p.height = h;
    p.orientation = 6;
    p.nativeUrl = "ph://asset/17";
    p.thumbUrl = std::move(thumb);
    p.creationDate = created;
    return p;
}

// Two thumbnails plus the full picture, so a converted image has three variants. Each call builds
// a fresh copy that a test may alter freely.
Image socialImage() {
    Image image;
    image.id = "fb_1";
    image.source = "https://fb/full.jpg";
    image.width = 2048;
    image.height = 1536;
    image.dateTaken = Date(5000);
    image.thumbnails = {{"https://fb/t1.jpg", 130, 98}, {"https://fb/t2.jpg", 640, 480}};
    return image;
}

// Empty in two cases: there is no variant named small, or it has no local file.
std::optional<std::string> smallUrl(AlbumImage& image) {
    auto small = image.getSizeByName("small");
    return small ? small->getLocalUrl() : std::nullopt;
}

// A record store that only notes the rows it is asked to write.
class RecordWrites : public platform::orm::RecordStore {
public:
    void updateRecord(const std::shared_ptr<platform::orm::Record>& record) override {
        written.push_back(record->primaryKey());
    }
    // Makes the image the stored row `id` of this store.
    static void store(const std::shared_ptr<RecordWrites>& self, AlbumImage& image, int32_t id) {
        // Both steps count: the id becomes the primary key noted by updateRecord, and attaching
        // sends the image's update() to this store.
        image.id = id;
        image.attachTo(self);
    }
    std::vector<int64_t> written;
};

TEST(AlbumImageUtilTest, ConvertsDevicePhotos) {
    // The device sizes start at 0 until start-up sets them from the screen.
    mobile::model::transient::DeviceSizes::small = 200;
    // These are static values and stay set for later tests in the same process.
    mobile::model::transient::DeviceSizes::large = 1024;
    auto image = AlbumImageUtil::convertDevicePhoto(photo(4000, 3000, 1.5, "/data/thumbs/17.jpg"), "album-9");
    EXPECT_EQ(image->getRemoteId(), 0);
    EXPECT_EQ(image->createdAt, Date(1500));
    EXPECT_EQ(image->width, 4000);
    EXPECT_EQ(image->height, 3000);
    EXPECT_EQ(image->orientation, 6);
    EXPECT_EQ(image->mediaSource, "device");
    EXPECT_EQ(image->nativeAlbumId, "album-9");
    EXPECT_EQ(image->nativeUrl, "ph://asset/17");
    EXPECT_EQ(smallUrl(*image), "file:///data/thumbs/17.jpg");
    // The variants were derived from the photo's own size (set before they were built).
    auto large = image->getSizeByName("large");
    ASSERT_TRUE(large);
    // A 4000 x 3000 photo must give a landscape variant; had the variants been built before width
    // and height were set, this proportion would be missing.
    EXPECT_GT(large->width, large->height);

    auto bare = AlbumImageUtil::convertDevicePhoto(photo(10, 10, 0), "a");
    EXPECT_EQ(smallUrl(*bare), std::nullopt);
}

TEST(AlbumImageUtilTest, UpdateFromDevicePhotoReportsEveryStoredChange) {
    auto image = AlbumImageUtil::convertDevicePhoto(photo(400, 300, 10, "/t/1.jpg"), "a");
    // The same photo again is no change, so a repeated scan causes no write.
    EXPECT_FALSE(AlbumImageUtil::updateFromDevicePhoto(photo(400, 300, 10, "/t/1.jpg"), *image));
    EXPECT_FALSE(AlbumImageUtil::updateFromDevicePhoto(photo(400, 300, 11, "/t/1.jpg"), *image));  // 1000 ms
    // The ignored date isn't taken over either. The next comparison still starts from 10000, so
    // small shifts can't creep in unnoticed: 11001 - 10000 = 1001 ms is over the tolerance.
    EXPECT_EQ(image->createdAt, Date(10000));
    EXPECT_TRUE(AlbumImageUtil::updateFromDevicePhoto(photo(400, 300, 11.001, "/t/1.jpg"), *image));  // 1001 ms
    EXPECT_EQ(image->createdAt, Date(11001));

    // The date equals the stored 11001 from here on, so only the size or the thumbnail can make
    // the result true.
    EXPECT_TRUE(AlbumImageUtil::updateFromDevicePhoto(photo(800, 600, 11.001, "/t/1.jpg"), *image));  // size
    EXPECT_EQ(image->width, 800);
    EXPECT_TRUE(AlbumImageUtil::updateFromDevicePhoto(photo(800, 600, 11.001, "/t/2.jpg"), *image));  // thumbnail
    EXPECT_EQ(smallUrl(*image), "file:///t/2.jpg");
    EXPECT_TRUE(AlbumImageUtil::updateFromDevicePhoto(photo(800, 600, 11.001), *image));  // thumbnail gone
    EXPECT_EQ(smallUrl(*image), std::nullopt);
    // The removal was stored by the call before, so a photo still without a thumbnail is no longer
    // a change.
    EXPECT_FALSE(AlbumImageUtil::updateFromDevicePhoto(photo(800, 600, 11.001), *image));
}

TEST(AlbumImageUtilTest, RestoreBindsToTheSavedRowAndComparesTimeAndVariants) {
    auto writes = std::make_shared<RecordWrites>();
    auto saved = AlbumImageUtil::convertSocialImage(socialImage(), "facebook");
    RecordWrites::store(writes, *saved, 31);

    const double minute = 60000;
    // The tolerance for the time lies between these two values: 59 minutes apart counts as the
    // same picture, 61 as changed. The variants are equal in both rounds, so time alone decides.
    for (auto [apart, expected] : {std::pair{59 * minute, false}, std::pair{61 * minute, true}}) {
        auto chosen = AlbumImageUtil::convertSocialImage(socialImage(), "facebook");
        chosen->createdAt = Date(5000 + apart);
        EXPECT_EQ(AlbumImageUtil::restoreFromSavedImage(*chosen, *saved), expected) << apart;
        // The id is taken over even when the result is false; the return value tells only whether
        // the content differs.
        EXPECT_EQ(chosen->id, 31);
        // Drops the writes of the round before, so the check below sees just this update.
        writes->written.clear();
        chosen->update();
        EXPECT_EQ(writes->written, std::vector<int64_t>{31});  // the saved row, not a new one
    }

    Image other = socialImage();
    // Leaves two variants against the saved three. Both images are dated 5000, so only the variant
    // comparison can report a change.
    other.thumbnails.pop_back();
    auto fewer = AlbumImageUtil::convertSocialImage(other, "facebook");
    EXPECT_TRUE(AlbumImageUtil::restoreFromSavedImage(*fewer, *saved));
}

TEST(AlbumImageUtilTest, SocialImagesGetTheirThumbnailsThenTheFullSize) {
    auto image = AlbumImageUtil::convertSocialImage(socialImage(), "facebook");
    EXPECT_EQ(image->mediaSource, "facebook");
    EXPECT_EQ(image->externalSourceId, "fb_1");
    EXPECT_EQ(image->createdAt, Date(5000));
    EXPECT_EQ(image->width, 2048);
    const auto& sizes = image->getSizes();
    // Order matters here: the thumbnails keep the order they came in and the full picture is added
    // last.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0]->remoteUrl, "https://fb/t1.jpg");
    EXPECT_EQ(sizes[1]->width, 640);
    EXPECT_EQ(sizes[2]->remoteUrl, "https://fb/full.jpg");
    EXPECT_EQ(sizes[2]->height, 1536);
    // A variant's id is its name, such as small; the full picture is left unnamed.
    EXPECT_FALSE(sizes[2]->id);
    EXPECT_TRUE(sizes[2]->isRemoteAvailable());

    Image undated = socialImage();
    // An image without a date falls back to the epoch, so createdAt still holds a value.
    undated.dateTaken.reset();
    EXPECT_EQ(AlbumImageUtil::convertSocialImage(undated, "instagram")->createdAt, Date(0));
}

TEST(AlbumImageUtilTest, SizeUpdatesKeepMatchedVariantsAndDropUnmatchedOnlyOnChange) {
    auto image = AlbumImageUtil::convertSocialImage(socialImage(), "facebook");
    // A copy of the list, not a reference: image's own list is replaced further down, while the
    // pointers kept here still identify the original objects.
    const auto before = image->getSizes();
    EXPECT_FALSE(AlbumImageUtil::updateSizesFromSocialImage(*image, socialImage()));
    // Compares pointers, so equal but newly built variants would fail.
    EXPECT_EQ(image->getSizes(), before);  // same objects

    // Its URL matches nothing in socialImage(), so it is a variant the incoming data no longer
    // knows.
    auto extra = std::make_shared<AlbumImageSize>(std::string("https://fb/old.jpg"), 10, 10);
    auto withExtra = before;
    withExtra.push_back(extra);
    image->setSizes(withExtra);
    EXPECT_FALSE(AlbumImageUtil::updateSizesFromSocialImage(*image, socialImage()));
    EXPECT_EQ(image->getSizes().size(), 4u);  // no change marked: the unmatched one stays

    Image moved = socialImage();
    moved.thumbnails[1].source = "https://fb/t2-new.jpg";
    // The new URL finds no partner, which marks a change and replaces the list. The old t2 variant
    // and the leftover extra both go: 4 - 2 + 1 = 3.
    EXPECT_TRUE(AlbumImageUtil::updateSizesFromSocialImage(*image, moved));
    const auto& after = image->getSizes();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);  // matched variants are kept as they were
    EXPECT_EQ(after[1]->remoteUrl, "https://fb/t2-new.jpg");
    EXPECT_EQ(after[2], before[2]);
}

TEST(AlbumImageUtilTest, VariantListsCompareWithoutOrderAndPartnerOnce) {
    // The URL is the same for all and the height equals the width, so variants differ only by
    // width and name.
    auto v = [](int w, const char* id = nullptr) {
        return std::make_shared<AlbumImageSize>(std::string("u"), w, w, true,
                                                id ? std::optional<std::string>(id) : std::nullopt);
    };
    using List = AlbumImage::SizeList;
    EXPECT_FALSE(AlbumImageUtil::sizesDiffer(List{v(1), v(2)}, List{v(2), v(1)}));
    // The first v(1) uses up the only v(1) on the right, and the second is left with v(2). Merely
    // asking whether each left entry occurs on the right would call these lists equal.
    EXPECT_TRUE(AlbumImageUtil::sizesDiffer(List{v(1), v(1)}, List{v(1), v(2)}));  // one partner each
    EXPECT_TRUE(AlbumImageUtil::sizesDiffer(List{v(1)}, List{v(1), v(1)}));
    EXPECT_TRUE(AlbumImageUtil::sizesDiffer(List{v(1, "small")}, List{v(1)}));  // names count

    AlbumImage image;
    // The source has to be set first: as the end of this test shows, an image with the default
    // source refuses a list of variants.
    image.mediaSource = "online";
    EXPECT_TRUE(AlbumImageUtil::updateSizes(image, List{v(1), v(2)}));
    // Only the order differs from the stored list, so nothing is reported.
    EXPECT_FALSE(AlbumImageUtil::updateSizes(image, List{v(2), v(1)}));

    AlbumImage device;
    EXPECT_THROW(device.setSizes(List{v(1)}), std::logic_error);
}

class FakeSource : public mobile::model::transient::AlbumSource {
public:
    std::vector<AlbumImagePtr> images;
    std::string id() const override { return "facebook"; }
    // Returning null for an unknown id is what makes the parser build a new image.
    AlbumImagePtr findImageByExternalId(std::string_view externalId) const override {
        for (const auto& image : images)
            if (image->externalSourceId == externalId) return image;
        return nullptr;
    }
    void refreshRequested() override {}
};

TEST(AlbumImageUtilTest, SocialParserReusesKnownImagesAndWritesStoredOnesThatChanged) {
    auto writes = std::make_shared<RecordWrites>();
    auto source = std::make_shared<FakeSource>();
    // The parser asks the source on each call, so images added to it afterwards are found as well.
    auto parse = AlbumImageUtil::createSocialImagesParser(source);

    AlbumImagePtr fresh = parse(socialImage());
    EXPECT_EQ(fresh->mediaSource, "facebook");
    EXPECT_EQ(fresh->getSizes().size(), 3u);
    EXPECT_TRUE(writes->written.empty());

    // The test registers the image itself; from here on the parser finds it by its external id and
    // returns the same object.
    source->images.push_back(fresh);
    EXPECT_EQ(parse(socialImage()), fresh);
    EXPECT_TRUE(writes->written.empty());  // nothing changed

    Image changed = socialImage();
    // Same URL with another width: a changed variant is enough, the address needn't differ.
    changed.thumbnails[0].width = 150;
    EXPECT_EQ(parse(changed), fresh);
    EXPECT_TRUE(writes->written.empty());  // changed, but not stored

    RecordWrites::store(writes, *fresh, 4);
    // Needs yet another width, as 150 was already taken over by the call before and would no
    // longer be a change.
    changed.thumbnails[0].width = 160;
    EXPECT_EQ(parse(changed), fresh);
    EXPECT_EQ(writes->written.size(), 1u);
}

}  // namespace
