#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/BitmapData.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "util/memory/IReleasableCacheEntry.h"

namespace mobile::model::transient {

// The photo of a digital print as a design selection, with its rendered
// thumbnail, shared by every print and size of that photo so the photo is
// drawn once. Row views and the list's byte-bounded row cache share the
// thumbnail by counting: empty (count 0, no bitmap), held (count 1 or more)
// or cached (count 1 with the cached flag: the cache holds the last share
// and frees the bitmap on eviction).
class PrintSelectionData : public ::util::memory::IReleasableCacheEntry,
                           public std::enable_shared_from_this<PrintSelectionData> {
public:
    explicit PrintSelectionData(std::shared_ptr<project_designer::views::containers::SelectionVO> selection = nullptr)
        : selectionVO(std::move(selection)) {}

    const std::shared_ptr<project_designer::views::containers::SelectionVO> selectionVO;

    const std::shared_ptr<platform::BitmapData>& bmpData() const { return bitmap_; }
    int32_t retainCount() const { return count_; }
    bool isCached() const { return cached_; }

    // Stores the bitmap and shows it in the selection's thumbnail.
    void update(std::shared_ptr<platform::BitmapData> bitmap);
    // A share of the bitmap for a row, or none when empty; a cached share
    // passes to the caller.
    std::shared_ptr<platform::BitmapData> retain();
    // The row's share goes to the cache; none when empty.
    std::shared_ptr<PrintSelectionData> prepareForCaching();
    // Bytes of the bitmap: 4 per pixel when transparent, else 3.
    double getSize() const override;
    // Cache eviction: frees only a cached share.
    void release() override;
    // Gives back one share; the last frees the bitmap.
    void dispose() override;

private:
    void showThumbnail(const std::shared_ptr<platform::BitmapData>& bitmap);

    std::shared_ptr<platform::BitmapData> bitmap_;
    int32_t count_ = 0;
    bool cached_ = false;
};

}  // namespace mobile::model::transient
