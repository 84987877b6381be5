/*
 * Checks how an album keeps its image list, cover and image count in step, and how an image upload
 * reports its state. Replacing the list, adding or removing changes the count and may move the
 * cover, and listeners hear of it through signals. The upload tests count signals in the same way,
 * to fix which calls report a change and which stay silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/ImageUpload.h"

namespace {

using mobile::model::domain::Album;
using mobile::model::domain::AlbumImage;
using mobile::model::domain::AlbumImagePtr;
using mobile::model::transient::ImageUpload;

// Sets both keys by which an album can look up an image: the id and the external id.
AlbumImagePtr albumPhoto(int id, std::string ext) {
    auto p = std::make_shared<AlbumImage>();
    p->id = id;
    p->externalSourceId = std::move(ext);
    return p;
}

// The handlers hold this object's address and a reference to the album, so it must stay in place
// while the album can still signal. Connect it after the set-up when the set-up's own signals
// should not count.
struct Counting {
    explicit Counting(Album& album) {
        // Reads the count while the signal runs, so the list shows what a listener would see at
        // that moment.
        album.getImageCountChanged().connect([this, &album] { counts.push_back(album.getImageCount()); });
        album.getCoverChanged().connect([this] { ++covers; });
    }
    std::vector<int> counts;
    int covers = 0;
};

TEST(Album, ImageCountNeverGoesBelowZeroAndSignalsOnlyChanges) {
    Album album;
    Counting seen(album);
    // -3 is raised to 0, which the count already was, so there is no signal. Of the two calls with
    // 2 just the first one signals, which leaves {2}.
    album.setImageCount(-3);
    EXPECT_EQ(album.getImageCount(), 0);
    album.setImageCount(2);
    album.setImageCount(2);
    EXPECT_EQ(seen.counts, (std::vector<int>{2}));
}

TEST(Album, ANewListMovesTheCoverOntoIt) {
    Album album;
    auto a = albumPhoto(1, "a"), b = albumPhoto(2, "b"), c = albumPhoto(3, "c");
    album.setImagesListSource(std::make_shared<std::vector<AlbumImagePtr>>(std::vector{a, b}));
    // The album had no cover, so the first image of the list becomes it.
    EXPECT_EQ(album.getCoverImage(), a);
    EXPECT_EQ(album.getImageCount(), 2);
    album.setCoverImage(b);
    // b is now second in the list, yet it stays the cover because it is still listed.
    album.setImagesListSource(std::make_shared<std::vector<AlbumImagePtr>>(std::vector{c, b}));
    EXPECT_EQ(album.getCoverImage(), b);  // still listed
    album.setImagesListSource(std::make_shared<std::vector<AlbumImagePtr>>(std::vector{c}));
    EXPECT_EQ(album.getCoverImage(), c);
    // A null list is accepted and acts as an empty one: no cover and a count of 0.
    album.setImagesListSource(nullptr);
    EXPECT_EQ(album.getCoverImage(), nullptr);
    EXPECT_EQ(album.getImageCount(), 0);
}

TEST(Album, AddingIgnoresListedPhotosAndPlacesNewOnesFirstOrLast) {
    Album album;
    auto a = albumPhoto(1, "a"), b = albumPhoto(2, "b");
    album.addImage(a);
    // True puts the image first, which gives {b, a}. Adding a again afterwards neither moves nor
    // doubles it.
    album.addImage(b, true);
    album.addImage(a);
    EXPECT_EQ(album.getImages().toArray(), (std::vector{b, a}));
    EXPECT_EQ(album.getImageCount(), 2);
    EXPECT_EQ(album.findImage(1), a);
    EXPECT_EQ(album.findImageByExternalId("b"), b);
    EXPECT_EQ(album.findImage(9), nullptr);
}

TEST(Album, RemovingTheCoverMovesItAndTheCountSignalsTwice) {
    Album album;
    auto a = albumPhoto(1, "a"), b = albumPhoto(2, "b");
    album.setImagesListSource(std::make_shared<std::vector<AlbumImagePtr>>(std::vector{a, b}));
    Counting seen(album);
    album.removeImage(a);
    // One removal signals twice, and the new count of 1 is already in place at the first signal.
    EXPECT_EQ(seen.counts, (std::vector<int>{1, 1}));
    EXPECT_EQ(album.getCoverImage(), b);
    album.removeImage(a);  // not listed: nothing
    EXPECT_EQ(seen.counts.size(), 2u);
    album.removeImage(b);
    EXPECT_EQ(album.getCoverImage(), nullptr);
    EXPECT_EQ(album.getImageCount(), 0);
    EXPECT_EQ(seen.counts, (std::vector<int>{1, 1, 0, 0}));
}

TEST(Album, ACoverWithTheRemovedPhotosExternalIdMovesToo) {
    Album album;
    auto a = albumPhoto(1, "same"), b = albumPhoto(2, "b"), twin = albumPhoto(3, "same");
    album.setImagesListSource(std::make_shared<std::vector<AlbumImagePtr>>(std::vector{a, b, twin}));
    album.setCoverImage(twin);
    // The cover is twin, another object that is still listed, but it shares the external id of the
    // removed image. The cover therefore moves to b, the first image left.
    album.removeImage(a);
    EXPECT_EQ(album.getCoverImage(), b);
    EXPECT_EQ(Album(7, "ext").toString(), "Album(0, ,ext)");
}

TEST(ImageUploadProgress, FailsAtTheMaximumAndWaitsAgainAfterAReset) {
    ImageUpload upload(std::make_shared<AlbumImage>(), {100, 100});
    upload.setMaxErrorCount(3);
    int states = 0;
    upload.stateUpdated().connect([&](ImageUpload&) { ++states; });
    upload.updateProgress(50, 100);
    EXPECT_DOUBLE_EQ(upload.progress(), 0.5);
    EXPECT_EQ(states, 0);  // progress reports are off by default
    // A failure discards the bytes sent so far, so the progress of 50 falls back to 0. With a
    // maximum of 3, the first two failures leave the upload waiting.
    upload.registerFailure();
    upload.registerFailure();
    EXPECT_FALSE(upload.isFailed());
    EXPECT_EQ(upload.bytesUploaded(), 0);
    upload.registerFailure();
    EXPECT_TRUE(upload.isFailed());
    EXPECT_EQ(upload.errorCount(), 3);
    upload.resetErrorCount();
    EXPECT_FALSE(upload.isFailed());
    EXPECT_EQ(upload.errorCount(), 0);
    // Three failures and one reset make four signals; the progress report added none.
    EXPECT_EQ(states, 4);
}

TEST(ImageUploadProgress, TheFirstFailureFailsWithoutAMaximumAndCompleteIsOnce) {
    ImageUpload upload(std::make_shared<AlbumImage>(), {100, 100});
    upload.registerFailure();
    EXPECT_TRUE(upload.isFailed());
    int states = 0;
    upload.stateUpdated().connect([&](ImageUpload&) { ++states; });
    // Completing also ends the failed state. The second call changes nothing and does not signal.
    upload.complete();
    upload.complete();
    EXPECT_EQ(states, 1);
    EXPECT_FALSE(upload.isFailed());
    EXPECT_DOUBLE_EQ(upload.progress(), 1);  // without any byte counts
    // From here on a progress report signals too, which brings the count from 1 to 2.
    upload.updateOnProgressEnabled(true);
    upload.updateProgress(1, 2);
    EXPECT_EQ(states, 2);
}

TEST(ImageUploadProgress, OnlyANewAddressSignals) {
    ImageUpload upload(std::make_shared<AlbumImage>(), {1, 1});
    int changes = 0;
    upload.uploadUrlChanged().connect([&](ImageUpload&) { ++changes; });
    auto first = std::make_shared<mobile::model::transient::ImageUploadUrl>("https://up/1", "u", 1, 2, 3);
    upload.setUploadUrl(first);
    upload.setUploadUrl(first);
    upload.setUploadUrl(std::make_shared<mobile::model::transient::ImageUploadUrl>("https://up/1", "u", 1, 2, 3));
    upload.setUploadUrl(nullptr);
    // The first address, the new object and the null each signal, which makes 3. Addresses are
    // compared as objects, not by content, since the new object holds the same values as the
    // first.
    EXPECT_EQ(changes, 3);
    EXPECT_DOUBLE_EQ(upload.progress(), 0);
}

}  // namespace
