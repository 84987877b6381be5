/*
 * Copies the file name and creation time out of the photo at construction, so sorting reads the
 * stored values.
 */
#include "mobile/module/product/vo/HolderAlbumImage.h"

#include "project_designer/views/containers/HolderVO.h"

namespace mobile::module::product::vo {

HolderAlbumImage::HolderAlbumImage(model::domain::AlbumImagePtr albumImage,
                                   std::shared_ptr<project_designer::views::containers::HolderVO> holderVO)
    : holderVO_(std::move(holderVO)), albumImage_(std::move(albumImage)) {
    // Without a photo the name stays empty and the time unset.
    if (!albumImage_) return;
    fileName_ = albumImage_->getFilename();
    // An invalid date counts as none, so the time orders put the picture last.
    if (albumImage_->createdAt && albumImage_->createdAt->isValid())
        createdTimestamp_ = albumImage_->createdAt->time();
}

}  // namespace mobile::module::product::vo
