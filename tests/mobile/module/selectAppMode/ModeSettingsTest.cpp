// The run-time update of the retailer's mode settings: what fetched flags
// mean for the current mode, the follow-up of each outcome, retries while
// the settings allow nothing, failed fetches judged by the flags known
// before, and the invalid-settings alert of generic and bound builds.
#include <gtest/gtest.h>

#include "mobile/module/selectAppMode/ModeFixture.h"
#include "mobile/module/selectAppMode/ModeChangeCommands.h"
#include "mobile/module/selectAppMode/ModeSettingsCommands.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"

namespace {

using namespace mode_test;
using mobile::module::selectAppMode::judgeFetchedModeSettings;
using mobile::module::selectAppMode::ModeSettingsFacts;
using mobile::module::selectAppMode::ModeSettingsOutcome;

// Calls the judging function directly, without bus or properties. The rows also fix which rule
// wins: with nothing allowed the outcome is Invalidated even if the transfer-only state changed,
// and BYOD that is still allowed is Accepted despite such a change.
TEST(ModeSettingsOutcomes, WhatFetchedFlagsMeanForTheCurrentMode) {
    using O = ModeSettingsOutcome;
    const struct {
        const char* name;
        // Going by the row names, the six values are: in BYOD now; mobile, BYOD and transfers
        // allowed; transfer-only by the new flags; transfer-only before. In {false, true, false,
        // true, false, true} mobile is allowed beside transfers, so the transfer-only state ends
        // and the outcome is BrisolaAirChanged.
        ModeSettingsFacts facts;
        O outcome;
    } table[] = {
        {"standard, BYOD only now, transfer state unchanged", {false, false, true, false, false, false}, O::ForceByod},
        {"standard, transfers only, already transfer-only", {false, false, false, true, true, true}, O::Accepted},
        {"standard, mobile only to transfers only", {false, false, false, true, true, false}, O::BrisolaAirChanged},
        {"standard, mobile allowed", {false, true, false, false, false, false}, O::Accepted},
        {"standard, mobile and transfers; leaving transfer-only", {false, true, false, true, false, true},
         O::BrisolaAirChanged},
        {"BYOD no longer allowed, transfer state unchanged", {true, true, false, false, false, false},
         O::ForceStandard},
        {"BYOD still allowed, whatever else", {true, false, true, true, false, true}, O::Accepted},
        {"BYOD gone, transfers only now", {true, false, false, true, true, false}, O::BrisolaAirChanged},
        {"nothing allowed", {false, false, false, false, false, false}, O::Invalidated},
        {"nothing allowed in BYOD", {true, false, false, false, false, true}, O::Invalidated},
    };
    for (const auto& row : table) EXPECT_EQ(judgeFetchedModeSettings(row.facts), row.outcome) << row.name;
}

class ModeSettings : public ModeFixture {
protected:
    // The backend's answer: the flags stored and announced.
    void answer(bool mobile, bool byod, bool transfers) {
        // The flags are stored first because the event carries none: the check it sets off has to
        // find them in the properties.
        properties->updateModeSettings(mobile, byod, transfers);
        bus->dispatchEvent(std::make_shared<mobile::service::local::LocalPersistenceEvent>(
            mobile::service::local::LocalPersistenceEvent::LOCAL_APP_MODE_SETTINGS_UPDATED));
    }
    // Leaves the properties as they are, so the outcome is judged by whatever flags configure() or
    // an earlier answer stored.
    void fail() {
        bus->dispatchEvent(std::make_shared<mobile::service::events::UpdateServiceFailureEvent>(
            mobile::service::events::UpdateServiceFailureEvent::GET_APP_MODE_SETTINGS_FAILURE, nullptr));
    }
};

TEST_F(ModeSettings, EachUpdateEndsInOneOutcomeAndTakesItsChecksAway) {
    const struct {
        const char* name;
        const char* mode;
        bool before[3];
        bool after[3];
        Lines then;
    } table[] = {
        {"accepted", "mode_standard", {true, false, false}, {true, true, false}, {"appModeSettingsUpdateComplete"}},
        {"forced to the store mode", "mode_standard", {true, false, false}, {false, true, false},
         {"appModeChangeRequested mode_byod_kiosk forced"}},
        {"forced to mobile ordering", "mode_byod_kiosk", {false, true, false}, {true, false, false},
         {"appModeChangeRequested mode_standard forced"}},
        {"into the transfer-only state", "mode_standard", {true, false, false}, {false, false, true},
         {"appModeBrisolaAirChanged"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        heard.clear();
        commands.unmapEvents();
        configure(BOUND, std::string("app_mode=") + row.mode + "\n", row.before[0], row.before[1], row.before[2]);
        // The mode change itself is another test's; here only its request counts.
        commands.unmapEvent<mobile::module::selectAppMode::ChangeAppModeCommand, AppModeEvent>(
            AppModeEvent::APP_MODE_CHANGE_REQUESTED);
        commands.unmapEvent<mobile::module::selectAppMode::ChangeBrisolaAirModeCommand, AppModeEvent>(
            AppModeEvent::APP_MODE_BRISOLA_AIR_CHANGED);
        // Sets up the checks that wait for the answer and asks for the settings. The request
        // itself is not recorded, so the fetch is the one line heard.
        send(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
        EXPECT_EQ(heard, Lines{"getAppModeSettingsRequested"});
        heard.clear();
        answer(row.after[0], row.after[1], row.after[2]);
        EXPECT_EQ(heard, row.then);
        heard.clear();
        // The same answer a second time. If the checks outlived their outcome, a later store of
        // the flags would set off the mode change again.
        answer(row.after[0], row.after[1], row.after[2]);
        EXPECT_TRUE(heard.empty()) << "the checks are gone";
    }
}

TEST_F(ModeSettings, SettingsThatAllowNothingKeepTheChecksForTheRetries) {
    configure(BOUND, "app_mode=mode_standard\n", true, false, false);
    // Without this the command would raise its alert on each invalid answer; here only the checks
    // are of interest.
    commands.unmapEvent<mobile::module::selectAppMode::NotifyOfInvalidModeSettingsCommand, AppModeEvent>(
        AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
    send(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
    heard.clear();
    answer(false, false, false);
    // No new request is sent in between. Unlike the other outcomes, Invalidated leaves the checks
    // in place, so the second answer is judged too.
    answer(false, false, false);
    EXPECT_EQ(heard, (Lines{"appModeSettingsInvalidated", "appModeSettingsInvalidated"}));
    heard.clear();
    answer(true, false, false);
    EXPECT_EQ(heard, Lines{"appModeSettingsUpdateComplete"}) << "the retry's answer reached the same check";
}

TEST_F(ModeSettings, AFailedFetchIsJudgedByTheFlagsKnownBefore) {
    configure(BOUND, "app_mode=mode_standard\n", true, false, false);
    send(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
    heard.clear();
    // Mobile ordering was known to be allowed, so the failure is reported as such and the mode
    // stays.
    fail();
    EXPECT_EQ(heard, Lines{"appModeSettingsUpdateFailed"});
    EXPECT_EQ(properties->mode(), "mode_standard");

    heard.clear();
    commands.unmapEvents();
    // The same failure with no flag set before: there is nothing to fall back on, and the outcome
    // is Invalidated instead of a failed update.
    configure(BOUND, "app_mode=mode_standard\n", false, false, false);
    commands.unmapEvent<mobile::module::selectAppMode::NotifyOfInvalidModeSettingsCommand, AppModeEvent>(
        AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
    send(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
    heard.clear();
    fail();
    EXPECT_EQ(heard, Lines{"appModeSettingsInvalidated"});
}

TEST_F(ModeSettings, AGenericBuildResetsWithItsDataWhenNothingIsAllowedHoweverTheAlertGoes) {
    configure(GENERIC + std::string(""), "user_group_id=4711\n", false, false, false);
    // Sent directly, without an update round, because only the reaction to invalid settings is
    // tested. The user group stands in the dynamic properties here, not in the fixed ones.
    send(AppModeEvent::APP_MODE_SETTINGS_INVALIDATED);
    EXPECT_EQ(alerts->shown, Lines{"information|genericAppModeInvalid|genericOk"});
    heard.clear();
    ASSERT_TRUE(alerts->close);
    alerts->close();  // the back key or the button: the same
    // The data goes too, whereas the resets that follow a mode change keep it.
    EXPECT_EQ(heard, Lines{"resetSoftwareDataRequested with data"});
}

TEST_F(ModeSettings, ABoundBuildAsksAgainWithoutLimit) {
    configure(BOUND, "app_mode=mode_standard\n", true, false, false);
    send(AppModeEvent::APP_MODE_SETTINGS_UPDATE_REQUESTED);
    stock->setGeneralSettings(std::make_shared<mobile::model::domain::GeneralSettings>());
    stock->setComplete();
    // The single update request above serves all three rounds: closing the alert asks for the
    // settings again, and the answer meets the same checks.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        heard.clear();
        alerts->shown.clear();
        answer(false, false, false);
        // Stops the test here if no alert came, since the next lines index the list and call the
        // alert's callback.
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown[0], "information|appModeInvalid|genericRetry");
        alerts->close();
        // Closing the alert puts up the wait display and sends the new fetch request at once,
        // without a turn of the loop.
        EXPECT_EQ(alerts->shown.back(), "wait updatingAppModeSettings");
        EXPECT_EQ(heard, (Lines{"appModeSettingsInvalidated", "getAppModeSettingsRequested"}));
    }
    heard.clear();
    // A valid answer after the retries is accepted like a first one and ends the rounds.
    answer(true, false, false);
    EXPECT_EQ(heard, Lines{"appModeSettingsUpdateComplete"});
}

}  // namespace
