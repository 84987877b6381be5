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

// The media provider: pictures for the views and the download queue through
// which stock images, retailer assets and photos are fetched. Declared with
// the toolkit, whose image field asks it for pictures and below the stock
// pipeline that queues stock images through it; the media services
// (service::media::ImageMasterImpl) implement it.
//
// - Downloads run three at a time, first come first served. A download equal
//   to one still queued or running (same address and same file) is not
//   queued again: its notifier comes back. Downloads are never retried.
// - A file is written whole (atomic rename) and only after a 2xx answer;
//   anything else ends with "fileDownloadFailed" whose `error` names why.
// - An item or asset without an address or a file gets no download (null).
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
    // Takes the notifier's download out of the queue when it has not begun
    // (its notifier then reports nothing); a running one goes on. None or an
    // unknown notifier does nothing.
    virtual void cancelQueued(const std::shared_ptr<FileDownloadNotifier>& notifier) = 0;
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
