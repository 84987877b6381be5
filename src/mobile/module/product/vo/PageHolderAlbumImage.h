#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mobile/module/product/vo/HolderAlbumImage.h"

namespace project_designer::views::containers {
class BookPageVO;
}

namespace mobile::module::product::vo {

// One book page of a picture arrangement: the page, the fewest and most
// pictures it may hold, and its pictures in order (empty when made).
class PageHolderAlbumImage {
public:
    using PictureList = std::vector<HolderAlbumImagePtr>;

    PageHolderAlbumImage(std::shared_ptr<project_designer::views::containers::BookPageVO> pageVO,
                         int32_t minImgPerPage, int32_t maxImgPerPage);

    const std::shared_ptr<project_designer::views::containers::BookPageVO>& pageVO() const { return pageVO_; }
    int32_t minImgPerPage() const { return minImgPerPage_; }
    int32_t maxImgPerPage() const { return maxImgPerPage_; }
    const PictureList& holdersAlbumImage() const { return pictures_; }

    // Appends a new picture of the photo (nothing without a photo); returns it.
    HolderAlbumImagePtr addAlbumImage(
        const model::domain::AlbumImagePtr& albumImage,
        const std::shared_ptr<project_designer::views::containers::HolderVO>& holderVO = nullptr);
    // Removes that very picture; true when it was on this page.
    bool deleteHolder(const HolderAlbumImagePtr& picture);
    void updateHoldersAlbumImage(PictureList pictures) { pictures_ = std::move(pictures); }
    bool isCoverEntry() const;

private:
    std::shared_ptr<project_designer::views::containers::BookPageVO> pageVO_;
    int32_t minImgPerPage_;
    int32_t maxImgPerPage_;
    PictureList pictures_;
};

using PageHolderAlbumImagePtr = std::shared_ptr<PageHolderAlbumImage>;
using PageHolderList = std::vector<PageHolderAlbumImagePtr>;

// Lookups by the picture object itself, through the entries in order.
struct PageHolderAlbumImageUtil {
    static PageHolderAlbumImagePtr findPageHolder(const PageHolderList& entries, const HolderAlbumImagePtr& picture);
    // Removes the picture from the first entry holding it; that entry, or none.
    static PageHolderAlbumImagePtr deleteItem(const PageHolderList& entries, const HolderAlbumImagePtr& picture);
};

}  // namespace mobile::module::product::vo
