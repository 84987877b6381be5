// The running application's mappings: exact event strings, shared types run
// in table order, one-shot rows, and the event class as part of the match.
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/controller/notifications/NoticeCommands.h"
#include "mobile/controller/startup/PipelineCommands.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/controller/startup/StartupFixture.h"

namespace mobile_test {
namespace {

using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::local::LocalPersistenceEvent;
using mobile::service::stock::UpdateServiceRequestEvent;
namespace pipeline = mobile::controller::startup::pipeline;

// The tests call build() but not invoke(), so they look at the mappings as the composed context
// holds them before the chain has run.
class RunningMappings : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        build();
        common::util::logging::Log::clearHistory();
    }
    // The stand-in commands that ran, in order.
    std::vector<std::string> ran() const {
        std::vector<std::string> out;
        for (const auto& line : common::util::logging::Log::lines()) {
            const std::string& m = line.message;
            auto start = m.find("] "), end = m.find(" for \"");
            if (m.find("is not in this build yet") != std::string::npos && end != std::string::npos)
                out.push_back(m.substr(start == std::string::npos ? 0 : start + 2,
                                       end - (start == std::string::npos ? 0 : start + 2)));
        }
        return out;
    }
    platform::CommandMap& map() { return app->context()->commandMap(); }
};

// The types are written out as literals and not taken from the event constants. If someone
// corrected the spelling of a constant, a test using that constant would still pass, while these
// lines fail.
TEST_F(RunningMappings, MisspelledTypesAreKeptAsTheBackendAndModulesSendThem) {
    // The extra parentheses are required: the preprocessor would otherwise split the macro
    // argument at the comma between the template arguments.
    EXPECT_TRUE((map().hasEventCommand<pipeline::PageLayoutCreateCommand, UpdateServiceResponseEvent>(
        "getPageLayoutsReponse")));
    EXPECT_TRUE((map().hasEventCommand<pipeline::ProductsAddOnCreateForSpecificProductCommand,
                                       UpdateServiceResponseEvent>("getSpecofocProductsAddOnReponse")));
    EXPECT_TRUE((map().hasEventCommand<pipeline::CountriesRetrieveCommand, LocalPersistenceEvent>(
        "localContriesUpdated")));
    EXPECT_TRUE((map().hasEventCommand<pipeline::CountriesRetrieveCommand, LocalPersistenceEvent>(
        "localContriesRequested")));
    // The request says "Layout" where the response above says "Layouts", so neither string can be
    // derived from the other.
    EXPECT_TRUE((map().hasEventCommand<pipeline::GetPageLayoutsCommand, UpdateServiceRequestEvent>(
        "getPageLayoutRequested")));
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::notifications::DisableAutomaticNotificationsCommand,
                                       mobile::controller::notifications::AutomaticNotificationEvent>(
        "automaticNotificationDisnable")));
}

TEST_F(RunningMappings, EachSharedTypeMapsItsRealCommandsForItsClassOnly) {
    using R = UpdateServiceResponseEvent;
    using Q = UpdateServiceRequestEvent;
    using L = LocalPersistenceEvent;
    // Three commands hang on this one response type. Each is looked up separately, because finding
    // one says nothing about the other two.
    const char* settings = R::GET_GENERAL_SETTINGS_RESPONSE;
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::PaymentConfigCreateCommand, R>(settings)));
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::SocialIntegrationConfigCreateCommand, R>(settings)));
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::GeneralSettingsCreateCommand, R>(settings)));
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::GetStoresCommand, Q>(Q::GET_STORES_REQUESTED)));
    // The reverse case: two request types lead to the same command, so removing either row leaves
    // the other one working and is noticed only by its own check.
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::GetStoresCommand, Q>(Q::GET_BYOD_STORES_REQUESTED)));
    // The same string under another event class finds nothing. The class belongs to the key, so
    // equal type strings in unrelated events do not set off each other's commands.
    EXPECT_FALSE((map().hasEventCommand<mobile::controller::stock::GetStoresCommand, StartupEvent>(
        Q::GET_STORES_REQUESTED)));
    // Both the check and the loading of local data answer this single request, so both rows must
    // be present.
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::sync::MapLocalDataCheckCommand, L>(
        L::ALL_LOCAL_DATA_REQUESTED)));
    EXPECT_TRUE((map().hasEventCommand<mobile::controller::stock::sync::LoadLocalStockCommand, L>(
        L::ALL_LOCAL_DATA_REQUESTED)));
}

TEST_F(RunningMappings, LocalAssetsAreServedOnceWhileTheirUpdatesAlwaysAre) {
    using mobile::controller::stock::AssetsRetrieveCommand;
    // Each type is sent exactly once, so the difference found below comes from the rows themselves
    // and not from how often they were used.
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED);
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_UPDATED);
    // The request row is one-shot and removes itself after its first run, so a second request
    // would no longer reach the command through it.
    EXPECT_FALSE((map().hasEventCommand<AssetsRetrieveCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED)));
    // The same command stays mapped for updates, since the two rows are independent and using up
    // one leaves the other in place.
    EXPECT_TRUE((map().hasEventCommand<AssetsRetrieveCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_ASSETS_UPDATED)));
}

TEST_F(RunningMappings, EveryStockRowRunsItsRealCommandAndNoStandIn) {
    dispatch<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_STORES_REQUESTED);
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_MAINCATS_REQUESTED);
    EXPECT_EQ(ran(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mobile_test
