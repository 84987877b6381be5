// Software validation on the resolver's facts, the retry of a failed
// resolution, the upgrade demand and the upgrade address.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/controller/software/SoftwareCommands.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/controller/notifications/RunningWithAlerts.h"
#include "mobile/controller/startup/RecordedNavigation.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "platform/web/UrlOpener.h"

namespace mobile_test {
namespace {

using mobile::controller::notifications::NotificationsLock;
using mobile::controller::software::UpgradeSoftwareCommand;
using mobile::controller::software::events::SoftwareUpgradeRequestEvent;
using mobile::service::events::SoftwareInfoResolutionFailureEvent;

// Adds to the alert fixture a recorder for opened addresses and the events that validation and
// upgrade can end in. `prompts` is the same object as the base's `alerts`.
class Software : public RunningWithAlerts {
protected:
    void SetUp() override {
        RunningWithAlerts::SetUp();
        prompts = alerts;
        resolver = software();
        recordAlso({SoftwareEvent::SOFTWARE_VERSION_VALIDATED, SoftwareEvent::SOFTWARE_UPDATE_AVAILABLE,
                    SoftwareEvent::SOFTWARE_UPDATE_REQUIRED, "softwareUpdateRequested", "shutdownRequested"});
        // Opening an address would start another program. This records the last argument, which is
        // the address, and returns true to report a successful launch.
        platform::UrlOpener::setSpawner([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    // The spawner captured `this`, so it is removed before the fixture goes away. The frame turn
    // comes before the base tears down, so deferred work still finds the context.
    void TearDown() override {
        platform::UrlOpener::setSpawner(nullptr);
        platform::FrameLoop::main().turn(false);
        RunningWithAlerts::TearDown();
    }
    void validate() { dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_VALIDATION_REQUESTED); }

    std::shared_ptr<RecordedAlerts> prompts;
    std::shared_ptr<ResolvedSoftwareInfo> resolver;
    std::vector<std::string> opened;
};

// One row of resolver facts with the events expected to follow the request, in order.
struct Facts {
    const char* name;
    bool valid, upgradeAvailable, needsRetailer;
    std::vector<std::string> outcome;
};

TEST_F(Software, OutcomesOfAResolvedSoftware) {
    // An available upgrade means different things: with valid software it is announced and
    // validation still succeeds, giving two events; with invalid software the update is required
    // and no validation follows.
    const Facts table[] = {
        {"valid, bound", true, false, false, {"softwareVersionValidated"}},
        {"valid with upgrade", true, true, false, {"softwareUpdateAvailable", "softwareVersionValidated"}},
        {"generic build", true, false, true, {"softwareVersionForGenericValidated"}},
        {"invalid with newer version", false, true, false, {"softwareUpdateRequired"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        resolver->resolved = true;
        resolver->valid = row.valid;
        resolver->upgradeAvailable = row.upgradeAvailable;
        properties()->needsRetailer = row.needsRetailer;
        // One context serves all rows, so each row must set every fact and empty the record, or
        // the row before it would show through.
        seen.clear();
        validate();
        // The range starts one past the beginning because the request is itself a recorded event.
        // This relies on it being recorded first; the rest must match the row exactly, so an extra
        // event fails as well.
        std::vector<std::string> outcome(seen.begin() + 1, seen.end());  // after the request itself
        EXPECT_EQ(outcome, row.outcome);
    }
}

TEST_F(Software, FailedResolutionRetriesOnEveryDismissalUntilResolved) {
    // The recorded navigation replaces the mapped one so that each row can choose the active
    // process, which decides whether the wait panel is shown.
    auto nav = std::make_shared<RecordedNavigation>();
    app->context()->injector().mapValue<mobile::controller::startup::StartupNavigation>(nav);
    int loads = 0;
    // The subscription lasts as long as `guard`, so it has to stay in scope until the count is
    // checked at the end.
    auto guard = app->context()->eventDispatcher().subscribe("softwareInfoResolved", [&](platform::Event&) { ++loads; });
    // The resolution fails: the stand-in is told not to resolve by answering the error first.
    resolver->resolved = false;
    // Sends the failure event directly, without a real attempt behind it. The mapping made below
    // turns it into the retry command.
    auto fail = [&] {
        dispatch<SoftwareInfoResolutionFailureEvent>(SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR,
                                                     SoftwareInfoResolutionFailureEvent::CODE_ENDPOINT_UNREACHABLE,
                                                     "No connection");
    };
    // The retry command is mapped here by the test. It has to be in place before the first fail(),
    // or the event would raise no prompt.
    app->context()->commandMap().mapEvent<mobile::controller::software::RetrySoftwareResolutionCommand,
                                          SoftwareInfoResolutionFailureEvent>(
        SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR);
    // Behind the splash the retry shows no wait panel; elsewhere it does.
    const struct {
        const char* active;
        std::vector<std::string> shown;
    } table[] = {
        {"SplashProcess", {"dataUnavailable|pleaseEnsureYouCanConnectToTheInternet|retry"}},
        {"HomeProcess", {"dataUnavailable|pleaseEnsureYouCanConnectToTheInternet|retry", "wait tryingToConnect"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.active);
        nav->active = row.active;
        // The retry of the previous row left the resolver resolved, so the failed state has to be
        // restored for each row.
        resolver->resolved = false;
        prompts->shown.clear();
        fail();
        // At this point only the prompt is up. The resolution is tried again when it is dismissed,
        // not when the failure arrives.
        ASSERT_EQ(prompts->shown.size(), 1u);
        // Closing counts as a dismissal and starts the retry. For HomeProcess this adds the wait
        // entry after the prompt; for SplashProcess the list stays at one entry.
        prompts->close();
        EXPECT_EQ(prompts->shown, row.shown);
        EXPECT_TRUE(resolver->isSoftwareResolved());
    }
    // One successful resolution for each of the two rows; a retry that ran twice or not at all
    // would change the count.
    EXPECT_EQ(loads, 2);
}

TEST_F(Software, FailedResolutionEndsADataBuildRunWithItsLine) {
    // Data mode is set before the failure is sent, because the command chooses between prompting
    // and ending the run when it handles the event.
    properties()->enableDataMode("/tmp/out");
    app->context()->commandMap().mapEvent<mobile::controller::software::RetrySoftwareResolutionCommand,
                                          SoftwareInfoResolutionFailureEvent>(
        SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR);
    dispatch<SoftwareInfoResolutionFailureEvent>(SoftwareInfoResolutionFailureEvent::RESOLUTION_ERROR,
                                                 SoftwareInfoResolutionFailureEvent::CODE_SERVER_ERROR, "fault");
    EXPECT_TRUE(saw("buildDataLoadComplete: - Could not resolve PHP version info, can't build."));
    // Nobody is there to answer during a data build, so the failure must end in the recorded line
    // and not in a prompt.
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(Software, UpgradeDemandHoldsTheLockAndComesBackWhenTheAddressIsMissing) {
    dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_UPDATE_REQUIRED);
    // The entry joins title, text and buttons with bars. It starts with a bar because this prompt
    // has an empty title.
    ASSERT_EQ(prompts->shown, std::vector<std::string>{"|yourApplicationIsOutOfDate|quit|upgrade"});
    EXPECT_TRUE(NotificationsLock::isHeld());
    // The test sets no upgrade address, so choosing to upgrade opens nothing and the demand comes
    // back as a second prompt, with the lock still held.
    prompts->answer("upgrade");
    EXPECT_EQ(prompts->shown.size(), 2u) << "no address: the prompt shows again";
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(NotificationsLock::isHeld());
    // Repeating the event adds no third prompt. The second one above came from the answer, not
    // from a new run of the demand.
    dispatch<SoftwareEvent>(SoftwareEvent::SOFTWARE_UPDATE_REQUIRED);
    EXPECT_EQ(prompts->shown.size(), 2u) << "the demand runs once per context";
}

TEST_F(Software, UpgradeOpensTheCleanedAddressAndShutsDown) {
    // In the C++ literal the double backslash is a single one, so the property holds `https\:`.
    // The opened address must have a plain colon.
    properties()->upgradeUri = "https\\://play.example.com/store/apps/details?id=au.brisola";
    dispatch<SoftwareUpgradeRequestEvent>();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.example.com/store/apps/details?id=au.brisola"});
    // The shutdown request is the last event recorded.
    EXPECT_EQ(seen.back(), "shutdownRequested");
}

// An empty result means that the address is not opened. The rows cover an escaped colon, a plain
// one, schemes that are not accepted, and an accepted scheme with nothing after it.
TEST(UpgradeAddress, OnlyHttpsAndStoreSchemesOpen) {
    const std::pair<const char*, const char*> table[] = {
        {"https\\://example.com/app", "https://example.com/app"},
        {"market\\://details?id=au.brisola", "market://details?id=au.brisola"},
        {"itms-apps://itunes.example.com/app/id1", "itms-apps://itunes.example.com/app/id1"},
        {"http://example.com/app", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(UpgradeSoftwareCommand::openableAddress(in), out) << in;
}

}  // namespace
}  // namespace mobile_test
