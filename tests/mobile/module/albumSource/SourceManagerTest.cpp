// The registry of photo sources: registration, the states it mirrors from
// the social services and the connection, the album lists, the stale-album
// countdowns and the requests it turns into source events.
#include "mobile/module/albumSource/SourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SourceFakes.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/transient/sources/EventAlbumSource.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/ContextEvent.h"
#include "platform/framework/Injector.h"

using mobile::model::domain::Album;
using mobile::model::domain::AlbumPtr;
using mobile::model::transient::sources::AlbumSource;
using mobile::model::transient::sources::AlbumSourcePtr;
using mobile::model::transient::sources::EventAlbumSource;
using mobile::module::albumSource::SourceEvent;
using mobile::module::albumSource::SourceManager;
using sources_test::FakeMonitor;
using sources_test::FakeSocialService;

namespace {

// The flags come in another order than in the constructor, which takes active before device. So
// source("online", false, false) is an inactive source that is not the device.
AlbumSourcePtr source(const std::string& id, bool device = false, bool active = true) {
    return std::make_shared<AlbumSource>(id, id, active, device, true,
                                         mobile::model::transient::sources::AlbumSourceIcon{"icon", false});
}

// Albums made here differ in extId, the key findAlbum() looks them up by; the event flag is what
// EventAlbumSource filters on.
AlbumPtr album(const std::string& extId, bool event = false) {
    auto a = std::make_shared<Album>(7, extId);
    a->isEvent = event;
    return a;
}

// Tests the manager with a real stock and bus and a fake monitor. Sources are created in each
// test, so a test holds the pointer it asks about the state.
class SourceManagerTest : public ::testing::Test {
protected:
    SourceManagerTest() {
        injector.mapValue(bus);
        stock = std::make_shared<mobile::model::Stock>(injector);
        manager = std::make_unique<SourceManager>(bus, stock, monitor);
        auto settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        // The countdown in milliseconds that the stale tests measure against: at 59999 a loaded
        // source is still fresh, at 60000 it is flagged.
        settings->extAlbumsRefreshInterval = 60000;
        stock->setGeneralSettings(settings);
        requests = bus->subscribe(SourceEvent::REQUEST_REVIVE, [this](platform::Event& e) {
            // Written as type and id, for example "requestRevive device". The unchecked cast
            // relies on this type being sent as a SourceEvent and nothing else.
            sent.push_back(e.type() + " " + static_cast<SourceEvent&>(e).sourceId);
        });
    }
    // Moves the main frame loop on by that many milliseconds, which lets a minute's countdown end
    // without waiting for it.
    void advance(double ms) { platform::FrameLoop::main().advance(ms); }

    platform::ScopedVirtualClock clock{1000};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
    std::unique_ptr<SourceManager> manager;
    std::vector<std::string> sent;
    // Declared after the list its handler writes to, so it is destroyed before it.
    platform::Subscription requests;
};

TEST_F(SourceManagerTest, ALaterSourceOfAnIdReplacesTheEarlierInItsPlaceAtTheEnd) {
    auto generic = source("device", true);
    manager->addAlbumSource(generic);
    manager->addAlbumSource(source("online"));
    auto device = source("device", true);
    // The earlier entry is taken out and the new one appended: "device", "online" becomes
    // "online", "device". The object is replaced too, so the generic source is no longer the one
    // returned.
    manager->addAlbumSource(device);
    std::vector<std::string> ids;
    for (const auto& s : manager->albumSources()) ids.push_back(s->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"online", "device"}));
    EXPECT_EQ(manager->deviceSource(), device);
    EXPECT_EQ(manager->getAlbumSource("facebook"), nullptr);
}

TEST_F(SourceManagerTest, TheOnlineAccountFollowsTheConnectionAndKeepsItsAlbums) {
    monitor->connected = false;
    auto online = source("online");
    // Added while the connection is down, so the source must take the present state at
    // registration and not wait for the next change.
    manager->addAlbumSource(online);
    EXPECT_EQ(online->state(), "unavailable");
    monitor->turn(true);
    EXPECT_EQ(online->state(), "available") << "connectivity alone never loads";
    online->setAlbumsListSource({album("1"), album("2")}, true);
    monitor->turn(false);
    EXPECT_EQ(online->state(), "unavailable");
    monitor->turn(true);
    // The source was "loaded" before the loss but returns as "available", with its two albums
    // still in place. Having albums therefore does not imply the state "loaded".
    EXPECT_EQ(online->state(), "available");
    EXPECT_EQ(online->albumCount(), 2);
}

