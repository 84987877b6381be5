// The three social services end to end against the demo backend's emulated
// sites, signing in through their pages with a page-following web view:
// sign-in (allowed, denied, refused, another person), revival, albums and
// their photos, a revoked token, sharing and logout.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PageFollower.h"
#include "demo/BackendProcess.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/module/social/DateAlbumSocialServices.h"
#include "mobile/module/social/FacebookServiceImpl.h"
#include "mobile/module/social/SocialHosts.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"
#include "social/web/StageWebViewProxy.h"
#include "support/TurnUntil.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using mobile::model::domain::AlbumImagePtr;
using mobile::model::domain::AlbumPtr;
using mobile::model::domain::SocialIntegrationConfig;
using mobile::module::social::SocialService;
using mobile::service::media::IAsyncAlbumImageSource;

namespace {

using Albums = std::shared_ptr<std::vector<AlbumPtr>>;

// One backend process serves the whole suite, while injector, customer and web views are new for
// each test. What a test changes on the backend outlasts it, so the constructor sets the next user
// again.
class SocialDemoTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built, whose constructor already needs the backend's port
    // and authority file.
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    // Services read their hosts, configuration and customer through the injector, so everything is
    // mapped here before start() makes one.
    SocialDemoTest() {
        ::util::concurrency::AsyncTaskExecutor::setExecutionTime(1000);
        // The addresses below use https with the backend's own authority, so the client must know
        // its file before the first request, which is the admin() call further down.
        platform::HttpClient::shared().setCaFile(backend_->authorityFile());
        injector.mapValue(bus);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        account = std::make_shared<mobile::model::Account>(injector);
        // The tests keep this customer and read tokens and user ids from it, since the services
        // write a sign-in there.
        account->setCustomer(customer);
        injector.mapValue(account);
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        // Kept apart from the scheme because the last entry of each host set is a bare host and
        // path, while the entries before it are full addresses.
        const std::string host = "127.0.0.1:" + std::to_string(backend_->port());
        const std::string social = "https://" + host + "/social";
        auto hosts = std::make_shared<mobile::module::social::SocialHosts>();
        hosts->facebook = {social + "/facebook/graph", social + "/facebook/www", host + "/social/facebook"};
        hosts->instagram = {social + "/instagram", social + "/instagram/www", host + "/social/instagram"};
        // Dropbox takes four entries, one more than the other two, because its content has an
        // address of its own.
        hosts->dropbox = {social + "/dropbox/api", social + "/dropbox/content", social + "/dropbox/www",
                          host + "/social/dropbox"};
        injector.mapValue(hosts);
        std::vector<std::shared_ptr<SocialIntegrationConfig>> configs;
        for (const char* id : {"facebook", "instagram", "dropbox"}) {
            auto config = std::make_shared<SocialIntegrationConfig>();
            config->sourceId = id;
            // Gives demo-facebook-app for "facebook"; the return address below ends in the same
            // id.
            config->clientId = std::string("demo-") + id + "-app";
            config->redirectUrl = backend_->url(std::string("/social-return/") + id);
            config->mediaAccessEnabled = true;
            configs.push_back(config);
        }
        stock->setSocialIntegrations(std::make_shared<const std::vector<std::shared_ptr<SocialIntegrationConfig>>>(configs));
        // Puts all three sites back to the same person. One test leaves Facebook set to another
        // user, and without this reset the result would depend on the order of the tests.
        admin("facebook", "next-user/sam");
        admin("instagram", "next-user/sam");
        admin("dropbox", "next-user/sam");
    }
    // The executor's tasks and time are static and would carry over into later tests. The body
    // runs before the members are destroyed, so tasks are cancelled while the objects they may use
    // still exist.
    ~SocialDemoTest() override {
        ::util::concurrency::AsyncTaskExecutor::cancelAll();
        ::util::concurrency::AsyncTaskExecutor::setExecutionTime(
            ::util::concurrency::AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
    }

    // One step serves the network, then the main loop, then a frame, since an answer may have to
    // pass through more than one of them before the condition holds. The tests check the result,
    // so a wait that ends without it is reported.
    bool settle(const std::function<bool()>& done) {
        return test_support::stepUntil(done, [] {
            platform::HttpClient::shared().waitAndPoll(5);
            platform::FrameLoop::main().turn(false);
            platform::FrameLoop::main().runFrame();
        });
    }
    // Waits for the answer, so the backend has changed before the next line of the test runs. For
    // example, "facebook" and "next-user/sam" post to /admin/social/facebook/next-user/sam.
    void admin(const std::string& site, const std::string& lever) {
        platform::HttpRequest request("POST", backend_->url("/admin/social/" + site + "/" + lever));
        request.setHeader("Authorization", demo_tests::BackendProcess::adminAuthorization());
        std::optional<int> status;
        platform::HttpClient::shared().send(request, [&](const platform::HttpResponse& r) { status = r.status; });
        // Any status ends the wait; the next line then tells a rejected lever from one that took
        // effect, and names it.
        ASSERT_TRUE(settle([&] { return status.has_value(); }));
        ASSERT_EQ(*status, 200) << lever;
    }
    template <class S>
    std::shared_ptr<S> start() {
        // Gives a service that is initialised but not signed in. Calling it twice in one test
        // makes a second service over the same customer, which is how a later start is played.
        auto service = std::make_shared<S>(injector);
        service->init(&web);
        return service;
    }
    // Logs in and answers the sign-in page with the link `link`.
    std::optional<bool> signIn(SocialService& service, const std::string& link = "allow") {
        std::optional<bool> result;
        service.login([&](bool ok) { result = ok; });
        // Ends on whichever comes first, a result or the sign-in page. The page is recognised by
        // its "allow" link even when another link is to be pressed.
        EXPECT_TRUE(settle([&] { return result.has_value() || pages.page.find("id=\"allow\"") != std::string::npos; }));
        // A login that has already answered has no page to press on.
        if (!result) {
            EXPECT_TRUE(pages.press(link));
            EXPECT_TRUE(settle([&] { return result.has_value(); }));
        }
        // Without this the next sign-in in the same test would find the old page at once and press
        // its link before the new page had loaded.
        pages.page.clear();
        return result;
    }
    Albums albumsOf(SocialService& service) {
        // The outer optional tells "not answered yet" from an answer that is null, so a failed
        // load ends the wait too; both come back as null.
        std::optional<Albums> got;
        service.loadAlbums([&](Albums albums) { got = albums; });
        EXPECT_TRUE(settle([&] { return got.has_value(); }));
        return got.value_or(nullptr);
    }
    static size_t photosIn(const Albums& albums) {
        size_t n = 0;
        // Reads the list without a null check, so callers assert it first.
        for (const auto& a : *albums) n += a->getImages().length();
        return n;
    }

    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
    // Declared before the proxy, so its factory is in place before a web view can be made and is
    // removed after the proxy is gone.
    social_demo_tests::PageFollower pages{platform::HttpClient::shared()};
    ::social::web::StageWebViewProxy web;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::domain::Customer> customer = std::make_shared<mobile::model::domain::Customer>();
    std::shared_ptr<sources_test::FakeMonitor> monitor = std::make_shared<sources_test::FakeMonitor>();
};

TEST_F(SocialDemoTest, InstagramSignsInAndListsItsPhotosAsDateAlbums) {
    auto instagram = start<mobile::module::social::InstagramServiceImpl>();
    ASSERT_EQ(instagram->state(), "inited");
    EXPECT_EQ(signIn(*instagram), std::optional<bool>(true));
    // The follower notes addresses in the order they are opened, so the front is the first one of
    // this sign-in.
    EXPECT_EQ(pages.visited.front(), backend_->url("/social/instagram/www/accounts/logout/")) << "the logout page first";
    EXPECT_EQ(instagram->username(), "sam.fields");
    EXPECT_EQ(customer->instagramAccessToken, "demo-instagram-sam");
    EXPECT_EQ(customer->instagramUserId, "ig-30001");
    auto albums = albumsOf(*instagram);
    ASSERT_TRUE(albums);
    // Thirty media less three videos leaves 27, and reaching that number takes all three pages.
    EXPECT_EQ(photosIn(albums), 27u) << "thirty media over three pages, three of them videos";
    EXPECT_GE(albums->size(), 2u);
    for (const auto& a : *albums) EXPECT_EQ(a->getRemoteId(), -4);

    // A later start revives the stored login without a page.
    auto again = start<mobile::module::social::InstagramServiceImpl>();
    std::optional<bool> revived;
    // The follower notes each address before it fetches it, so an unchanged count proves that the
    // revival opened no page.
    const size_t seen = pages.visited.size();
    again->revive([&](bool ok) { revived = ok; });
    ASSERT_TRUE(settle([&] { return revived.has_value(); }));
    EXPECT_TRUE(*revived);
    EXPECT_EQ(pages.visited.size(), seen);
}

// Goes one step further than the listing and fetches a picture, to show that the address an image
// gives can really be loaded.
TEST_F(SocialDemoTest, DropboxListsEveryPhotoFileWithThumbnails) {
    auto dropbox = start<mobile::module::social::DropboxServiceImpl>();
    EXPECT_EQ(signIn(*dropbox), std::optional<bool>(true));
    EXPECT_EQ(customer->dropboxUserId, "dbid:40001");
    auto albums = albumsOf(*dropbox);
    ASSERT_TRUE(albums);
    EXPECT_EQ(photosIn(albums), 20u) << "twenty photo files over three pages, no folder, no text file";
    // A thumbnail is drawn at its box.
    AlbumImagePtr some;
    for (const auto& a : *albums)
        for (const auto& image : a->getImages().toArray())
            if (!some && image->width == 2000) some = image;
    ASSERT_TRUE(some);
    auto address = some->getRemoteUrl("original");
    ASSERT_TRUE(address);
    std::optional<platform::HttpResponse> picture;
    platform::HttpClient::shared().send(platform::HttpRequest("GET", *address),
                                        [&](const platform::HttpResponse& r) { picture = r; });
    ASSERT_TRUE(settle([&] { return picture.has_value(); }));
    EXPECT_TRUE(picture->ok());
    // A missing header becomes an empty text, so the comparison fails instead of reading an empty
    // optional.
    EXPECT_EQ(picture->header("Content-Type").value_or(""), "image/jpeg");
}

TEST_F(SocialDemoTest, SignInAnswersDeniedRefusedAndAnotherPerson) {
    auto facebook = start<mobile::module::social::FacebookServiceImpl>();
    EXPECT_EQ(signIn(*facebook, "deny"), std::optional<bool>(false));
    // Back to "inited" after the denial, so the same service can sign in again, as the next two
    // attempts do.
    EXPECT_EQ(facebook->state(), "inited");
    admin("facebook", "next-user/refuse");
    // The link pressed here is "allow"; the refusal comes from the site, not from the person.
    EXPECT_EQ(signIn(*facebook), std::optional<bool>(false));
    admin("facebook", "next-user/robin");
    EXPECT_EQ(signIn(*facebook), std::optional<bool>(true));
    // The id differs from one person to the next, so this shows that the new user was taken over.
    EXPECT_EQ(facebook->userId(), "fb-20002");
    EXPECT_EQ(customer->facebookUserId, "fb-20002");
}

TEST_F(SocialDemoTest, FacebookAlbumsPagesARevokedTokenAndSharing) {
    auto facebook = start<mobile::module::social::FacebookServiceImpl>();
    ASSERT_EQ(signIn(*facebook), std::optional<bool>(true));
    auto albums = albumsOf(*facebook);
    ASSERT_TRUE(albums);
    ASSERT_EQ(albums->size(), 3u);
    AlbumPtr holiday = (*albums)[0];
    EXPECT_EQ(holiday->name, "Holiday");
    EXPECT_EQ(holiday->getImageCount(), 75);
    // The cover comes after the albums have been answered, so it needs a wait of its own.
    ASSERT_TRUE(settle([&] { return holiday->getCoverImage() != nullptr; }));
    holiday->setAlbumSource(std::make_shared<mobile::model::transient::sources::AlbumSource>(
        "facebook", "Facebook", true, false, true, mobile::model::transient::sources::AlbumSourceIcon{}));
    std::vector<std::string> got;
    // Positions count from zero, and the demo's photo ids end in the same number: position 60
    // gives ph-A1-60.
    facebook->loadAlbumImageAt(holiday, 60, IAsyncAlbumImageSource::callback([&](const AlbumPtr&, int32_t, const AlbumImagePtr& image) {
        // A null image is noted as "none", so a failed load ends the wait and shows in the
        // comparison.
        got.push_back(image ? image->externalSourceId : "none");
    }));
    ASSERT_TRUE(settle([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"ph-A1-60"});
    EXPECT_EQ(holiday->getImages().length(), 75u);

    // Sharing asks for the permission on Facebook's page, then posts.
    std::optional<bool> enabled;
    facebook->enableSharing([&](bool ok) { enabled = ok; });
    // Looks for the wording of the permission page, because an "allow" link alone would not tell
    // it from the sign-in page.
    ASSERT_TRUE(settle([&] { return pages.page.find("post photos") != std::string::npos; }));
    ASSERT_TRUE(pages.press("allow"));
    ASSERT_TRUE(settle([&] { return enabled.has_value(); }));
    EXPECT_TRUE(*enabled);
    std::optional<bool> posted;
    facebook->postImage("From the demo", holiday->getImages().toArray()[60], [&](bool ok) { posted = ok; });
    ASSERT_TRUE(settle([&] { return posted.has_value(); }));
    EXPECT_TRUE(*posted);

    // A revoked token fails the check; the service stays signed in.
    admin("facebook", "revoke/demo-facebook-sam");
    std::optional<bool> valid;
    facebook->validateToken([&](bool ok) { valid = ok; });
    ASSERT_TRUE(settle([&] { return valid.has_value(); }));
    EXPECT_FALSE(*valid);
    // The failed check only reports. Ending the login is left to the caller, which the logout
    // below does.
    EXPECT_EQ(facebook->state(), "authenticated");
    std::optional<bool> out;
    facebook->logout([&](bool ok) { out = ok; });
    // Any answer ends the wait; what counts is that the stored token is gone afterwards.
    ASSERT_TRUE(settle([&] { return out.has_value(); }));
    EXPECT_EQ(customer->facebookAccessToken, "");
}

}  // namespace
