// The social module: the set-up of the three services, the settings
// accounts that follow them, the two logouts with their photo folders, and
// the cart's token check with its questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/albumSource/SourceCommands.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/module/social/SocialAccounts.h"
#include "mobile/module/social/SocialCommands.h"
#include "mobile/module/social/SocialHosts.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "mobile/util/AssetResolver.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"
#include "support/ScopedTempFolder.h"
#include "util/system/Platform.h"

using mobile::model::events::SocialAsyncEvent;
using mobile::model::transient::sources::AlbumSource;
using mobile::module::albumSource::SourceEvent;
using mobile::module::albumSource::SourceManager;
using mobile::module::social::SocialAccountDef;
using mobile::module::social::SocialAccounts;
using sources_test::FakeMonitor;
using sources_test::FakeSocialService;
namespace fs = std::filesystem;

namespace {

using Answers = std::vector<bool>;

// Points the asset resolver at a folder of the test's own and reports Android whatever machine the
// test runs on, so paths do not depend on the host.
class StorageOnlyProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    explicit StorageOnlyProperties(fs::path storage) : storage_(std::move(storage)) {}
    const util::system::Platform& platform() const override { return util::system::Platform::ANDROID; }
    fs::path storageDirectory() const override { return storage_; }
    std::string skinName() const override { return "vantrel"; }

private:
    fs::path storage_;
};

// Counts the connection checks.
class CountingMonitor : public FakeMonitor {
public:
    // Counting before the call is passed on lets a test tell "no check was made" from "the check
    // said no connection".
    void checkConnection(std::function<void(bool)> handler) override {
        ++checks;
        FakeMonitor::checkConnection(std::move(handler));
    }
    int checks = 0;
};