TEST_F(SourceManagerTest, SocialSourcesMirrorTheirServicesState) {
    // Each row gives the source's state, the state the service moves to, and the result. A service
    // that is merely "inited" has lost its login, so the albums go. One that is "authenticated"
    // keeps them, turning "loaded" into "notLoaded" but not disturbing a load that is running.
    struct Case {
        const char* from;
        const char* service;
        const char* expected;
        bool albumsKept;
    } cases[] = {
        {"loaded", "inited", "available", false},
        {"loaded", "authenticated", "notLoaded", true},
        {"loading", "authenticated", "loading", true},
        {"loaded", "inactive", "unavailable", false},
        {"loaded", "unavailable", "unavailable", false},
        {"loaded", "authenticating", "loaded", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " + " + c.service);
        auto service = std::make_shared<FakeSocialService>("facebook");
        // Moves the service out of "inactive" before it is registered. The source is created
        // inactive, so its activity can come from nowhere but the service.
        service->setState("authenticating");
        auto facebook = source("facebook", false, false);
        manager->addAlbumSource(facebook, service);
        EXPECT_TRUE(facebook->active()) << "activity from the service";
        facebook->setAlbumsListSource({album("a")}, true);
        // Has to follow the album list, since setting a list with true makes the source "loaded"
        // and would overwrite the row's starting state.
        facebook->setState(c.from);
        service->setState(c.service);
        EXPECT_EQ(facebook->state(), c.expected);
        EXPECT_EQ(facebook->albumCount(), c.albumsKept ? 1 : 0);
    }
    auto service = std::make_shared<FakeSocialService>("dropbox");
    // The service itself is active, but connecting is not allowed, and that is enough to make the
    // source inactive. Its state still follows the service.
    service->allowed = false;
    service->setState("inited");
    auto dropbox = source("dropbox");
    manager->addAlbumSource(dropbox, service);
    EXPECT_FALSE(dropbox->active()) << "the retailer does not allow it";
    EXPECT_EQ(dropbox->state(), "available");
}

TEST_F(SourceManagerTest, AlbumListsLinkTheirAlbumsAndAnnounceCountChanges) {
    auto online = source("online");
    int counted = 0;
    online->albumCountChanged().connect([&] { ++counted; });
    auto a = album("a"), b = album("b"), c = album("c");
    // From no albums to two is the first count change. The false leaves the state as it was; the
    // same call with true below makes it "loaded".
    online->setAlbumsListSource({a, b}, false);
    EXPECT_EQ(online->state(), "available");
    EXPECT_EQ(a->getAlbumSource(), online);
    // The list is replaced, not extended: "a" drops out and loses its link, "b" stays and "c"
    // comes in. The count remains 2, so there is no signal; adding "a" again makes it 3 and gives
    // the second.
    online->setAlbumsListSource({b, c}, true);
    EXPECT_EQ(counted, 1) << "the same count announces nothing";
    EXPECT_EQ(a->getAlbumSource(), nullptr);
    EXPECT_EQ(online->state(), "loaded");
    EXPECT_EQ(online->findAlbum("c"), c);
    online->addAlbum(a);
    EXPECT_EQ(counted, 2);
    online->refreshRequested();
    EXPECT_TRUE(online->refreshRequired());
    // Clearing a list that has albums also takes back the refresh flag and unlinks the albums.
    online->clearAlbums();
    EXPECT_FALSE(online->refreshRequired());
    EXPECT_EQ(b->getAlbumSource(), nullptr);
    online->refreshRequested();
    online->clearAlbums();
    EXPECT_TRUE(online->refreshRequired()) << "clearing an empty list changes nothing";
    auto off = source("dropbox", false, false);
    off->refreshRequested();
    EXPECT_FALSE(off->refreshRequired()) << "an inactive source is never flagged";
    // State names are checked: an unknown one throws and is not stored.
    EXPECT_THROW(online->setState("gone"), std::invalid_argument);
}

