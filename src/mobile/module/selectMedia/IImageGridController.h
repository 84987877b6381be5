#pragma once

#include <memory>
#include <optional>

#include "mobile/model/domain/Album.h"
#include "mobile/module/selectMedia/ImageSelectionEvent.h"

namespace ui::view {
class View;
}

namespace mobile::module::selectMedia {

// What the image selection screen hears of its grid.
class IImageGridDelegate {
public:
    virtual ~IImageGridDelegate() = default;
    virtual Picks selectedImagesRequested() = 0;
    virtual void selectionPrevented() = 0;
    virtual void imagePreviewRequested(int index) = 0;
    virtual void imagesSelectionRequested(const Picks& images) = 0;
    virtual void imagesDeselectionRequested(const Picks& images) = 0;
    virtual void selectAllProgressReceived(const Picks& images, bool isFinalBatch) = 0;
    virtual int selectionModeRequested() = 0;
};

// The image grid as the screen and the preview drive it: the native photo
// grid on phones, the list grid elsewhere. Both keep their own marks.
class IImageGridController {
public:
    virtual ~IImageGridController() = default;
    virtual std::shared_ptr<::ui::view::View> view() = 0;
    // Marked images of the album shown (always 0 for the list grid).
    virtual int albumSelectionCount() = 0;
    virtual void setDelegate(IImageGridDelegate* delegate) = 0;
    virtual void activateGrid() = 0;
    virtual void deactivateGrid() = 0;
    virtual void displayAlbum(const model::domain::AlbumPtr& album) = 0;
    virtual void showAlbumImages() = 0;
    virtual void showSelectedImages() = 0;
    virtual void setSelectionAllowed(bool allowed) = 0;
    // 0: no limit.
    virtual void selectAllImages(int limit) = 0;
    virtual void cancelSelectAll() = 0;
    // Images of other albums unmarked with this one (native grid), or none.
    virtual std::optional<Picks> deselectAllImages(bool onlyForCurrentAlbum) = 0;
    virtual void deselectImages(const Picks& images) = 0;
    virtual void commitSelections() = 0;
    virtual std::optional<Pick> getImageAt(int index) = 0;
    virtual bool isImageSelected(int index) = 0;
    virtual void toggleImageAt(int index) = 0;
    virtual void finishPreviewing() = 0;
};

}  // namespace mobile::module::selectMedia
