#pragma once

#include <memory>

#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/holders/LoadHolder.h"

namespace project_designer::views::containers::holders {

// The layer of the image holder that edits the element's filter list and
// makes the picture shown from the photo with the picture corrections
// applied. Whatever the list's order, the pixels see the sharpness
// convolution first, then one colour matrix holding the effect (greyscale or
// sepia) followed by the colour corrections (brightness, contrast) in their
// list order. Auto-fit and crop change no pixel.
//
// The rebuild mark says the picture must be made again before the next full
// redraw: set by applying or removing a picture correction, and by taking
// an element whose filter list is another list (when either is not empty);
// cleared only by updateBitmapFilters.
class FilterHolder : public LoadHolder {
public:
    static constexpr const char* ERROR_NOT_HOLDER_VO = "vo needs to be of type HolderVO";
    static constexpr const char* ERROR_CROP = "Crop filter can only be added using addCrop() method";

    using LoadHolder::LoadHolder;

    const HolderVOPtr& holderVO() const { return holderVO_; }
    const filters::FilterList& filterList() const;

    // Puts the filter into the list (replacing one of its class in place);
    // a CropVO throws std::invalid_argument with ERROR_CROP.
    void applyFilterValue(const filters::FilterVOPtr& value, bool autoRedraw = true);
    // Takes out the first filter that matches; none when there is none.
    filters::FilterVOPtr removeFilterValue(FilterType type, bool autoRedraw = true);
    bool hasFilterValue(FilterType type) const;
    template <class T>
    std::shared_ptr<T> removeFilter(bool autoRedraw = true) {
        return std::static_pointer_cast<T>(removeFilterValue(FilterType::of<T>(), autoRedraw));
    }
    template <class T>
    bool hasFilter() const {
        return hasFilterValue(FilterType::of<T>());
    }
    // Records the present crop (the frame's area in the photo's own pixels).
    void addCrop();
    bool isAutoFit() const;
    bool isImageCropped() const;

    // Throws std::invalid_argument with ERROR_NOT_HOLDER_VO for another kind
    // (holderVO is then none and vo the previous element).
    void setElementVO(const model::IElementVOPtr& vo) override;

    bool bitmapFilterChange() const { return bitmapFilterChange_; }

protected:
    // The picture to show for a source graphic: the source itself when no
    // correction applies (smoothing on), else a new bitmap over a filtered
    // full-size copy, which the caller owns. Other graphics come back as they are.
    platform::DisplayObjectPtr updateBitmapFilters(const platform::DisplayObjectPtr& graphic);
    virtual void redrawInternalGraphic(bool /*positionOnly*/ = false) {}

    bool bitmapFilterChange_ = false;

private:
    HolderVOPtr holderVO_;
};

}  // namespace project_designer::views::containers::holders
