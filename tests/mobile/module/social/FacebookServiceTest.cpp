// The Facebook service over the real client against a loopback Graph API:
// albums with covers, their photos page by page as far as positions are
// waited for, photos reused on a reload, and sharing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/module/social/FacebookServiceImpl.h"
#include "mobile/module/social/SocialHosts.h"
#include "platform/framework/Injector.h"
#include "social/SocialTestSupport.h"
#include "support/LoopbackHttpServer.h"

using mobile::model::domain::AlbumImagePtr;
using mobile::model::domain::AlbumPtr;
using mobile::model::domain::SocialIntegrationConfig;
using mobile::model::transient::sources::AlbumSource;
using mobile::module::social::FacebookServiceImpl;
using mobile::module::social::SocialHosts;
using mobile::service::media::IAsyncAlbumImageSource;
using nlohmann::json;
using test_support::LoopbackHttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

const std::string kRedirect = "https://shop.invalid/social/facebook";

json graphPhoto(int n) {
    // In these JSON lists, braces holding key and value pairs become an object, and one more pair
    // of braces around objects makes an array. So "images" is an array with a single picture.
    return {{"id", "ph" + std::to_string(n)},
            {"created_time", "2018-01-15T13:45:59+0000"},
            {"images", {{{"source", "https://cdn.invalid/" + std::to_string(n)}, {"width", 960}, {"height", 640}}}}};
}

// Tests sign in first, then fetch albums and ask for photos by position, with recorder() noting
// the answers. Requests go to the loopback server, so replies arrive only while settle() or the
// frame loop turns. An answer checked without either must have been given inside the call itself.
class FacebookServiceTest : public ::testing::Test {
protected:
    FacebookServiceTest() {
        // Tokens starting "good" are people; "publish" in one grants "publish_actions".
        server.on("/v3.0/me", [](const RecordedRequest& r) {
            // rfind with position 0 tests the prefix alone. A request without a token counts as an
            // empty one and is refused with 400 too.
            if (r.queryValue("access_token").value_or("").rfind("good", 0) != 0)
                return ScriptedResponse::json(R"({"error": {"type": "OAuthException", "message": "Invalid OAuth access token."}})", 400);
            return ScriptedResponse::json(R"({"id": "fb1", "email": "sam@demo.invalid", "first_name": "Sam", "name": "Sam Fields"})");
        });
        server.on("/v3.0/me/permissions", [](const RecordedRequest& r) {
            // The deletion is acknowledged but nothing is remembered: a later GET still answers
            // from the token's text alone.
            if (r.method == "DELETE") return ScriptedResponse::json(R"({"success": true})");
            const bool publish = r.queryValue("access_token").value_or("").find("publish") != std::string::npos;
            json reply = {{"data", {{{"permission", "user_photos"}, {"status", "granted"}},
                                    {{"permission", "publish_actions"}, {"status", publish ? "granted" : "declined"}}}}};
            return ScriptedResponse::json(reply.dump());
        });
        // Album "A1" holds 75 photos in three pages of 25.
        server.on("/v3.0/A1/photos", [this](const RecordedRequest& r) {
            // The first request carries no page number and counts as page 0. Photo ids run on
            // across pages, so page 2 holds ph50 to ph74.
            const int page = std::stoi(r.queryValue("page").value_or("0"));
            json data = json::array();
            for (int i = 0; i < 25; ++i) data.push_back(graphPhoto(page * 25 + i));
            json reply = {{"data", data}};
            // Pages 0 and 1 link to the next one and page 2 has no link, which is how the service
            // can tell that the album is complete. The link repeats the caller's token.
            if (page < 2)
                reply["paging"] = {{"next", server.url("/v3.0/A1/photos?page=" + std::to_string(page + 1) + "&access_token=" +
                                                       r.queryValue("access_token").value_or(""))}};
            return failPages ? ScriptedResponse::json(R"({"error": {"type": "OAuthException", "message": "down"}})", 500)
                             : ScriptedResponse::json(reply.dump());
        });
        server.on("/v3.0/ph0", ScriptedResponse::json(graphPhoto(0).dump()));
        // The reported count is read when the request comes in, so a test can change it after the
        // fixture is built. The second album names no cover photo.
        server.on("/v3.0/me/albums", [this](const RecordedRequest&) {
            json albums = {{"data", {{{"id", "A1"}, {"name", "Holiday"}, {"count", reportedCount}, {"cover_photo", {{"id", "ph0"}}}},
                                     {{"id", "A2"}, {"name", "Empty"}, {"count", 0}}}}};
            return ScriptedResponse::json(albums.dump());
        });
        server.on("/v3.0/me/photos", ScriptedResponse::json(R"({"post_id": "fb1_99"})"));
        injector.mapValue(bus);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        account = std::make_shared<mobile::model::Account>(injector);
        account->setCustomer(customer);
        injector.mapValue(account);
        // The explicit type maps the fake under the interface; without it the mapping would go by
        // the fake's own type.
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        auto hosts = std::make_shared<SocialHosts>();
        // Only the first address is the loopback server. The others end in .invalid, a reserved
        // ending that never resolves, so they can't lead to the real service.
        hosts->facebook = {server.url(""), "https://www.facebook.invalid", "facebook.invalid"};
        injector.mapValue(hosts);
        auto config = std::make_shared<SocialIntegrationConfig>();
        config->sourceId = "facebook";
        config->clientId = "app-1";
        config->redirectUrl = kRedirect;
        config->mediaAccessEnabled = true;
        stock->setSocialIntegrations(std::make_shared<const std::vector<decltype(config)>>(std::vector{config}));
        // Built last, so that the injector's mappings and the integration's settings are in place
        // before the constructor and init() run.
        service = std::make_shared<FacebookServiceImpl>(injector);
        service->init(&view);
    }
    bool settle(const std::function<bool()>& done) { return social_tests::turnUntil(done); }
    // Plays the browser's part: the page loads, then the redirect arrives with the token in its
    // fragment. The state is copied from the address the service has just opened, as an OAuth
    // server would echo it. An ASSERT that fails here leaves this helper, not the calling test.
    void signIn(const std::string& token) {
        bool done = false;
        service->login([&](bool) { done = true; });
        ASSERT_FALSE(view.loads.empty());
        view.loaded(true);
        view.announce(kRedirect + "#access_token=" + token + "&state=" + social_tests::stateOf(view.loads.back()));
        ASSERT_TRUE(settle([&] { return done; }));
        ASSERT_EQ(service->state(), "authenticated");
    }
    std::vector<AlbumPtr> albums() {
        // This local hides the fixture's list of the same name. The optional means "answered", and
        // the pointer inside may still be null, which becomes an empty list.
        std::optional<std::shared_ptr<std::vector<AlbumPtr>>> got;
        service->loadAlbums([&](auto list) { got = list; });
        EXPECT_TRUE(settle([&] { return got.has_value(); }));
        std::vector<AlbumPtr> out = got && *got ? **got : std::vector<AlbumPtr>{};
        for (auto& a : out) a->setAlbumSource(source);
        return out;
    }
    // Counts from the start of the test and includes requests that were answered with a failure.
    size_t pagesAsked() const {
        size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == "/v3.0/A1/photos") ++n;
        return n;
    }
    // A callback that records (position, photo id or "none").
    IAsyncAlbumImageSource::Callback recorder() {
        return IAsyncAlbumImageSource::callback([this](const AlbumPtr&, int32_t index, const AlbumImagePtr& image) {
            got.push_back(std::to_string(index) + "=" + (image ? image->externalSourceId : std::string("none")));
        });
    }

    LoopbackHttpServer server;
    bool failPages = false;
    int reportedCount = 75;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::domain::Customer> customer = std::make_shared<mobile::model::domain::Customer>();
    std::shared_ptr<sources_test::FakeMonitor> monitor = std::make_shared<sources_test::FakeMonitor>();
    std::shared_ptr<AlbumSource> source = std::make_shared<AlbumSource>(
        "facebook", "Facebook", true, false, true, mobile::model::transient::sources::AlbumSourceIcon{});
    // The service holds a plain pointer to this view. Members are destroyed in reverse order, so
    // the view must stay declared above the service.
    social_tests::ScriptedLoginView view;
    std::shared_ptr<FacebookServiceImpl> service;
    std::vector<std::string> got;
};