// A source holds its albums and the manager the sources: an album left over
// from a source that was replaced or dropped lets it go, and still says what
// kind of source it came from.
TEST_F(SourceManagerTest, ADroppedSourceGoesThoughItsAlbumsStay) {
    auto kept = album("k"), plain = album("p"), orphan = album("o");
    // Watches the source without owning it, so it can tell whether anything else still holds it.
    std::weak_ptr<AlbumSource> gone;
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device ? "device" : "online");
        auto& left = device ? kept : plain;
        {
            // The block ends this local pointer's life. Without it the test itself would keep the
            // source alive and the check below could not succeed.
            auto earlier = source(device ? "device" : "online", device);
            earlier->setAlbumsListSource({left}, true);
            gone = earlier;
            manager->addAlbumSource(earlier);
            manager->addAlbumSource(source(device ? "device" : "online", device));  // replaces it
        }
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(left->getAlbumSource(), nullptr);
        // The source is gone, but the album still knows the id and whether it was the device:
        // these must not be read through the link, which is now null.
        EXPECT_EQ(left->getAlbumSourceId(), device ? "device" : "online");
        EXPECT_EQ(left->isDeviceAlbum(), device);
    }
    EXPECT_THROW(orphan->isDeviceAlbum(), std::logic_error) << "an album never given a source";
    // The replacement from the loop's first round, which the manager still holds. Adding the
    // orphan gives it a source, so the question that threw before now has an answer.
    auto live = manager->deviceSource();
    live->addAlbum(orphan);
    EXPECT_EQ(orphan->getAlbumSource(), live);
    EXPECT_TRUE(orphan->isDeviceAlbum());
}

TEST_F(SourceManagerTest, ALoadedSourceIsFlaggedStaleOnceItsCountdownEndsWhileRefreshing) {
    auto online = source("online");
    manager->addAlbumSource(online);
    // Lets a countdown that ends raise the flag at once; while this is off, the flag waits.
    manager->updateRefreshStatus(true);
    online->setState("loaded");
    advance(59999);
    EXPECT_FALSE(online->refreshRequired());
    advance(1);
    EXPECT_TRUE(online->refreshRequired());

    // Ended while the refreshers were off: flagged when they come back on.
    online->setAlbumsListSource({}, false);
    // Leaves "loaded" and enters it again, since it is the entry into that state that starts a
    // countdown.
    online->setState("available");
    online->setState("loaded");
    manager->updateRefreshStatus(false);
    advance(60000);
    EXPECT_FALSE(online->refreshRequired());
    // No time passes here: the countdown ended while flagging was off, and turning it on delivers
    // the flag immediately.
    manager->updateRefreshStatus(true);
    EXPECT_TRUE(online->refreshRequired());

    // Leaving "loaded" before the end: not flagged; the next "loaded" starts anew.
    online->setAlbumsListSource({}, false);
    online->setState("loading");
    online->setState("loaded");
    advance(30000);
    // Breaks the countdown off halfway. The two steps of 30000 add up to the full interval, yet
    // nothing is flagged, because the time before the break no longer counts.
    online->setState("loading");
    advance(30000);
    EXPECT_FALSE(online->refreshRequired());
    // A full 60000 is due again from here, reached with 59000 and then 1000.
    online->setState("loaded");
    advance(59000);
    EXPECT_FALSE(online->refreshRequired());
    advance(1000);
    EXPECT_TRUE(online->refreshRequired());
}

