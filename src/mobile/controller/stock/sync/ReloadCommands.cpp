/*
 * Throws the stock away, fills it again and deals with the end or failure of that reload.
 * UpdateAllStockCommand stops the background work, clears memory and database, stores the kiosk
 * store's catalogue if it fits the chosen store, and then requests the ordinary download for the
 * rest. When the stock is complete, FinaliseStockUpdateCommand returns to the home flow or
 * restarts the software after a mode change. On a failure, RetryRetrieveStockDataCommand reports
 * it in the data mode and otherwise prompts the user. Commands that wait for an answer detain
 * themselves and release once it has come.
 */
#include "mobile/controller/stock/sync/ReloadCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/sync/ReloadCollaborators.h"
#include "mobile/controller/stock/sync/OptionalServices.h"
#include "mobile/model/Stock.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/StockPersistenceQueue.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/UpdateCheckServices.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::controller::stock::sync {

using common::util::logging::Log;
using mobile::ui::dialogues::CommunicationProxy;
using mobile::ui::dialogues::PromptOption;
using mobile::ui::dialogues::PromptOptionPtr;
using model::events::StockEvent;
using service::local::ApplicationProperties;
using service::stock::RemoteDataEvent;
using software::events::ResetSoftwareEvent;
using software::events::ShutdownEvent;

namespace {

// The run's end needs a line even when what failed has none of its own
// (page layouts, paper types, social configurations), so that the run
// is never taken for a success.
constexpr const char* GENERIC_FAILURE_LINE = "- Failed to download stock data";

}  // namespace

void UpdateAllStockCommand::execute() {
    // Mapped for one completion, and the guard keeps a second reload request from adding another.
    // Before the start-up is complete nothing is mapped here, so a reload at that stage does not
    // end in the home flow through this command.
    if (isStartupComplete(injector()) &&
        !commandMap().hasEventCommand<FinaliseStockUpdateCommand, StockEvent>(StockEvent::STOCK_COMPLETE))
        commandMap().mapEvent<FinaliseStockUpdateCommand, StockEvent>(StockEvent::STOCK_COMPLETE, true);
    // The erase and the transaction answer later, so the command has to stay alive across them;
    // retrieve() is the step that releases it.
    detain();
    showWaitPanel(injector(), "processing");
    auto& in = injector();
    // Whatever could still write or deliver old data is stopped before the stock is cleared. In
    // the opposite order a queued write or a running population could put old rows back after the
    // clearing.
    ifBound<ProductPopulator>(in, [](ProductPopulator& p) { p.cancelPopulationOfProducts(); });
    ifBound<service::local::StockPersistenceQueue>(in, [](auto& q) { q.cancelAll(); });
    ifBound<StockLoadQueue>(in, [](StockLoadQueue& q) { q.clear(); });
    ifBound<service::stock::sync::UpdatesMonitor>(in, [](auto& m) { m.stop(); });
    ifBound<service::stock::sync::StockSynchroniser>(in, [](auto& s) { s.clear(); });
    in.get<model::Stock>()->clear();
    // The versions go with the data they describe; a version left behind would claim a part that
    // the stock no longer holds.
    ifBound<service::stock::StockDataVersions>(in, [](auto& v) { v.clear(); });
    ifBound<SourceManager>(in, [](SourceManager& s) { s.updateRefreshStatus(false); });
    auto persistence = in.tryGet<service::local::LocalPersistence>();
    if (!persistence) {
        storeKioskStock();
        return;
    }
    const bool eraseStores = in.get<ApplicationProperties>()->isOnline();
    // The outcome of the erase is not looked at: the reload goes on to the catalogue or the
    // download either way.
    persistence->eraseStockData(eraseStores, whileHere([this](bool) { storeKioskStock(); }));
}