// Runs the module's commands against three fake services whose answers the test gives by hand.
// Requests go in through send(), outgoing events are noted in one list and completions in another,
// so a test can see both what was asked and when it was answered.
class SocialModuleTest : public ::testing::Test {
protected:
    // Values are mapped before the objects and commands that look them up, and the two mapping
    // commands come last. They only connect events to commands; the services are not initialised
    // until setUp().
    SocialModuleTest() {
        injector.mapValue(bus);
        cart_test::mapCartServices(injector);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        injector.mapValue(manager);
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        account = std::make_shared<mobile::model::Account>(injector);
        account->setCustomer(customer);
        injector.mapValue(account);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        // Stored photos end up below the temporary folder, so the deletions under test cannot
        // reach outside it.
        assets = std::make_shared<mobile::util::AssetResolver>(std::make_shared<StorageOnlyProperties>(tmp / "storage"));
        injector.mapValue(assets);
        injector.mapValue(std::make_shared<mobile::module::social::SocialHosts>());
        // The three services share one type, so they are mapped under their ids and fetched by
        // name.
        for (auto& [id, service] : services()) injector.mapValue<mobile::module::social::SocialService>(service, id);
        commands.execute<mobile::module::albumSource::DoSourceMappingCommand>();
        commands.execute<mobile::module::social::DoSocialMappingCommand>();
        for (const char* type : {SourceEvent::REQUEST_AUTHENTICATION, SourceEvent::REQUEST_REVIVE,
                                 SocialAsyncEvent::DEAUTHENTICATE_SOCIAL,
                                 mobile::model::events::CartRequestEvent::CART_ITEM_REMOVAL_REQUEST})
            listeners.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // At most one of the two casts succeeds. An event that is neither kind is noted by
                // its type alone.
                auto* s = dynamic_cast<SourceEvent*>(&e);
                auto* a = dynamic_cast<SocialAsyncEvent*>(&e);
                // For example "requestAuth facebook" for a source event, and plain
                // "cartItemRemovalRequest" for a cart event.
                sent.push_back(e.type() + (s ? " " + s->sourceId : a ? " " + a->socialId : std::string()));
            }, 10));
    }
    // The order matters: the accounts are expected in this same order, with Facebook first.
    std::vector<std::pair<std::string, std::shared_ptr<FakeSocialService>>> services() {
        return {{"facebook", facebook}, {"instagram", instagram}, {"dropbox", dropbox}};
    }
    // Called by the tests themselves, not by the test framework, so a test can give a service its
    // state before the start-up event arrives.
    void setUp() {
        bus->dispatchEvent(std::make_shared<mobile::controller::startup::events::StartupEvent>(
            mobile::controller::startup::events::StartupEvent::FINALISE_STARTUP_REQUESTED));
    }
    std::shared_ptr<SocialAccounts> accounts() { return injector.get<SocialAccounts>(); }
    // Each completion adds one entry to the answers. An empty list therefore means that the
    // request is still waiting, and two entries would show that it was answered twice.
    void send(const char* type, const std::string& id = {}) {
        bus->dispatchEvent(std::make_shared<SocialAsyncEvent>(type, id, [this](bool ok) { answers.push_back(ok); }));
    }
    // Each item gets one photo with a number not used before, so no two items share a picture.
    // Zero items leave the cart as it is, which the table of cases uses.
    void putInCart(const std::string& source, int items) {
        for (int i = 0; i < items; ++i)
            cart->addCartItem(cart_test::product(5, {{1, 2.0}}))
                ->projectImages.add(cart_test::photo(++photos, 0, source));
    }
    fs::path folderOf(const std::string& id) {
        fs::path folder = assets->getDirForStoringAlbumSource(id);
        fs::create_directories(folder);
        // The file stream is a temporary and closes at the end of the line, so the folder really
        // holds a file when the deletion is tested.
        std::ofstream(folder / "1.jpg") << "x";
        return folder;
    }

    // The first member, so the virtual clock is running before anything below is built and is
    // taken away last.
    platform::ScopedVirtualClock clock{1000};
    test_support::ScopedTempFolder tmp{"social-module"};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<CountingMonitor> monitor = std::make_shared<CountingMonitor>();
    // Must stay below the bus and the monitor, since it is built from them and members are made in
    // the order they are declared.
    std::shared_ptr<SourceManager> manager = std::make_shared<SourceManager>(bus, nullptr, monitor);
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<mobile::model::domain::Customer> customer = std::make_shared<mobile::model::domain::Customer>();
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::util::AssetResolver> assets;
    std::shared_ptr<FakeSocialService> facebook = std::make_shared<FakeSocialService>("facebook");
    std::shared_ptr<FakeSocialService> instagram = std::make_shared<FakeSocialService>("instagram");
    std::shared_ptr<FakeSocialService> dropbox = std::make_shared<FakeSocialService>("dropbox");
    std::vector<platform::Subscription> listeners;
    std::vector<std::string> sent;
    Answers answers;
    int photos = 0;
};

TEST_F(SocialModuleTest, SetUpAddsEachServiceAsASourceAndAnAccount) {
    // Set before the start-up, to show that a new source takes the state its service already has
    // and does not wait for the next change.
    instagram->setState("inited");
    setUp();
    // Initialised once each, and nothing more: setting up must not log in or revive by itself.
    for (auto& [id, service] : services()) EXPECT_EQ(service->calls, std::vector<std::string>{"init"}) << id;
    std::vector<std::string> ids, labels, icons;
    for (const auto& a : accounts()->accountDefs()) {
        ids.push_back(a->sourceId());
        labels.push_back(a->locale());
        icons.push_back(a->icon());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"facebook", "instagram", "dropbox"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"facebookAccountSettings", "instagramAccountSettings", "dropboxAccountSettings"}));
    EXPECT_EQ(icons, (std::vector<std::string>{"facebookIcon", "instagramIcon", "dropboxIcon"}));
    auto source = manager->getAlbumSource("instagram");
    ASSERT_TRUE(source);
    // The names differ on the two sides: a service that is "inited" appears as a source that is
    // "available".
    EXPECT_EQ(source->state(), "available") << "mirrors the service";
    EXPECT_TRUE(source->active());
    EXPECT_FALSE(manager->getAlbumSource("facebook")->active()) << "inactive service";
    // One active service is enough; the other two are still inactive.
    EXPECT_TRUE(accounts()->hasActiveAccounts());
}

