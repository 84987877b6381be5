// The social photo services over a real client against a loopback network:
// configuration from the retailer's settings, the derived state, sign-in
// with the stored token and its fallback to the login page, logout, token
// validation, the connection, and the date albums of a listing.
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
#include "mobile/module/social/DateAlbumSocialServices.h"
#include "mobile/module/social/SocialHosts.h"
#include "platform/framework/Injector.h"
#include "social/SocialTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "util/concurrency/AsyncTaskExecutor.h"

using mobile::model::domain::SocialIntegrationConfig;
using mobile::module::social::InstagramServiceImpl;
using mobile::module::social::SocialHosts;
using nlohmann::json;
using test_support::LoopbackHttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedResponse;

namespace {

const std::string kRedirect = "https://shop.invalid/social/instagram";
// Has to agree with the web host given to SocialHosts in the fixture, since signInOnPage compares
// it with the address the service really loads.
const std::string kLogoutPage = "https://www.instagram.invalid/accounts/logout/";

using Answers = std::vector<bool>;

// Places a photo a number of whole days after a fixed start, 86400 seconds to the day, and writes
// the time as a string of digits. Day 1 gives "1500086400" and day 400 gives "1534560000".
json photo(const std::string& id, int day) {
    return {{"id", id}, {"type", "image"}, {"created_time", std::to_string(1500000000 + day * 86400)},
            {"images", {{"standard_resolution", {{"url", "https://cdn.invalid/" + id}, {"width", 640}, {"height", 480}}}}}};
}

// A test calls configure, then start, then drives the service through three scripted sides: the
// loopback server for requests, the view for the login page and the monitor for the connection.
// Outcomes collect in `answers`, and settle keeps the client moving until the awaited one is
// there.
class SocialServicesTest : public ::testing::Test {
protected:
    SocialServicesTest() {
        ::util::concurrency::AsyncTaskExecutor::setExecutionTime(1000);
        // The token alone decides the reply: "slow" leaves the request open for good, the accepted
        // token gets the profile, and anything else gets an OAuth error in the body. acceptedToken
        // is read at each request, so a test can make a token invalid after signing in with it.
        server.on("/v1/users/self/", [this](const RecordedRequest& r) {
            const std::string token = r.queryValue("access_token").value_or("");
            if (token == "slow") return ScriptedResponse::never();
            if (token != acceptedToken)
                return ScriptedResponse::json(
                    R"({"meta": {"code": 400, "error_type": "OAuthAccessTokenException", "error_message": "invalid"}})");
            return ScriptedResponse::json(R"({"meta": {"code": 200}, "data": {"id": "ig1", "username": "sam", "full_name": "Sam"}})");
        });
        server.on("/v1/users/self/media/recent/", [this](const RecordedRequest&) {
            ++listings;
            json reply = {{"meta", {{"code", 200}}}, {"data", {photo("a", 0), photo("b", 1), photo("c", 400)}}};
            return ScriptedResponse::json(reply.dump());
        });
        // The bus is mapped before Stock and Account are built, as both are handed the injector.
        // All mappings have to be in place before a test calls start.
        injector.mapValue(bus);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        account = std::make_shared<mobile::model::Account>(injector);
        account->setCustomer(customer);
        injector.mapValue(account);
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        auto hosts = std::make_shared<SocialHosts>();
        // Only the first address leads to the loopback server. The other two use the reserved
        // .invalid domain, which does not resolve; the login page exists only as addresses passed
        // to the scripted view.
        hosts->instagram = {server.url(""), "https://www.instagram.invalid", "instagram.invalid"};
        injector.mapValue(hosts);
    }
    // The executor's queue and time slice are shared by the whole process. Tasks left over from
    // one test are dropped and the default slice is restored, or both would carry over into the
    // next test.
    ~SocialServicesTest() override {
        ::util::concurrency::AsyncTaskExecutor::cancelAll();
        ::util::concurrency::AsyncTaskExecutor::setExecutionTime(
            ::util::concurrency::AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
    }

    // Replaces the whole list of integrations with a single instagram entry. Called before start
    // it sets the initial configuration; called afterwards it acts as a settings change that the
    // running service has to follow.
    void configure(std::string clientId, std::string redirect, bool media, bool sso = false) {
        auto config = std::make_shared<SocialIntegrationConfig>();
        config->sourceId = "instagram";
        config->clientId = std::move(clientId);
        config->redirectUrl = std::move(redirect);
        config->mediaAccessEnabled = media;
        config->ssoEnabled = sso;
        stock->setSocialIntegrations(std::make_shared<const std::vector<decltype(config)>>(std::vector{config}));
    }
    std::shared_ptr<InstagramServiceImpl> start() {
        auto made = std::make_shared<InstagramServiceImpl>(injector);
        made->init(&view);
        return made;
    }
    // Appends rather than overwrites, so a callback run twice, or not at all, shows up in the size
    // of the list. Tests clear `answers` between steps for that reason.
    mobile::module::social::SocialService::Completion record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    // Turns the loop (transfers, posted calls) and runs frames (the time-sliced sorter).
    bool settle(const std::function<bool()>& done) {
        return test_support::stepUntil(done, [] {
            platform::HttpClient::shared().waitAndPoll(5);
            platform::FrameLoop::main().turn(false);
            platform::FrameLoop::main().runFrame();
        });
    }
    // Walks the login page: the logout page loads, then the portal, whose
    // redirect carries `token` (empty: the user denied).
    void signInOnPage(const std::string& token) {
        // A failed ASSERT leaves only this helper, not the calling test, which then fails at its
        // own wait for an answer.
        ASSERT_FALSE(view.loads.empty());
        ASSERT_EQ(view.loads.back(), kLogoutPage);
        // Reporting the logout page as loaded makes the service load the portal, so the portal's
        // address can be read only after this call.
        view.loaded(true);
        const std::string portal = view.loads.back();
        // The state value is taken from the portal's own address and sent back, as OAuth requires,
        // so that the redirect belongs to this attempt. For "good" the address ends in
        // #access_token=good&state= and that value.
        const std::string state = social_tests::stateOf(portal);
        view.announce(kRedirect + (token.empty() ? "#error=access_denied" : "#access_token=" + token) + "&state=" + state);
    }
    // Counts profile requests whatever their token, because the path is compared without the
    // query. Tests use it to see that a request has gone out, or that no further one has.
    size_t userRequests() const {
        size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == "/v1/users/self/") ++n;
        return n;
    }