// Runs up to twice per reload. The first pass may store the held catalogue; transactionComplete()
// then clears the source and calls this again, and with no held store left it ends in retrieve().
// That relies on clear() dropping the store, as otherwise the transaction would be repeated.
void UpdateAllStockCommand::storeKioskStock() {
    auto& props = *injector().get<ApplicationProperties>();
    auto source = injector().tryGet<KioskStoreStock>();
    const auto held = source ? source->store() : nullptr;
    const auto current = props.store();
    // The same store may be present as two objects, so different pointers are compared by
    // userGroupRemoteId: two Store records that both carry 12 match. A record that is not a Store
    // does not match. Two nulls would compare equal, which is why the condition below tests for
    // null first.
    auto sameStore = [&] {
        if (held == current) return true;
        auto a = std::dynamic_pointer_cast<model::domain::Store>(held);
        auto b = std::dynamic_pointer_cast<model::domain::Store>(current);
        return a && b && a->userGroupRemoteId == b->userGroupRemoteId;
    };
    if (!props.isBYOD() || !held || !current || !sameStore()) {
        retrieve();
        return;
    }
    callWrappedInTransaction([this] { restoreKioskStockRows(); });
}

namespace {
template <class T>
service::local::Records recordsOf(const model::RecordList<T>& list) {
    return list ? service::local::Records(list->begin(), list->end()) : service::local::Records{};
}
}  // namespace

// Rows and versions go into the transaction; the stock gets the parts only
// once it committed, and a failed commit puts the versions back, so memory
// and database agree and the download fetches what was not stored.
void UpdateAllStockCommand::restoreKioskStockRows() {
    auto& source = *injector().get<KioskStoreStock>();
    auto& persistence = *injector().get<service::local::LocalPersistence>();
    auto& versions = *injector().get<service::stock::StockDataVersions>();
    // Has to stay equal to the value KioskStoreStock reports for data it does not hold.
    constexpr int NONE = -9999;
    kept_.clear();
    auto keep = [&](const char* entity, int version, std::optional<std::string> code, service::local::Records rows,
                    std::function<void(model::Stock&)> apply) {
        // The snapshot is taken before setVersionNumber below overwrites the version, since
        // transactionComplete() needs the earlier state to undo a failed commit. The apply
        // function is kept for later and not run here, so the stock stays untouched while the
        // transaction is open.
        kept_.push_back({versions.snapshot(entity, code), std::move(apply)});
        persistence.createRecords(rows);
        versions.setVersionNumber(entity, version, code);
    };
    if (source.getPaperTypesVersion() != NONE) {
        auto types = source.productPaperTypes();
        keep("PaperType", source.getPaperTypesVersion(), std::nullopt, recordsOf(types),
             [types](model::Stock& s) { s.setProductPaperTypes(types); });
    }
    // Products and price breaks are judged separately for each category. With products at version
    // 7 and price breaks at -9999, the products are stored and the price breaks are left to the
    // download. The lists are captured by value because the apply functions run after this method
    // has returned.
    for (const auto& code : source.maincatCodes()) {
        if (auto products = source.productsForMaincat(code); products && source.getProductsVersion(code) != NONE)
            keep("Product", source.getProductsVersion(code), code, recordsOf(products),
                 [products, code](model::Stock& s) { s.updateProducts(products, code); });
        if (auto breaks = source.priceBreaksForMaincat(code); breaks && source.getPriceBreaksVersion(code) != NONE)
            keep("ProductPriceBreak", source.getPriceBreaksVersion(code), code, recordsOf(breaks),
                 [breaks, code](model::Stock& s) { s.updatePriceBreaks(breaks, code); });
    }
}

void UpdateAllStockCommand::transactionComplete(bool success) {
    // Taking the entries out first leaves kept_ empty for whatever runs next.
    auto kept = std::exchange(kept_, {});
    if (success) {
        auto& stock = *injector().get<model::Stock>();
        for (auto& k : kept) k.apply(stock);
    } else {
        Log::e("The kiosk store's catalogue could not be stored; it is downloaded instead", "UpdateAllStockCommand");
        auto& versions = *injector().get<service::stock::StockDataVersions>();
        // Undone in reverse, so the oldest snapshot of an entity and code wins. If a code were
        // listed twice, with snapshots of version 3 and then 7, restoring 7 and then 3 ends on the
        // original 3.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) versions.restore(it->before);
    }
    // Cleared after success and failure alike, and before the call below, which would otherwise
    // find the same store and start over.
    injector().get<KioskStoreStock>()->clear();
    storeKioskStock();
}

void UpdateAllStockCommand::retrieve() {
    release();
    // The "processing" panel goes before the request, because RetrieveAllStockDataCommand may put
    // up "storeLoadingData" and a later clearing would take that one away.
    clearWaitPanel(injector());
    dispatch<RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);
}

