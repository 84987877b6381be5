/*
 * Carries a data-build run from its pictures to its exit status, with events joining the stages.
 * The picture stage counts begun and ended downloads and is over when the two numbers meet. The
 * kiosk stage, entered only when the mode allows it, sends three requests in a chain, each waiting
 * for a success or a failure event. Both stages lead to BuildDataEvent::LOAD_COMPLETE, whose
 * handler closes the database and the log before it sets the outcome and asks for the shutdown.
 * The stages share the Stock they read and the DataModeLog, whose error count decides whether the
 * run failed.
 */
#include "mobile/controller/stock/build/BuildDataCommands.h"

// The stock model first: its headers name ::util as util, which the
// mobile::util declarations below would hide.
#include "mobile/model/Stock.h"

#include <filesystem>

#include "common/util/logging/Log.h"
#include "common/util/string/StringUtil.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/stock/build/BuildDataEvent.h"
#include "mobile/controller/stock/build/DownloadEvents.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/startup/RunOutcome.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/util/log/DataModeLog.h"
#include "mobile/util/MaincatUtil.h"
#include "platform/framework/Injector.h"
#include "platform/io/FileIO.h"

namespace mobile::controller::stock::build {

using ui::FileDownloadEvent;

using common::util::logging::Log;
using model::events::StockEvent;
using service::events::UpdateServiceFailureEvent;
using service::local::ApplicationProperties;
using service::stock::UpdateServiceRequestEvent;
using startup::events::StartupEvent;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildDataCommandsTag = "LoadStockImagesCommand";

// A design file as a stock image item: its id and extension, no subfolder.
struct DesignImageItem : model::domain::IDomainObjectWithImageInfo {
    int32_t id;
    std::optional<std::string> extension;
    DesignImageItem(int32_t id, std::optional<std::string> extension) : id(id), extension(std::move(extension)) {}
    int32_t getImageRemoteId() const override { return id; }
    std::optional<std::string> getImageExtension() const override { return extension; }
    std::optional<std::string> getSubdirectory() const override { return std::nullopt; }
    std::optional<std::string> getDefaultImage() const override { return std::nullopt; }
};

// The flag decides more than the wording: an error line makes the whole run count as failed, a
// warning line does not.
void logToBuild(const std::string& line, bool isError) {
    Log::d(line, kBuildDataCommandsTag);
    if (isError)
        util::log::DataModeLog::error(line);
    else
        util::log::DataModeLog::warning(line);
}

}  // namespace

void LoadStockImagesCommand::execute() {
    auto& props = *injector().get<ApplicationProperties>();
    if (!props.isDataMode()) {
        Log::v("Not running in data mode, won't load images", kBuildDataCommandsTag);
        dispatch<StartupEvent>(StartupEvent::ALL_STOCK_IMAGES_LOADED);
        return;
    }
    downloaded_ = total_ = 0;
    auto& stock = *injector().get<model::Stock>();
    if (const auto maincats = stock.maincats()) {
        for (auto it = maincats->rbegin(); it != maincats->rend(); ++it) {
            const auto& maincat = **it;
            download(maincat);
            // The check comes after the download above, so the picture of main category "D" itself
            // is still fetched and only its products are passed over.
            if (maincat.code == "D") {
                Log::d("Skipping DP products, graphic for product is embedded", kBuildDataCommandsTag);
                continue;
            }
            if (util::MaincatUtil::isViewBased(maincat.code)) downloadDesignImages(maincat.code);
        }
    }
    if (const auto languages = stock.languages())
        for (auto it = languages->rbegin(); it != languages->rend(); ++it) download(**it);
    // Zero means that every picture is on disk already or has no download to wait for. No ending
    // event would come then, so the stage is finished here and the command is never detained.
    if (total_ == 0) {
        finishImageStage();
        return;
    }
    detain();
}

