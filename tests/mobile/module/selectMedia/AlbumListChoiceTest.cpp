// The album list's rules: the source's state as a background, the account's
// and the event albums' lists, the current album, refusals and refreshes.
#include "mobile/module/selectMedia/AlbumListChoice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/sources/EventAlbumSource.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"

using mobile::model::domain::Album;
using mobile::model::domain::AlbumPtr;
using mobile::model::transient::sources::AlbumSource;
using mobile::module::albumSource::SourceEvent;
using mobile::module::selectMedia::AlbumListChoice;
using Kind = AlbumListChoice::Background::Kind;

namespace {

// The id doubles as the album's name and external id, so the lists that tests compare can be
// written with the same short words.
AlbumPtr album(const std::string& id, int photos, bool event = false) {
    auto a = std::make_shared<Album>(7, id);
    a->name = id;
    a->setImageCount(photos);
    a->isEvent = event;
    return a;
}

class AlbumListChoiceTest : public ::testing::Test {
protected:
    // Sets up a device and an online source without albums and records two things: the requests
    // sent for a source, as "refreshAlbums device", and each announced choice by its external id,
    // with "none" for a null album.
    AlbumListChoiceTest() {
        for (const char* id : {"device", "online"})
            manager->addAlbumSource(std::make_shared<AlbumSource>(id, id, true, std::string(id) == "device", true,
                                                                  mobile::model::transient::sources::AlbumSourceIcon{}));
        for (const char* type : {SourceEvent::REQUEST_REVIVE, SourceEvent::ALBUMS_REFRESH})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                requests.push_back(e.type() + " " + static_cast<SourceEvent&>(e).sourceId);
            }));
        changes = list.selectionChanged().connect(
            [this](const AlbumPtr& a) { announced.push_back(a ? *a->getExternalId() : "none"); });
    }
    // Selecting a source in the manager is followed by refresh(), with which the list takes it up.
    // A null source detaches the list from the last one.
    void follow(const std::shared_ptr<AlbumSource>& source) {
        manager->setSelectedSource(source);
        list.refresh();
    }
    // The add tile is not one of the albums but a flag of its own, shown here as a leading "+".
    std::vector<std::string> shown() {
        std::vector<std::string> ids;
        if (list.addTileFirst()) ids.push_back("+");
        for (const auto& a : list.albums()) ids.push_back(*a->getExternalId());
        return ids;
    }

    // The order of these members matters: the list is built from the manager and the alerts, which
    // need the bus, and the connection at the end is dropped before the list and the record it
    // writes to.
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<mobile::module::albumSource::SourceManager> manager =
        std::make_shared<mobile::module::albumSource::SourceManager>(bus, nullptr, nullptr);
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
    bool eventsAllowed = true;
    // The permission is a callback that reads the member when asked, so a test can change it after
    // the list is built.
    AlbumListChoice list{manager, alerts, [this] { return eventsAllowed; }};
    std::vector<platform::Subscription> heard;
    std::vector<std::string> requests, announced;
    platform::ScopedConnection changes;
};

TEST_F(AlbumListChoiceTest, TheSourcesStateShowsAsTheListsBackground) {
    struct Case {
        const char* source;
        const char* state;
        Kind kind;
        const char* message;
        bool retry;
    } cases[] = {
        {"device", "unavailable", Kind::Error, "albumsNotAvailable", true},
        {"online", "available", Kind::Error, "albumsNotConnected", true},
        {"online", "notLoaded", Kind::Error, "albumsNotConnected", true},
        {"online", "loading", Kind::Loading, "albumSourceLoading", false},
        {"online", "errorLoading", Kind::Error, "albumSourceError", true},
        {"online", "loaded", Kind::Message, "albumsEmptyMessage", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.state);
        auto source = manager->getAlbumSource(c.source);
        follow(source);
        // Set after the list took the source up, and checked without another refresh: the
        // background has to follow the state by itself.
        source->setState(c.state);
        EXPECT_EQ(list.background().kind, c.kind);
        EXPECT_EQ(list.background().messageKey, c.message);
        EXPECT_EQ(list.background().retry, c.retry);
        // The cases share two sources, so each one is set back and let go before the next;
        // otherwise the state left by one case would meet the following take-up.
        source->setState("available");
        follow(nullptr);
    }
    EXPECT_EQ(requests.front(), "requestRevive device") << "a source taken up is revived";
}