void FinaliseStockUpdateCommand::execute() {
    Log::d("execute", "FinaliseStockUpdateCommand");
    auto& in = injector();
    // After a mode change the application is rebuilt, so the monitor, the album refreshing and the
    // home flow are not started again here.
    if (in.get<ApplicationProperties>()->wasModeChanged()) {
        restartOnceStored();
        return;
    }
    clearWaitPanel(in);
    in.get<model::Stock>()->setInitialSource(false);
    ifBound<SourceManager>(in, [](SourceManager& s) { s.updateRefreshStatus(true); });
    dispatch<StockEvent>(StockEvent::STOCK_UPDATE_FINISHED);
    ifBound<service::stock::sync::UpdatesMonitor>(in, [](auto& m) { m.start(); });
    ifBound<NavManager>(in, [](NavManager& n) { n.setCurrentProcess("HomeProcess"); });
}

// The rebuilt application starts from the stored stock, and the reset cancels
// the writes still queued: restarting before they are done leaves an
// incomplete store behind (in the kiosk mode a home without categories).
// The stock counts as complete before every answer of the download is
// stored (the group levels are not part of it, and an answer converts its
// rows before they reach the queue), but the start-up after the reset takes
// the stored stock as complete only with these versions saved; without them
// it erases the stock and the chosen store with it.
bool FinaliseStockUpdateCommand::isStored() {
    auto queue = injector().tryGet<service::local::StockPersistenceQueue>();
    // An empty queue is necessary but not sufficient, since an answer may still be converting its
    // rows; the versions below cover that gap.
    if (queue && queue->queueCount() > 0) return false;
    auto versions = injector().tryGet<service::stock::StockDataVersions>();
    if (!versions) return true;
    std::vector<const char*> entities{"GeneralSettings", "RetailerAsset", "Language"};
    if (!injector().get<ApplicationProperties>()->isBrisolaAir())
        entities.insert(entities.end(), {"Maincat", "GroupLevel", "Country", "State"});
    for (const char* entity : entities) {
        auto version = versions->find(service::stock::StockDataVersions::entityName(entity));
        // An entity counts as stored when its version is known, saved and not awaiting an update.
        // Of the three entities, or seven outside BrisolaAir, a single pending "GroupLevel" is
        // enough to hold the restart back.
        if (!version || !version->hasBeenPersisted() || version->getIsPendingUpdate()) return false;
    }
    return true;
}

void FinaliseStockUpdateCommand::restartOnceStored() {
    auto restart = [this] { dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false); };
    if (isStored()) {
        restart();
        return;
    }
    detain();
    // Returning true keeps the listener going and false ends it. The restart lambda is captured by
    // value because it is a local of this method and the listener outlives the call.
    waitForWrites_ = std::make_unique<::util::BeaconListener>([this, restart] {
        if (!isStored()) return true;
        restart();
        release();
        return false;
    });
    waitForWrites_->start();
}

// Builds one line per missing part, each ending in \r\n. With just the texts absent the result is
// "- Failed to download localization data\r\n". An empty result does not prove success: BrisolaAir
// lacking its general settings also gives none, and execute() then uses the generic line.
std::string RetryRetrieveStockDataCommand::missingDataText(model::Stock& s, bool isBrisolaAir, bool isOnline) {
    std::string text;
    auto line = [&](bool missing, const char* what) {
        if (missing) text += std::string("- Failed to download ") + what + " data\r\n";
    };
    line(!s.languages(), "languages");
    line(!s.localization(), "localization");
    line(!s.assets(), "screen template assets");
    if (isBrisolaAir) return text;
    line(!s.maincats(), "maincats");
    line(!s.hasAllProducts(), "all products");
    line(!s.hasAllPriceBreaks(), "all products price breaks");
    line(isOnline && !s.logistics(), "logistics");
    line(!s.generalSettings(), "general settings");
    line(!s.states(), "states");
    line(!s.countries(), "countries");
    line(!s.promotions(), "promotions");
    line(!s.groupLevels(), "group levels");
    line(!s.hasAllGroupLevelProducts(), "group level products");
    return text;
}

