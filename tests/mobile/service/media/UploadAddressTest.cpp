/*
 * Uploads are put into a queue, the provider is told which one is waiting, and the tests look at
 * the requests for signed addresses that follow. The fake connection records each request by index
 * and answers only when a test says so, which lets a test act while a request is in flight. An
 * answer reaches the uploads through their upload address and also fills the provider's cache. The
 * virtual clock lets addresses age without waiting.
 */
#include <gtest/gtest.h>

#include "FakeAccount.h"
#include "FakeConnection.h"
#include "MediaFixture.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "platform/core/Clock.h"

namespace media_test {
namespace {

using mobile::model::transient::ImageUpload;
using mobile::model::transient::ImageUploadPtr;
using mobile::model::transient::ImageUploadUrl;
using mobile::service::media::ImageUploadUrlProvider;
using mobile::service::media::UploadQueue;


// The remote ids 77 and 78 appear in the request routes, so a test can tell whose request it sees.
// The backend's https base matters too: with it, a plain http upload address is refused.
class UploadAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        customer->who->setRemoteId(77);
        customer->session = "sess-1";
        guest->who->setRemoteId(78);
        guest->session = "guest-1";
        server->base = "https://backend.test/quenlowPHP/latest";
    }
    // The native address is made from the name, and together with the album it decides the uuid.
    // Two uploads into one album therefore need different names unless they are meant to share an
    // address.
    ImageUploadPtr upload(const std::string& name, d::AlbumPtr album) {
        auto photo = std::make_shared<d::AlbumImage>();
        photo->nativeUrl = "/photos/" + name + ".jpg";
        return std::make_shared<ImageUpload>(photo, common::geometry::Dimensions{4000, 4000}, std::move(album));
    }
    // UploadQueue::update appends new uploads back to front, so they are handed over reversed to
    // end up in the order of the returned list: p2, p1, p0 goes in and the queue holds p0, p1, p2.
    // The uploads already queued must be in the list as well, or update would drop them. It also
    // cuts its argument down to the appended ones, hence the separate list to return.
    std::vector<ImageUploadPtr> fill(int n, const d::AlbumPtr& album, const std::string& prefix = "p") {
        std::vector<ImageUploadPtr> list;
        for (int i = 0; i < n; ++i) list.push_back(upload(prefix + std::to_string(i), album));
        // The queue's uploads stay; the new ones are appended in reverse.
        std::vector<ImageUploadPtr> merged(queue->uploads());
        merged.insert(merged.end(), list.rbegin(), list.rend());
        queue->update(merged);
        return list;
    }
    // The uuids of call `i`'s body, in order.
    std::vector<std::string> askedFor(size_t i) const {
        std::vector<std::string> uuids;
        const auto& body = connection->calls.at(i).params;
        for (size_t k = 0; k < body.size(); ++k) uuids.push_back(body.at(k).get("uuid").asText());
        return uuids;
    }
    // Needs an album; uploads without one, as in the legacy test, cannot be passed here.
    static std::string uuid(const d::AlbumPtr& album, const ImageUploadPtr& u) {
        return ImageUploadUrlProvider::uuidOf(album->getRemoteId(), u->image()->nativeUrl);
    }
    // Answers call `i` with an address for each of its uuids, ids from 100.
    void answerAll(size_t i, const std::string& scheme = "https") {
        auto images = platform::Value::object();
        // Ids follow the order of the request, so the upload named first, the waiting one, gets
        // 100. They must not be zero, because an answer with id 0 counts as unusable.
        int id = 100;
        for (const auto& u : askedFor(i))
            images.set(u, platform::Value::object(
                              {{"id", id++}, {"signedUrl", scheme + "://store.test/" + u}}));
        connection->answer(i, platform::Value::object({{"images", images}}));
    }

    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<mobile::service::remote::test::FakeServer> server =
        std::make_shared<mobile::service::remote::test::FakeServer>();
    std::shared_ptr<Storage> props = std::make_shared<Storage>();
    // Built from the three members above it, so it has to stay declared after them.
    ImageUploadUrlProvider provider{connection, server, props};
    std::shared_ptr<FakeAccount> customer = std::make_shared<FakeAccount>(), guest = std::make_shared<FakeAccount>();
    std::shared_ptr<UploadQueue> queue = std::make_shared<UploadQueue>("online", false, true);
    d::AlbumPtr album = std::make_shared<d::Album>(12, "12");
};