TEST_F(AlbumListChoiceTest, TheAccountListsNoEventAlbumsAndTheEventSourceOnlyThemAfterTheAddTile) {
    auto online = manager->onlineSource();
    online->setAlbumsListSource({album("own", 3), album("wedding", 5, true)}, true);
    follow(online);
    EXPECT_EQ(shown(), std::vector<std::string>{"own"});
    // Built over the online source and holding no albums of its own: of "own" and "wedding" it
    // shows the event album, the one that the account's list leaves out.
    auto events = std::make_shared<mobile::model::transient::sources::EventAlbumSource>(online);
    list.init(true, false);
    follow(events);
    EXPECT_EQ(shown(), (std::vector<std::string>{"+", "wedding"}));
    EXPECT_EQ(list.album(), nullptr) << "auto-select never picks the add tile";
    // Switching away and back makes the list ask for the permission again. Without it the add tile
    // goes, but the event albums stay.
    eventsAllowed = false;
    follow(online);
    follow(events);
    EXPECT_EQ(shown(), std::vector<std::string>{"wedding"});
    // The change is made to the online source while the event source is shown. With "wedding"
    // gone, the event list is empty and says so without a refresh.
    online->setAlbumsListSource({album("own", 3)}, true);
    EXPECT_EQ(list.background().messageKey, "albumsEmptyMessage");
}

TEST_F(AlbumListChoiceTest, APreselectionCountsOnlyWhenTheAlbumsAreThere) {
    auto device = manager->deviceSource();
    auto trip = album("trip", 4), party = album("party", 2);
    device->setAlbumsListSource({party, trip}, true);
    // Chosen before the list takes the source up. As "trip" is among the albums already there, it
    // becomes the current album and is announced.
    manager->setSelectedAlbum(trip);
    follow(device);
    EXPECT_EQ(list.album(), trip);
    follow(manager->onlineSource());
    EXPECT_EQ(announced, (std::vector<std::string>{"trip", "none"})) << "switching sources announces none";
    // Now the albums arrive only after the take-up. Although "trip" is among them again, no album
    // becomes current.
    device->setState("loading");
    follow(device);
    device->setAlbumsListSource({party, trip}, true);
    EXPECT_EQ(list.album(), nullptr) << "still loading when taken up";
}

TEST_F(AlbumListChoiceTest, TapsChooseRefuseEmptyAlbumsAndFollowTheList) {
    auto device = manager->deviceSource();
    auto trip = album("trip", 4), empty = album("empty", 0);
    device->setAlbumsListSource({trip, empty}, true);
    follow(device);
    // An album without pictures is refused with an alert, and the current album stays as it was,
    // here none.
    list.tap(empty);
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"noImages|noImagesInAlbum|"});
    EXPECT_EQ(list.album(), nullptr);
    list.tap(trip);
    EXPECT_EQ(list.album(), trip);
    device->addAlbum(album("new", 1));
    EXPECT_EQ(shown(), (std::vector<std::string>{"trip", "empty", "new"})) << "shown without a refresh";
    // The new list lacks "trip", so the choice is dropped and announced as "none", although nobody
    // tapped anything.
    device->setAlbumsListSource({empty}, true);
    EXPECT_EQ(list.album(), nullptr) << "an album that went is no longer current";
    EXPECT_EQ(announced.back(), "none");
}

TEST_F(AlbumListChoiceTest, TheDevicesAlbumsRefreshTheSourceUntilDisabled) {
    follow(manager->deviceSource());
    // Taking the source up has already sent a revive request, which would otherwise stand in the
    // list compared below.
    requests.clear();
    list.deviceAlbumsReady();
    EXPECT_EQ(requests, std::vector<std::string>{"refreshAlbums device"});
    list.disable();
    // After disable() neither the device's signal nor a refresh sends anything: the count stays at
    // the one request from before.
    list.deviceAlbumsReady();
    list.refresh();
    EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
