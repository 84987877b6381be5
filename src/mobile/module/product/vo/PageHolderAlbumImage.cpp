/*
 * Keeps the pictures of one book page together with its image limits, and finds or removes a
 * picture across a list of such entries. Pictures are matched by pointer, so callers must pass the
 * object that addAlbumImage() returned.
 */
#include "mobile/module/product/vo/PageHolderAlbumImage.h"

#include <algorithm>

#include "project_designer/views/containers/CoverDataVO.h"

namespace mobile::module::product::vo {

PageHolderAlbumImage::PageHolderAlbumImage(std::shared_ptr<project_designer::views::containers::BookPageVO> pageVO,
                                           int32_t minImgPerPage, int32_t maxImgPerPage)
    : pageVO_(std::move(pageVO)), minImgPerPage_(minImgPerPage), maxImgPerPage_(maxImgPerPage) {}

HolderAlbumImagePtr PageHolderAlbumImage::addAlbumImage(
    const model::domain::AlbumImagePtr& albumImage,
    const std::shared_ptr<project_designer::views::containers::HolderVO>& holderVO) {
    // Nothing is stored for a null photo, so the caller has to check the result.
    if (!albumImage) return nullptr;
    auto picture = std::make_shared<const HolderAlbumImage>(albumImage, holderVO);
    pictures_.push_back(picture);
    return picture;
}

bool PageHolderAlbumImage::deleteHolder(const HolderAlbumImagePtr& picture) {
    // Another object made for the same photo does not match. Only the first match is erased, and
    // the rest keep their order.
    auto it = std::find(pictures_.begin(), pictures_.end(), picture);
    if (it == pictures_.end()) return false;
    pictures_.erase(it);
    return true;
}

bool PageHolderAlbumImage::isCoverEntry() const {
    // A null page gives false, as the cast of an empty pointer is empty.
    return std::dynamic_pointer_cast<project_designer::views::containers::CoverDataVO>(pageVO_) != nullptr;
}

PageHolderAlbumImagePtr PageHolderAlbumImageUtil::findPageHolder(const PageHolderList& entries,
                                                                 const HolderAlbumImagePtr& picture) {
    // Entries must not be null, since each is dereferenced unchecked.
    for (const auto& entry : entries) {
        const auto& list = entry->holdersAlbumImage();
        if (std::find(list.begin(), list.end(), picture) != list.end()) return entry;
    }
    return nullptr;
}

PageHolderAlbumImagePtr PageHolderAlbumImageUtil::deleteItem(const PageHolderList& entries,
                                                             const HolderAlbumImagePtr& picture) {
    // Stops at the first entry that held the picture and returns it, so the caller knows which
    // page changed; null means no entry had it.
    for (const auto& entry : entries)
        if (entry->deleteHolder(picture)) return entry;
    return nullptr;
}

}  // namespace mobile::module::product::vo
