/*
 * Prepares the handling of device photos at start-up: it works out two image sizes from the
 * screen, hands them to the image assistant and DeviceSizes, and registers the device album
 * source. Collaborators that are not bound are skipped.
 */
#include "mobile/module/retailers/InitGenericCommand.h"

#include "mobile/ane/ImageAssistant.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/module/retailers/RetailersCollaborators.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "platform/display/Stage.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::retailers {

// A phone with a stage width of 640 gives 200 and 640. A larger screen of 768 by 1025 gives 400
// and 896, as 1793 / 2 is cut.
DeviceImageSizes deviceImageSizesFor(bool phoneSize, int stageWidth, int stageHeight) {
    if (phoneSize) return {200, stageWidth};
    return {400, (stageWidth + stageHeight) / 2};
}

void InitGenericCommand::execute() {
    const auto& root = ::ui::UIEngine::sharedEngine().appRoot();
    // Without a root or stage both dimensions count as 0, which makes the large size 0 too.
    const platform::Stage* stage = root ? root->stage() : nullptr;
    const auto sizes = deviceImageSizesFor(::util::system::DeviceScreen::isPhoneSize(), stage ? stage->stageWidth() : 0,
                                           stage ? stage->stageHeight() : 0);
    auto assets = injector().tryGet<util::AssetResolver>();
    // The assistant needs the resolver for its cache path, so it is initialised only when both are
    // bound; DeviceSizes is set either way.
    if (auto assistant = injector().tryGet<mobile::ane::ImageAssistant>(); assistant && assets)
        assistant->initialise(sizes.small, sizes.large,
                              (assets->assetsCacheDir() / mobile::ane::ImageAssistant::CACHE_DIR_NAME).string());
    model::transient::DeviceSizes::small = sizes.small;
    model::transient::DeviceSizes::large = sizes.large;
    if (auto sources = injector().tryGet<SourceManager>())
        sources->addAlbumSource({"device", "Device", true, true, true, {"deviceAlbumsIcon", false}});
}

}  // namespace mobile::module::retailers
