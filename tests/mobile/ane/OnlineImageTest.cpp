/*
 * Checks the values and requests that carry online images: the native form of an image, the
 * requests that hand a result to their callback, and a source's index lookup. A request stores its
 * result first and then runs the callback with itself as the argument, so the callback can read
 * the result from it. After `reset` it can be used again.
 */
#include <gtest/gtest.h>

#include "OnlineFakes.h"
#include "mobile/ane/MobileNative.h"

using namespace mobile::ane;
using namespace mobile::ane::ui;

TEST(OnlineImageTest, NativeFormHoldsExactlyThreeKeys) {
    OnlineImage img;
    img.id = "a1";
    img.album = "fb_9";
    img.orientation = 6;
    img.data = ane_test::albumImage("a1");
    auto native = img.getNativeObj(mobile_native);
    // `album` and `data` are set above, yet stay out of the native form. The unset `thumbUrl`
    // keeps its key and reads as null.
    EXPECT_EQ(native.keys(), (std::vector<std::string>{"id", "thumbUrl", "orientation"}));
    EXPECT_TRUE(native.get("thumbUrl").isNull());
    img.thumbUrl = "/t.jpg";
    EXPECT_EQ(img.getNativeObj(mobile_native).get("thumbUrl").asText(), "/t.jpg");
}

TEST(OnlineImageTest, RequestsAnswerThroughTheirCallback) {
    int calls = 0;
    OnlineImagePtr seen;
    auto r = std::make_shared<OnlineImageRequest>([&](OnlineImageRequest& q) {
        ++calls;
        seen = q.image();
    });
    r->setIndex(4);
    r->setAlbum("fb_9");
    auto img = std::make_shared<OnlineImage>();
    r->setResponse(img);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, img);  // set before the callback ran
    r->setFailed();
    EXPECT_TRUE(r->isFailed());
    // `reset` drops the image and the failed state but keeps index 4 and the album.
    r->reset();
    EXPECT_FALSE(r->image());
    EXPECT_FALSE(r->isFailed());
    EXPECT_FALSE(r->isCanceled());
    EXPECT_EQ(r->index(), 4);
    EXPECT_EQ(r->album(), "fb_9");
}

TEST(OnlineImageTest, ThumbnailPathIsOnTheImageBeforeTheCallback) {
    auto img = std::make_shared<OnlineImage>();
    std::optional<std::string> atCallback;
    OnlineThumbnailRequest r([&](OnlineThumbnailRequest& q) { atCallback = q.image()->thumbUrl; });
    r.setImage(img);
    r.setResponse("/p.jpg");
    EXPECT_EQ(atCallback, "/p.jpg");
    r.setCanceled();
    EXPECT_TRUE(r.isCanceled());
    r.reset();
    EXPECT_FALSE(r.image());
}

TEST(OnlineImageTest, SourceIndexOfAnImageWithoutData) {
    ane_test::FakeAlbumSource src("k");
    src.addLoaded(2);
    OnlineImage img;
    // The image has no data to match, so the lookup gives -1, not index 0.
    EXPECT_EQ(src.getIndex(img), -1);
}
