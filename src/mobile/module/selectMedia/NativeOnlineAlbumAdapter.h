#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/ui/OnlineImage.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/IGridAdapter.h"
#include "mobile/module/selectMedia/GridAdapters.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"

namespace mobile::ui {
class ImageMaster;
class AlbumImageDownloadNotifier;
}
namespace mobile::util {
class FileCacheUtil;
}
namespace platform {
class Injector;
}

namespace mobile::module::selectMedia {

// The bridge through which the native photo grid shows an online or social
// album: it answers the grid's info requests by index from the album's grid
// adapter (at once, or when the adapter's source has the photo) and its
// thumbnail requests from the disk cache or by a download at the grid's
// thumbnail edge. Every request is answered exactly once; leaving an album
// cancels its downloads and every waiting info request.
class NativeOnlineAlbumAdapter : public ane::ui::IOnlineAlbumSource, public ane::ui::IOnlineImageLoader {
public:
    explicit NativeOnlineAlbumAdapter(platform::Injector& injector);
    NativeOnlineAlbumAdapter(std::shared_ptr<mobile::ui::ImageMaster> images, std::shared_ptr<util::FileCacheUtil> cache);
    ~NativeOnlineAlbumAdapter() override;

    const std::shared_ptr<model::transient::IGridAdapter>& currentAdapter() const { return adapter_; }
    void setDisplayParameters(int thumbSize) { thumbSize_ = thumbSize; }
    void setAlbum(const model::domain::AlbumPtr& album);
    void cancelAllLoading();

    int getCount() override { return adapter_ ? adapter_->getCount() : 0; }
    std::string getAlbumId() override { return albumId_.value_or(""); }
    int getIndex(const ane::ui::OnlineImage& image) override;
    bool setImageInfo(int index, ane::ui::OnlineImage& image) override;

    void loadInfo(const std::shared_ptr<ane::ui::IOnlineImageRequest>& request) override;
    void cancelInfoRequest(const std::shared_ptr<ane::ui::IOnlineImageRequest>& request) override;
    void loadThumbnail(const std::shared_ptr<ane::ui::IOnlineThumbnailRequest>& request) override;
    void cancelThumbnailRequest(const std::shared_ptr<ane::ui::IOnlineThumbnailRequest>& request) override;

private:
    struct PendingThumbnail {
        std::shared_ptr<mobile::ui::AlbumImageDownloadNotifier> notifier;
        std::shared_ptr<ane::ui::IOnlineThumbnailRequest> request;
        std::vector<platform::Subscription> listening;
    };
    void stopPending(bool allAlbums);
    void onItemChanged(int position);
    std::optional<std::string> cachedThumbnail(model::domain::AlbumImage& image);
    void thumbnailAnswered(const mobile::ui::AlbumImageDownloadNotifier* notifier, platform::Event& event);

    std::shared_ptr<mobile::ui::ImageMaster> images_;
    std::shared_ptr<util::FileCacheUtil> cache_;
    model::domain::AlbumPtr album_;
    std::optional<std::string> albumId_;
    std::shared_ptr<model::transient::IGridAdapter> adapter_;
    std::shared_ptr<AlbumImageAdapter> snapshot_ = std::make_shared<AlbumImageAdapter>();
    int thumbSize_ = 0;
    std::vector<std::unique_ptr<PendingThumbnail>> thumbnails_;
    std::vector<std::shared_ptr<ane::ui::IOnlineImageRequest>> infos_;
    platform::ScopedConnection itemChanged_;
};

}  // namespace mobile::module::selectMedia