void LoadStockImagesCommand::downloadDesignImages(const std::string& code) {
    const auto products = injector().get<model::Stock>()->productsForMaincat(code);
    if (!products) return;
    for (auto it = products->rbegin(); it != products->rend(); ++it) {
        const auto& product = **it;
        // A product without a first view is logged as an error, which fails the run in the end,
        // but the remaining products are still handled.
        if (product.getViews().empty() || !product.getViews().front()) {
            logToBuild("- Design view model doesn't exist for product " + product.title +
                           " [id=" + std::to_string(product.getRemoteId()) + "]",
                       true);
            continue;
        }
        const auto& view = *product.getViews().front();
        std::vector<DesignImageItem> files;
        // The view's own picture goes first in the list unless isValidHideBackground holds, and
        // the holders follow. The loop below walks backwards: a view with picture 10 and holders
        // 11 and 12 asks for 12, 11, 10.
        if (!view.isValidHideBackground()) files.emplace_back(view.getImageRemoteId(), view.getImageExtension());
        for (const auto& holder : view.getHolders())
            if (holder) files.emplace_back(holder->getImageRemoteId(), holder->getImageExtension());
        for (auto file = files.rbegin(); file != files.rend(); ++file) download(*file);
    }
}

void LoadStockImagesCommand::download(const model::domain::IDomainObjectWithImageInfo& item) {
    auto resolver = injector().get<util::AssetResolver>();
    const auto file = resolver->getLocalStockItemFile(&item);
    // A file that exists is taken as it is, without a look at its content, so a repeated run
    // fetches only what is missing.
    if (file && fs::exists(*file)) return;
    auto notifier = injector().get<ui::ImageMaster>()->downloadStockMedia(item, true);
    // Leaving here without raising total_ matters: an item with no notifier would never report an
    // end, and the stage would wait for it for ever. A notifier seen before already has its
    // listeners.
    if (!notifier || !seen_.insert(notifier.get()).second) return;
    ++total_;
    for (const char* type : {FileDownloadEvent::FILE_DOWNLOADED, FileDownloadEvent::FILE_DOWNLOAD_FAILED})
        listening_.push_back(notifier->subscribe(type, [this](platform::Event& e) { onEnded(e); }));
    listening_.push_back(notifier->subscribe(FileDownloadEvent::FILE_DOWNLOAD_PROGRESS, [this](platform::Event& e) {
        auto& p = static_cast<FileDownloadEvent&>(e);
        progress(p.bytesDownloaded, p.bytesTotal);
    }));
}

void LoadStockImagesCommand::progress(std::int64_t loaded, std::int64_t total) {
    dispatch<StockDownloadProgressEvent>(downloaded_, total_, loaded, total);
}

void LoadStockImagesCommand::onEnded(platform::Event& event) {
    auto& ended = static_cast<FileDownloadEvent&>(event);
    // Tested before the type, so that a picture that arrived but could not be written becomes an
    // error line even if its event is also of the failed type.
    if (ended.notWritten)
        logToBuild("- Failed to write image " + ended.localUrl + ": " + ended.error.value_or(""), true);
    else if (ended.type() == FileDownloadEvent::FILE_DOWNLOAD_FAILED)
        logToBuild("- Failed to download image: " + ended.remoteUrl, false);
    // Failed downloads count as well, since the stage waits for ends and not for successes. With
    // three downloads of which one fails, the count still goes 1, 2, 3 and the stage finishes at
    // 3.
    ++downloaded_;
    // Reports the new picture count, with zero bytes because no single download is meant.
    progress(0, 0);
    if (downloaded_ == total_) {
        finishImageStage();
        release();
    }
}

void LoadStockImagesCommand::finishImageStage() {
    listening_.clear();
    auto& props = *injector().get<ApplicationProperties>();
    // A run not yet in the kiosk mode switches to it and leaves the end of the run to the kiosk
    // stage. Only when this branch is not taken does the picture stage announce the end itself.
    if (!props.isBYOD() && props.allowByodMode()) {
        props.changeMode("mode_byod_kiosk", false);
        dispatch<StartupEvent>(StartupEvent::LOAD_BYOD_DATA_REQUESTED);
        return;
    }
    dispatch<BuildDataEvent>(BuildDataEvent::LOAD_COMPLETE);
}

