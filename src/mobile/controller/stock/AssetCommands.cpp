/*
 * Turns a received asset list first into database changes and then into the stock model's list,
 * with two commands joined by the event that carries the records. The first compares the answer
 * with the model's list, deletes outdated files and stores rows and version number together. The
 * second checks the logo files, waits for downloads in a data-build run, and then sets the list on
 * the model. That list is what the next comparison starts from, so the model has to match the
 * stored rows for ids and deletions to come out right.
 */
#include "mobile/controller/stock/AssetCommands.h"

#include <algorithm>
#include <deque>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/RecordListOf.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/controller/stock/StoreFailure.h"
#include "mobile/model/ModelConstants.h"
#include "mobile/model/Stock.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock {

using ui::FileDownloadEvent;
using ui::FileDownloadNotifier;

using common::util::io::FileUtil;
using common::util::logging::Log;
using controller::stock::build::BuildDataEvent;
using model::RetailerAssetNames;
using model::domain::RetailerAsset;
using service::events::UpdateServiceFailureEvent;
using service::events::UpdateServiceResponseEvent;
using service::local::LocalPersistenceEvent;
using service::local::Records;

namespace {
constexpr const char* ENTITY = "RetailerAsset";
constexpr const char* kAssetCommandsTag = "AssetsCreateCommand";
}  // namespace

// A missing address counts as empty text: "LOGO_SPLASH" in language 2 without an address gives
// "LOGO_SPLASH-2-". Since the address is part of the key, an asset whose address changes counts as
// a new asset plus a stale one.
std::string assetKey(const RetailerAsset& asset) {
    return asset.name + "-" + std::to_string(asset.languageId) + "-" + asset.remoteUrl.value_or("");
}

AssetsCreateCommand::AssetsCreateCommand(platform::Injector& injector)
    : TransactionalCommand(injector),
      stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      persistence_(injector.get<service::local::LocalPersistence>()),
      translator_(injector.get<service::stock::translator::ObjectTranslator>()),
      versions_(injector.get<service::stock::StockDataVersions>()),
      resolver_(injector.get<util::AssetResolver>()) {}

void AssetsCreateCommand::execute() {
    const auto& response = eventAs<UpdateServiceResponseEvent>();
    // Known assets not met again in the answer are what is left here at the end.
    std::map<std::string, std::deque<std::shared_ptr<RetailerAsset>>> stale;
    // Assets with equal keys queue up under that key, so each can be matched, or left over, on its
    // own.
    if (const auto& known = stock_->assets())
        for (const auto& asset : *known) stale[assetKey(*asset)].push_back(asset);
    // The copy keeps all keys while the loop empties the queues in stale. A key repeated in the
    // answer is thus still recognised as known after its queue has run out.
    const auto known = stale;

    Records added;
    outgoing_ = translator_->convertObjects(response.loadedData, ENTITY);
    for (const auto& record : outgoing_) {
        auto asset = std::dynamic_pointer_cast<RetailerAsset>(record);
        if (!asset) continue;
        const std::string key = assetKey(*asset);
        if (known.count(key)) {
            // The stored row stays; the fresh record takes over its id, so a
            // later answer that drops the asset can still delete that row.
            auto& left = stale[key];
            // With one held asset of id 7 and its key received twice, the first record takes id 7;
            // the second finds the queue empty and keeps its own id. Neither is inserted.
            if (!left.empty()) {
                asset->id = left.front()->id;
                left.pop_front();
            }
            continue;
        }
        added.push_back(asset);
        deleteLocalFile(*asset);
    }
    std::vector<std::int64_t> staleIds;
    for (const auto& [key, assets] : stale)
        for (const auto& asset : assets) {
            deleteLocalFile(*asset);
            // An asset that was never stored has no row to delete, but its file has already been
            // removed above.
            if (asset->hasBeenPersisted()) staleIds.push_back(asset->id);
        }

    // Only the database work is skipped in this mode; the file deletions above have been done by
    // now.
    if (properties_->isDataMode() && properties_->isBYOD()) {
        announce();
        return;
    }
    const int versionNumber = response.versionNumber;
    // The lists are captured by copy, so the work does not depend on the locals of this method
    // still existing when it runs.
    callWrappedInTransaction([this, staleIds, added, versionNumber] {
        persistence_->deleteRecords(RetailerAsset::table(), staleIds);
        persistence_->createRecords(added);
        // The snapshot has to be taken before the new number is set, because transactionComplete()
        // restores it when the commit fails.
        snapshot_ = versions_->snapshot(ENTITY);
        versions_->setVersionNumber(ENTITY, versionNumber);
    });
}

void AssetsCreateCommand::deleteLocalFile(const RetailerAsset& asset) const {
    if (const auto file = resolver_->getLocalRetailerAssetFile(asset)) FileUtil::deleteFile(*file);
}

void AssetsCreateCommand::transactionComplete(bool success) {
    if (success) {
        announce();
        return;
    }
    Log::e("The local database could not store the retailer assets; they stay as they were", kAssetCommandsTag);
    versions_->restore(snapshot_);
    dispatch(storeFailure(UpdateServiceFailureEvent::GET_ASSETS_FAILURE));
}