TEST_F(SocialModuleTest, AccountsFollowTheirServicesAndSwitch) {
    setUp();
    auto entry = accounts()->accountDefs()[0];
    EXPECT_EQ(entry->state(), "inactive");
    EXPECT_FALSE(accounts()->hasActiveAccounts());
    int changes = 0;
    auto listening = entry->subscribe("change", [&](platform::Event&) { ++changes; });
    entry->connect();
    // The service is inactive here, so connect() must do nothing. If it did send a request, the
    // list checked below would hold two entries.
    EXPECT_EQ(entry->state(), "inactive") << "connect acts only while signed out";
    facebook->setState("inited");
    // The ignored connect() raised no change, so the one counted comes from the service's new
    // state.
    EXPECT_EQ(changes, 1);
    entry->connect();
    EXPECT_EQ(entry->state(), "authenticating");
    EXPECT_EQ(sent, std::vector<std::string>{"requestAuth facebook"});
    // Set before the state, so that whoever reads the name when the change is announced finds it
    // there.
    facebook->name = "Sam";
    facebook->setState("authenticated");
    EXPECT_EQ(entry->state(), "authenticated");
    EXPECT_EQ(entry->username(), "Sam");
    // Drops the sign-in request, so the next check sees just what disconnect() sends.
    sent.clear();
    entry->disconnect();
    EXPECT_EQ(entry->state(), "disconnecting");
    EXPECT_EQ(sent, std::vector<std::string>{"deauthenticateSocial facebook"});
    // The account stays "disconnecting" until the service reports its new state; only then can it
    // be connected again.
    facebook->setState("inited");
    EXPECT_EQ(entry->state(), "inited");
    EXPECT_THROW(
        {
            try {
                // The inner block checks the message and throws again, because the outer check
                // tests the type alone and must still see the exception.
                accounts()->requestAuth("flickr");
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Cannot authenticate social service, as no ID has been mapped: flickr");
                throw;
            }
        },
        std::logic_error);
    // Single sign-on's way in answers false instead.
    struct Flickr : mobile::service::remote::SocialService {
        std::string sourceId() const override { return "flickr"; }
        std::string accessToken() const override { return ""; }
        void revive(std::function<void(bool)> done) override { done(false); }
    } flickr;
    std::vector<bool> signedIn;
    // The answer comes within the call, so it is checked on the next line without any wait.
    accounts()->requestAuth(flickr, [&](bool ok) { signedIn.push_back(ok); });
    EXPECT_EQ(signedIn, std::vector<bool>{false});
}

TEST_F(SocialModuleTest, ReviveAllRevivesActiveAccountsAfterTheConnectionCheck) {
    setUp();
    accounts()->reviveAll();
    EXPECT_EQ(monitor->checks, 0) << "no active account: not even a check";
    EXPECT_TRUE(sent.empty());
    // One signed out and one signed in: both count as active and both are revived, while the
    // inactive Instagram is left out.
    facebook->setState("inited");
    dropbox->setState("authenticated");
    accounts()->reviveAll();
    // One check covers both accounts; it is not made once per account.
    EXPECT_EQ(monitor->checks, 1);
    // The requests go out in the reverse of the account order, Dropbox before Facebook.
    EXPECT_EQ(sent, (std::vector<std::string>{"requestRevive dropbox", "requestRevive facebook"}));
}

// The photos go at once, before the logout has ended, but the answer waits for it. The second
// folder shows that another source's photos stay.
TEST_F(SocialModuleTest, DeauthenticatingOneSourceDeletesItsPhotosAndLogsOut) {
    setUp();
    auto folder = folderOf("instagram");
    auto kept = folderOf("dropbox");
    send(SocialAsyncEvent::DEAUTHENTICATE_SOCIAL, "instagram");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(instagram->calls.back(), "logout");
    EXPECT_TRUE(answers.empty()) << "waits for the logout";
    // Plays the service's late answer. The fake keeps the completion until the test runs it.
    instagram->pendingLogout(true);
    EXPECT_EQ(answers, Answers{true});
}

