#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/product/view/controls/CropGeometry.h"
#include "mobile/module/product/view/controls/CropView.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Bitmap.h"
#include "project_designer/views/containers/holders/FilterHolder.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::product::view::controls {

// The crop and rotate view of the photo editor: the whole photo of the
// editor's copy, turned in steps of 90 degrees and fitted into the view's
// W x H (its sprite's set size), with the crop overlay over it. Corner
// handles resize the rectangle keeping its aspect, a drag inside moves it.
// Its result is a holder the crop rectangle's size with the photo's
// placement relative to it. It reads the copy and never writes it.
class EditHolder : public project_designer::views::containers::holders::FilterHolder,
                   public virtual project_designer::views::containers::holders::IBorderHolder {
public:
    using FilterType = project_designer::views::containers::holders::FilterType;
    using FilterList = project_designer::views::containers::filters::FilterList;
    using FilterVOPtr = project_designer::views::containers::filters::FilterVOPtr;
    using GraphicVO = project_designer::views::containers::GraphicVO;

    EditHolder(project_designer::factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view,
               std::shared_ptr<mobile::ui::view::ViewInflater> inflater, bool rotateCrop);
    ~EditHolder() override;

    bool rotateCrop() const { return rotateCrop_; }

    // Forgets the rectangle and shows the copy's photo (loading it when the
    // copy holds none); the rectangle is made from the copy's placement.
    void draw() override;
    bool isCropReset() const { return !geometry_ || geometry_->isCropReset(); }
    double holderWidth() const override;
    double holderHeight() const override;
    double holderX() const override { return 0; }
    double holderY() const override { return 0; }
    double holderRotation() const override { return 0; }
    double displayWidth() const override;
    double displayHeight() const override;
    double displayX() const override;
    double displayY() const override;
    GraphicVO getInternalGraphic() const override;
    const FilterList& filters() const override { return filterList(); }
    void applyFilter(const FilterVOPtr& filter, bool autoRedraw = true) override { applyFilterValue(filter, autoRedraw); }
    FilterVOPtr removeFilter(FilterType type, bool autoRedraw = true) override {
        return removeFilterValue(type, autoRedraw);
    }
    bool hasFilter(FilterType type) const override { return hasFilterValue(type); }

    project_designer::model::IElementVOPtr vo() const override { return LoadHolder::vo(); }
    std::string type() const override { return LoadHolder::type(); }
    std::shared_ptr<platform::Sprite> view() const override { return LoadHolder::view(); }
    platform::EventDispatcher& eventDispatcher() override { return *this; }
    void setElementVO(const project_designer::model::IElementVOPtr& vo) override { FilterHolder::setElementVO(vo); }

    // Turns the photo by a step (degrees) and fits it again.
    void applyRotation(double stepDegrees);
    // Swaps the rectangle's orientation about its centre; nothing without one.
    void changeCropOrientation();
    // Forgets the rectangle and the image box until the next drawing.
    void resetCrop();
    void cleanUp() override;

    // For tests and pictures.
    const std::optional<CropGeometry>& geometry() const { return geometry_; }
    const std::shared_ptr<CropView>& overlay() const { return overlay_; }
    const std::shared_ptr<platform::Bitmap>& shownBitmap() const { return bitmap_; }
    // The touch handling, as the stage's events drive it.
    void touchDown(const platform::DisplayObject* target, const platform::Point& stagePoint);
    void touchMove(const platform::Point& stagePoint);
    void touchUp();

protected:
    project_designer::utils::loading::CollectableFilePtr createCollectableFile() override;
    void drawHolder(const platform::DisplayObjectPtr& graphic, bool ownsNewGraphic) override;
    void dispatchDrawError(const std::string& errorType) override;

private:
    HolderPlacement placement() const;
    void show(const platform::DisplayObjectPtr& photo, bool ownsPhoto);
    void removeBitmap();
    void placeBitmap();
    void redrawOverlay();
    void listenToStage();
    void stopListening();

    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    bool rotateCrop_;
    std::shared_ptr<platform::Bitmap> bitmap_;
    bool ownsBitmap_ = false;
    std::optional<CropGeometry> geometry_;
    std::shared_ptr<CropView> overlay_;
    platform::Subscription down_, move_, up_;
};

}  // namespace mobile::module::product::view::controls
