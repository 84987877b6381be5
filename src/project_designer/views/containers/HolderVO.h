#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cstdint>
#include <memory>
#include <string>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/BasicVO.h"
#include "project_designer/views/containers/GraphicVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/FilterVO.h"

namespace platform {
class Bitmap;
class BitmapData;
}

namespace project_designer::views::containers {

class SelectionVO;
class HolderVO;
using HolderVOPtr = std::shared_ptr<HolderVO>;
using FilterListPtr = std::shared_ptr<filters::FilterList>;

// An image holder: a frame on the page that shows one photo, with where the
// photo lies inside the frame (internalX/Y, in the frame's unturned axes), the
// size at which it is drawn, its rotation about its own top-left corner and
// its filters. A full-page holder lays its photo out in a frame 1.1 times its
// own size.
class HolderVO final : public BasicVO,
                 public virtual model::IMovableElementVO,
                 public virtual model::IEditableElementVO {
public:
    static constexpr double FULL_PAGE_SCALE = 1.1;
    static constexpr const char* NODE_HOLDER = "holder";
    static constexpr const char* NODE_FULL_IMAGE = "full_image";
    static constexpr const char* ERROR_HOLDER_SIZE =
        "[HolderVO] layoutInternalHolder() holderWidth or holderHeight  not valid";
    static constexpr const char* ERROR_IMAGE_SIZE =
        "[HolderVO] layoutInternalHolder() imageWidth or imageHeight  not valid";

    explicit HolderVO(bool isFullPage = false);

    bool isFullPage() const { return isFullPage_; }
    std::string type() const override;
    bool isEmpty() const override { return imageID_ <= 0; }

    int32_t imageID() const { return imageID_; }
    void setImageID(int32_t value) { imageID_ = value; }
    double imageWidth() const { return imageWidth_; }
    void setImageWidth(double value) { imageWidth_ = value; }
    double imageHeight() const { return imageHeight_; }
    void setImageHeight(double value) { imageHeight_ = value; }
    double startUpRotation() const { return startUpRotation_; }
    void setStartUpRotation(double value) { startUpRotation_ = value; }

    double internalX() const { return internalX_; }
    void setInternalX(double value) { internalX_ = value; }
    double internalY() const { return internalY_; }
    void setInternalY(double value) { internalY_ = value; }
    double internalWidth() const { return internalWidth_; }
    void setInternalWidth(double value) { internalWidth_ = value; }
    double internalHeight() const { return internalHeight_; }
    void setInternalHeight(double value) { internalHeight_ = value; }
    double internalRotation() const { return internalRotation_; }
    void setInternalRotation(double value) { internalRotation_ = value; }

    // Run-time state of the views, never written or cloned. The bitmaps share
    // the pixels of the selection's loaded files.
    const std::shared_ptr<platform::BitmapData>& imageData() const { return imageData_; }
    void setImageData(std::shared_ptr<platform::BitmapData> value) { imageData_ = std::move(value); }
    const std::shared_ptr<platform::BitmapData>& imageDataThumb() const { return imageDataThumb_; }
    void setImageDataThumb(std::shared_ptr<platform::BitmapData> value) { imageDataThumb_ = std::move(value); }
    bool loadThumbImage() const { return loadThumbImage_; }
    void setLoadThumbImage(bool value) { loadThumbImage_ = value; }
    bool imageFailToLoad() const { return imageFailToLoad_; }
    void setImageFailToLoad(bool value) { imageFailToLoad_ = value; }
    // The display object a list row shows this holder's thumbnail in; its
    // bitmap is owned (and counted) by whoever set it, so a copy never
    // takes it over.
    const std::shared_ptr<platform::Bitmap>& thumbnail() const { return thumbnail_; }
    void setThumbnail(std::shared_ptr<platform::Bitmap> value) { thumbnail_ = std::move(value); }

    // Takes the photo of a selection: id, bitmaps, pixel size and rotation.
    void copyFromSelectionVO(const SelectionVO& selection);
    // The default placement: the photo, turned by startUpRotation, covers the
    // frame (lies inside it with auto-fit) and is centred on it; a full-page
    // photo covers FULL_PAGE_SCALE times the frame, as far beyond each edge
    // as beyond the opposite one. Throws
    // std::logic_error with ERROR_HOLDER_SIZE or ERROR_IMAGE_SIZE.
    void layoutInternalHolder();
    // Places the photo as it lies in `reference`, keeping its crop and zoom as
    // far as this frame allows.
    void fitInternalHolder(const HolderVO& reference);
    // Gives this holder (its frame already set) the photo of `selection`: a
    // reference holder of valid size lends its filters and placement,
    // otherwise the photo (or, without one, a placeholder) is laid out afresh.
    void placeSelection(const std::shared_ptr<SelectionVO>& selection);

    bool isHolderSizeValid() const { return width_ > 0 && internalWidth_ > 0 && internalHeight_ > 0; }

    // The crop of a placement in units of `scale` (with imageWidth /
    // internalWidth: the photo's pixels that the frame shows).
    static filters::CropVOPtr getCrop(double internalX, double internalY, double internalRotation,
                                      double holderWidth, double holderHeight, double scale = 1);
    // Whether the frame hides part of the photo (more than 1.5 pixels).
    bool isImageCropped() const;

    void rescale(double scale) override;
    void scaleInternalGraphic(double scale = 1);
    // Rescales to the new width, or to the new height when that would make
    // the frame too tall.
    void adjustToNewDisplayArea(double newWidth, double newHeight);
    void updateInternalGraphic(const GraphicVO& graphic);
    GraphicVO getInternalGraphic() const;

    // The filter list (at most one value of each filter class).
    const filters::FilterList& filters() const { return *filters_; }
    const FilterListPtr& filterList() const { return filters_; }
    // Replaces the first filter of the same class in place, or appends it.
    void applyFilter(const filters::FilterVOPtr& filter);
    template <class T>
    bool hasFilter() const {
        return filters::findFilter<T>(*filters_) != nullptr;
    }
    template <class T>
    std::shared_ptr<T> getFilter() const {
        return filters::findFilter<T>(*filters_);
    }
    template <class T>
    std::shared_ptr<T> removeFilter() {
        for (auto it = filters_->begin(); it != filters_->end(); ++it) {
            if (auto typed = std::dynamic_pointer_cast<T>(*it)) {
                filters_->erase(it);
                return typed;
            }
        }
        return nullptr;
    }
    // Without a list the holder's list is emptied in place; with one the
    // holder takes that very list.
    void resetFilters(FilterListPtr newFilters = nullptr);
    // Replaces every "filters" child of holderXML by one holding the list
    // (none for an empty list).
    static void appendFiltersXML(pugi::xml_node holderXML, const filters::FilterList& filters);

    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const override;
    // A full-page holder written as "holder" with isFullPage="true".
    utils::XMLNode getXMLPreventingFullPageTag(utils::XMLNode parent, double scale) const;
    void restoreFromXML(const utils::XMLSource& xml) override;
    model::IElementVOPtr clone() const override;
    HolderVOPtr cloneHolder() const;

private:
    // Appends a "filters" child holding the list (none for an empty list).
    static void writeFiltersXML(utils::XMLNode holderXML, const filters::FilterList& filters);
    utils::XMLNode writeXML(utils::XMLNode parent, double scale, bool preventFullPageTag) const;

    bool isFullPage_;
    int32_t imageID_ = 0;
    double imageWidth_ = -1;
    double imageHeight_ = -1;
    double startUpRotation_ = 0;
    double internalX_ = 0;
    double internalY_ = 0;
    double internalWidth_ = 0;
    double internalHeight_ = 0;
    double internalRotation_ = 0;
    FilterListPtr filters_ = std::make_shared<filters::FilterList>();
    std::shared_ptr<platform::BitmapData> imageData_;
    std::shared_ptr<platform::BitmapData> imageDataThumb_;
    std::shared_ptr<platform::Bitmap> thumbnail_;
    bool loadThumbImage_ = false;
    bool imageFailToLoad_ = false;
};

}  // namespace project_designer::views::containers