// One request carries at most ten uploads. The waiting one, list[3], takes the first place and
// nine more follow in queue order, skipping it: 0, 1, 2 and 4 to 9. That leaves 10 and 11 for the
// second request.
TEST_F(UploadAddressTest, TwelvePhotosAreAskedForAsTenThenTheRemainingTwo) {
    auto list = fill(12, album);
    provider.configure(customer, false, queue, list[3]);
    ASSERT_EQ(connection->calls.size(), 1u);
    EXPECT_EQ(connection->calls[0].route, "/77/album/12/signed_urls");
    EXPECT_EQ(connection->calls[0].method, "POST");
    std::vector<std::string> expected{uuid(album, list[3])};
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9}) expected.push_back(uuid(album, list[i]));
    EXPECT_EQ(askedFor(0), expected) << "the waiting upload first, then the queue in order";
    EXPECT_EQ(connection->calls[0].params.at(0).get("fileName").asText(), "p3.jpg");
    answerAll(0);
    EXPECT_EQ(list[3]->getUploadUrl()->url, "https://store.test/" + uuid(album, list[3]));
    EXPECT_EQ(list[3]->getUploadUrl()->remoteImageId, 100);
    EXPECT_EQ(list[3]->getUploadUrl()->remoteAlbumId, 12);
    // The answer alone does not bring on the next request, although two uploads still have no
    // address.
    EXPECT_EQ(connection->calls.size(), 1u);
    // The provider listens to the queue, so a removal is enough to make it ask for the rest,
    // without another configure.
    queue->remove(list[0]);  // the next change of the queue
    ASSERT_EQ(connection->calls.size(), 2u);
    EXPECT_EQ(askedFor(1), (std::vector<std::string>{uuid(album, list[10]), uuid(album, list[11])}));
}

// The queue holds a0, a1, b0 and b1. The album is part of the route, so a request takes only the
// uploads that share the waiting one's album, even with places left over.
TEST_F(UploadAddressTest, OneRequestNeverMixesAlbums) {
    auto other = std::make_shared<d::Album>(13, "13");
    auto first = fill(2, album, "a");
    auto second = fill(2, other, "b");
    provider.configure(customer, false, queue, first[0]);
    EXPECT_EQ(askedFor(0), (std::vector<std::string>{uuid(album, first[0]), uuid(album, first[1])}));
    answerAll(0);
    provider.configure(customer, false, queue, second[0]);
    ASSERT_EQ(connection->calls.size(), 2u);
    EXPECT_EQ(connection->calls[1].route, "/77/album/13/signed_urls");
    EXPECT_EQ(askedFor(1), (std::vector<std::string>{uuid(other, second[0]), uuid(other, second[1])}));
}

TEST_F(UploadAddressTest, TheSamePhotoIntoTheSameAlbumIsAskedForOnceAndSharesTheAddress) {
    auto a = upload("same", album);
    // Another upload object around the same image. The uuid depends only on album and native
    // address, so both have the same one and the body names it once.
    auto b = std::make_shared<ImageUpload>(a->image(), common::geometry::Dimensions{4000, 4000}, album);
    std::vector<ImageUploadPtr> list{b, a};
    queue->update(list);
    provider.configure(customer, false, queue, a);
    EXPECT_EQ(askedFor(0), std::vector<std::string>{uuid(album, a)});
    answerAll(0);
    EXPECT_EQ(a->getUploadUrl(), b->getUploadUrl());
    // Equality alone would also hold for two error markers; this shows that a real address was
    // shared.
    EXPECT_TRUE(a->getUploadUrl()->url);
}

