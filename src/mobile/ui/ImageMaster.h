#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "ui/view/ImageSource.h"

namespace mobile::model::domain {
class AlbumImage;
class IDomainObjectWithImageInfo;
class IDomainObjectWithImageUrl;
class RetailerAsset;
}
namespace mobile::util::queue {
class IQueueTask;
}

namespace mobile::ui {

// What every notifier of the media provider is: an event source for one
// queued task, which the media services keep beside it so that
// ImageMaster::cancelQueued can find the task behind a notifier.
class DownloadNotifier : public platform::EventDispatcher {
public:
    // The queue task whose outcome this notifier announces (none once it went).
    std::shared_ptr<util::queue::IQueueTask> task() const { return task_.lock(); }
    // Set by the media services when they tie the notifier to its task.
    void setTask(std::weak_ptr<util::queue::IQueueTask> task) { task_ = std::move(task); }

private:
    std::weak_ptr<util::queue::IQueueTask> task_;
};

// One queued or running file download; dispatches FileDownloadEvents
// ("fileDownloaded", "fileDownloadFailed", and with progress tracking
// "fileDownloadProgress") on the frame-loop thread.
class FileDownloadNotifier : public DownloadNotifier {
public:
    FileDownloadNotifier(std::string remoteUrl, std::filesystem::path localFile, bool trackProgress)
        : remoteUrl(std::move(remoteUrl)), localFile(std::move(localFile)), trackProgress(trackProgress) {}

    const std::string remoteUrl;
    const std::filesystem::path localFile;
    bool trackProgress;
};

// One size variant of an album image being downloaded (a remote photo) or
// prepared by the device's image processing (a device photo). Dispatches
// one AlbumImageEvent, "albumImageMediaDownloaded" (the local file's URL in
// `localUrl`) or "albumImageMediaDownloadFailed" (`error` says why), on the
// frame-loop thread and never before the call that made it has returned.
class AlbumImageDownloadNotifier : public DownloadNotifier {
public:
    explicit AlbumImageDownloadNotifier(std::shared_ptr<model::domain::AlbumImage> image) : image(std::move(image)) {}

    const std::shared_ptr<model::domain::AlbumImage> image;
};

// The media provider: pictures for the views and the queues through which
// stock images, retailer assets, design files and photos are fetched.
// Declared with the toolkit, whose image field asks it for pictures, and
// below the stock pipeline that queues stock images through it; the media
// services (service::media::ImageMasterImpl) implement it.
//
// - Network downloads run three at a time, device photos are prepared one at
//   a time; neither queue starts anything new while the UI engine runs an
//   expensive operation (a transition, fast scrolling).
// - Equal requests (file downloads: same address and file; photos: same photo
//   object and same size name, or same box and tactic) share one task and
//   get the same notifier, each caller holding it once.
// - Outcomes come after the requesting call has returned; nothing is retried
//   (a failed remote photo size gives way to its other sizes first).
// - cancelQueued(notifier) lets go of one hold; a task nobody holds leaves
//   its queue if it has not started; a started one runs to its end.
// - A request without an address or a target file gets no download (null).
class ImageMaster {
public:
    virtual ~ImageMaster() = default;

    // The stock item's picture (AssetResolver::getRemoteUrlForStockItem) into
    // its file (getLocalStockItemFile); with trackProgress the notifier also
    // reports byte progress.
    virtual std::shared_ptr<FileDownloadNotifier> downloadStockMedia(
        const model::domain::IDomainObjectWithImageInfo& item, bool trackProgress) = 0;
    // The asset's address into AssetResolver::getLocalRetailerAssetFile.
    virtual std::shared_ptr<FileDownloadNotifier> downloadRetailerAsset(const model::domain::RetailerAsset& asset) = 0;
    // The address into the file (null for an empty address or no file).
    virtual std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url,
                                                                      const std::filesystem::path& localFile,
                                                                      bool isMedia = true, bool trackProgress = false) = 0;
    // The photo's size of that name ("small", "medium", "large", "original").
    virtual std::shared_ptr<AlbumImageDownloadNotifier> downloadAlbumImageSize(
        const std::shared_ptr<model::domain::AlbumImage>& image, const std::string& sizeName) = 0;
    // The size that suits a width x height box best by the tactic.
    virtual std::shared_ptr<AlbumImageDownloadNotifier> downloadAlbumImage(
        const std::shared_ptr<model::domain::AlbumImage>& image, int width, int height, const std::string& tactic) = 0;
    // Releases one hold of a notifier this provider returned (a download, or
    // a photo size's download or preparation); none does nothing.
    virtual void cancelQueued(const std::shared_ptr<FileDownloadNotifier>& notifier) = 0;
    virtual void cancelQueued(const std::shared_ptr<AlbumImageDownloadNotifier>& notifier) = 0;

    // A source for an image view: the file at once when it is on disk,
    // otherwise a source fed by a queued download (the error graphic when it
    // fails). A source belongs to the views that show it and goes back to
    // its pool when the last of them lets go; it is never shared between
    // two calls. The photo's size closest to width x height (a box of the
    // online "small" size when either is 0); the error source for no photo.
    virtual ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image,
                                                 int width = 0, int height = 0) = 0;
    // A design template or template category's picture for the box. A
    // provider that serves no such pictures answers none.
    virtual ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageUrl& object, int width,
                                                 int height) {
        (void)object, (void)width, (void)height;
        return nullptr;
    }
    // The picture of a retailer asset, or of a catalogue record with an image
    // (a main category, a language): its local file when it is there, else a
    // source that downloads it first and delivers it when it arrives (the
    // error graphic when that fails or nothing can be fetched). None when the
    // asset or record names no file at all.
    virtual ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset& asset) = 0;
    virtual ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo& item) = 0;
    // The picture of the stock's retailer asset of that name for the current
    // language ("LOGO_HEADER"); none when the stock has no such asset.
    virtual ::ui::view::ImageSourcePtr getAssetSource(const std::string& assetName) = 0;
    // A new instance of a graphic of the library loaded at start-up ("icon_cart"),
    // or none.
    virtual platform::DisplayObjectPtr getEmbeddedImage(const std::string& name) {
        (void)name;
        return nullptr;
    }
};

using ImageMasterPtr = std::shared_ptr<ImageMaster>;

}  // namespace mobile::ui
