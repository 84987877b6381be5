/*
 * Turns assets, stock items and album photos into image sources. A file already on disk is wrapped
 * at once; otherwise a download is requested and the returned source follows its notifier until
 * the file or a failure arrives. Null stands for an item without a target file, the error graphic
 * for a picture that cannot be had.
 */
#include "mobile/model/Stock.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/util/AssetResolver.h"

namespace mobile::service::media {

namespace d = model::domain;

namespace {

// A picture that is still on its way: the views hear its file once the
// download ends, or get the error graphic when it fails.
class DownloadingImageSource : public ::ui::view::ImageSource {
public:
    using Arrived = std::function<void(const std::string& localUrl)>;

    // `arrived` hears the file first (a photo variant remembers it).
    void follow(const std::shared_ptr<ui::FileDownloadNotifier>& notifier, Arrived arrived = {}) {
        // Held weakly, so a pending download does not keep a source alive that no view uses any
        // more. shared_from_this() needs an existing shared owner, which is why downloading()
        // creates the source first and calls this afterwards.
        std::weak_ptr<DownloadingImageSource> self =
            std::static_pointer_cast<DownloadingImageSource>(shared_from_this());
        auto ended = [self, arrived](platform::Event& e) {
            auto source = self.lock();
            if (!source) return;
            const auto& outcome = static_cast<const ui::FileDownloadEvent&>(e);
            // Either outcome ends both subscriptions, so the source reacts once. The locked
            // pointer keeps it alive through the rest of the handler.
            source->subscriptions_.clear();
            if (e.type() == ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED) return source->assignErrorContent();
            if (arrived) arrived(outcome.localUrl);
            source->assignUrl(outcome.localUrl);
        };
        subscriptions_.push_back(notifier->subscribe(ui::FileDownloadEvent::FILE_DOWNLOADED, ended));
        subscriptions_.push_back(notifier->subscribe(ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED, ended));
    }

private:
    // Two entries while the download is pending, none after its outcome.
    std::vector<platform::Subscription> subscriptions_;
};

// An absent or empty path, a folder and a failed look-up all give false, without throwing.
bool isFile(const std::optional<std::string>& path) {
    std::error_code ec;
    return path && !path->empty() && std::filesystem::is_regular_file(*path, ec);
}

::ui::view::ImageSourcePtr downloading(const std::shared_ptr<ui::FileDownloadNotifier>& notifier,
                                       DownloadingImageSource::Arrived arrived = {}) {
    if (!notifier) return ::ui::view::ImageSource::ErrorSource();
    auto source = std::make_shared<DownloadingImageSource>();
    source->follow(notifier, std::move(arrived));
    return source;
}

}  // namespace

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const d::RetailerAsset& asset) {
    const auto file = resolver_->getLocalRetailerAssetFile(asset);
    if (!file) return nullptr;
    if (isFile(file->string())) return std::make_shared<::ui::view::ImageSource>(file->string());
    return downloading(downloadRetailerAsset(asset));
}

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const d::IDomainObjectWithImageInfo& item) {
    const auto file = resolver_->getLocalStockItemFile(&item);
    if (!file) return nullptr;
    if (isFile(file->string())) return std::make_shared<::ui::view::ImageSource>(file->string());
    return downloading(downloadStockMedia(item, false));
}

::ui::view::ImageSourcePtr ImageMasterImpl::getAssetSource(const std::string& assetName) {
    auto asset = stock_ ? stock_->getAsset(assetName) : nullptr;
    return asset ? getSource(*asset) : nullptr;
}

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const std::shared_ptr<const d::AlbumImage>& image, int width,
                                                      int height) {
    if (!image) return ::ui::view::ImageSource::ErrorSource();
    // The photo builds its variants on first use; choosing one changes
    // nothing the caller sees, so the photo may be handed over as const.
    auto& photo = const_cast<d::AlbumImage&>(*image);
    // A box needs both sides above zero: 300 by 200 picks the closest variant, while 0 by 200
    // falls back to the one named "small".
    auto size = width <= 0 || height <= 0 ? photo.getSizeByName("small")
                                          : photo.getSize(width, height, d::AlbumImageSize::TACTIC_CLOSEST);
    if (!size) return ::ui::view::ImageSource::ErrorSource();
    if (isFile(size->getLocalUrl())) return std::make_shared<::ui::view::ImageSource>(size->getLocalUrl());
    const auto file = resolver_->getFileForStoringRemoteAlbumImage(photo, *size);
    // The file can be on disk although the variant has no record of it. Recording it here lets the
    // next call finish at the check above.
    if (isFile(file.string())) {
        size->setLocalUrl(file.string());
        return std::make_shared<::ui::view::ImageSource>(file.string());
    }
    // The callback holds the variant itself and records the file on arrival, before the views get
    // it, so later requests find it locally. After a failure nothing is recorded.
    return downloading(download(size->remoteUrl, file, false),
                       [size](const std::string& localUrl) { size->setLocalUrl(localUrl); });
}

}  // namespace mobile::service::media
