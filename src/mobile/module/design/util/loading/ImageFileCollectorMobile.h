#pragma once

#include <memory>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/module/design/util/loading/FileCollectorMobile.h"

namespace mobile::module::design::util::loading {

// Photos of image holders: a file (an AlbumImageFile) is the album image of
// its id among the cart item's photos, at the size wanted: its "small"
// variant for the thumbnail marker, else the design variant that fits the
// size best. Its local copy is that variant's local file; missing, a remote
// photo is downloaded for the box, a device photo has that variant exported.
// A photo not in the list (or no list) stands for nothing, and so does a
// device photo without a design variant.
class ImageFileCollectorMobile : public FileCollectorMobile {
public:
    static constexpr const char* TAG = "ImageFileCollectorMobile";
    static constexpr const char* ERROR_DOWNLOAD = "[ImageFileCollectorMobile] download failed";
    using Images = std::shared_ptr<const std::vector<model::domain::AlbumImagePtr>>;

    ImageFileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                             std::shared_ptr<mobile::util::FileCacheUtil> cache, Images images);

protected:
    std::any getObject(const project_designer::utils::loading::CollectableFile& file) override;
    std::optional<std::string> getLocalImageFile(const std::any& object,
                                                 const project_designer::utils::loading::CollectableFile& file) override;
    void downloadMedia(const std::any& object, const project_designer::utils::loading::CollectableFile& file) override;

private:
    static model::domain::AlbumImageSizePtr variantFor(model::domain::AlbumImage& image,
                                                       const project_designer::utils::loading::CollectableFile& file);

    Images images_;
};

}  // namespace mobile::module::design::util::loading
