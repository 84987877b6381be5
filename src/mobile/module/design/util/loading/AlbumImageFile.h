#pragma once

#include <cstdint>
#include <memory>

#include "project_designer/utils/loading/CollectableFile.h"
#include "project_designer/views/containers/SizeVO.h"

namespace mobile::module::design::util::loading {

// The file of a photo: no address, the album image's id, and the size wanted
// in pixels. The thumbnail is asked for with the marker SIZE_THUMBNAIL
// itself (another 0 x 0 size does not count).
class AlbumImageFile : public project_designer::utils::loading::CollectableFile {
public:
    using SizePtr = std::shared_ptr<const project_designer::views::containers::SizeVO>;

    static const SizePtr& SIZE_THUMBNAIL() {
        static const SizePtr marker = std::make_shared<const project_designer::views::containers::SizeVO>(0, 0);
        return marker;
    }

    AlbumImageFile(int32_t id, SizePtr size) : CollectableFile("", id), size_(std::move(size)) {}

    const SizePtr& size() const { return size_; }
    bool isThumbnail() const { return size_ == SIZE_THUMBNAIL(); }

private:
    SizePtr size_;
};

}  // namespace mobile::module::design::util::loading