void RetryRetrieveStockDataCommand::execute() {
    Log::d("execute()", "RetryRetrieveStockDataCommand");
    auto& props = *injector().get<ApplicationProperties>();
    // The data mode has nobody to ask, so the failure text ends the run through LOAD_COMPLETE and
    // no prompt is shown.
    if (props.isDataMode()) {
        auto text = missingDataText(*injector().get<model::Stock>(), props.isBrisolaAir(), props.isOnline());
        if (text.empty()) text = std::string(GENERIC_FAILURE_LINE) + "\r\n";
        dispatch<build::BuildDataEvent>(build::BuildDataEvent::LOAD_COMPLETE, text);
        return;
    }
    auto alerts = injector().tryGet<CommunicationProxy>();
    if (!alerts) return;
    detain();
    auto checks = injector().tryGet<service::stock::sync::UpdateCheckServices>();
    // An unbound connection check counts as connected, which leads to the setup questions below.
    if (checks && !checks->hasConnection()) {
        alerts->show("pleaseEnsureYouAreConnectedToTheInternet", "dataUnavailable", "retry", life_.bound([this] { retry(); }));
        return;
    }
    auto ask = [&](const char* questionKey, std::vector<PromptOptionPtr> options) {
        alerts->ask(questionKey, "dataUnavailable", life_.bound([this](const PromptOptionPtr& o) { if (o) onAnswer(o->locale()); }),
                    std::move(options));
    };
    // The order matters when several conditions hold: a BYOD installation gets the selection
    // question even if it may also choose its mode.
    if (props.isBYOD())
        ask("setupIssueChangeSelection", {PromptOption::CANCEL, PromptOption::RETRY});
    else if (props.isModeSelectionAllowed())
        ask("setupIssueChangeMode", {PromptOption::CANCEL, PromptOption::RETRY});
    else if (props.platform() == ::util::system::Platform::IOS)
        ask("setupIssueiOS", {PromptOption::RETRY});
    else
        ask("setupIssue", {PromptOption::EXIT, PromptOption::RETRY});
}

void RetryRetrieveStockDataCommand::onAnswer(const std::string& key) {
    if (key == PromptOption::RETRY->locale()) {
        retry();
        return;
    }
    // From here on, any answer other than RETRY or EXIT is handled as a cancel.
    release();
    auto& in = injector();
    // With the count back at zero, the next RetrieveAllStockDataCommand announces the loading
    // afresh. retry() leaves the count alone and therefore shows the panel itself.
    in.get<model::Stock>()->resetFailures();
    auto& props = *in.get<ApplicationProperties>();
    if (key == PromptOption::EXIT->locale()) {
        dispatch<ShutdownEvent>();
    } else if (props.isBYOD()) {
        in.get<service::local::LocalPersistence>()->exterminate(model::domain::Store::table());
        props.clearExtendedProperties();
    } else if (props.isModeSelectionAllowed() && isStartupComplete(in)) {
        // The user stays where they are and may choose another mode.
    } else if (props.isGenericVersion()) {
        dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, true);
    } else {
        props.clearModeChangedFlags();
        dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    }
}

void RetryRetrieveStockDataCommand::retry() {
    release();
    auto& props = *injector().get<ApplicationProperties>();
    auto nav = injector().tryGet<NavManager>();
    // Without a navigation manager this is false, so the panel is shown where the mode may be
    // chosen.
    const bool splash = nav && nav->isActiveProcess("SplashProcess");
    if (props.isBYOD() || (props.isModeSelectionAllowed() && !splash)) showWaitPanel(injector(), "storeLoadingData");
    dispatch<RemoteDataEvent>(RemoteDataEvent::RETRIEVE_ALL_STOCK_REQUESTED);
}

// FinaliseStockUpdateCommand is absent on purpose of scope: UpdateAllStockCommand maps it per
// reload, so an ordinary first download does not trigger it.
void mapStockReloadCommands(platform::CommandMap& commands) {
    commands.mapEvent<UpdateAllStockCommand, RemoteDataEvent>(RemoteDataEvent::UPDATE_ALL_STOCK_REQUESTED);
    commands.mapEvent<RetryRetrieveStockDataCommand, StockEvent>(StockEvent::STOCK_DATA_FAILURE);
}

}  // namespace mobile::controller::stock::sync
