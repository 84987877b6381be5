/*
 * Translates between the selection screen's picks and delegate and the transfer adapter's device
 * photos and delegate. Each call reduces the picks to photos and, if the screen gave a delegate,
 * wraps it in a local ScreenDelegate for the length of that call.
 */
#include "mobile/module/TransferSelectionDestination.h"

#include "platform/framework/Injector.h"

namespace mobile::module {

namespace {

using brisolaair::TransferSelectMediaAdapter;
using selectMedia::Picks;

// The device photos of the picks (the transfer sends nothing else).
TransferSelectMediaAdapter::DevicePhotos devicePhotosOf(const Picks& picks) {
    // Picks without a device photo are skipped, so the result may be shorter than the picks, or
    // empty.
    TransferSelectMediaAdapter::DevicePhotos photos;
    for (const auto& pick : picks)
        if (pick.devicePhoto) photos.push_back(pick.devicePhoto);
    return photos;
}

// The screen's delegate, told in the screen's terms.
class ScreenDelegate final : public brisolaair::ISelectionDelegate {
public:
    ScreenDelegate(std::shared_ptr<selectMedia::ISelectionDelegate> screen, const Picks& picks)
        : screen_(std::move(screen)), picks_(picks) {}
    // The adapter's own photo list is ignored; the screen gets the picks it passed in.
    bool imageSelected(const model::domain::AlbumImagePtr& image, int selectedCount,
                       const std::vector<ane::DevicePhotoPtr>&) override {
        return screen_->imageSelected(image, selectedCount, picks_);
    }
    void imageSelectionComplete() override { screen_->imageSelectionComplete(); }
    void imageDeselected(const model::domain::AlbumImagePtr& image) override { screen_->imageDeselected(image); }

private:
    std::shared_ptr<selectMedia::ISelectionDelegate> screen_;
    // Held by reference, so the picks must outlive this delegate.
    const Picks& picks_;
};

}  // namespace

void mapTransferSelection(platform::Injector& injector) {
    injector.mapSingleton<TransferSelectionDestination>();
    injector.mapAlias<controller::navDef::ISelectMediaDestination, TransferSelectionDestination>(
        {}, "TransferSelectMediaAdapter");
}

TransferSelectionDestination::TransferSelectionDestination(platform::Injector& injector)
    : adapter_(injector.get<TransferSelectMediaAdapter>()) {}

void TransferSelectionDestination::select(const Picks& images, std::shared_ptr<selectMedia::ISelectionDelegate> delegate) {
    if (!delegate) return adapter_->select(devicePhotosOf(images));
    // The adapter gets a plain pointer to this local, so it may use the delegate only until select
    // returns.
    ScreenDelegate told(std::move(delegate), images);
    adapter_->select(devicePhotosOf(images), &told);
}

void TransferSelectionDestination::deselect(const Picks& images, std::shared_ptr<selectMedia::ISelectionDelegate> delegate) {
    if (!delegate) return adapter_->deselect(devicePhotosOf(images));
    ScreenDelegate told(std::move(delegate), images);
    adapter_->deselect(devicePhotosOf(images), &told);
}

void TransferSelectionDestination::deselectAll(bool forCurrentAlbum,
                                               std::shared_ptr<selectMedia::ISelectionDelegate> delegate) {
    if (!delegate) return adapter_->deselectAll(forCurrentAlbum);
    // A named local, because ScreenDelegate keeps a reference and a temporary would be gone before
    // the adapter's call.
    const Picks none;
    ScreenDelegate told(std::move(delegate), none);
    adapter_->deselectAll(forCurrentAlbum, &told);
}

}  // namespace mobile::module