void LoadBYODBuildDataCommand::execute() {
    detain();
    injector().get<model::Stock>()->clear();
    const auto headOffice = std::to_string(injector().get<ApplicationProperties>()->headOfficeUserGroupId());
    // The steps are written in reverse because each one captures its follower: assets run first,
    // then stores, then settings.
    auto settings = [this] {
        // Listening starts before the request is dispatched, so an answer given during the
        // dispatch is heard too.
        listen(StockEvent::STOCK_GENERAL_SETTINGS_UPDATED, UpdateServiceFailureEvent::GET_GENERAL_SETTINGS_FAILURE,
               [this] { end(""); }, "- Could not load settings for stock images remote location");
        dispatch<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_GENERAL_SETTINGS_REQUESTED);
    };
    const std::string storesFailure = "- Could not load any BYOD stores associated to head office " + headOffice;
    auto stores = [this, settings, storesFailure] {
        listen(StockEvent::STOCK_STORES_UPDATED, UpdateServiceFailureEvent::GET_STORES_FAILURE,
               [this, settings, storesFailure] {
                   const auto list = injector().get<model::Stock>()->stores();
                   // A successful answer with no store in it ends the run with the same text as a
                   // failed request, as there is no store to take properties from.
                   if (!list || list->empty()) {
                       end(storesFailure);
                       return;
                   }
                   // The store's properties are assigned before the settings are requested, so
                   // that they are in place when that request is handled.
                   injector().get<ApplicationProperties>()->assignExtendedProperties(list->front());
                   settings();
               },
               storesFailure);
        dispatch<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_BYOD_STORES_REQUESTED);
    };
    listen(StockEvent::STOCK_ASSETS_UPDATED, UpdateServiceFailureEvent::GET_ASSETS_FAILURE, stores,
           "- Could not load any BYOD assets associated to head office " + headOffice);
    dispatch<UpdateServiceRequestEvent>(UpdateServiceRequestEvent::GET_ASSETS_REQUESTED);
}

void LoadBYODBuildDataCommand::listen(const char* success, const char* failure, std::function<void()> onSuccess,
                                      std::string failureText) {
    // Drops the previous step's pair, so the command listens for one step at a time.
    listening_.clear();
    auto& bus = eventDispatcher();
    listening_.push_back(bus.subscribe(success, [this, onSuccess = std::move(onSuccess)](platform::Event&) {
        // Cleared before the next step runs, because that step may call listen and add its own
        // pair, which a later clear would remove.
        listening_.clear();
        onSuccess();
    }));
    listening_.push_back(bus.subscribe(failure, [this, failureText = std::move(failureText)](platform::Event&) {
        end(failureText);
    }));
}

void LoadBYODBuildDataCommand::end(const std::string& errors) {
    listening_.clear();
    release();
    dispatch<BuildDataEvent>(BuildDataEvent::LOAD_COMPLETE, errors);
}

void FinishBuildDataLoadCommand::execute() {
    const auto& errors = eventAs<BuildDataEvent>().errors;
    if (!errors.empty()) util::log::DataModeLog::error(errors);
    std::string databaseError;
    // The folder is the run's product: its database must be whole in its
    // file, not partly in a log that a copy would leave behind.
    if (auto persistence = injector().tryGet<service::local::LocalPersistence>();
        persistence && !persistence->closeWhole(databaseError))
        util::log::DataModeLog::error("- The database could not be written whole: " + databaseError);
    // Must come before the log is closed: a key file that cannot be written adds an error line,
    // and the count read below includes it.
    writeRemoteProperties();
    util::log::DataModeLog::close();
    // The exit status follows every error line of the run, not only the last text.
    std::string outcome = errors;
    // The event's own text wins. Without one, two logged errors still give a non-empty outcome:
    // the log's write failure if there was one, else a pointer to the errors file.
    if (outcome.empty() && util::log::DataModeLog::errorCount() > 0)
        outcome = !util::log::DataModeLog::writeFailure().empty()
                      ? util::log::DataModeLog::writeFailure()
                      : std::string("errors were written to ") + util::log::DataModeLog::ERRORS_FILE;
    mobile::startup::RunOutcome::finished(outcome);
    dispatch<software::events::ShutdownEvent>();
}

void FinishBuildDataLoadCommand::writeRemoteProperties() {
    auto& props = *injector().get<ApplicationProperties>();
    const auto facebook = injector().get<model::Stock>()->getSocialIntegrationConfig("facebook");
    // A retailer without a Facebook client id is no error; the file is just not written.
    if (!facebook || common::util::string::StringUtil::isEmpty(facebook->clientId)) return;
    const auto text = "FACEBOOK_APP_ID=" + facebook->clientId + "\nFACEBOOK_CLIENT_TOKEN=" + facebook->clientToken + "\n";
    std::string error;
    if (!platform::writeFileAtomically(props.storageDirectory() / REMOTE_PROPERTIES, text, &error))
        util::log::DataModeLog::error("- Cannot write " + std::string(REMOTE_PROPERTIES) + ": " + error);
}

}  // namespace mobile::controller::stock::build