    LoopbackHttpServer server;
    std::string acceptedToken = "good";
    int listings = 0;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::Account> account;
    // Shared with the account, so a test can plant a stored token before start and read back what
    // the service stored or cleared.
    std::shared_ptr<mobile::model::domain::Customer> customer = std::make_shared<mobile::model::domain::Customer>();
    std::shared_ptr<sources_test::FakeMonitor> monitor = std::make_shared<sources_test::FakeMonitor>();
    social_tests::ScriptedLoginView view;
    Answers answers;
};

TEST_F(SocialServicesTest, ConfigurationGivesTheStateAndTheConnectivity) {
    // Read together, the rows give the rule: a service is inited only with a client id, a redirect
    // and at least one of media access and sign-on. Connecting it as a source needs media access
    // as well, which is why "sign-on only" is inited but not allowed.
    struct Case {
        const char* name;
        std::optional<std::string> clientId;
        std::string redirect;
        bool media, sso;
        const char* state;
        bool allowed;
    } cases[] = {
        {"no configuration", std::nullopt, "", false, false, "inactive", false},
        {"neither media nor sign-on", "ig-app", kRedirect, false, false, "inactive", false},
        {"sign-on only", "ig-app", kRedirect, false, true, "inited", false},
        {"media access", "ig-app", kRedirect, true, false, "inited", true},
        {"empty client id", "", kRedirect, true, false, "inactive", false},
        {"empty redirect", "ig-app", "", true, false, "inactive", false},
    };
    for (const auto& c : cases) {
        // The first row leaves the settings untouched, so it has to stay first: once a later row
        // has called configure, its entry remains in the stock.
        if (c.clientId) configure(*c.clientId, c.redirect, c.media, c.sso);
        auto service = start();
        EXPECT_EQ(service->state(), c.state) << c.name;
        EXPECT_EQ(service->isActive(), std::string(c.state) != "inactive") << c.name;
        EXPECT_EQ(service->allowSourceConnectivity(), c.allowed) << c.name;
    }
    // Without its hosts a network has no client.
    injector.mapValue(std::make_shared<SocialHosts>());
    // The same values gave "inited" in the table above, so "inactive" here can come only from the
    // empty hosts.
    configure("ig-app", kRedirect, true);
    EXPECT_EQ(start()->state(), "inactive");
}

TEST_F(SocialServicesTest, SettingsChangesReconfigureOrReplaceTheClient) {
    configure("ig-app", kRedirect, true);
    auto service = start();
    int changes = 0;
    auto listening = service->subscribe("change", [&](platform::Event&) { ++changes; });
    service->login(record());
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    ASSERT_EQ(service->state(), "authenticated");
    auto* client = service->client();
    configure("ig-app", "https://shop.invalid/other", true);
    EXPECT_EQ(service->client(), client) << "only the address changed";
    EXPECT_EQ(client->redirectURL(), "https://shop.invalid/other");
    EXPECT_EQ(service->state(), "authenticated");
    configure("ig-other", kRedirect, true);
    // Comparing with the old pointer would prove nothing, as a new client may be placed at the
    // address of a freed one. The signed-out state below is what shows the replacement.
    EXPECT_NE(service->client(), nullptr);
    EXPECT_EQ(service->state(), "inited") << "a new client is signed out";
    configure("ig-other", kRedirect, false);
    EXPECT_EQ(service->state(), "inactive");
    EXPECT_EQ(service->client(), nullptr);
    // Four state changes are certain: authenticating, authenticated, inited for the new client,
    // and inactive. The lower bound leaves room for further notices, such as one for the changed
    // address.
    EXPECT_GE(changes, 4);
}

TEST_F(SocialServicesTest, InteractiveLoginStoresTheTokenAndTheUser) {
    configure("ig-app", kRedirect, true);
    auto service = start();
    // A revival works only from a stored token. Without one it answers false before returning and
    // opens no page.
    service->revive(record());
    EXPECT_EQ(answers, Answers{false}) << "no stored token: no revival";
    EXPECT_TRUE(view.loads.empty());
    answers.clear();
    service->login(record());
    service->login(record());
    EXPECT_EQ(service->state(), "authenticating");
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (Answers{true, true})) << "both calls share the one attempt";
    EXPECT_EQ(customer->instagramAccessToken, "good");
    EXPECT_EQ(customer->instagramUserId, "ig1");
    EXPECT_EQ(service->username(), "sam");
    EXPECT_EQ(service->accessToken(), "good");
    // Taken after the sign-in as a baseline. Both calls below are answered before they return, as
    // no settle lies between them and the check.
    const size_t asked = userRequests();
    answers.clear();
    service->login(record());
    service->revive(record());
    EXPECT_EQ(answers, (Answers{true, true}));
    EXPECT_EQ(userRequests(), asked) << "no request when already signed in";
}

