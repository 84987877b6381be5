/*
 * Edits the filter list that belongs to the current element and turns that list into the picture
 * to show. Edits that touch a picture correction set the rebuild mark before asking for a redraw,
 * and updateBitmapFilters() clears it once it has dealt with the graphic. The list is shared with
 * the element, so changes made here are changes to the element itself. An element must be set
 * before filters are applied or removed, while the queries also work without one.
 */
#include "project_designer/views/containers/holders/FilterHolder.h"

#include <stdexcept>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "project_designer/utils/ImageFilters.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"

namespace project_designer::views::containers::holders {

using namespace filters;

namespace {

const FilterList& emptyList() {
    // Static, because filterList() hands out a reference that must outlive the call.
    static const FilterList none;
    return none;
}

// A divisor that rounds to 0 (sharpness above 5.5 up to 6.5) would give an
// edge picture; the photo editor stops at 5, so such a value shows as 5.
platform::BitmapFilterPtr sharpnessFilter(const SharpnessVO& sharpness) {
    if (sharpness.divisor() == 0) return SharpnessVO(5).getFilter();
    return sharpness.getFilter();
}

}  // namespace

const FilterList& FilterHolder::filterList() const { return holderVO_ ? holderVO_->filters() : emptyList(); }

void FilterHolder::applyFilterValue(const FilterVOPtr& value, bool autoRedraw) {
    if (std::dynamic_pointer_cast<CropVO>(value)) throw std::invalid_argument(ERROR_CROP);
    // Marked before the redraw below, so that a redraw can already see that the picture is out of
    // date.
    if (std::dynamic_pointer_cast<BitmapFilterVO>(value)) bitmapFilterChange_ = true;
    holderVO_->applyFilter(value);
    if (autoRedraw) redrawInternalGraphic();
}

FilterVOPtr FilterHolder::removeFilterValue(FilterType type, bool autoRedraw) {
    auto& list = *holderVO_->filterList();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!type.matches(**it)) continue;
        // Keeps the filter alive past the erase, which also invalidates the iterator; the loop is
        // therefore left right after the first match.
        FilterVOPtr removed = *it;
        list.erase(it);
        if (std::dynamic_pointer_cast<BitmapFilterVO>(removed)) bitmapFilterChange_ = true;
        if (autoRedraw) redrawInternalGraphic();
        return removed;
    }
    return nullptr;
}

bool FilterHolder::hasFilterValue(FilterType type) const {
    for (const auto& f : filterList())
        if (type.matches(*f)) return true;
    return false;
}

void FilterHolder::addCrop() {
    const auto& h = *holderVO_;
    // The last argument is photo pixels per displayed unit: a photo 3000 pixels wide shown 300
    // wide gives 10.
    holderVO_->applyFilter(HolderVO::getCrop(h.internalX(), h.internalY(), h.internalRotation(), h.width(), h.height(),
                                             h.imageWidth() / h.internalWidth()));
}

bool FilterHolder::isAutoFit() const { return hasFilter<AutoFitVO>(); }

bool FilterHolder::isImageCropped() const { return holderVO_ && holderVO_->isImageCropped(); }

void FilterHolder::setElementVO(const model::IElementVOPtr& vo) {
    // Taken before holderVO_ is replaced, and holding it keeps the old list alive for the
    // comparison below.
    FilterListPtr remembered = holderVO_ ? holderVO_->filterList() : nullptr;
    holderVO_ = std::dynamic_pointer_cast<HolderVO>(vo);
    if (!holderVO_) throw std::invalid_argument(ERROR_NOT_HOLDER_VO);
    const auto& mine = holderVO_->filterList();
    // Lists are compared by identity, not content: two separate lists with equal filters still set
    // the mark, two empty ones do not, and setting an element that shares the same list leaves the
    // mark as it was.
    if (remembered && remembered != mine && (!remembered->empty() || !mine->empty())) bitmapFilterChange_ = true;
    LoadHolder::setElementVO(vo);
}

platform::DisplayObjectPtr FilterHolder::updateBitmapFilters(const platform::DisplayObjectPtr& graphic) {
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(graphic);
    if (!bitmap || !bitmap->bitmapData() || bitmap->bitmapData()->disposed()) {
        bitmapFilterChange_ = false;
        return graphic;
    }
    utils::ImageFilters matrix;
    // Colour corrections wait here until the loop ends, so the effect enters the matrix first even
    // when the list has brightness before sepia. The bare pointers stay valid because the list
    // owns the filters.
    std::vector<ColorMatrixFilterVO*> colourCorrections;
    platform::BitmapDataPtr copy;
    bool changed = false;
    for (const auto& filter : filterList()) {
        auto* picture = dynamic_cast<BitmapFilterVO*>(filter.get());
        if (!picture) continue;
        if (auto* colour = dynamic_cast<ColorFilterVO*>(picture)) {
            colourCorrections.push_back(colour);
        } else if (auto* effect = dynamic_cast<ColorMatrixFilterVO*>(picture)) {
            // applyFilter() stands on the left of || so that it runs for each filter; the other
            // way round, it would be skipped once changed is true.
            changed = effect->applyFilter(matrix) || changed;
        } else {
            // The convolution writes in place, so it works on a clone and the source photo keeps
            // its pixels for later rebuilds.
            if (!copy) copy = bitmap->bitmapData()->clone();
            changed = true;
            auto* sharpness = dynamic_cast<SharpnessVO*>(picture);
            auto display = sharpness ? sharpnessFilter(*sharpness) : picture->getFilter();
            if (display) copy->applyFilterInPlace(*display);
        }
    }
    for (auto* colour : colourCorrections) changed = colour->applyFilter(matrix) || changed;
    bitmapFilterChange_ = false;
    if (!changed) {
        bitmap->setSmoothing(true);
        return bitmap;
    }
    // Without a convolution no clone exists yet, and filtering and copying happen in one step.
    if (!copy) copy = bitmap->bitmapData()->filteredClone(*matrix.filter());
    else copy->applyFilterInPlace(*matrix.filter());
    return std::make_shared<platform::Bitmap>(copy, platform::PixelSnapping::Auto, true);
}

}  // namespace project_designer::views::containers::holders
