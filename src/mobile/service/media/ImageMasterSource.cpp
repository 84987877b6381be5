#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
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
    void follow(const std::shared_ptr<ui::FileDownloadNotifier>& notifier, d::AlbumImageSizePtr size) {
        std::weak_ptr<DownloadingImageSource> self =
            std::static_pointer_cast<DownloadingImageSource>(shared_from_this());
        auto ended = [self, size](platform::Event& e) {
            auto source = self.lock();
            if (!source) return;
            const auto& outcome = static_cast<const ui::FileDownloadEvent&>(e);
            source->subscriptions_.clear();
            if (e.type() == ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED) return source->assignErrorContent();
            size->setLocalUrl(outcome.localUrl);
            source->assignUrl(outcome.localUrl);
        };
        subscriptions_.push_back(notifier->subscribe(ui::FileDownloadEvent::FILE_DOWNLOADED, ended));
        subscriptions_.push_back(notifier->subscribe(ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED, ended));
    }

private:
    std::vector<platform::Subscription> subscriptions_;
};

bool isFile(const std::optional<std::string>& path) {
    std::error_code ec;
    return path && !path->empty() && std::filesystem::is_regular_file(*path, ec);
}

}  // namespace

::ui::view::ImageSourcePtr ImageMasterImpl::getSource(const std::shared_ptr<const d::AlbumImage>& image, int width,
                                                      int height) {
    if (!image) return ::ui::view::ImageSource::ErrorSource();
    // The photo builds its variants on first use; choosing one changes
    // nothing the caller sees, so the photo may be handed over as const.
    auto& photo = const_cast<d::AlbumImage&>(*image);
    auto size = width <= 0 || height <= 0 ? photo.getSizeByName("small")
                                          : photo.getSize(width, height, d::AlbumImageSize::TACTIC_CLOSEST);
    if (!size) return ::ui::view::ImageSource::ErrorSource();
    if (isFile(size->getLocalUrl())) return std::make_shared<::ui::view::ImageSource>(size->getLocalUrl());
    const auto file = resolver_->getFileForStoringRemoteAlbumImage(photo, *size);
    if (isFile(file.string())) {
        size->setLocalUrl(file.string());
        return std::make_shared<::ui::view::ImageSource>(file.string());
    }
    auto notifier = download(size->remoteUrl, file, false);
    if (!notifier) return ::ui::view::ImageSource::ErrorSource();
    auto source = std::make_shared<DownloadingImageSource>();
    source->follow(notifier, size);
    return source;
}

}  // namespace mobile::service::media