TEST_F(FacebookServiceTest, AlbumsComeAsTheyAreWithTheirCovers) {
    signIn("good");
    EXPECT_EQ(customer->facebookAccessToken, "good");
    EXPECT_EQ(customer->facebookUserId, "fb1");
    auto list = albums();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "Holiday");
    EXPECT_EQ(list[0]->getImageCount(), 75);
    EXPECT_EQ(list[0]->getRemoteId(), -4);
    EXPECT_EQ(list[0]->getExternalId().value_or(""), "A1");
    EXPECT_TRUE(list[0]->getGridAdapter());
    // The cover is a photo with its own request, so it can arrive after the album list and has to
    // be waited for.
    ASSERT_TRUE(settle([&] { return list[0]->getCoverImage() != nullptr; }));
    EXPECT_EQ(list[0]->getCoverImage()->externalSourceId, "ph0");
    EXPECT_FALSE(list[1]->getCoverImage());
}

TEST_F(FacebookServiceTest, PhotosArePagedAsFarAsPositionsWait) {
    signIn("good");
    auto album = albums()[0];
    service->loadAlbumImageAt(album, 0, recorder());
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"0=ph0"});
    EXPECT_EQ(album->getImages().length(), 25u);
    EXPECT_EQ(pagesAsked(), 1u) << "nobody waits beyond the first page";
    got.clear();
    service->loadAlbumImageAt(album, 10, recorder());
    // There is no settle() before this check: position 10 lies in the loaded first page, so the
    // callback must run inside the call.
    EXPECT_EQ(got, std::vector<std::string>{"10=ph10"}) << "a loaded position answers at once";
    got.clear();
    // Position 60 is on page 2 (60 / 25), and pages are reached through their links, so page 1 has
    // to load on the way. That makes three requests in total.
    service->loadAlbumImageAt(album, 60, recorder());
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"60=ph60"});
    EXPECT_EQ(pagesAsked(), 3u);
    got.clear();
    service->loadAlbumImageAt(album, 80, recorder());
    EXPECT_EQ(got, std::vector<std::string>{"80=none"}) << "complete: past the end at once";

    // The external id matches the loaded album, but the remote id is -2 and not the -4 of this
    // service's albums. The id alone must not be enough to get a photo.
    service->loadAlbumImageAt(std::make_shared<mobile::model::domain::Album>(-2, std::string("A1")), 0, recorder());
    EXPECT_EQ(got.back(), "0=none") << "an album of another source";
}

