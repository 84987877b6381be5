// The picture-source list's rules: which sources are listed, and what a tap
// authorises, refreshes, announces and reports.
#include "mobile/module/selectMedia/AlbumSourceChoice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/TransientUploadData.h"
#include "mobile/module/albumSource/SourceCommands.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/module/selectMedia/SelectMediaAdapters.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/framework/CommandMap.h"

using mobile::model::transient::sources::AlbumSource;
using mobile::model::transient::sources::AlbumSourcePtr;
using mobile::module::selectMedia::AlbumSourceChoice;

namespace {

// Writes the choice's callbacks as lines of text into one log, so a test can compare what was
// reported and in which order. The fixture pushes its "refresh" and "now" lines into the same log,
// which places bus events and selection changes among the callbacks.
struct Reports : AlbumSourceChoice::Reports {
    // The integer argument is dropped here, so no test holds an expectation about it.
    void chosen(const std::string& id, int) override { log.push_back("chosen " + id); }
    void authRequired() override { log.push_back("auth required"); }
    void authResult(bool ok) override { log.push_back(ok ? "auth complete" : "auth unsuccessful"); }
    std::vector<std::string> log;
};

class AlbumSourceChoiceTest : public ::testing::Test, protected sources_test::SourcesComposition {
protected:
    AlbumSourceChoiceTest() {
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        injector.mapValue(std::make_shared<mobile::model::Stock>(injector));
        account = std::make_shared<mobile::model::Account>(injector);
        account->setSessionId("s");
        injector.mapValue(account);
        injector.mapValue<mobile::module::social::SocialService>(instagram, "instagram");
        commands.execute<mobile::module::albumSource::DoSourceMappingCommand>();
        // The subscription is kept in a member because the lambda uses the fixture's `this`. The
        // static_cast is unchecked, so an event dispatched under this type has to be a
        // SourceEvent.
        refreshes = bus->subscribe(mobile::module::albumSource::SourceEvent::ALBUMS_REFRESH,
                                   [this](platform::Event& e) {
                                       reports->log.push_back(
                                           "refresh " + static_cast<mobile::module::albumSource::SourceEvent&>(e).sourceId);
                                   });
        // The order of these four calls is the order the lists are expected in. "facebook" is
        // registered inactive, so the first test can see it left out.
        add("device", true);
        add("online", true);
        add("facebook", false);
        add("instagram", true);
    }
    void add(const std::string& id, bool active) {
        // The id is given for both of the first two arguments, so the "now ..." lines, which print
        // getLocale(), read "now device" for the device source. The fourth argument is true for
        // the id "device" alone.
        manager->addAlbumSource(std::make_shared<AlbumSource>(id, id, active, id == "device", true,
                                                              mobile::model::transient::sources::AlbumSourceIcon{}));
    }
    std::vector<std::string> listedIds(const AlbumSourceChoice& choice) {
        std::vector<std::string> ids;
        // The event source is recognised by pointer rather than by its id, and is written as
        // "events".
        for (const auto& s : choice.listed()) ids.push_back(s == choice.eventsSource() ? "events" : s->id());
        return ids;
    }
    // The signal is connected after init(), so anything announced during init() stays out of the
    // log. There is one `announced` member, so it holds the connection of the choice made last.
    std::unique_ptr<AlbumSourceChoice> made(bool events, mobile::module::selectMedia::ISelectMediaDestination& dest) {
        auto choice = std::make_unique<AlbumSourceChoice>(manager, events, reports);
        choice->init(dest, 0);
        announced = choice->selectionChanged().connect([this](const AlbumSourcePtr& s) {
            // A null source is written as "none". For any other source the locale is dereferenced
            // unchecked, so a source announced in these tests must have one.
            reports->log.push_back("now " + std::string(s == nullptr ? "none" : *s->getLocale()));
        });
        return choice;
    }

