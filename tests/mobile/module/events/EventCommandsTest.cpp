// Event albums added by a code: the answers and what they leave in the
// online source.
#include "mobile/module/events/EventCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/sources/AlbumSource.h"
#include "mobile/module/albumSource/SourceFakes.h"
#include "mobile/model/transient/sources/EventAlbumSource.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/framework/CommandMap.h"

using mobile::model::domain::Album;
using mobile::module::events::EventsModuleEvent;
using mobile::service::events::AccountServiceResponseEvent;
using mobile::service::remote::Response;
using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;

namespace {

// Checks how adding an event by code ends, with no backend running. The constructor maps the
// events commands onto the bus, adds an empty online source to the manager and records the two
// outcome events. From there a test goes one of two ways: answer() dispatches a made-up backend
// response, after which the online source, the alerts and the outcomes are compared, or
// requestEvent() is called and the codes it puts on the bus are collected. The tests check
// straight after the dispatch and turn no frame loop, so the commands have to finish their work
// within it.
class EventCommandsTest : public ::testing::Test, protected sources_test::SourcesComposition {
protected:
    EventCommandsTest() {
        commands.execute<mobile::module::events::DoEventsMappingCommand>();
        online = std::make_shared<mobile::model::transient::sources::AlbumSource>(
            "online", "account", true, false, true, mobile::model::transient::sources::AlbumSourceIcon{});
        manager->addAlbumSource(online);
        // Types are recorded in order of arrival and later compared as a whole list, so a second
        // outcome or one of the wrong kind fails the test too.
        for (const char* type : {EventsModuleEvent::ADD_EVENT_COMPLETE, EventsModuleEvent::ADD_EVENT_FAILED})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) { outcomes.push_back(e.type()); }));
    }
    // A null error leaves the fault null, which makes the response a success carrying the result;
    // otherwise the error travels wrapped in a fault.
    void answer(platform::Value result, mobile::service::remote::ResponseErrorPtr error = nullptr) {
        auto fault = error ? std::make_shared<ResponseFault>(error) : nullptr;
        bus->dispatchEvent(std::make_shared<AccountServiceResponseEvent>(
            AccountServiceResponseEvent::ADD_EVENT_RESPONSE,
            std::make_shared<Response>("addCustomerEvent", nullptr, platform::Value(), std::move(result), fault)));
    }
    static platform::Value eventAlbum(int id, const char* name) {
        return platform::Value::object({{"album_id", id}, {"name", name}, {"shared", true}});
    }

    std::shared_ptr<mobile::model::transient::sources::AlbumSource> online;
    std::vector<platform::Subscription> heard;
    std::vector<std::string> outcomes;
};

TEST_F(EventCommandsTest, AnEventsAlbumsComeFirstInTheOnlineSource) {
    auto own = std::make_shared<Album>(5, "5");
    // The customer's own album is there before the answer, so the test can tell whether event
    // albums go in front of it or behind.
    online->setAlbumsListSource({own}, false);
    // Built before the answer on purpose: its count of 2 then shows that it follows later changes
    // of the online source.
    mobile::model::transient::sources::EventAlbumSource events(online);
    answer(platform::Value::array({eventAlbum(71, "Wedding"), eventAlbum(72, "Party")}));
    // One own album and two from the event make 3, with the own one moved from index 0 to index 2.
    ASSERT_EQ(online->albumCount(), 3);
    EXPECT_EQ(online->albums().getAt(0)->name, "Wedding");
    EXPECT_EQ(online->albums().getAt(2), own);
    EXPECT_EQ(online->state(), "loaded");
    EXPECT_EQ(events.albumCount(), 2) << "the event album source lists them at once";
    EXPECT_EQ(alerts->shown, std::vector<std::string>{"addEventCompleteTitle|addEventCompleteMessage|"});
    EXPECT_EQ(outcomes, std::vector<std::string>{"addEventComplete"});
}

TEST_F(EventCommandsTest, AnswersWithoutAlbumsAndErrorsSaySo) {
    // An empty array still counts as a completed event, with a message of its own; a known error
    // and an unknown one both fail but differ in their alert.
    struct Case {
        platform::Value result;
        mobile::service::remote::ResponseErrorPtr error;
        const char* alert;
        const char* outcome;
    } cases[] = {
        {platform::Value::array(), nullptr, "addEventCompleteTitle|emptyEventMessage|", "addEventComplete"},
        {platform::Value(), ResponseError::EVENT_ALREADY_EXISTS(), "eventAlreadyAddedTitle|eventAlreadyAddedMessage|",
         "addEventFailed"},
        {platform::Value(), std::make_shared<ResponseError>("X", "x"), "addEventErrorTitle|addEventErrorMessage|",
         "addEventFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        // One fixture serves all three cases, so what the last case recorded is dropped first. The
        // online source needs no reset, as no case may add an album to it.
        alerts->shown.clear();
        outcomes.clear();
        answer(c.result, c.error);
        EXPECT_EQ(alerts->shown, std::vector<std::string>{c.alert});
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        EXPECT_EQ(online->albumCount(), 0);
    }
}

// Codes are sent trimmed of blanks and otherwise exactly as typed; the
// backend's answer (an unknown code is a fault) brings the alert, and the
// field keeps the text.
TEST_F(EventCommandsTest, CodesAreSentTrimmedAndOtherwiseAsTyped) {
    // Refilled for each case by the subscription below, which stays held in a local until the test
    // ends.
    std::vector<std::string> sent;
    auto heardCodes = bus->subscribe(EventsModuleEvent::ADD_EVENT_REQUESTED, [&](platform::Event& e) {
        sent.push_back(static_cast<EventsModuleEvent&>(e).code);
    });
    const std::string longCode(300, 'X');
    const struct {
        std::string typed;
        std::optional<std::string> code;
    } cases[] = {
        {"  WEDDING-7\t\r\n", "WEDDING-7"},
        {" \t \n ", std::nullopt},
        {"A B", "A B"},
        {"\"quoted'", "\"quoted'"},
        {"<b>&amp;%20/..", "<b>&amp;%20/.."},
        {longCode, longCode},
        {"\u0421\u0432\u0430\u0434\u044c\u0431\u0430", "\u0421\u0432\u0430\u0434\u044c\u0431\u0430"},
    };
    for (const auto& c : cases) {
        sent.clear();
        const bool asked = mobile::module::events::requestEvent(*bus, c.typed);
        EXPECT_EQ(asked, c.code.has_value());
        // Compares the whole list: a code must go out exactly once, and a blank entry, whose
        // expected code is nullopt, must send nothing.
        EXPECT_EQ(sent, c.code ? std::vector<std::string>{*c.code} : std::vector<std::string>{});
    }
    // The alerts are not cleared between cases, so they add up: seven entries less the blank one
    // give 6.
    EXPECT_EQ(std::count(alerts->shown.begin(), alerts->shown.end(), "wait validatingEventCode"), 6)
        << "each code sent waits for its answer; blanks only send nothing";
}

}  // namespace
