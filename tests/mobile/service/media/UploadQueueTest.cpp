/*
 * Exercises UploadQueue on its own, without a provider or a server. update merges a wanted list
 * into the queue: matching uploads stay, those not listed go, and new ones are appended back to
 * front. The caller's list is then cut down to the appended ones. Which uploads match depends on
 * the kind of queue: the "order" queue compares photos, the "online" queue photos and albums.
 */
#include <gtest/gtest.h>

#include "mobile/service/media/upload/UploadQueue.h"

#include <algorithm>

#include "common/util/logging/Log.h"

namespace media_test {
namespace {

namespace d = mobile::model::domain;
using mobile::model::transient::ImageUpload;
using mobile::model::transient::ImageUploadPtr;
using mobile::service::media::UploadQueue;

// The default image is made anew on each call, so two uploads made without arguments never count
// as the same photo.
ImageUploadPtr upload(std::shared_ptr<d::AlbumImage> image = std::make_shared<d::AlbumImage>(),
                      d::AlbumPtr album = nullptr) {
    return std::make_shared<ImageUpload>(std::move(image), common::geometry::Dimensions{4000, 4000}, std::move(album));
}

struct QueueTest : ::testing::Test {
    UploadQueue queue{"order", true, false};
    int changes = 0;
    // Declared after the queue and the counter it uses, so it is connected once both exist and
    // goes before either of them.
    platform::ScopedConnection watch = queue.queueChanged().connect([this](UploadQueue&) { ++changes; });
    ImageUploadPtr a = upload(), b = upload(), c = upload();
};

// Handing over a, b gives the queue b, a. The next list holds a copy of a and the new c, so a
// stays, b goes and c is appended.
TEST_F(QueueTest, MergingKeepsEqualUploadsDropsTheOthersAndAppendsNewOnesInReverse) {
    std::vector<ImageUploadPtr> first{a, b};
    EXPECT_TRUE(queue.update(first));
    EXPECT_EQ(queue.uploads(), (std::vector<ImageUploadPtr>{b, a}));
    EXPECT_EQ(first, (std::vector<ImageUploadPtr>{a, b})) << "the appended ones";
    EXPECT_TRUE(queue.needsValidationForNewUploads);
    EXPECT_EQ(a->isCancelable, false);
    queue.needsValidationForNewUploads = false;
    // Another upload object with a's image. It matches a, and the queue keeps the a it already
    // had, so the state of a queued upload survives a merge.
    auto sameImageAsA = upload(a->image());
    std::vector<ImageUploadPtr> second{sameImageAsA, c};
    EXPECT_TRUE(queue.update(second));
    EXPECT_EQ(queue.uploads(), (std::vector<ImageUploadPtr>{a, c})) << "A stays as it was, B goes, C comes";
    EXPECT_EQ(second, std::vector<ImageUploadPtr>{c});
    std::vector<ImageUploadPtr> same{a, c};
    EXPECT_FALSE(queue.update(same));
    EXPECT_TRUE(same.empty());
    // One signal for each of the two updates that changed something; the list that matched the
    // queue returned false and sent none.
    EXPECT_EQ(changes, 2);
    std::vector<ImageUploadPtr> none;
    // A removal alone counts as a change: nothing is appended, yet update returns true.
    EXPECT_TRUE(queue.update(none));
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.needsValidationForNewUploads);
}

// One failure puts a behind b and c, and the second uses up its attempts. From then on the queue
// offers nothing and is not runnable until reset sets the error count back to 0.
TEST_F(QueueTest, FreshUploadsGoBeforeARetryAndUsedUpAttemptsFailTheQueue) {
    std::vector<ImageUploadPtr> list{c, b, a};
    queue.update(list);
    ASSERT_EQ(queue.uploads(), (std::vector<ImageUploadPtr>{a, b, c}));
    a->registerFailure();
    std::vector<ImageUploadPtr> order;
    for (auto* u : {b.get(), c.get()}) {
        auto next = queue.getNextUpload();
        EXPECT_EQ(next.get(), u);
        order.push_back(next);
        next->complete();
    }
    EXPECT_EQ(queue.getNextUpload(), a) << "the retry comes last";
    // Progress marks a as running, which keeps it from being handed out a second time.
    a->updateProgress(10, 100);
    EXPECT_EQ(queue.getNextUpload(), nullptr) << "a running upload is never offered";
    a->registerFailure();
    EXPECT_TRUE(a->isFailed());
    EXPECT_EQ(queue.getNextUpload(), nullptr);
    EXPECT_TRUE(queue.hasFailedUploads());
    EXPECT_FALSE(queue.isRunnable());
    queue.reset();
    EXPECT_FALSE(queue.hasFailedUploads());
    EXPECT_EQ(a->errorCount(), 0);
    EXPECT_EQ(queue.getNextUpload(), a);
}

TEST_F(QueueTest, RemovingSomethingAbsentSaysNothingAndClearingUnpauses) {
    std::vector<ImageUploadPtr> list{a};
    queue.update(list);
    changes = 0;
    queue.remove(b);
    EXPECT_EQ(changes, 0);
    queue.remove(a);
    EXPECT_EQ(changes, 1);
    queue.isPaused = true;
    // The queue is already empty here, but clearing still lifts the pause and sends a signal, the
    // second after that of removing a.
    queue.clear();
    EXPECT_FALSE(queue.isPaused);
    EXPECT_EQ(changes, 2);
}

// Albums are compared by id and not by object. The second list names album 5 through a new object
// and matches the queued upload, while album 6 makes a new one. That gives 2 uploads: comparing
// photos alone would give 1.
TEST(UploadQueueAlbums, WhereAlbumsCountTheSamePhotoIntoAnotherAlbumIsAnotherUpload) {
    UploadQueue online{"online", false, true};
    auto album = std::make_shared<d::Album>(5, "5");
    auto image = std::make_shared<d::AlbumImage>();
    std::vector<ImageUploadPtr> first{upload(image, album)};
    online.update(first);
    auto otherAlbum = upload(image, std::make_shared<d::Album>(6, "6"));
    std::vector<ImageUploadPtr> second{upload(image, std::make_shared<d::Album>(5, "5")), otherAlbum};
    online.update(second);
    EXPECT_EQ(online.uploads().size(), 2u);
}

// Where albums count, an upload that names none cannot be matched or sent:
// it is dropped with a warning naming its photo, and the rest of the list is
// merged as usual, whether it lies before or after the uploads with albums.
TEST(UploadQueueAlbums, AnUploadWithoutAnAlbumIsDroppedWithAWarningAndTheOthersAreMerged) {
    using common::util::logging::Log;
    for (const bool albumlessFirst : {true, false}) {
        SCOPED_TRACE(albumlessFirst);
        UploadQueue online{"online", false, true};
        auto album = std::make_shared<d::Album>(5, "5");
        auto kept = upload(std::make_shared<d::AlbumImage>(), album);
        std::vector<ImageUploadPtr> first{kept};
        // Queued beforehand, so the next list has one upload to match and one to append besides
        // the one to drop.
        online.update(first);
        auto photo = std::make_shared<d::AlbumImage>();
        photo->nativeUrl = "file:///photos/IMG_0042.JPG";
        auto albumless = upload(photo);
        auto added = upload(std::make_shared<d::AlbumImage>(), album);
        std::vector<ImageUploadPtr> list = albumlessFirst ? std::vector<ImageUploadPtr>{albumless, kept, added}
                                                          : std::vector<ImageUploadPtr>{kept, added, albumless};
        // Cleared in each pass, or the warning of the first pass would satisfy the check in the
        // second.
        Log::clearHistory();
        EXPECT_TRUE(online.update(list));
        EXPECT_EQ(online.uploads(), (std::vector<ImageUploadPtr>{kept, added}));
        EXPECT_EQ(list, std::vector<ImageUploadPtr>{added}) << "only the appended one is left";
        const bool warned = std::any_of(Log::lines().begin(), Log::lines().end(), [](const auto& r) {
            return r.level == Log::WARN && r.message.find("file:///photos/IMG_0042.JPG") != std::string::npos;
        });
        EXPECT_TRUE(warned);
    }
    // Where albums do not count, an upload without one is merged.
    UploadQueue order{"order", true, false};
    std::vector<ImageUploadPtr> plain{upload()};
    EXPECT_TRUE(order.update(plain));
    EXPECT_EQ(order.uploads().size(), 1u);
}

}  // namespace
}  // namespace media_test
