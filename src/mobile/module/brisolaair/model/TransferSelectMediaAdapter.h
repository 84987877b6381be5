#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/ane/DevicePhoto.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/module/brisolaair/model/TransferInfo.h"
#include "mobile/service/local/transfer/DeviceImageTransferService.h"

namespace platform {
class Injector;
}

namespace mobile::module::brisolaair {

// Told of each photo as the media selection picks or unpicks it for a
// destination (the least of the photo sources' selection delegate that the
// transfer needs): imageSelected answers false to stop a batch, the rest of
// which the delegate keeps for later.
class ISelectionDelegate {
public:
    virtual ~ISelectionDelegate() = default;
    virtual bool imageSelected(const model::domain::AlbumImagePtr& image, int selectedCount,
                               const std::vector<ane::DevicePhotoPtr>& batch) = 0;
    virtual void imageSelectionComplete() = 0;
    virtual void imageDeselected(const model::domain::AlbumImagePtr& image) = 0;
};

// The photos chosen for the kiosk during a wireless transfer (one for the
// application, mapped as "TransferSelectMediaAdapter"): the media
// selection's multi-image destination, whose picks and unpicks the transfer
// service follows by the signals, sending each photo the moment it is
// picked. A device photo becomes its image once (kept in its association),
// so later picks and unpicks of that photo are the same image object.
// - select: adds every photo of the batch in order that is not chosen yet
//   (a photo chosen again is skipped, neither added nor told nor announced)
//   and tells the delegate; a delegate answering false stops the batch
//   there, imagesSelected carrying what was added so far.
// - deselect: removes the photos' images found in the list.
// - deselectAll(false): empties the list, allImagesDeselected carrying them
//   all; deselectAll(true): removes those of the source manager's selected
//   album, last first, as imagesDeselected.
class TransferSelectMediaAdapter final : public service::local::transfer::TransferSelectMediaAdapter,
                                         public controller::navDef::MultiImageDestination {
public:
    using DevicePhotos = std::vector<ane::DevicePhotoPtr>;
    explicit TransferSelectMediaAdapter(platform::Injector& injector);
    explicit TransferSelectMediaAdapter(std::shared_ptr<controller::navDef::SourceManager> sources)
        : sources_(std::move(sources)) {}

    bool allowSelectAll() const { return true; }
    bool allowSourceChange() const { return false; }
    bool showImageSelectGuide() const { return false; }
    int minImagesRequired() const { return 1; }
    int maxImagesRequired() const { return 0; }
    int deviceSelectionLimit() const { return 0; }
    bool isEnoughImages() const { return selected()->length() >= 1; }
    bool hasMaxImagesBeenSelected() const { return false; }
    const controller::navDef::ImageListPtr& getTotalSelectedList() const { return selected(); }
    int getDeviceImagesCount() const { return static_cast<int>(selected()->length()); }
    void validateImageSelection(const std::function<void()>& onComplete) const {
        if (onComplete) onComplete();
    }

    void select(const DevicePhotos& photos, ISelectionDelegate* delegate = nullptr);
    void deselect(const DevicePhotos& photos, ISelectionDelegate* delegate = nullptr);
    void deselectAll(bool forCurrentAlbum, ISelectionDelegate* delegate = nullptr);
    void clearSelectedList() override { selected()->clear(); }

    // Statistics of a transfer, when a caller attaches some (none does).
    std::shared_ptr<TransferInfo> transferInfo;

private:
    model::domain::AlbumImagePtr imageOf(const ane::DevicePhotoPtr& photo);
    std::optional<std::string> selectedAlbumId() const;

    std::shared_ptr<controller::navDef::SourceManager> sources_;
};

}  // namespace mobile::module::brisolaair
