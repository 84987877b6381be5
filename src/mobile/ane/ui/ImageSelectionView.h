#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/ui/ImageSelectionConfig.h"
#include "mobile/ane/ui/OnlineImage.h"
#include "mobile/ane/ui/media/ImageSelectionData.h"

namespace mobile::ane::ui {

// Facade of the "ImageSelection" context: the native photo grid. At most one
// instance lives at a time (create()). It mirrors the grid's selections,
// relays its statuses with the application's records, and serves the native
// side's requests for online image info and thumbnails through the loader.
class ImageSelectionView : public ExtensionContextInterface,
                           public std::enable_shared_from_this<ImageSelectionView> {
public:
    static constexpr const char* CONTEXT_TYPE = "ImageSelection";
    static constexpr size_t BATCH_SIZE = 5;

    // The instance, made on the first call with this loader.
    static std::shared_ptr<ImageSelectionView> create(std::shared_ptr<IOnlineImageLoader> onlineLoader);
    static std::shared_ptr<ImageSelectionView> selectionView();

    // Only create() may construct; anywhere else this throws.
    explicit ImageSelectionView(std::shared_ptr<IOnlineImageLoader> onlineLoader);

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    int albumSelectionCount() const { return selectionData_.getCurrentSelectionsCount(); }

    void createView(const ImageSelectionConfig& config);
    void disposeView();
    bool hasView() const { return hasView_; }
    void displayDeviceAlbum(const std::string& albumID);
    // The data of the selections no longer in the album, or none.
    std::optional<std::vector<AnyObject>> displayOnlineAlbum(
        const std::shared_ptr<IOnlineAlbumSource>& source);
    void cancelDisplay();
    void selectAllImages(int limit);
    void cancelSelectAll();
    void setSelectionAllowed(bool isAllowed);
    std::optional<std::vector<DevicePhotoPtr>> deselectAllImages(bool onlyForCurrentAlbum);
    void showSelectedImages();
    void hideSelectedImages();
    void deselectImages(const std::vector<AnyObject>& imagesData);
    void commitSelections();
    void clearUncommittedSelections();
    AnyObject getImageAt(int index);
    bool isImageSelected(int index);
    void toggleImageAt(int index);
    void finishPreviewing();
    void dispose() override;

    bool isSelectingAll() const { return isSelectingAll_; }
    const media::ImageSelectionData& selectionData() const { return selectionData_; }
    const std::vector<int>& unavailableImageIndexes() const { return unavailable_; }
    size_t pendingInfoRequests() const { return pendingInfo_ ? pendingInfo_->size() : 0; }
    size_t pendingThumbRequests() const { return pendingThumb_ ? pendingThumb_->size() : 0; }

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    bool onlineAlbumShown() const;
    void requestInfo(int index);
    void onInfoAnswer(OnlineImageRequest& request);
    void onThumbAnswer(OnlineThumbnailRequest& request);
    OnlineImagePtr lookUpThumbImage(const NativeValue& data);
    void dispatchBuffer();
    void askForUnavailable();
    void onAllImagesSelected(const NativeValue& data);
    std::shared_ptr<OnlineImageRequest> takeInfoRequest();
    std::shared_ptr<OnlineThumbnailRequest> takeThumbRequest();

    bool visible_ = true;
    bool hasView_ = false;
    media::ImageSelectionData selectionData_;
    std::shared_ptr<IOnlineImageLoader> onlineLoader_;
    std::shared_ptr<IOnlineAlbumSource> onlineSource_;
    std::optional<std::map<int, std::shared_ptr<OnlineImageRequest>>> pendingInfo_;
    std::optional<std::map<OnlineImagePtr, std::shared_ptr<OnlineThumbnailRequest>>> pendingThumb_;
    std::vector<std::shared_ptr<OnlineImageRequest>> infoPool_;
    std::vector<std::shared_ptr<OnlineThumbnailRequest>> thumbPool_;
    bool isSelectingAll_ = false;
    bool hasSelectAllLimit_ = false;
    int selectAllLimit_ = 0;
    std::optional<std::vector<AnyObject>> selectionBuffer_;
    std::vector<int> unavailable_;
};

}  // namespace mobile::ane::ui

namespace mobile::ane {
using ui::ImageSelectionView;
}
