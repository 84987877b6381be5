/*
 * Shows one clip art picture stretched to its element's size. draw() places the view and starts a
 * load; the loaded bitmap arrives in drawHolder(), while a failure puts a graphic of the same size
 * into the view. cleanUpExistingImage() takes either of them out again.
 */
#include "project_designer/views/containers/holders/EmbellishmentHolder.h"

#include <stdexcept>

#include "platform/display/BitmapData.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/gui/AssetsLibrary.h"

namespace project_designer::views::containers::holders {

void EmbellishmentHolder::setElementVO(const model::IElementVOPtr& vo) {
    auto clipArt = std::dynamic_pointer_cast<EmbellishmentVO>(vo);
    // Thrown before anything is stored, so after a rejected element the holder still has its
    // previous one.
    if (!clipArt) throw std::invalid_argument(ERROR_NOT_EMBELLISHMENT);
    embellishmentVO_ = clipArt;
    LoadHolder::setElementVO(vo);
}

utils::loading::CollectableFilePtr EmbellishmentHolder::createCollectableFile() {
    return std::make_shared<utils::loading::CollectableFile>(embellishmentVO_->url());
}

utils::loading::FileCollectorPtr EmbellishmentHolder::createFileCollector() {
    return factory()->createClipartFileCollector();
}

void EmbellishmentHolder::draw() {
    const auto& e = *embellishmentVO_;
    view()->setWidth(e.width());
    view()->setHeight(e.height());
    view()->setX(e.x());
    view()->setY(e.y());
    view()->setRotation(e.rotation());
    // Loads on every call; unlike a photo frame, this holder does not look for pixels in the
    // element.
    load();
}

void EmbellishmentHolder::drawHolder(const platform::DisplayObjectPtr& graphic, bool) {
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(graphic);
    // The width is a divisor for the scale below, so a bitmap of width 0 is reported as invalid
    // data.
    if (!bitmap || !bitmap->bitmapData() || bitmap->bitmapData()->width() == 0) {
        dispatchDrawError(events::DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return;
    }
    image_ = bitmap;
    image_->setSmoothing(true);
    // Each axis has its own factor, so the proportions may change: 400 x 400 pixels in a 200 x 100
    // element get 0.5 and 0.25.
    image_->setScaleX(embellishmentVO_->width() / bitmap->bitmapData()->width());
    image_->setScaleY(embellishmentVO_->height() / bitmap->bitmapData()->height());
    image_->setX(0);
    image_->setY(0);
    // Index 0 puts the picture beneath whatever else the view holds.
    view()->addChildAt(image_, 0);
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

void EmbellishmentHolder::drawErrorGraphic() {
    errorGraphic_ = gui::GraphicHelper::library()->getImageFailedToLoadGraphic(embellishmentVO_->width(),
                                                                            embellishmentVO_->height());
    view()->addChild(errorGraphic_);
}

void EmbellishmentHolder::cleanUpExistingImage() {
    if (image_) {
        if (const auto& data = image_->bitmapData()) data->dispose();
        // The picture is removed only while this view is still its parent, as it may have been
        // detached or moved elsewhere.
        if (image_->parent() == view().get()) view()->removeChild(image_);
        image_.reset();
    }
    if (errorGraphic_) {
        if (errorGraphic_->parent() == view().get()) view()->removeChild(errorGraphic_);
        errorGraphic_.reset();
    }
}

}  // namespace project_designer::views::containers::holders
