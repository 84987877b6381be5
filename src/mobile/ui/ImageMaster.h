#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "ui/view/ImageSource.h"

namespace mobile::model::domain {
class AlbumImage;
class IDomainObjectWithImageInfo;
class RetailerAsset;
}

namespace mobile::ui {

// One queued or running file download; dispatches FileDownloadEvents
// ("fileDownloaded", "fileDownloadFailed", and with progress tracking
// "fileDownloadProgress") on the frame-loop thread.
class FileDownloadNotifier : public platform::EventDispatcher {
public:
    FileDownloadNotifier(std::string remoteUrl, std::filesystem::path localFile, bool trackProgress)
        : remoteUrl(std::move(remoteUrl)), localFile(std::move(localFile)), trackProgress(trackProgress) {}

    const std::string remoteUrl;
    const std::filesystem::path localFile;
    bool trackProgress;
};

// One size variant of an album image being downloaded (a remote photo) or
// exported by the device's image processing (a device photo). Dispatches
// one AlbumImageEvent, "albumImageMediaDownloaded" (the local file's URL in
// `localUrl`) or "albumImageMediaDownloadFailed" (`error` says why), on the
// frame-loop thread and never before the call that made it has returned.
class AlbumImageDownloadNotifier : public platform::EventDispatcher {
public:
    explicit AlbumImageDownloadNotifier(std::shared_ptr<model::domain::AlbumImage> image) : image(std::move(image)) {}

    const std::shared_ptr<model::domain::AlbumImage> image;
};

// The media provider: pictures for the views and the download queue through
// which stock images, retailer assets and photos are fetched. Declared with
// the toolkit, whose image field asks it for pictures and below the stock
// pipeline that queues stock images through it; the media services
// (service::media::ImageMasterImpl) implement it.
//
// - Downloads run three at a time, first come first served. A download equal
//   to one still queued or running (same address and same file) is not
//   queued again: its notifier comes back, with one hold more. Downloads are
//   never retried.
// - A file is written whole (atomic rename) and only after a 2xx answer;
//   anything else ends with "fileDownloadFailed" whose `error` names why.
// - An item or asset without an address or a file gets no download (null).
// - Photo variants: a remote photo's variant comes through the download
//   queue (another variant is tried when one fails); a device photo's is
//   exported by the image processing, one export at a time; equal requests
//   (same photo object, same variant or box and tactic) share one notifier.
//   Without a native side a device export fails at once (still announced
//   after the call has returned).
// - cancelQueued(notifier) releases one hold; once nobody holds a download
//   or export that has not started, it leaves its queue and announces
//   nothing. One that has started runs to its end.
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
    // The address into the file (null for an empty address).
    virtual std::shared_ptr<FileDownloadNotifier> downloadRemoteAsset(const std::string& url,
                                                                      const std::filesystem::path& localFile,
                                                                      bool isMedia = true, bool trackProgress = false) = 0;
    // The photo's variant of that name ("small", "medium", "large", "original").
    virtual std::shared_ptr<AlbumImageDownloadNotifier> downloadAlbumImageSize(
        const std::shared_ptr<model::domain::AlbumImage>& image, const std::string& sizeName) = 0;
    // The variant that suits a width x height box best by the tactic.
    virtual std::shared_ptr<AlbumImageDownloadNotifier> downloadAlbumImage(
        const std::shared_ptr<model::domain::AlbumImage>& image, int width, int height, const std::string& tactic) = 0;
    // Releases one hold of a notifier this provider returned (a download, or
    // a photo variant's download or export); none does nothing.
    virtual void cancelQueued(const std::shared_ptr<FileDownloadNotifier>& notifier) = 0;
    virtual void cancelQueued(const std::shared_ptr<AlbumImageDownloadNotifier>& notifier) = 0;
    // The source of the photo's size variant closest to width x height (the
    // "small" variant when either is 0): its local file when there is one,
    // otherwise a source that downloads the variant and delivers it when it
    // arrives. The error source for no photo or no usable variant.
    virtual ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>& image,
                                                 int width = 0, int height = 0) = 0;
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
};

using ImageMasterPtr = std::shared_ptr<ImageMaster>;

}  // namespace mobile::ui
