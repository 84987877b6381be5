// How start-up runs the module list it is handed: each entry once per
// context, on its phase, in list order; a generic build's sub-modules only
// once its retailer is chosen.
#include <string>
#include <vector>

#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/ApplicationModule.h"
#include "mobile/controller/startup/StartupFixture.h"

namespace mobile_test {
namespace {

using mobile::controller::startup::ApplicationModule;

// The modules are created by the framework and cannot be handed a list by the test, so they write
// to this static one. It outlives the context, which lets a test see runs from before and after a
// reset, and SetUp() must clear it between tests.
std::vector<std::string>& ran() {
    static std::vector<std::string> names;
    return names;
}

// Each number makes a distinct command type, so the command map can tell the entries apart
// although they share one body.
template <int N>
class Module : public platform::Command {
public:
    void execute() override { ran().push_back("module " + std::to_string(N)); }
};

class ModuleLists : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ran().clear();
        // Replaces the fixture's lists and so has to come before build(), which each test calls
        // itself.
        modules = std::make_shared<TestModules>(
            std::vector{ApplicationModule::command<Module<1>>("One"), ApplicationModule::command<Module<2>>("Two")},
            std::vector{ApplicationModule::command<Module<3>>("Three"), ApplicationModule::command<Module<4>>("Four")});
    }
    // Indices 0 and 1 mean the core entries "One" and "Two", 2 and 3 the sub-module entries
    // "Three" and "Four". The core list has two entries ahead of the test's own, so index 1 reads
    // core position 3, while index 3 reads sub-module position 1. The answer is for the current
    // context's map.
    bool mapped(int listIndex, const char* phase) {
        auto list = listIndex < 2 ? modules->getCoreModules() : modules->getSubModules();
        const auto& entry = list.at(listIndex < 2 ? listIndex + 2 : listIndex - 2);  // after MapUi and the settings
        return entry.isMapped(app->context()->commandMap(), phase);
    }
};

const std::vector<std::string> kAll = {"module 1", "module 2", "module 3", "module 4"};

TEST_F(ModuleLists, EachEntryIsMappedOnceOnItsOwnPhaseAtMapping) {
    build();
    for (int i : {0, 1}) {
        EXPECT_TRUE(mapped(i, StartupEvent::START_CORE_MODULES_MAPPING));
        EXPECT_FALSE(mapped(i, StartupEvent::START_SUB_MODULES_MAPPING));
    }
    for (int i : {2, 3}) {
        EXPECT_TRUE(mapped(i, StartupEvent::START_SUB_MODULES_MAPPING));
        EXPECT_FALSE(mapped(i, StartupEvent::START_CORE_MODULES_MAPPING));
    }
    EXPECT_TRUE(ran().empty()) << "nothing runs before its phase";
}

TEST_F(ModuleLists, TheListsRunInOrderOncePerContextAndAgainInTheContextOfAReset) {
    build();
    invoke();
    EXPECT_EQ(ran(), kAll);
    // Having run, an entry is no longer mapped on its phase. This is the state behind the next
    // check, where sending both phases again adds nothing to the list.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(mapped(i, i < 2 ? StartupEvent::START_CORE_MODULES_MAPPING
                                                              : StartupEvent::START_SUB_MODULES_MAPPING));
    dispatch<StartupEvent>(StartupEvent::START_CORE_MODULES_MAPPING);
    dispatch<StartupEvent>(StartupEvent::START_SUB_MODULES_MAPPING);
    EXPECT_EQ(ran(), kAll) << "one-shot: a phase seen again maps nothing twice";

    dispatch<mobile::controller::software::events::ResetSoftwareEvent>(
        mobile::controller::software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    settle();
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
    std::vector<std::string> twice = kAll;
    // The list is not cleared at the reset, so the expected result is all four names followed by
    // the same four again, eight in total.
    twice.insert(twice.end(), kAll.begin(), kAll.end());
    EXPECT_EQ(ran(), twice) << "the new context maps both lists again";
}

TEST_F(ModuleLists, AGenericBuildMapsItsSubModulesOnlyForTheChosenRetailer) {
    build(true);
    invoke();
    EXPECT_TRUE(saw("genericSplashScreenActivated"));
    EXPECT_EQ(ran(), (std::vector<std::string>{"module 1", "module 2"}));
    // The sub-module is still waiting on its phase, which shows that it was held back and not lost
    // or already used up.
    EXPECT_TRUE(mapped(2, StartupEvent::START_SUB_MODULES_MAPPING));

    // The property is changed before the event is sent, so whatever handles the saved choice
    // already finds a retailer in place.
    properties()->needsRetailer = false;
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::SELECTED_RETAILER_SAVED);
    settle();
    // The list still holds the two core runs from the first part, so a second core phase would
    // show up here as repeated names.
    EXPECT_EQ(ran(), kAll) << "the core modules stay mapped once";
}

}  // namespace
}  // namespace mobile_test