// Only list[0] gets a usable answer. list[1] has id 0, list[2] has an http address while the
// backend is on https, and list[3] is not in the answer at all. Each of these three gets the error
// marker and stays out of the cache, so one address is cached.
TEST_F(UploadAddressTest, AnAnswerMissingOrUnusableForAnUploadGivesOnlyThatOneTheErrorMarker) {
    auto list = fill(4, album);
    provider.configure(customer, false, queue, list[0]);
    auto images = platform::Value::object();
    images.set(uuid(album, list[0]), platform::Value::object({{"id", 5}, {"signedUrl", "https://s/0"}}));
    images.set(uuid(album, list[1]), platform::Value::object({{"id", 0}, {"signedUrl", "https://s/1"}}));
    images.set(uuid(album, list[2]), platform::Value::object({{"id", 7}, {"signedUrl", "http://s/2"}}));
    connection->answer(0, platform::Value::object({{"images", images}}));
    EXPECT_EQ(list[0]->getUploadUrl()->url, "https://s/0");
    for (int i : {1, 2, 3}) EXPECT_EQ(list[i]->getUploadUrl(), ImageUploadUrl::ERROR_UPLOAD_URL()) << i;
    EXPECT_EQ(provider.cachedAddresses(), 1u);

    auto again = fill(1, album, "q");
    provider.configure(customer, false, queue, again[0]);
    // Index 1, since the request answered above was call 0. A fault marks the upload just as an
    // unusable answer does.
    connection->fault(1);
    EXPECT_EQ(again[0]->getUploadUrl(), ImageUploadUrl::ERROR_UPLOAD_URL()) << "a failed request";
}

TEST_F(UploadAddressTest, PlainHttpAddressesAreUsableOnlyWhileTheBackendIsReachedOverHttp) {
    // Set before configure, so that the http answer is judged against an http backend. The same
    // scheme is refused in the test above, where the base is https.
    server->base = "http://127.0.0.1:9/quenlowPHP/latest";
    auto list = fill(1, album);
    provider.configure(customer, false, queue, list[0]);
    answerAll(0, "http");
    EXPECT_EQ(list[0]->getUploadUrl()->url, "http://store.test/" + uuid(album, list[0]));
}

TEST_F(UploadAddressTest, AnAddressOlderThanTenHoursIsDroppedAndAskedForAgain) {
    auto list = fill(2, album);
    provider.configure(customer, false, queue, list[0]);
    answerAll(0);
    // The age limit is inclusive: at exactly VALIDITY_MS the cached address still serves and no
    // request goes out. One second later both addresses are too old, and both are asked for again
    // with the waiting upload first.
    clock.advance(ImageUploadUrlProvider::VALIDITY_MS);
    provider.configure(customer, false, queue, list[1]);
    EXPECT_EQ(connection->calls.size(), 1u) << "exactly 10 hours old is still good";
    clock.advance(1000);
    provider.configure(customer, false, queue, list[0]);
    ASSERT_EQ(connection->calls.size(), 2u);
    EXPECT_EQ(askedFor(1), (std::vector<std::string>{uuid(album, list[0]), uuid(album, list[1])}));
}

TEST_F(UploadAddressTest, ASignedAddressServesOneUploadAndConfiguringTheSameWaitingUploadTwiceAsksOnce) {
    auto list = fill(1, album);
    provider.configure(customer, false, queue, list[0]);
    // The first request is still unanswered here, so the second call must recognise that the
    // address is already on its way.
    provider.configure(customer, false, queue, list[0]);
    EXPECT_EQ(connection->calls.size(), 1u);
    answerAll(0);
    // Releasing takes the address from the upload and from the cache, so a later configure has to
    // ask for a fresh one instead of handing out the used one.
    provider.releaseUpload(list[0]);
    EXPECT_FALSE(list[0]->getUploadUrl());
    EXPECT_EQ(provider.cachedAddresses(), 0u);
    provider.configure(customer, false, queue, list[0]);
    EXPECT_EQ(connection->calls.size(), 2u);
}

