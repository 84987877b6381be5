/*
 * Carries out three separate start-up steps that find their files through AssetResolver and report
 * by dispatching a later phase. The graphics load finishes in a callback, while the style sheet is
 * chosen before execute() returns. The commands hold no common state of their own: they meet
 * through events, the injector and files on disk, such as a retailer style file written in one run
 * and found in the next.
 */
#include "mobile/controller/startup/UiSteps.h"

#include <stdexcept>
#include <system_error>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/NativeAssetLibrary.h"
#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/controller/startup/facts/StartupFacts.h"
#include "mobile/ui/style/CSSUtil.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/style/StylePackage.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/view/NativeAssets.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::controller::startup {

using common::util::io::FileUtil;
using common::util::logging::Log;
using events::StartupEvent;
using mobile::ane::NativeAssetLibrary;

void LoadAssetsCommand::execute() {
    // Must come before load(): with the library loaded already the callback can run at once, and
    // its release() needs a detained command.
    detain();
    auto file = injector().get<mobile::util::AssetResolver>()->defaultGraphicAssetFile();
    // The callback captures this; the tracker expires with life_, so a late answer returns before
    // it touches a destroyed command.
    auto alive = life_.tracker();
    injector().get<asset::GraphicAssetsManager>()->load(file, [this, alive](bool success) {
        if (alive.expired()) return;
        // Runs on failure too, so a failed load does not leave the command detained.
        release();
        // The manager has logged why; the splash is not open yet, so there
        // is nobody to tell.
        if (success) dispatch<StartupEvent>(StartupEvent::ASSETS_LOADED);
    });
}

void LoadStylesCommand::execute() {
    // Without an event the phase is empty, matches neither case below and ends in WRONG_TIME.
    const std::string phase = event() ? event()->type() : std::string();
    std::optional<std::filesystem::path> file;
    if (phase == StartupEvent::APP_TYPE_CHECKED)
        file = chosenStyleFile();
    else if (phase != StartupEvent::APP_TYPE_CHECKED_RETAILER_NEEDED)
        throw std::logic_error(WRONG_TIME);
    // Sent before the phase, so the sheet is announced before the chain moves on. An empty file is
    // sent as well, not skipped.
    dispatch<mobile::ui::UIEvent>(mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED, file);
    dispatch<StartupEvent>(StartupEvent::STYLES_LOADING_COMPLETE);
}

std::optional<std::filesystem::path> LoadStylesCommand::chosenStyleFile() {
    auto properties = injector().get<service::local::ApplicationProperties>();
    auto startup = injector().get<facts::StartupFacts>();
    auto resolver = injector().get<mobile::util::AssetResolver>();
    const auto retailerFile = resolver->retailerStyleFile();
    if (properties->isGenericVersion()) {
        // The restore is tried only when the file is missing, and its result decides whether the
        // path may be returned.
        if (FileUtil::fileAtNativePathExists(retailerFile) || mobile::ui::style::CSSUtil::restoreRetailerCSS(retailerFile))
            return retailerFile;
        return std::nullopt;
    }
    if (!properties->useDefaultSkin()) return resolver->bundledStyleFile();
    // A phone, or a debugger run, shows the default skin from the shipped
    // sheets alone; a desktop build (the data-build run) keeps it as a file.
    const bool mobilePlatform = startup->isMobilePlatform || properties->platform().isMobile();
    if (mobilePlatform || startup->isDebugger) return std::nullopt;
    // Written only when missing: an existing file is returned as it stands, whatever it contains.
    if (!FileUtil::fileAtNativePathExists(retailerFile))
        FileUtil::writeUTFBytes(retailerFile, mobile::ui::style::StylePackage::getDefaultSkinCSS());
    return retailerFile;
}

void GenerateNativeAssetsCommand::execute() {
    Log::d("execute()", TAG);
    const auto folder = injector().get<mobile::util::AssetResolver>()->retailerNativeAssetsDir();
    if (injector().get<facts::StartupFacts>()->isDebugger) {
        // With an error code remove_all does not throw, so a folder that cannot be deleted costs a
        // warning, not the start-up. A folder that does not exist is no error.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        if (error) Log::w("native assets not deleted: " + error.message(), TAG);
    }
    NativeAssetLibrary::setAssetsFolder(folder.string());
    auto view = injector().get<mobile::ui::view::ViewInflater>()->inflate<mobile::view::NativeAssets>();
    if (!view || !view->tickBox) throw std::logic_error("The NativeAssets layout has no tickBox");
    // One tick box serves both images, so the normal one has to be requested before
    // setSelected(true) changes its look.
    generateAsset(view->tickBox, NativeAssetLibrary::CHECKBOX_NORMAL, false);
    view->tickBox->setSelected(true);
    generateAsset(view->tickBox, NativeAssetLibrary::CHECKBOX_SELECTED, false);
    view->dispose();
}

// The decision rests on StartupFacts at the moment the images are finished, not on the phase that
// started the command.
void GenerateNativeAssetsCommand::onAssetsGenerated() {
    if (!injector().get<facts::StartupFacts>()->doesAppNeedRetailer())
        dispatch<StartupEvent>(StartupEvent::NATIVE_ASSETS_GENERATED);
}

}  // namespace mobile::controller::startup
