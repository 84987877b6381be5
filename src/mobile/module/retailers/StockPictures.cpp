/*
 * Finds the local file for a catalogue picture or a retailer asset and loads it into an image
 * view, downloading it first when it is missing. Both public functions work out the file and the
 * matching download, then leave the choice between them to showFile(). The subscription they
 * return is empty when there is nothing to wait for.
 */
#include "mobile/module/retailers/StockPictures.h"

#include <filesystem>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

namespace {

// The file at once, or once the download has written it; `reveal` shows the
// view when the file is there.
platform::Subscription showFile(::ui::view::ImageView& view, const std::filesystem::path& file,
                                const std::function<std::shared_ptr<mobile::ui::FileDownloadNotifier>()>& download,
                                bool reveal) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing and goes on to the download.
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        if (reveal) view.setVisible(true);
        view.load(file.string());
        return {};
    }
    auto notifier = download ? download() : nullptr;
    if (!notifier) return {};
    // The wait holds the view weakly, so a pending download does not keep a closed screen's view
    // alive; the handler then finds no view and does nothing.
    std::weak_ptr<::ui::view::View> shown = view.shared_from_this();
    // Only the finished download is listened for. After a failure the view stays as it was, which
    // for a retailer asset means hidden.
    return notifier->subscribe(mobile::ui::FileDownloadEvent::FILE_DOWNLOADED,
                               [shown, file, notifier, reveal](platform::Event&) {
                                   if (auto v = std::dynamic_pointer_cast<::ui::view::ImageView>(shown.lock())) {
                                       if (reveal) v->setVisible(true);
                                       v->load(file.string());
                                   }
                               });
}

}  // namespace

platform::Subscription showStockPicture(platform::Injector& injector, ::ui::view::ImageView& view,
                                        const model::domain::IDomainObjectWithImageInfo& item) {
    auto assets = injector.tryGet<util::AssetResolver>();
    auto file = assets ? assets->getLocalStockItemFile(&item) : std::nullopt;
    // Unlike showRetailerAsset(), this leaves the view's visibility alone, so a view without a
    // picture keeps its place in the layout.
    if (!file) return {};
    auto master = injector.tryGet<mobile::ui::ImageMaster>();
    // The item is captured by reference, which holds because showFile() calls the download before
    // it returns and does not keep it.
    return showFile(
        view, *file, [master, &item] { return master ? master->downloadStockMedia(item, false) : nullptr; }, false);
}

platform::Subscription showRetailerAsset(platform::Injector& injector, ::ui::view::ImageView& view,
                                         const std::string& assetName) {
    // Out of the layout until there is a picture: a retailer without this
    // asset leaves no empty box where it would stand.
    view.setVisible(false);
    auto stock = injector.tryGet<model::Stock>();
    auto assets = injector.tryGet<util::AssetResolver>();
    if (!stock || !assets) return {};
    auto found = stock->getAssets(assetName);
    if (found.empty() || !found.front()) return {};
    auto asset = found.front();
    auto file = assets->getLocalRetailerAssetFile(*asset);
    if (!file) return {};
    auto master = injector.tryGet<mobile::ui::ImageMaster>();
    return showFile(
        view, *file, [master, asset] { return master ? master->downloadRetailerAsset(*asset) : nullptr; }, true);
}

}  // namespace mobile::module::retailers
