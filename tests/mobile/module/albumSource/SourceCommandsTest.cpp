// The four source requests: revive, authorise, refresh and cancel, by
// source and state, with the answers their callbacks hear.
#include "mobile/module/albumSource/SourceCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SourceFakes.h"
#include "mobile/controller/data/media/DeviceAlbumEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/social/SocialAsyncEvent.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/core/Clock.h"
#include "platform/framework/CommandMap.h"

using mobile::controller::data::media::DeviceAlbumEvent;
using mobile::model::domain::Album;
using mobile::model::transient::sources::AlbumSource;
using mobile::module::albumSource::SourceEvent;
using mobile::module::albumSource::SourceManager;
using sources_test::albumList;
using sources_test::FakeMonitor;
using sources_test::FakeSocialService;

namespace {

using MaybeAnswers = std::vector<std::optional<bool>>;

// Runs the source requests against a real manager, cart and account, with the social service, the
// monitor and the alerts faked. A test sends a SourceEvent and then looks in three places: the
// state of the source, the answers given to the event's callback, and the further requests seen on
// the bus.
class SourceCommandsTest : public ::testing::Test {
protected:
    SourceCommandsTest() {
        injector.mapValue(bus);
        // Stock, account and cart are each built with the injector, so what they may look up is
        // mapped ahead of them. Keep that order when adding a service.
        cart_test::mapCartServices(injector);
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        injector.mapValue(manager);
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
        account = std::make_shared<mobile::model::Account>(injector);
        // A blank customer: it has no social token or user id until a test stores one, and several
        // tests rely on starting that way.
        account->setCustomer(std::make_shared<mobile::model::domain::Customer>());
        injector.mapValue(account);
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        // The same fake is mapped here by name and handed to the manager below, so a completion
        // the test triggers concerns the very service both of them hold.
        injector.mapValue<mobile::module::social::SocialService>(facebook, "facebook");
        commands.execute<mobile::module::albumSource::DoSourceMappingCommand>();
        // All three sources start active. The comparisons pick out the special ones: "device"
        // alone gets the device flag, "facebook" alone gets a service, and "online" has neither.
        for (const char* id : {"device", "online", "facebook"})
            manager->addAlbumSource(std::make_shared<AlbumSource>(id, id, true, std::string(id) == "device", true,
                                                                  mobile::model::transient::sources::AlbumSourceIcon{}),
                                    std::string(id) == "facebook" ? facebook : nullptr);
        // Records the requests that go out for others to carry out, in the order they are sent. A
        // new kind of request has to be added to this list before a test can see it in "sent".
        for (const char* type : {DeviceAlbumEvent::DEVICE_ALBUMS_REQUIRED, DeviceAlbumEvent::ALL_PHOTOS_REQUIRED,
                                 mobile::module::social::SocialAsyncEvent::DEAUTHENTICATE_SOCIAL,
                                 mobile::model::events::CartRequestEvent::CART_ITEM_REMOVAL_REQUEST,
                                 "loadOnlineAlbums"})
            listeners.push_back(bus->subscribe(type, [this](platform::Event& e) {
                sent.push_back(e.type());
                // Keeps the completion of a device album request so that the test can decide its
                // outcome later. Other event types leave the kept one untouched.
                if (auto* d = dynamic_cast<DeviceAlbumEvent*>(&e)) deviceDone = d->onComplete();
            }));
    }
    void send(const char* type, const std::string& id) {
        // Each callback appends its result, so answers gather across requests in one test; an
        // unanswered request shows as a missing entry, not as false.
        bus->dispatchEvent(std::make_shared<SourceEvent>(type, id, [this](bool ok) { answers.push_back(ok); }));
    }
    std::shared_ptr<AlbumSource> src(const std::string& id) { return manager->getAlbumSource(id); }

