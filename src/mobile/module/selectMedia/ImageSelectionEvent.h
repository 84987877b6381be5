#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/DevicePhoto.h"
#include "mobile/model/domain/AlbumImage.h"
#include "platform/core/Event.h"

namespace mobile::model::domain {
class Album;
}

namespace mobile::module::selectMedia {

// One pick: a device photo of the native grid, or an album image (a stored
// record, or a fresh image of an online or social album).
struct Pick {
    ane::DevicePhotoPtr devicePhoto;
    model::domain::AlbumImagePtr image;
    // Anything else the grid handed over (refused by the selection).
    bool unknown = false;

    static Pick of(ane::DevicePhotoPtr photo) { return {std::move(photo), nullptr}; }
    static Pick of(model::domain::AlbumImagePtr image) { return {nullptr, std::move(image)}; }
    bool operator==(const Pick&) const = default;
};
using Picks = std::vector<Pick>;

// Whether a selected image came from the album: the album's source, and
// for "online" the album's remote id, for any other source its external id.
bool isImageOfAlbum(const model::domain::AlbumImage& image, const model::domain::Album& album);

// Hears of each pick placed or removed and of the end of a batch.
class ISelectionDelegate {
public:
    virtual ~ISelectionDelegate() = default;
    // After each pick was placed (or found in the list): false stops the batch.
    virtual bool imageSelected(const model::domain::AlbumImagePtr& image, int selectedCount, const Picks& images) = 0;
    // The whole batch was handled (also an empty one); not after a stop.
    virtual void imageSelectionComplete() = 0;
    virtual void imageDeselected(const model::domain::AlbumImagePtr& image) = 0;
};

// A selection request on the bus, carried out by the selection commands.
class ImageSelectionEvent : public platform::Event {
public:
    static constexpr const char* IMAGES_SELECTED_FOR_PROJECT = "imagesSelected";
    static constexpr const char* IMAGES_DESELECTED_FOR_PROJECT = "imagesDeselected";
    static constexpr const char* CLEAR_IMAGES_FOR_PROJECT = "clearImages";
    static constexpr const char* IMAGES_SELECTED_FOR_ACCOUNT_UPLOADING = "imagesSelectedForAccountUploading";
    static constexpr const char* IMAGES_DESELECTED_FOR_ACCOUNT_UPLOADING = "imagesDeselectedForAccountUploading";
    static constexpr const char* CLEAR_IMAGES_FOR_ACCOUNT_UPLOADING = "clearImagesForAccountUploading";

    ImageSelectionEvent(std::string type, std::optional<Picks> images, std::shared_ptr<ISelectionDelegate> delegate)
        : Event(std::move(type)), images(std::move(images)), delegate(std::move(delegate)) {}

    std::optional<Picks> images;
    std::shared_ptr<ISelectionDelegate> delegate;
    platform::EventPtr clone() const override { return std::make_shared<ImageSelectionEvent>(*this); }
};

}  // namespace mobile::module::selectMedia