// The records include the known assets with the ids they took over in execute(), not just the
// inserted ones.
void AssetsCreateCommand::announce() {
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_UPDATED, outgoing_);
}

AssetsRetrieveCommand::AssetsRetrieveCommand(platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()),
      persistence_(injector.get<service::local::LocalPersistence>()),
      versions_(injector.get<service::stock::StockDataVersions>()),
      resolver_(injector.get<util::AssetResolver>()) {}

void AssetsRetrieveCommand::execute() {
    const auto& event = eventAs<LocalPersistenceEvent>();
    if (event.data) {
        start(recordListOf<RetailerAsset>(*event.data));
        return;
    }
    // Without a stored version there is no stored list to speak of.
    if (!versions_->hasLocalVersion(ENTITY)) return;
    // The rows arrive through a callback, so the command must stay alive until then; complete()
    // releases it.
    detain();
    persistence_->retrieveRecords(RetailerAsset::table(),
                                  life_.bound([this](Records rows) { start(recordListOf<RetailerAsset>(rows)); }));
}

void AssetsRetrieveCommand::start(model::RecordList<RetailerAsset> assets) {
    assets_ = std::move(assets);
    const bool dataMode = properties_->isDataMode();
    std::vector<std::string> logos{RetailerAssetNames::LOGO_SPLASH};
    if (dataMode) logos = {RetailerAssetNames::LOGO_HEADER, RetailerAssetNames::LOGO_SPLASH,
                           RetailerAssetNames::BRISOLAAIR_TRANSFER_ICON};
    for (const auto& asset : *assets_) {
        const auto file = resolver_->getLocalRetailerAssetFile(*asset);
        // An asset that resolves to no file, or whose file is already there, needs no further
        // look.
        if (!file || FileUtil::fileAtNativePathExists(*file)) continue;
        if (std::find(logos.begin(), logos.end(), asset->name) == logos.end()) continue;
        if (asset->name == RetailerAssetNames::LOGO_SPLASH) service::local::SplashLogoCache::updateLogo(std::nullopt);
        if (dataMode) download(*asset);
    }
    // Also reached when a download could not even be started: its error line is already recorded,
    // and complete() reports it.
    if (pending_.empty()) {
        complete();
        return;
    }
    detain();
}

void AssetsRetrieveCommand::download(const RetailerAsset& asset) {
    auto notifier = injector().get<ui::ImageMaster>()->downloadRetailerAsset(asset);
    if (!notifier) {
        errors_.push_back("Failed to download: " + asset.remoteUrl.value_or(""));
        return;
    }
    // Two assets may share one notifier. A second entry for it would never be found by ended(),
    // which removes the first match only, and pending_ would not become empty.
    for (const auto& p : pending_)
        if (p.notifier == notifier) return;
    Pending entry{notifier, asset.remoteUrl.value_or(""), {}};
    // The callbacks use the plain pointer only to find their entry; the shared pointer in the
    // entry keeps the notifier alive meanwhile.
    const FileDownloadNotifier* key = notifier.get();
    entry.subscriptions.push_back(notifier->subscribe(FileDownloadEvent::FILE_DOWNLOADED,
                                                      [this, key](platform::Event&) { ended(key, false); }));
    entry.subscriptions.push_back(notifier->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED,
                                                      [this, key](platform::Event&) { ended(key, true); }));
    pending_.push_back(std::move(entry));
}

void AssetsRetrieveCommand::ended(const FileDownloadNotifier* notifier, bool failed) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.notifier.get() == notifier; });
    if (it == pending_.end()) return;
    // The address is read from the entry, so this has to come before the erase.
    if (failed) errors_.push_back("Failed to download: " + it->address);
    // Dropping the entry ends its subscriptions; the notifier is still
    // dispatching, which the subscription rule allows.
    pending_.erase(it);
    if (pending_.empty()) complete();
}

void AssetsRetrieveCommand::complete() {
    if (completed_) return;
    completed_ = true;
    if (properties_->isDataMode() && !errors_.empty()) {
        std::string text;
        // The line break goes between lines only: two errors give two lines with no empty one
        // before or after.
        for (const auto& line : errors_) text += (text.empty() ? "" : "\n") + line;
        dispatch<BuildDataEvent>(BuildDataEvent::BUILD_DATA_LOAD_COMPLETE, text);
    } else {
        stock_->setAssets(assets_);
    }
    // When the records came with the event and nothing had to be downloaded, the command was never
    // detained and there is nothing to release.
    if (isDetained()) release();
}

void mapAssetCommands(platform::CommandMap& commands) {
    commands.mapEvent<AssetsCreateCommand, UpdateServiceResponseEvent>(UpdateServiceResponseEvent::GET_ASSETS_RESPONSE);
    commands.mapEvent<AssetsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_UPDATED);
    commands.mapEvent<AssetsRetrieveCommand, LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ASSETS_REQUESTED,
                                                                    true);
}

}  // namespace mobile::controller::stock
