// The composition root: one database object behind both of its interfaces,
// shared singletons, and new ones in the context a reset builds.
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/RawDataManipulator.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/ConnectionImpl.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/Server.h"
#include "mobile/service/remote/ServerImpl.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/service/remote/ServiceProperties.h"
#include "mobile/service/remote/SoftwareInfoResolverImpl.h"
#include "mobile/service/stock/sync/BackendUpdateCheckServices.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/view/BrisolaContextView.h"
#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/service/stock/sync/StockDownloader.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/controller/localisation/LocalizationManager.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "platform/net/amf/ClassAliasRegistry.h"

namespace mobile_test {
namespace {

using namespace mobile::service;

TEST_F(StartupFixture, EachInterfaceOfOneServiceResolvesToTheSameObject) {
    build();
    auto& in = app->context()->injector();
    // Pointers to two bases of one object can hold different addresses. A dynamic_cast to void*
    // gives the start of the complete object, so equality here means that both names lead to one
    // instance.
    EXPECT_EQ(dynamic_cast<void*>(in.get<local::LocalPersistence>().get()),
              dynamic_cast<void*>(in.get<local::RawDataManipulator>().get()));
    EXPECT_EQ(dynamic_cast<void*>(in.get<remote::Server>().get()), dynamic_cast<void*>(in.get<remote::ServerImpl>().get()));
    EXPECT_EQ(dynamic_cast<void*>(in.get<remote::ConnectionMonitor>().get()),
              dynamic_cast<void*>(in.get<remote::ConnectionMonitorImpl>().get()));
    // Both lookups have the same type, so the pointers compare directly; a source made anew for
    // each lookup would fail.
    EXPECT_EQ(in.get<mobile::model::dataSources::MaincatsSource>(), in.get<mobile::model::dataSources::MaincatsSource>());
    EXPECT_EQ(dynamic_cast<void*>(in.get<remote::Connection>().get()),
              dynamic_cast<void*>(in.get<remote::ConnectionImpl>().get()));
}

// The application's own composition, without the fixture's fake resolver.
TEST_F(StartupFixture, TheSoftwareIsResolvedAndCheckedByTheBackendsOwnClasses) {
    // The flag has to be cleared before build(), which decides what the context is composed of.
    fakeSoftware = false;
    build();
    auto& in = app->context()->injector();
    auto resolver = in.get<remote::SoftwareInfoResolver>();
    // The cast checks which class stands behind the interface. The next line checks that asking
    // for that class gives the same object and not a second one.
    EXPECT_NE(dynamic_cast<remote::SoftwareInfoResolverImpl*>(resolver.get()), nullptr);
    EXPECT_EQ(dynamic_cast<void*>(resolver.get()), dynamic_cast<void*>(in.get<remote::SoftwareInfoResolverImpl>().get()));
    auto checks = in.get<stock::sync::UpdateCheckServices>();
    EXPECT_NE(dynamic_cast<stock::sync::BackendUpdateCheckServices*>(checks.get()), nullptr);
    EXPECT_EQ(checks, in.get<stock::sync::UpdateCheckServices>());
}

// Commands look these up only when they run, so a missing binding would otherwise show late.
// Asking for each one here, without starting the chain, also builds whatever it depends on.
TEST_F(StartupFixture, TheStockPipelinesCollaboratorsAreBoundOncePerContext) {
    build();
    auto& in = app->context()->injector();
    // Each of these is looked up by a command of the running mappings.
    EXPECT_EQ(in.get<remote::UpdateService>(), in.get<remote::UpdateService>());
    // The service properties give the head office group as text while the application properties
    // hold a number, so the number is converted for the comparison.
    EXPECT_EQ(in.get<remote::ServiceProperties>()->headOfficeGroupId(),
              std::to_string(in.get<local::ApplicationProperties>()->headOfficeUserGroupId()));
    EXPECT_NE(in.get<mobile::ui::ImageMaster>(), nullptr);
    EXPECT_NE(in.get<mobile::controller::stock::sync::KioskStoreStock>(), nullptr);
    EXPECT_NE(in.get<mobile::controller::stock::sync::StockLoadQueue>(), nullptr) << "the reload empties the sources' queue";
    EXPECT_NE(in.get<mobile::service::stock::sync::StockDownloader>(), nullptr);
    EXPECT_NE(in.get<mobile::service::stock::sync::UpdatesMonitor>(), nullptr);
    EXPECT_NE(in.get<mobile::controller::localisation::LocalizationManager>(), nullptr);
    EXPECT_NE(in.get<mobile::model::ShoppingCart>(), nullptr) << "the cart's translator is bound";
}

TEST_F(StartupFixture, TheRemoteAliasesAreRegisteredBeforeAnyCall) {
    // Only build() is called, with no invoke(), so the aliases must come from composing the
    // context and not from a step of the start-up chain.
    build();
    auto aliases = app->context()->injector().get<platform::ClassAliasRegistry>();
    // The count is exact: adding or removing an alias in the application means changing this
    // number too.
    EXPECT_EQ(aliases->aliases().size(), 23u);
    EXPECT_TRUE(aliases->isRegistered("com.corvane.quenlow.mobile.MaincatVO"));
    EXPECT_TRUE(aliases->isRegistered("FairyStyleVO"));
}

// Whoever needs the context's root view (the reset, the root's mediator) is
// given the one the context was built on, also in the context a reset builds.
TEST_F(StartupFixture, TheRootViewOfEachContextIsBoundAsItself) {
    build();
    invoke();
    // Holding the first view keeps its memory in use, so the next view cannot be given the same
    // address and the inequality below is a real test.
    auto root = app->context()->injector().get<mobile::view::BrisolaContextView>();
    EXPECT_EQ(root, app->context()->contextView());
    dispatch<mobile::controller::software::events::ResetSoftwareEvent>(
        mobile::controller::software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    settle();
    // The reset replaces the context over the following frames, so the loop is turned before the
    // new one is asked for anything.
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
    // The lookup goes through app->context() again, because the reset has put a new context with
    // its own injector behind it.
    auto next = app->context()->injector().get<mobile::view::BrisolaContextView>();
    EXPECT_NE(next, root);
    EXPECT_EQ(next, app->context()->contextView());
}

TEST_F(StartupFixture, AResetBuildsNewSingletonsAndTheNewChainOpensTheDatabaseAgain) {
    build();
    invoke();
    auto& first = app->context()->injector();
    // Weak pointers are needed here: a strong one would itself keep the old object alive and the
    // checks for expiry could never pass.
    std::weak_ptr<mobile::model::Stock> stock = first.get<mobile::model::Stock>();
    std::weak_ptr<local::LocalPersistence> database = first.get<local::LocalPersistence>();
    dispatch<mobile::controller::software::events::ResetSoftwareEvent>(
        mobile::controller::software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    settle();
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
    // A new reference is taken, since `first` belongs to the context that the reset discarded.
    auto& second = app->context()->injector();
    EXPECT_TRUE(stock.expired());
    EXPECT_TRUE(database.expired()) << "the old database object went with its context";
    // The new database object was opened by the new context's own start-up, without a call to
    // invoke() from the test.
    EXPECT_TRUE(second.get<local::LocalPersistence>()->isInitialised());
    // The reset leaves the database file in place, so the second context finds the one that the
    // first context made.
    EXPECT_TRUE(second.get<local::LocalPersistence>()->didDatabaseExist());
}

}  // namespace
}  // namespace mobile_test