TEST_F(FacebookServiceTest, APositionBeyondTheRealCountShrinksTheAlbum) {
    reportedCount = 0;  // the album does not say: paging goes to the last page
    signIn("good");
    auto album = albums()[0];
    // With a reported count of 0, the service finds the end only by loading the three pages.
    // Position 90 then gets no photo, and the count becomes the 75 photos that really came.
    service->loadAlbumImageAt(album, 90, recorder());
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"90=none"});
    EXPECT_EQ(pagesAsked(), 3u);
    EXPECT_EQ(album->getImageCount(), 75);
}

TEST_F(FacebookServiceTest, WithdrawnAndFailedPositions) {
    signIn("good");
    auto album = albums()[0];
    // Kept in a variable because the withdrawal has to name the same callback as the request.
    auto far = recorder();
    service->loadAlbumImageAt(album, 30, far);
    service->cancelAlbumImageLoad(album, 30, far);
    // The first page was already on its way to position 30, so it still arrives. The turns that
    // follow give an unwanted second request time to show up.
    ASSERT_TRUE(settle([&] { return album->getImages().length() == 25; }));
    for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
    EXPECT_EQ(pagesAsked(), 1u) << "nobody waits any more";
    EXPECT_TRUE(got.empty());

    failPages = true;
    service->loadAlbumImageAt(album, 30, recorder());
    // Positions 30 and 40 both lie on page 1, so they wait for the same page, and its failure must
    // answer both, in the order they were asked.
    service->loadAlbumImageAt(album, 40, recorder());
    ASSERT_TRUE(settle([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"30=none", "40=none"}));
    failPages = false;
    got.clear();
    service->loadAlbumImageAt(album, 30, recorder());
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"30=ph30"}) << "the failed page is asked again";
}

TEST_F(FacebookServiceTest, AReloadReusesThePhotosAndALogoutDropsTheQueues) {
    signIn("good");
    auto first = albums()[0];
    service->loadAlbumImageAt(first, 0, recorder());
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    AlbumImagePtr photo = first->getImages().toArray()[0];
    auto again = albums()[0];
    // Without a new album object, the comparison of photos below would prove nothing.
    ASSERT_NE(again, first);
    got.clear();
    service->loadAlbumImageAt(again, 0, recorder());
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    EXPECT_EQ(again->getImages().toArray()[0], photo) << "the same photo object";

    got.clear();
    // Position 40 needs a second page, and no frame is turned before the logout, so the callback
    // is still queued when the queue is dropped.
    service->loadAlbumImageAt(again, 40, recorder());
    service->logout();
    for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
    EXPECT_TRUE(got.empty()) << "callbacks of a dropped queue are never called";
}

TEST_F(FacebookServiceTest, SharingNeedsThePublishingPermission) {
    signIn("good");
    std::vector<bool> posted;
    // The null photo does no harm here, as the call is refused before anything is sent.
    service->postImage("hi", nullptr, [&](bool ok) { posted.push_back(ok); });
    EXPECT_EQ(posted, std::vector<bool>{false}) << "not enabled: nothing sent";
    EXPECT_FALSE(service->isSharingEnabled());
    std::optional<bool> enabled;
    const size_t loads = view.loads.size();
    service->enableSharing([&](bool ok) { enabled = ok; });
    ASSERT_EQ(view.loads.size(), loads + 1) << "the permission page opens";
    view.loaded(true);
    // The token meets both server rules: it starts with "good", so it is a person, and it contains
    // "publish", so the permission is granted.
    view.announce(kRedirect + "#access_token=good-publish&state=" + social_tests::stateOf(view.loads.back()));
    ASSERT_TRUE(settle([&] { return enabled.has_value(); }));
    EXPECT_TRUE(*enabled);
    EXPECT_EQ(customer->facebookAccessToken, "good-publish") << "the new token is stored";
    enabled.reset();
    // No page is played this time: with the permission already held, the answer must come inside
    // the call.
    service->enableSharing([&](bool ok) { enabled = ok; });
    EXPECT_EQ(enabled, std::optional<bool>(true)) << "granted: at once";
    auto photo = std::make_shared<mobile::model::domain::AlbumImage>();
    service->postImage("hi", photo, [&](bool ok) { posted.push_back(ok); });
    // The count of two includes the refusal recorded at the start, so the new answer is at index
    // 1.
    ASSERT_TRUE(settle([&] { return posted.size() == 2; }));
    EXPECT_TRUE(posted[1]);
}

}  // namespace