    std::shared_ptr<sources_test::FakeMonitor> monitor = std::make_shared<sources_test::FakeMonitor>();
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<sources_test::FakeSocialService> instagram = std::make_shared<sources_test::FakeSocialService>("instagram");
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    platform::Subscription refreshes;
    platform::ScopedConnection announced;
};

TEST_F(AlbumSourceChoiceTest, ActiveSourcesAreListedWithTheEventAlbumsAfterTheAccountWhereAllowed) {
    mobile::module::selectMedia::CartSelectMediaAdapter cart(injector);
    auto allowed = made(true, cart);
    EXPECT_EQ(listedIds(*allowed), (std::vector<std::string>{"device", "online", "events", "instagram"}));
    auto notAllowed = made(false, cart);
    EXPECT_EQ(listedIds(*notAllowed), (std::vector<std::string>{"device", "online", "instagram"}));
    ASSERT_TRUE(notAllowed->eventsSource()) << "made for the account's count all the same";
    EXPECT_EQ(notAllowed->eventsSource()->online(), manager->onlineSource());
}

TEST_F(AlbumSourceChoiceTest, ADestinationThatKeepsItsSourceListsOnlyThatOneAndReportsNothing) {
    injector.mapSingleton<mobile::model::transient::TransientUploadData>();  // the account module's
    mobile::module::selectMedia::UploadSelectMediaAdapter upload(injector);
    // The selection is set before the choice is made, and the list narrows to it: "device" and
    // "instagram" are active yet missing below. The event albums stay because they belong to the
    // online source.
    manager->setSelectedSource(manager->onlineSource());
    auto choice = made(true, upload);
    EXPECT_EQ(listedIds(*choice), (std::vector<std::string>{"online", "events"}));
    // Enabling announces the current source ("now online") and the tap announces the event albums.
    // Neither adds a "chosen", "auth" or "refresh" line for this destination.
    choice->enable();
    choice->tap(choice->eventsSource());
    EXPECT_EQ(reports->log, (std::vector<std::string>{"now online", "now eventsSource"}));
}

TEST_F(AlbumSourceChoiceTest, ASourceThatNeedsASignInIsReportedUntilItsResult) {
    mobile::module::selectMedia::CartSelectMediaAdapter cart(injector);
    auto choice = made(true, cart);
    // In the state "available" a tap does not select at once. It logs the choice and the sign-in
    // request, and no "now" line appears until the social service has answered.
    manager->getAlbumSource("instagram")->setState("available");
    choice->tap(manager->getAlbumSource("instagram"));
    EXPECT_EQ(reports->log, (std::vector<std::string>{"chosen instagram", "auth required"}));
    // Answers the login that the tap left open. The result is reported before the selection is
    // announced, and only afterwards is the source read as marked.
    instagram->pendingLogin(true);
    EXPECT_EQ(reports->log, (std::vector<std::string>{"chosen instagram", "auth required", "auth complete",
                                                      "now instagram"}));
    EXPECT_EQ(choice->marked(), manager->getAlbumSource("instagram"));
}

TEST_F(AlbumSourceChoiceTest, ARefusedSignInKeepsThePreviousChoice) {
    mobile::module::selectMedia::CartSelectMediaAdapter cart(injector);
    manager->setSelectedSource(manager->deviceSource());
    auto choice = made(true, cart);
    choice->enable();
    // enable() may log the source it starts with, so the log is emptied. What follows is then the
    // refused sign-in alone, and the missing "now" line shows that the selection was not announced
    // again.
    reports->log.clear();
    manager->getAlbumSource("instagram")->setState("available");
    choice->tap(manager->getAlbumSource("instagram"));
    instagram->pendingLogin(false);
    EXPECT_EQ(reports->log, (std::vector<std::string>{"chosen instagram", "auth required", "auth unsuccessful"}));
    EXPECT_EQ(choice->source(), manager->deviceSource());
    EXPECT_EQ(choice->marked(), manager->deviceSource());
}

TEST_F(AlbumSourceChoiceTest, AUsableSourcePassesAtOnceAndAStaleOneIsRefreshed) {
    mobile::module::selectMedia::CartSelectMediaAdapter cart(injector);
    auto choice = made(true, cart);
    auto device = manager->deviceSource();
    device->setState("loaded");
    // Makes a loaded source stale. The tap then asks for the refresh between reporting the choice
    // and announcing the source, hence "chosen device", "refresh device", "now device".
    device->refreshRequested();
    choice->tap(device);
    choice->tap(device);  // the current source: nothing
    EXPECT_EQ(reports->log, (std::vector<std::string>{"chosen device", "refresh device", "now device"}));
    reports->log.clear();
    manager->onlineSource()->setState("loaded");
    manager->onlineSource()->refreshRequested();
    // The online source is stale just as the device was, yet no refresh line follows. The id
    // reported is the account's, "online", while the source announced is that of the event albums.
    choice->tap(choice->eventsSource());
    EXPECT_EQ(reports->log, (std::vector<std::string>{"chosen online", "now eventsSource"}))
        << "the event albums authorise the account and never refresh it";
}

}  // namespace
