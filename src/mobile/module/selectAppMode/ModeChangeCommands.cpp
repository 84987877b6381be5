/*
 * Carries out two changes of state: a new ordering mode, and the switch of the transfer-only
 * state. Both stop the update checks first, remove stored data that no longer fits, correct the
 * mode and end by requesting fresh stock or a software reset. The work goes on after execute()
 * returns, so the commands detain themselves until their last callback. The mode change does its
 * storage work in one transaction; the other runs as a chain in which each callback starts the
 * next step.
 */
#include "mobile/module/selectAppMode/ModeChangeCommands.h"

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectAppMode {

using common::util::logging::Log;
using controller::software::events::ResetSoftwareEvent;
using service::local::ApplicationValues;
using service::stock::sync::AppModeEvent;

namespace {

constexpr const char* kModeChangeCommandsTag = "ChangeAppModeCommand";

// The locale key of a mode's name as the user knows it.
std::string modeName(const std::string& mode) {
    // Any mode other than MODE_BYOD_KIOSK gets the mobile ordering name.
    return mode == ApplicationValues::MODE_BYOD_KIOSK ? "printStore" : "printAnywhere";
}

void stopUpdateChecks(platform::Injector& injector) {
    if (auto monitor = injector.tryGet<service::stock::sync::UpdatesMonitor>()) monitor->stop();
}

}  // namespace

// --- the ordering mode ------------------------------------------------------------

void ChangeAppModeCommand::execute() {
    Log::d("execute", kModeChangeCommandsTag);
    const auto& event = eventAs<AppModeEvent>();
    mode_ = event.mode;
    byUser_ = event.isUserInitiated;
    auto properties = injector().get<service::local::ApplicationProperties>();
    // Tested before anything is stopped or cleared, so a request for the current mode costs the
    // user nothing.
    if (properties->mode() == mode_) {
        Log::d("No mode change required", kModeChangeCommandsTag);
        return;
    }
    stopUpdateChecks(injector());
    // The cart in memory is emptied here, before any alert; its stored rows follow in change().
    if (auto cart = injector().tryGet<model::ShoppingCart>()) cart->clear();
    auto stock = injector().tryGet<model::Stock>();
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    // Only a change the user did not ask for is explained, and only once the stock is complete. In
    // the other cases the change starts at once.
    if (!byUser_ && stock && stock->isComplete() && alerts) {
        const std::string before = modeName(properties->mode()), after = modeName(mode_);
        detain();  // released by the transaction's end
        // The change waits until the alert is closed. Going from MODE_STANDARD to MODE_BYOD_KIOSK,
        // the message receives "printAnywhere", "printStore", "printAnywhere".
        alerts->show("appModeChangeMsg", std::string("appModeChangeTitle"), std::nullopt, whileHere([this] { change(); }),
                     {before, after, before});
        return;
    }
    change();
}

void ChangeAppModeCommand::change() {
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>()) alerts->wait("processing");
    // Deleting the cart rows and storing the mode belong together: in one transaction, the
    // database does not end up with the new mode beside the old cart.
    callWrappedInTransaction([this] {
        auto persistence = injector().get<service::local::LocalPersistence>();
        auto properties = injector().get<service::local::ApplicationProperties>();
        persistence->exterminate(model::domain::SavedCartItem::table());
        persistence->exterminate(model::domain::SavedCartOptionLkItem::table());
        properties->changeMode(mode_, byUser_);
        // Going back to MODE_STANDARD with a store still selected also drops the stored stores and
        // the extended properties. A change to MODE_BYOD_KIOSK skips this.
        if (mode_ == ApplicationValues::MODE_STANDARD && properties->store()) {
            persistence->exterminate(model::domain::Store::table());
            properties->clearExtendedProperties();
        }
    });
}

// Runs for success and failure alike, so the wait panel is cleared and the follow-up request goes
// out in both cases.
void ChangeAppModeCommand::transactionComplete(bool success) {
    if (!success) Log::e("The mode change could not be stored; the application goes on with the new mode", kModeChangeCommandsTag);
    if (auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>()) alerts->clearWait();
    auto properties = injector().get<service::local::ApplicationProperties>();
    // Stock can be requested for mobile ordering, or for in-store ordering with a known store.
    // In-store ordering without a store takes the reset instead.
    if (!properties->isBYOD() || properties->store())
        dispatch<service::stock::RemoteDataEvent>(service::stock::RemoteDataEvent::UPDATE_ALL_STOCK_REQUESTED);
    else
        dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
}

// --- the transfer-only state ---------------------------------------------------------

void ChangeBrisolaAirModeCommand::execute() {
    stopUpdateChecks(injector());
    detain();
    // The user's directories and uploads are removed only when the application was not in the
    // transfer-only state before. Otherwise no directories are collected here and the chain goes
    // on to the stock.
    if (!injector().get<service::local::ApplicationProperties>()->wasBrisolaAir()) {
        if (auto assets = injector().tryGet<util::AssetResolver>()) directories_ = assets->getUserDirectories();
        // No queued upload may outlive the album files it points to.
        injector().get<service::media::ImageUploadService>()->clearUploads();
    }
    deleteNextDirectory();
}

// Deletes one directory at a time, from the back of the list, and calls itself when each is done:
// for [a, b] it removes b, then a, then goes on to eraseStock(). The entry is popped before the
// deletion and the result is ignored, so a directory that cannot be deleted neither stops nor
// repeats the chain.
void ChangeBrisolaAirModeCommand::deleteNextDirectory() {
    if (directories_.empty()) return eraseStock();
    auto directory = directories_.back();
    directories_.pop_back();
    common::util::io::FileUtil::deleteFile(directory, true, life_.bound([this](bool) { deleteNextDirectory(); }));
}

void ChangeBrisolaAirModeCommand::eraseStock() {
    // The outcome of the erasing is ignored too. The release answers the detain in execute() and
    // comes last, once the reset has been requested.
    injector().get<service::local::LocalPersistence>()->eraseStockData(true, life_.bound([this](bool) {
        correctModeAndReset();
        release();
    }));
}

void ChangeBrisolaAirModeCommand::correctModeAndReset() {
    auto properties = injector().get<service::local::ApplicationProperties>();
    // Moves away from a mode the retailer no longer allows. In-store ordering that is not allowed
    // becomes MODE_STANDARD; an online application allowed only in-store ordering becomes
    // MODE_BYOD_KIOSK. When both modes are allowed, neither branch applies and the mode stays.
    if (properties->isBYOD() && !properties->allowByodMode()) {
        properties->clearExtendedProperties();
        properties->changeMode(ApplicationValues::MODE_STANDARD, false);
    } else if (properties->isOnline() && !properties->allowMobileMode() && properties->allowByodMode()) {
        properties->changeMode(ApplicationValues::MODE_BYOD_KIOSK, false);
    }
    // The reset is requested whether or not the mode was corrected, since the stock data has been
    // erased by then.
    dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
}

}  // namespace mobile::module::selectAppMode