TEST_F(SocialModuleTest, DeauthenticatingAllWaitsForTheLogoutsOnlyWhenConnected) {
    setUp();
    // Three different states, to show which services are logged out: signed in and merely
    // initialised ones are, the inactive one is not.
    facebook->setState("authenticated");
    dropbox->setState("inited");
    std::vector<fs::path> folders{folderOf("facebook"), folderOf("instagram"), folderOf("dropbox")};
    send(SocialAsyncEvent::DEAUTHENTICATE_ALL);
    // The folder of the inactive service goes as well; deleting photos does not depend on a login.
    for (const auto& f : folders) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_EQ(facebook->calls.back(), "logout");
    EXPECT_EQ(dropbox->calls.back(), "logout");
    EXPECT_EQ(instagram->calls.back(), "init") << "inactive: not logged out";
    EXPECT_TRUE(answers.empty());
    // One of two logouts has ended, and badly. The request must go on waiting for the other and
    // must not pass the failure on.
    facebook->pendingLogout(false);
    EXPECT_TRUE(answers.empty());
    dropbox->pendingLogout(true);
    EXPECT_EQ(answers, Answers{true}) << "true whatever the logouts said";

    answers.clear();
    // The logouts of this second round are left unanswered, so the single true can only have come
    // without them.
    monitor->connected = false;
    send(SocialAsyncEvent::DEAUTHENTICATE_ALL);
    EXPECT_EQ(answers, Answers{true}) << "offline: at once";
}

// Photos from the device need no login, so the cart passes without a connection check and without
// a wait note.
TEST_F(SocialModuleTest, CartWithoutSocialPhotosPassesAtOnce) {
    setUp();
    putInCart("device", 2);
    send(SocialAsyncEvent::CHECK_CART_AUTH);
    EXPECT_EQ(answers, Answers{true});
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(monitor->checks, 0);
}

TEST_F(SocialModuleTest, CartCheckWithoutConnectionShowsTheAlert) {
    setUp();
    facebook->setState("authenticated");
    putInCart("facebook", 1);
    monitor->connected = false;
    send(SocialAsyncEvent::CHECK_CART_AUTH);
    EXPECT_EQ(answers, Answers{false});
    // The wait note comes first because the check has begun by then; the alert follows once the
    // missing connection is known. Its parts are joined by bars, and the last one is empty.
    EXPECT_EQ(alerts->shown[0], "wait checkingImages");
    EXPECT_EQ(alerts->shown[1], "socialConnectionRequiredTitle|socialConnectionRequiredMsg|");
}

