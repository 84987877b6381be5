/*
 * Drives the watchdog with a virtual clock and checks when it ends a stalled run and what it
 * reports. Start-up phases go in over a private bus, activity is noted between advances, and the
 * fixture gathers the error text of each LOAD_COMPLETE that comes back.
 */
#include "mobile/controller/startup/DataBuildWatchdog.h"

#include <gtest/gtest.h>

#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "platform/core/Activity.h"
#include "platform/core/Clock.h"

namespace {

using mobile::controller::startup::DataBuildWatchdog;
using mobile::controller::startup::events::StartupEvent;
using mobile::controller::stock::build::BuildDataEvent;

class DataBuildWatchdogTest : public ::testing::Test {
protected:
    DataBuildWatchdogTest() {
        sub = bus.subscribe(BuildDataEvent::LOAD_COMPLETE, [this](platform::Event& e) {
            ends.push_back(static_cast<BuildDataEvent&>(e).errors);
        });
    }
    void advance(double ms) { platform::FrameLoop::main().advance(ms); }

    // Declared first, so virtual time is in place before the other members exist and until they
    // are gone.
    platform::ScopedVirtualClock clock{0};
    platform::EventDispatcher bus;
    std::vector<std::string> missing;
    std::vector<std::string> ends;
    platform::Subscription sub;
};

TEST_F(DataBuildWatchdogTest, ARunThatMovesIsLeftAloneAndOneThatStandsStillEndsNamingWhatItWaitsFor) {
    // The lambda reads missing when it is called, so names set later still reach the message.
    DataBuildWatchdog watchdog(bus, 5, [this] { return missing; });
    bus.dispatch(StartupEvent::LOCAL_DATA_SERVICES_READY);
    for (int i = 0; i < 10; ++i) {
        advance(2000);
        platform::noteActivity();
    }
    EXPECT_TRUE(ends.empty()) << "twenty seconds, never five without a step";
    missing = {"products", "price breaks"};
    // 4500 ms since the last noted activity is below the 5 s limit; the next 2000 make 6500 and
    // pass it.
    advance(4500);
    EXPECT_TRUE(ends.empty());
    advance(2000);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "- The run stopped: nothing moved for 5 s after \"localDataServicesReady\"; it waits for the "
                       "stock's products, price breaks");
    advance(20000);
    EXPECT_EQ(ends.size(), 1u) << "the run is ended once";
}

TEST_F(DataBuildWatchdogTest, WithNothingMissingItNamesTheStepAfterTheLastPhase) {
    DataBuildWatchdog watchdog(bus, 3, [] { return std::vector<std::string>{}; });
    // No phase has been dispatched yet, so the line has no phase to name.
    EXPECT_EQ(watchdog.stallLine(), "- The run stopped: nothing moved for 3 s before the first start-up phase");
    bus.dispatch(StartupEvent::APP_MODE_VALIDATED);
    advance(4500);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "- The run stopped: nothing moved for 3 s after \"appModeValidated\"; it waits for the step after it");
}

}  // namespace
