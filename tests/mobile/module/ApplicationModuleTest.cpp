// The application's module lists: which modules exist and in which order
// start-up maps them.
#include "mobile/module/ApplicationModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/startup/ChainSteps.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/module/app/AppCommands.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/native/OutsideExtensions.h"

using mobile::controller::startup::events::StartupEvent;
using mobile::module::ApplicationModule;

namespace {

// Reduces a module list to its names in list order. Comparing whole vectors then fails on a module
// that is added, missing or moved, without running a command.
std::vector<std::string> names(const std::vector<ApplicationModule::ModuleCommand>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m.name);
    return out;
}

TEST(ApplicationModule, TheCoreModulesMapAnalyticsFirstAndTheDebugOverlayLast) {
    EXPECT_EQ(names(ApplicationModule().getCoreModules()),
              (std::vector<std::string>{"DoAnalyticsMappingCommand", "DoUIMappingCommand", "DoNavMappingCommand",
                                        "DoRetailersMappingCommand", "DoSettingsMappingCommand",
                                        "DoLanguageMappingCommand", "DoSourceMappingCommand", "DoSocialMappingCommand",
                                        "DoSSOMappingCommand", "DoSelectMediaMappingCommand", "DoEventsMappingCommand",
                                        "DoBrisolaAirMappingCommand", "DoDeepLinkMappingCommand",
                                        "DoDebugMappingCommand"}));
}

TEST(ApplicationModule, TheSubModulesMapTheTalgroveEditionLast) {
    EXPECT_EQ(names(ApplicationModule().getSubModules()),
              (std::vector<std::string>{"DoLogisticsMappingCommand", "DoPaymentMappingCommand", "DoUploadMappingCommand",
                                        "DoAccountMappingCommand", "DoPromotionMappingCommand", "DoGuestMappingCommand",
                                        "DoAlbumsMappingCommand", "DoCartMappingCommand",
                                        "DoSelectAppModeMappingCommand", "DoSVGMappingCommand",
                                        "DoDesignMappingCommand", "DoProductMappingCommand", "DoSummaryMappingCommand",
                                        "DoStoreMappingCommand", "DoAppMappingCommand", "DoKioskMappingCommand",
                                        "DoConnectionMappingCommand", "DoTalgroveMappingCommand"}));
}

// Start-up's step at "mapping" maps every entry once on its own phase (two
// entries of one command would refuse the second mapping).
TEST(ApplicationModule, StartUpMapsEveryEntryOnceOnItsPhase) {
    // The command map is built on the bus and the injector, so both are declared before it and
    // outlive it.
    auto bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    injector.mapValue(bus);
    platform::CommandMap commands(*bus, injector);
    auto modules = std::make_shared<ApplicationModule>();
    // The list is registered under the start-up package's ApplicationModule type, not the module's
    // own, because that is the type through which SetupModulesCommand gets it.
    injector.mapValue<mobile::controller::startup::ApplicationModule>(modules);
    commands.execute<mobile::controller::startup::SetupModulesCommand>();
    const std::string core = StartupEvent::START_CORE_MODULES_MAPPING;
    const std::string sub = StartupEvent::START_SUB_MODULES_MAPPING;
    // Each entry is checked against both phases, since one mapped on the wrong event, or on both,
    // would run at the wrong time.
    for (const auto& m : modules->getCoreModules()) {
        EXPECT_TRUE(m.isMapped(commands, core)) << m.name;
        EXPECT_FALSE(m.isMapped(commands, sub)) << m.name;
    }
    for (const auto& m : modules->getSubModules()) {
        EXPECT_TRUE(m.isMapped(commands, sub)) << m.name;
        EXPECT_FALSE(m.isMapped(commands, core)) << m.name;
    }
}

// Keeps each style it is given, in order, so a test sees both how often the bar was styled and
// with which value. Colours are ignored.
struct StatusBar : platform::ApplicationServices {
    std::vector<int> styles;
    void setStatusBarStyle(int style) override { styles.push_back(style); }
    void setStatusBarColor(std::uint32_t) override {}
};

TEST(ApplicationModule, BuildingTheSubModuleListStylesTheStatusBarOncePerProcess) {
    auto bar = std::make_shared<StatusBar>();
    platform::ScopedOutsideExtensions extensions{{false, nullptr, nullptr, bar, nullptr}};
    // The styling happens once per process, and an earlier test that built the sub-module list may
    // have used it up. Without this reset the result would depend on which tests ran before.
    mobile::module::app::DoAppMappingCommand::resetClassLoadForTesting();
    ApplicationModule modules;
    // Building the core list must leave the bar alone; the styling belongs to the sub-module list,
    // which holds DoAppMappingCommand.
    modules.getCoreModules();
    EXPECT_TRUE(bar->styles.empty());
    modules.getSubModules();
    modules.getSubModules();  // a reset's context builds it again
    // The braces make a list with the single value 4, so this checks the style and also that the
    // second getSubModules call added nothing.
    EXPECT_EQ(bar->styles, std::vector<int>{4});
}

}  // namespace