TEST_F(SocialServicesTest, DeniedLoginReturnsToInitedAndStoresNothing) {
    configure("ig-app", kRedirect, true);
    auto service = start();
    service->login(record());
    signInOnPage("");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, Answers{false});
    EXPECT_EQ(service->state(), "inited");
    EXPECT_EQ(customer->instagramAccessToken, "");
}

TEST_F(SocialServicesTest, RefusedStoredTokenFallsBackToTheLoginPage) {
    configure("ig-app", kRedirect, true);
    // login tries the stored token first. The server accepts only "good", so this one is refused
    // and the service turns to the page.
    customer->instagramAccessToken = "stale";
    auto service = start();
    service->login(record());
    // Waits for the page and not for an answer, since the caller gets none until the page is done.
    ASSERT_TRUE(settle([&] { return !view.loads.empty(); }));
    EXPECT_EQ(customer->instagramAccessToken, "") << "the refused token is forgotten";
    EXPECT_TRUE(answers.empty()) << "the caller waits for the login page";
    EXPECT_EQ(service->state(), "authenticating");
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, Answers{true});
    EXPECT_EQ(customer->instagramAccessToken, "good");
}

TEST_F(SocialServicesTest, RefusedStoredTokenOnARevivalAnswersFalse) {
    configure("ig-app", kRedirect, true);
    customer->instagramAccessToken = "stale";
    auto service = start();
    // Same refused token as in the test above, but a revival ends with false where login would go
    // on to the page. It can therefore run without disturbing the customer.
    service->revive(record());
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, Answers{false});
    EXPECT_TRUE(view.loads.empty());
    EXPECT_EQ(customer->instagramAccessToken, "");
    EXPECT_EQ(service->state(), "inited");
}

TEST_F(SocialServicesTest, LogoutDuringARevivalCancelsIt) {
    configure("ig-app", kRedirect, true);
    // The server does not reply to this token, so the revival is still open when logout is called.
    customer->instagramAccessToken = "slow";
    auto service = start();
    service->login(record());
    // Makes sure the request has really reached the server, so that logout has a running attempt
    // to cancel.
    ASSERT_TRUE(settle([&] { return userRequests() == 1; }));
    std::vector<bool> loggedOut;
    service->logout([&](bool ok) { loggedOut.push_back(ok); });
    ASSERT_TRUE(settle([&] { return !answers.empty() && !loggedOut.empty(); }));
    EXPECT_EQ(answers, (Answers{false}));
    EXPECT_EQ(loggedOut, std::vector<bool>{true});
    // A cancelled revival must not be taken for a refused token, which would send login on to the
    // page.
    EXPECT_TRUE(view.loads.empty()) << "no fallback login while logging out";
    EXPECT_EQ(service->state(), "inited");
    EXPECT_EQ(customer->instagramAccessToken, "");
}