    // First member, so the virtual time is in force before the others are built and until they are
    // gone.
    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Needs the bus and the injector already built, so both must stay declared above it.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
    // The initialiser reads bus and monitor. Members are built in the order of declaration, so
    // moving the monitor below this line would hand over a pointer that is not yet set. The null
    // is the stock, which these tests leave out of the manager.
    std::shared_ptr<SourceManager> manager = std::make_shared<SourceManager>(bus, nullptr, monitor);
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<FakeSocialService> facebook = std::make_shared<FakeSocialService>("facebook");
    std::vector<platform::Subscription> listeners;
    std::vector<std::string> sent;
    std::function<void(bool)> deviceDone;
    MaybeAnswers answers;
};

TEST_F(SourceCommandsTest, ReviveByState) {
    src("online")->setState("loading");
    send(SourceEvent::REQUEST_REVIVE, "online");
    EXPECT_TRUE(answers.empty()) << "a running load gets no answer at all";
    src("online")->setState("loaded");
    // A loaded source answers true on the spot, and no load request goes out for it.
    send(SourceEvent::REQUEST_REVIVE, "online");
    EXPECT_EQ(answers, (MaybeAnswers{true}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(SourceCommandsTest, ReviveOfTheDeviceLoadsItsAlbumsAndEndsInTheirOutcome) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        answers.clear();
        // The round before ends in "errorLoading" or "loaded", and a loaded source would be
        // answered without a load, so each round starts again from "available".
        src("device")->setState("available");
        send(SourceEvent::REQUEST_REVIVE, "device");
        EXPECT_EQ(src("device")->state(), "loading");
        ASSERT_TRUE(deviceDone);
        // Until this call the source stays in "loading". The outcome given here decides both the
        // end state and the answer: false gives "errorLoading" and false, true gives "loaded" and
        // true.
        deviceDone(ok);
        EXPECT_EQ(src("device")->state(), ok ? "loaded" : "errorLoading");
        EXPECT_EQ(answers, (MaybeAnswers{ok}));
    }
}

TEST_F(SourceCommandsTest, ReviveOfTheAccountNeedsALoginOrAnAutomaticOne) {
    send(SourceEvent::REQUEST_REVIVE, "online");
    EXPECT_EQ(answers, (MaybeAnswers{false}));
    EXPECT_EQ(src("online")->state(), "available") << "a source that never loaded keeps its state";
    // A session id is what counts as being logged in. The same request that was just turned down
    // now sends "loadOnlineAlbums" and moves the source to "loading".
    account->setSessionId("s1");
    send(SourceEvent::REQUEST_REVIVE, "online");
    EXPECT_EQ(sent, (std::vector<std::string>{"loadOnlineAlbums"}));
    EXPECT_EQ(src("online")->state(), "loading");
}

TEST_F(SourceCommandsTest, ReviveOfASocialSourceUsesTheStoredLogin) {
    send(SourceEvent::REQUEST_REVIVE, "facebook");
    EXPECT_EQ(answers, (MaybeAnswers{false})) << "no stored token";
    // Without a stored token the service is not even asked, so the refusal comes from the
    // request's own check.
    EXPECT_TRUE(facebook->calls.empty());

    account->customer()->setSocialAccessToken("facebook", "T");
    send(SourceEvent::REQUEST_REVIVE, "facebook");
    EXPECT_EQ(src("facebook")->state(), "loading");
    // Two steps in a fixed order: the albums are asked for after the login is revived, so
    // pendingAlbums is filled by this call and cannot be used before it.
    facebook->pendingRevive(true);
    facebook->pendingAlbums(albumList({std::make_shared<Album>(Album::SOCIAL_REMOTE_ID, "f1")}));
    EXPECT_EQ(answers, (MaybeAnswers{false, true}));
    EXPECT_EQ(src("facebook")->state(), "loaded");
    EXPECT_EQ(src("facebook")->albumCount(), 1);

    // Back to "available", since a loaded source would be answered true without a look at its
    // token.
    src("facebook")->setState("available");
    send(SourceEvent::REQUEST_REVIVE, "facebook");
    facebook->pendingRevive(false);
    // The token "T" has to go, or the next revive would try the refused login again.
    EXPECT_EQ(account->customer()->getSocialAccessToken("facebook"), "") << "a refused token is forgotten";
    EXPECT_EQ(src("facebook")->state(), "errorLoading");
    EXPECT_EQ(answers.back(), false);
}

TEST_F(SourceCommandsTest, AuthorisingASourceBeyondAvailablePassesAtOnce) {
    // The four states give four answers of true, and the device adds a fifth although it is
    // "unavailable". None of the five leads to a login or a panel.
    for (const char* state : {"notLoaded", "loading", "loaded", "errorLoading"}) {
        src("facebook")->setState(state);
        send(SourceEvent::REQUEST_AUTHENTICATION, "facebook");
    }
    src("device")->setState("unavailable");
    send(SourceEvent::REQUEST_AUTHENTICATION, "device");
    EXPECT_EQ(answers, (MaybeAnswers{true, true, true, true, true}));
    EXPECT_TRUE(alerts->shown.empty()) << "no wait panel, no connection check";
}

TEST_F(SourceCommandsTest, AuthorisingWithoutAConnectionSaysSoAndFails) {
    account->setSessionId("s1");
    // Setting the field directly sends no connection event, unlike turn(). The change to
    // "unavailable" below therefore comes from the request's own check, not from the manager
    // following the monitor.
    monitor->connected = false;
    send(SourceEvent::REQUEST_AUTHENTICATION, "online");
    EXPECT_EQ(src("online")->state(), "unavailable");
    EXPECT_EQ(alerts->shown, (std::vector<std::string>{"wait pleaseWait", "|webAuthConnectionFailed|"}));
    // The wait panel has given way to the message, but the callback is held back until the user
    // closes it. The caller hears the failure after the alert is gone.
    EXPECT_TRUE(answers.empty());
    alerts->close();
    EXPECT_EQ(answers, (MaybeAnswers{false}));
    monitor->connected = true;
    // The state is put back by hand, because the changed field announces nothing that would lift
    // the source out of "unavailable".
    src("online")->setState("available");
    send(SourceEvent::REQUEST_AUTHENTICATION, "online");
    EXPECT_EQ(answers.back(), true);
    // One reset after two requests: the failed one did not touch the timer.
    EXPECT_EQ(monitor->resets, 1) << "a success resets the monitor's timer";
}

TEST_F(SourceCommandsTest, ASocialLoginWithAnotherAccountAsksAboutTheCartsPhotos) {
    // The number of cart items with photos from the source picks the wording: one item asks with
    // the "Image" texts, two with the "Images" texts. The option chosen then decides the result.
    struct Case {
        int items;
        const char* option;
        const char* question;
        bool result;
    } cases[] = {
        {1, "remove", "existingSocialImageTitle|existingSocialImageMsg|genericCancel|remove", true},
        {2, "genericCancel", "existingSocialImagesTitle|existingSocialImagesMsg|genericCancel|remove", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        answers.clear();
        alerts->shown.clear();
        sent.clear();
        const auto earlier = cart->loadedCartItems();  // a copy: the removals shorten the cart's own list
        for (const auto& item : earlier) cart->removeCartItem(item);
        // Each item gets one photo that comes from "facebook", the source being authorised; those
        // are the photos the question is about.
        for (int i = 0; i < c.items; ++i)
            cart->addCartItem(cart_test::product(5, {{1, 2.0}}))->projectImages.add(
                cart_test::photo(i + 1, 0, "facebook"));
        // The stored id "old" and the service's user "new" differ, and this is what raises the
        // question after the login.
        account->customer()->setSocialUserId("facebook", "old");
        facebook->user = "new";
        // Any state beyond "available" would be passed at once, without a login and so without the
        // question.
        src("facebook")->setState("available");
        send(SourceEvent::REQUEST_AUTHENTICATION, "facebook");
        ASSERT_EQ(facebook->calls.back(), "login");
        facebook->pendingLogin(true);
        ASSERT_EQ(alerts->shown.back(), c.question);
        // Removing asks for the cart items to be taken out and lets the login stand. Cancelling
        // gives the login up: it asks for deauthentication, answers false and keeps "old" as the
        // customer's id.
        alerts->answer(c.option);
        EXPECT_EQ(answers, (MaybeAnswers{c.result}));
        if (c.result) {
            // The request goes out once for the removal as a whole.
            EXPECT_EQ(sent, std::vector<std::string>(1, "cartItemRemovalRequest"));
        } else {
            EXPECT_EQ(sent, std::vector<std::string>{"deauthenticateSocial"});
            EXPECT_EQ(account->customer()->getSocialUserId("facebook"), "old");
        }
    }
}

TEST_F(SourceCommandsTest, TheSameOrAFirstSocialAccountAsksNothing) {
    // An empty id stands for a customer who never used this service; "same" equals the user who
    // logs in. Neither is a change of account, so the login is answered true directly.
    for (const char* before : {"", "same"}) {
        answers.clear();
        account->customer()->setSocialUserId("facebook", before);
        facebook->user = "same";
        src("facebook")->setState("available");
        send(SourceEvent::REQUEST_AUTHENTICATION, "facebook");
        facebook->pendingLogin(true);
        EXPECT_EQ(answers, (MaybeAnswers{true}));
    }
    answers.clear();
    // The fake does not change its state on a login, so the source is still "available" and this
    // request logs in again. This time the login fails, and the failure is passed on as false.
    send(SourceEvent::REQUEST_AUTHENTICATION, "facebook");
    facebook->pendingLogin(false);
    EXPECT_EQ(answers, (MaybeAnswers{false}));
}

TEST_F(SourceCommandsTest, RefreshNeedsALoadedSourceAndKeepsTheAlbumsWhenItFails) {
    // A source that is not "loaded" has nothing to refresh: the answer is false and the state is
    // left alone, so a failed load is not quietly retried.
    src("device")->setState("errorLoading");
    send(SourceEvent::ALBUMS_REFRESH, "device");
    EXPECT_EQ(answers, (MaybeAnswers{false}));
    EXPECT_EQ(src("device")->state(), "errorLoading");

    // The true marks the list as loaded, which makes the source fit for a refresh.
    src("device")->setAlbumsListSource({std::make_shared<Album>(Album::DEVICE_REMOTE_ID, "7")}, true);
    send(SourceEvent::ALBUMS_REFRESH, "device");
    EXPECT_EQ(src("device")->state(), "loading");
    deviceDone(false);  // e.g. the permission question cancelled
    // A failed refresh returns to "loaded", not to "errorLoading", because the album from before
    // is still there to show.
    EXPECT_EQ(src("device")->state(), "loaded");
    EXPECT_EQ(src("device")->albumCount(), 1);
    EXPECT_EQ(answers.back(), false);

    src("facebook")->setState("loaded");
    // Here the albums are asked for straight away: pendingAlbums is ready without a revive having
    // been completed first.
    send(SourceEvent::ALBUMS_REFRESH, "facebook");
    facebook->pendingAlbums(albumList({std::make_shared<Album>(Album::SOCIAL_REMOTE_ID, "a"),
                                       std::make_shared<Album>(Album::SOCIAL_REMOTE_ID, "b")}));
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(src("facebook")->albumCount(), 2);
    EXPECT_EQ(src("facebook")->state(), "loaded");
}

TEST_F(SourceCommandsTest, CancellingReachesOnlySocialServices) {
    // These events carry no callback, so the calls logged by the fake are the one trace of what a
    // cancel did.
    bus->dispatchEvent(std::make_shared<SourceEvent>(SourceEvent::CANCEL_AUTHENTICATION, "online"));
    bus->dispatchEvent(std::make_shared<SourceEvent>(SourceEvent::CANCEL_AUTHENTICATION, "device"));
    EXPECT_TRUE(facebook->calls.empty());
    bus->dispatchEvent(std::make_shared<SourceEvent>(SourceEvent::CANCEL_AUTHENTICATION, "facebook"));
    EXPECT_EQ(facebook->calls, std::vector<std::string>{"cancelAuth"});
}

}  // namespace