// Addresses belong to the account they were asked for. Changing to the guest empties the cache,
// cancels call 1 and asks anew under /78/, even for list[1], which had an address from the
// customer's time.
TEST_F(UploadAddressTest, AnotherSessionModelDropsTheCacheAndCancelsTheRequestInFlight) {
    auto list = fill(2, album);
    provider.configure(customer, false, queue, list[0]);
    answerAll(0);
    EXPECT_EQ(provider.cachedAddresses(), 2u);
    auto more = fill(1, album, "m");
    provider.configure(customer, false, queue, more[0]);
    ASSERT_EQ(connection->calls.size(), 2u);
    provider.configure(guest, false, queue, list[1]);
    EXPECT_TRUE(connection->calls[1].token->cancelled);
    EXPECT_EQ(provider.cachedAddresses(), 0u);
    ASSERT_EQ(connection->calls.size(), 3u);
    EXPECT_EQ(connection->calls[2].route, "/78/album/12/signed_urls");
    // Cancelling does not stop an answer from arriving. It must be ignored, or addresses asked for
    // under /77/ would enter the guest's cache.
    answerAll(1);  // the withdrawn request's late answer
    EXPECT_EQ(provider.cachedAddresses(), 0u);
}

// With the second argument true the address is put together locally: no request is made, no album
// is needed and nothing is cached. It contains the session id, so a second configure after the
// session changed must give a new address with "sess-2".
TEST_F(UploadAddressTest, LegacyAddressesAreNewEveryTimeCarryTheSessionAndAreNeverCached) {
    queue = std::make_shared<UploadQueue>("order", true, false);
    auto list = fill(1, nullptr);
    provider.configure(customer, true, queue, list[0]);
    const auto first = list[0]->getUploadUrl();
    ASSERT_TRUE(first && first->url);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // address begins with the backend's base.
    EXPECT_EQ(first->url->rfind(server->base + "/image_utils/save_image.php?", 0), 0u) << *first->url;
    EXPECT_NE(first->url->find("session_id=sess-1"), std::string::npos);
    EXPECT_NE(first->url->find("albumID=30"), std::string::npos) << "the mobile album";
    EXPECT_NE(first->url->find("Filename=p0.jpg"), std::string::npos);
    EXPECT_NE(first->url->find("originatedFrom=MOBILE"), std::string::npos);
    EXPECT_EQ(first->remoteImageId, 0);
    customer->session = "sess-2";
    provider.configure(customer, true, queue, list[0]);
    EXPECT_NE(list[0]->getUploadUrl(), first);
    EXPECT_NE(list[0]->getUploadUrl()->url->find("session_id=sess-2"), std::string::npos);
    EXPECT_TRUE(connection->calls.empty());
    EXPECT_EQ(provider.cachedAddresses(), 0u);
}

// The text hashed in the first case is "12:/p.jpg". The answers are looked up by this uuid, so a
// change in the separator, the order or the letter case would leave uploads without a match.
TEST(UploadAddressUuid, IsTheLowerCaseMd5OfAlbumColonNativeUrl) {
    // Digests computed with coreutils' md5sum.
    EXPECT_EQ(ImageUploadUrlProvider::uuidOf(12, "/p.jpg"), "5aa2fdb6583a5d4d93fb0c136f59b298");
    EXPECT_EQ(ImageUploadUrlProvider::uuidOf(0, ""), "9a1c7ee2c7ce38d4bbbaf29ab9f2ac1e");
}

}  // namespace
}  // namespace media_test