TEST_F(SocialServicesTest, LogoutForgetsTheStoredToken) {
    configure("ig-app", kRedirect, true);
    auto service = start();
    std::vector<bool> loggedOut;
    service->logout([&](bool ok) { loggedOut.push_back(ok); });
    EXPECT_EQ(loggedOut, std::vector<bool>{true}) << "signed out already";
    service->login(record());
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    service->logout([&](bool ok) { loggedOut.push_back(ok); });
    // The second logout also answers before it returns, this time from the signed-in state; there
    // is no settle in between.
    EXPECT_EQ(loggedOut, (std::vector<bool>{true, true}));
    EXPECT_EQ(service->state(), "inited");
    EXPECT_EQ(customer->instagramAccessToken, "");
}

TEST_F(SocialServicesTest, ConnectionLostDuringALoginAndWhileSignedIn) {
    configure("ig-app", kRedirect, true);
    auto service = start();
    service->login(record());
    // Only the monitor reports the loss. The loopback server still replies, so the client can
    // finish signing in below while the service counts as offline.
    monitor->turn(false);
    EXPECT_EQ(service->state(), "authenticating") << "a running login keeps its state";
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    // The caller hears false although the client holds a valid sign-in, because the service cannot
    // be used while the connection is down.
    EXPECT_EQ(answers, Answers{false});
    EXPECT_EQ(service->state(), "unavailable");
    monitor->turn(true);
    // The state is derived from both the client and the connection, so it returns to
    // "authenticated" without a new login.
    EXPECT_EQ(service->state(), "authenticated") << "the client signed in meanwhile";
    monitor->turn(false);
    EXPECT_EQ(service->state(), "unavailable");
    answers.clear();
    // While unavailable, login answers false at once and does not wait for the connection to come
    // back.
    service->login(record());
    EXPECT_EQ(answers, Answers{false});
    monitor->turn(true);
    EXPECT_EQ(service->state(), "authenticated");
}

TEST_F(SocialServicesTest, TokenValidationAsksTheNetworkAndKeepsTheState) {
    configure("ig-app", kRedirect, true);
    auto service = start();
    service->validateToken(record());
    EXPECT_EQ(answers, Answers{false}) << "inited without a token: a revival that cannot start";
    answers.clear();
    service->login(record());
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    answers.clear();
    service->validateToken(record());
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, Answers{true});
    // From here the server refuses "good", the token the service still holds, as if it had been
    // withdrawn on the network's side.
    acceptedToken = "other";
    answers.clear();
    service->validateToken(record());
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, Answers{false});
    // A refused validation only reports false; it neither signs the service out nor opens the
    // login page.
    EXPECT_EQ(service->state(), "authenticated") << "the caller decides";
}

TEST_F(SocialServicesTest, AlbumsAreDateAlbumsOfOneSharedListing) {
    // Date albums depend on the local time zone, so it is fixed for the length of the test.
    social_tests::PinnedZone zone("UTC");
    configure("ig-app", kRedirect, true);
    auto service = start();
    // The optional tells three cases apart: empty means not answered yet, a null pointer means
    // answered without albums, and a list means albums were loaded.
    std::optional<std::shared_ptr<std::vector<mobile::model::domain::AlbumPtr>>> first, second;
    service->loadAlbums([&](auto albums) { first = albums; });
    EXPECT_TRUE(first && !*first) << "signed out: no albums";
    first.reset();
    service->login(record());
    signInOnPage("good");
    ASSERT_TRUE(settle([&] { return !answers.empty(); }));
    service->loadAlbums([&](auto albums) { first = albums; });
    // Called while the first listing is still running, so it joins that one. The checks below see
    // one request and the very same list in both answers.
    service->loadAlbums([&](auto albums) { second = albums; });
    ASSERT_TRUE(settle([&] { return first && second; }));
    EXPECT_EQ(listings, 1);
    ASSERT_TRUE(*first);
    EXPECT_EQ(*first, *second);
    size_t photos = 0;
    for (const auto& album : **first) {
        EXPECT_EQ(album->getRemoteId(), -4);
        photos += album->getImages().length();
    }
    EXPECT_EQ(photos, 3u);
    // The photos lie on days 0, 1 and 400. Whether the first two share an album is left open, so
    // two albums is the least that must come out.
    EXPECT_GE((*first)->size(), 2u) << "photos a year apart are not one album";

    // Logging out while a listing runs answers it with none.
    first.reset();
    service->loadAlbums([&](auto albums) { first = albums; });
    service->logout();
    // Checked without a settle: logout itself has to answer the waiting caller, with a null list,
    // before it returns.
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(*first);
}

}  // namespace
