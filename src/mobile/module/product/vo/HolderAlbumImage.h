#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/model/domain/AlbumImage.h"

namespace project_designer::views::containers {
class HolderVO;
}

namespace mobile::module::product::vo {

// What a sortable picture offers: its file name and, when known, its
// creation time in milliseconds since the Unix epoch.
class IAlbumImageSortItem {
public:
    virtual ~IAlbumImageSortItem() = default;
    virtual const std::string& fileName() const = 0;
    virtual std::optional<double> createdTimestamp() const = 0;
};

// One picture of a book page: the photo and the holder that shows it (none
// for a photo added while arranging). Immutable once made.
class HolderAlbumImage : public IAlbumImageSortItem {
public:
    HolderAlbumImage(model::domain::AlbumImagePtr albumImage,
                     std::shared_ptr<project_designer::views::containers::HolderVO> holderVO = nullptr);

    const std::shared_ptr<project_designer::views::containers::HolderVO>& holderVO() const { return holderVO_; }
    const model::domain::AlbumImagePtr& albumImage() const { return albumImage_; }
    const std::string& fileName() const override { return fileName_; }
    std::optional<double> createdTimestamp() const override { return createdTimestamp_; }

private:
    std::shared_ptr<project_designer::views::containers::HolderVO> holderVO_;
    model::domain::AlbumImagePtr albumImage_;
    std::string fileName_;
    std::optional<double> createdTimestamp_;
};

using HolderAlbumImagePtr = std::shared_ptr<const HolderAlbumImage>;

}  // namespace mobile::module::product::vo
