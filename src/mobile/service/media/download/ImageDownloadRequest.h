#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/AlbumImage.h"

namespace mobile::util {
class AssetResolver;
}

namespace mobile::service::media {

class FileSaver;

// Which size of a remote photo to fetch, chosen anew at every execution
// among the sizes whose remote copy has not been marked unavailable.
class ImageDownloadRequest {
public:
    virtual ~ImageDownloadRequest() = default;
    virtual const model::domain::AlbumImagePtr& image() const = 0;
    // The size the last execution chose, and its addresses (none before).
    virtual const model::domain::AlbumImageSizePtr& size() const = 0;
    virtual std::optional<std::string> localUrl() const = 0;
    virtual std::optional<std::string> remoteUrl() const = 0;
    // Has the saver fetch the chosen size into its disk-cache file; false
    // (nothing asked of the saver) when no size is left or the chosen one is
    // too large to ask for.
    virtual bool execute(FileSaver& fileSaver) = 0;
    virtual bool equals(const ImageDownloadRequest& other) const = 0;
};

// A request set up by size name or by a box and a tactic. Sizes wider or
// taller than MAX_SIDE pixels, or of more than MAX_PIXELS pixels, are never
// fetched (the picture could not be decoded).
class ImageDownloadRequestImpl final : public ImageDownloadRequest {
public:
    static constexpr int32_t MAX_SIDE = 8191;
    static constexpr int64_t MAX_PIXELS = 16777215;

    // Throws std::logic_error "Only remote album images are supported." for a
    // device photo.
    ImageDownloadRequestImpl(model::domain::AlbumImagePtr image, std::shared_ptr<util::AssetResolver> resolver);

    void setupForName(std::string sizeName);
    void setupForSize(int32_t width, int32_t height, std::string tactic);

    const model::domain::AlbumImagePtr& image() const override { return image_; }
    const model::domain::AlbumImageSizePtr& size() const override { return size_; }
    std::optional<std::string> localUrl() const override;
    std::optional<std::string> remoteUrl() const override;
    bool execute(FileSaver& fileSaver) override;
    bool equals(const ImageDownloadRequest& other) const override;

    static bool isTooLarge(const model::domain::AlbumImageSize& size);

private:
    model::domain::AlbumImageSizePtr choose() const;

    model::domain::AlbumImagePtr image_;
    std::shared_ptr<util::AssetResolver> resolver_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::optional<std::string> tactic_;
    std::optional<std::string> sizeName_;
    model::domain::AlbumImageSizePtr size_;
};

}  // namespace mobile::service::media