TEST_F(SocialModuleTest, CartCheckAnswers) {
    struct Case {
        const char* name;
        // The number of Facebook items also picks the wording: one item asks about "Image", two
        // ask about "Images".
        int facebookItems, dropboxItems;
        // Without photo access a new login would not help, so the second button of the question is
        // cancel in place of login.
        bool facebookAllowed;
        std::optional<bool> facebookValid;  // none: the service is not asked
        std::vector<std::string> choices;   // the answers given to the questions, in order
        // Title, message and the two buttons joined by bars, in the form in which the alerts are
        // recorded.
        const char* question;               // the first question, or ""
        bool result;
    } cases[] = {
        {"valid login", 1, 0, true, true, {}, "", true},
        {"refused, items removed", 2, 0, true, false, {"remove"},
         "tokenRequiredSocialImagesTitle|tokenRequiredSocialImagesMsg|remove|login", false},
        {"no photo access", 1, 0, false, std::nullopt, {"genericCancel"},
         "tokenRequiredSocialImageTitle|tokenRequiredSocialImageMsg|remove|genericCancel", false},
        {"first removed, second valid", 1, 1, true, false, {"remove"},
         "tokenRequiredSocialImageTitle|tokenRequiredSocialImageMsg|remove|login", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cart for each case, mapped in place of the last one, so items left by an earlier
        // case are not checked again.
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        // The calls are compared as a whole list further down, so those of the case before must
        // go.
        facebook->calls.clear();
        facebook->allowed = c.facebookAllowed;
        facebook->setState("authenticated");
        dropbox->setState("authenticated");
        putInCart("facebook", c.facebookItems);
        putInCart("dropbox", c.dropboxItems);
        alerts->shown.clear();
        answers.clear();
        sent.clear();
        send(SocialAsyncEvent::CHECK_CART_AUTH);
        if (c.facebookValid) {
            ASSERT_EQ(facebook->calls, std::vector<std::string>{"validateToken"});
            // A refused token brings up the question, which the choices below then answer. A valid
            // one needs no choice.
            facebook->pendingValidate(*c.facebookValid);
        } else {
            EXPECT_TRUE(facebook->calls.empty());
        }
        for (const auto& choice : c.choices) {
            alerts->answer(choice);
        }
        // Covers the last case: once the Facebook item has been dealt with, Dropbox is checked in
        // turn. Its token is valid, but the overall answer stays false because Facebook's was not.
        if (c.dropboxItems && answers.empty()) {
            ASSERT_TRUE(dropbox->pendingValidate);
            dropbox->pendingValidate(true);
        }
        if (std::string(c.question).empty()) {
            // Counts just the token questions, because the wait note is recorded in the same list
            // and is allowed.
            EXPECT_EQ(std::count_if(alerts->shown.begin(), alerts->shown.end(),
                                    [](const std::string& s) { return s.find("tokenRequired") != std::string::npos; }),
                      0);
        } else {
            EXPECT_NE(std::find(alerts->shown.begin(), alerts->shown.end(), c.question), alerts->shown.end())
                << ::testing::PrintToString(alerts->shown);
        }
        if (std::string(c.name) == "refused, items removed") {
            // One removal request for each of the two Facebook items.
            EXPECT_EQ(std::count(sent.begin(), sent.end(), "cartItemRemovalRequest"), 2);
        }
        // Comparing the whole list also catches a second answer to the same request.
        EXPECT_EQ(answers, Answers{c.result});
    }
}

// A login given from the cart's question counts only when it leads back to the user who was signed
// in before, since the photos in the cart are that user's.
TEST_F(SocialModuleTest, CartCheckLoginMustBeTheSameSocialUser) {
    setUp();
    // Takes the real command off the event, so that the login does not reach the service and the
    // test decides when and how it ends.
    commands.unmapEvent<mobile::module::albumSource::SourceAuthRequestCommand, SourceEvent>(
        SourceEvent::REQUEST_AUTHENTICATION);
    std::function<void(bool)> authorised;
    auto auth = bus->subscribe(SourceEvent::REQUEST_AUTHENTICATION, [&](platform::Event& e) {
        // Keeps the completion that the cart check sent along; calling it later plays the end of
        // the login.
        authorised = dynamic_cast<SourceEvent&>(e).onComplete();
    });
    facebook->setState("authenticated");
    putInCart("facebook", 1);
    for (const char* user : {"fb1", "fb2"}) {
        // Set again at the start of each round, because the check must find the old user there
        // before the login replaces it.
        customer->facebookUserId = "fb1";
        answers.clear();
        send(SocialAsyncEvent::CHECK_CART_AUTH);
        facebook->pendingValidate(false);
        alerts->answer("login");
        // Choosing login first logs the old user out. The new request follows only when that has
        // ended, so this must come before the assertion below.
        facebook->pendingLogout(true);
        ASSERT_TRUE(authorised);
        // The new user has to be in place before the completion runs, since the ids are compared
        // then: fb1 against fb1 gives true, fb1 against fb2 gives false.
        customer->facebookUserId = user;
        authorised(true);
        EXPECT_EQ(answers, Answers{std::string(user) == "fb1"}) << user;
    }
}

}  // namespace