TEST_F(SourceManagerTest, ANewIntervalAppliesFromTheNextCountdown) {
    auto online = source("online");
    manager->addAlbumSource(online);
    manager->updateRefreshStatus(true);
    online->setState("loaded");
    stock->generalSettings()->extAlbumsRefreshInterval = 1000;
    // The settings object is changed in place, which tells nobody, so the update is announced by
    // hand.
    bus->dispatch(mobile::model::events::StockEvent::STOCK_GENERAL_SETTINGS_UPDATED);
    advance(1000);
    EXPECT_FALSE(online->refreshRequired()) << "the armed countdown keeps its length";
    // With the 1000 already passed this completes the 60000 that were in force when the countdown
    // started.
    advance(59000);
    EXPECT_TRUE(online->refreshRequired());
    online->setAlbumsListSource({}, false);
    // Leaving and re-entering "loaded" starts a countdown of the new length, so 1000 is now
    // enough.
    online->setState("loading");
    online->setState("loaded");
    advance(1000);
    EXPECT_TRUE(online->refreshRequired());
}

TEST_F(SourceManagerTest, ShutdownStopsTheCountdownsAndTheConnectionFollowing) {
    auto online = source("online");
    manager->addAlbumSource(online);
    manager->updateRefreshStatus(true);
    online->setState("loaded");
    // From here on the manager must act on nothing: the running countdown never flags the source,
    // and the lost connection leaves it "loaded".
    bus->dispatch(platform::ContextEvent::SHUTDOWN);
    advance(60000);
    EXPECT_FALSE(online->refreshRequired());
    monitor->turn(false);
    EXPECT_EQ(online->state(), "loaded");
}

TEST_F(SourceManagerTest, TheEventAlbumSourceIsALiveViewOfTheOnlineSourcesEvents) {
    auto online = source("online");
    manager->addAlbumSource(online);
    // Wraps the online source and holds no albums of its own: what it shows is the part of that
    // source's list marked as events.
    auto events = std::make_shared<EventAlbumSource>(online);
    int changes = 0;
    // The subscription is held in a local, so it lasts for the whole test.
    auto heard = events->changeDispatcher().subscribe(platform::Event::CHANGE, [&](platform::Event&) { ++changes; });
    auto trip = album("trip"), party = album("party", true), fair = album("fair", true);
    online->setAlbumsListSource({trip, party}, true);
    ASSERT_EQ(events->albumCount(), 1);
    EXPECT_EQ(events->albums().getAt(0), party);
    // Added to the online source, yet the view's count rises from 1 to 2 without being told. The
    // album "trip" is no event and stays out.
    online->addAlbum(fair);
    EXPECT_EQ(events->albumCount(), 2);
    EXPECT_EQ(events->state(), "loaded");
    // One CHANGE in all for setting the loaded list and adding "fair" afterwards, so do not count
    // on a CHANGE for each added album.
    EXPECT_EQ(changes, 1) << "it hears the online source's changes";
    events->setState("errorLoading");
    EXPECT_EQ(online->state(), "loaded") << "its own state changes do nothing";
    // The flag is raised on the online source, but the view does not pass it on, unlike the state
    // and the activity.
    online->refreshRequested();
    EXPECT_FALSE(events->refreshRequired());
    EXPECT_FALSE(events->isDevice());
    EXPECT_EQ(events->id(), "online");
    EXPECT_EQ(*events->getLocale(), "eventsSource");
    online->setActive(false);
    EXPECT_FALSE(events->active());
}

TEST_F(SourceManagerTest, RequestsBecomeSourceEventsAndReviveAllSkipsInactiveSources) {
    manager->addAlbumSource(source("device", true));
    manager->addAlbumSource(source("online", false, false));
    manager->addAlbumSource(source("instagram"));
    // One request per active source, in the order of registration; "online" was created inactive
    // and is left out.
    manager->requestReviveAll();
    EXPECT_EQ(sent, (std::vector<std::string>{"requestRevive device", "requestRevive instagram"}));
    manager->updateSourceActivation("online", true);
    EXPECT_TRUE(manager->onlineSource()->active());
    manager->onlineSource()->setAlbumsListSource({album("1")}, true);
    // The source stays registered: it goes back to "available" without albums and can be loaded
    // anew.
    manager->unloadSource("online");
    EXPECT_EQ(manager->onlineSource()->state(), "available");
    EXPECT_EQ(manager->onlineSource()->albumCount(), 0);
    manager->unloadSource("facebook");  // not registered: nothing
}

}  // namespace
