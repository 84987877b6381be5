/*
 * Shows a holder's whole photo under a crop overlay and turns touches into changes of the crop
 * rectangle. draw() uses the pixels the holder already has or starts a load; a loaded graphic
 * arrives through drawHolder(), and both paths meet in show(), which builds the geometry.
 * CropGeometry does the arithmetic, while placeBitmap() and redrawOverlay() copy its numbers to
 * the display objects, so a geometry change becomes visible only once they run. A press on the
 * stage starts a drag, and the move and release handlers exist only for its duration.
 */
#include "mobile/module/product/view/controls/EditHolder.h"

#include "mobile/module/design/util/loading/AlbumImageFile.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SizeVO.h"

namespace mobile::module::product::view::controls {

using platform::MouseEvent;
using project_designer::views::containers::GraphicVO;
using project_designer::views::containers::SizeVO;

EditHolder::EditHolder(project_designer::factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view,
                       std::shared_ptr<mobile::ui::view::ViewInflater> inflater, bool rotateCrop)
    : FilterHolder(std::move(factory), std::move(view)), inflater_(std::move(inflater)), rotateCrop_(rotateCrop) {}

// The stage handlers capture a raw this, so they must not outlive the object.
EditHolder::~EditHolder() { stopListening(); }

// Dereferences the holder unchecked, so callers need one set. The values are read afresh on each
// call.
HolderPlacement EditHolder::placement() const {
    const auto& vo = *holderVO();
    return HolderPlacement{vo.internalX(), vo.internalY(), vo.internalWidth(), vo.internalHeight(), vo.width(), vo.height()};
}

// Dropping the geometry first makes isCropReset() true while a load is pending, so touches are
// ignored and no old rectangle counts as a result.
void EditHolder::draw() {
    if (!holderVO()) return;
    geometry_.reset();
    if (const auto& pixels = holderVO()->imageData(); pixels && !pixels->disposed()) {
        // The pixels belong to the holder, so they are shown as not owned and removeBitmap() will
        // not dispose them.
        show(std::make_shared<platform::Bitmap>(pixels), false);
        return;
    }
    load();
}

project_designer::utils::loading::CollectableFilePtr EditHolder::createCollectableFile() {
    if (!holderVO()) return nullptr;
    return std::make_shared<design::util::loading::AlbumImageFile>(
        holderVO()->imageID(), std::make_shared<const SizeVO>(view()->width(), view()->height()));
}

void EditHolder::drawHolder(const platform::DisplayObjectPtr& graphic, bool ownsNewGraphic) {
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(graphic);
    if (bitmap && bitmap->bitmapData() && holderVO() && !holderVO()->imageData()) {
        // The photo editor's copy keeps what was loaded for the edited holder.
        holderVO()->setImageData(bitmap->bitmapData());
        // The holder now keeps these pixels; disposing them with the view would leave it with a
        // dead image.
        ownsNewGraphic = false;
    }
    show(graphic, ownsNewGraphic);
}

void EditHolder::dispatchDrawError(const std::string& errorType) {
    dispatch<project_designer::events::DesignerErrorEvent>(project_designer::events::DesignerErrorEvent::ERROR, errorType);
}

// Disposes the pixels only when this view owns them; borrowed ones are just taken off the display
// list.
void EditHolder::removeBitmap() {
    if (bitmap_) {
        if (bitmap_->parent()) bitmap_->parent()->removeChild(bitmap_.get());
        if (ownsBitmap_ && bitmap_->bitmapData()) bitmap_->bitmapData()->dispose();
    }
    bitmap_.reset();
    ownsBitmap_ = false;
}

// Replaces whatever is shown. When the filtered result is not a bitmap with pixels, it returns
// early with no bitmap and no stage handlers.
void EditHolder::show(const platform::DisplayObjectPtr& photo, bool ownsPhoto) {
    removeBitmap();
    stopListening();
    auto filtered = updateBitmapFilters(photo);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(filtered);
    if (!bitmap || !bitmap->bitmapData()) return;
    // updateBitmapFilters() may hand back the same object or a new one. With a new one, an owned
    // source is no longer needed and is disposed here; a borrowed source is left alone.
    const bool madeNew = filtered != photo;
    if (madeNew && ownsPhoto)
        if (auto source = std::dynamic_pointer_cast<platform::Bitmap>(photo); source && source->bitmapData())
            source->bitmapData()->dispose();
    bitmap_ = bitmap;
    bitmap_->setSmoothing(true);
    // A filtered copy is owned even if the photo was borrowed. For example, the holder's own
    // pixels (ownsPhoto false) with a filter that makes a new bitmap give true.
    ownsBitmap_ = madeNew || ownsPhoto;
    // Index 0 keeps a new bitmap beneath the overlay, which survives from one show() to the next.
    view()->addChildAt(bitmap_, 0);
    if (!overlay_) {
        overlay_ = std::make_shared<CropView>();
        if (inflater_) overlay_->style.apply(*inflater_);
        view()->addChild(overlay_);
    }
    const auto& pixels = *bitmap_->bitmapData();
    geometry_.emplace(view()->width(), view()->height(), pixels.width(), pixels.height(), rotateCrop_);
    // The geometry is new here, so the holder's stored rotation is passed as its first step.
    geometry_->applyRotation(holderVO()->internalRotation(), placement());
    placeBitmap();
    redrawOverlay();
    if (view()->stage()) listenToStage();
}

void EditHolder::placeBitmap() {
    if (!bitmap_ || !geometry_) return;
    bitmap_->setRotation(geometry_->rotation());
    bitmap_->setScaleX(geometry_->bitmapScaleX());
    bitmap_->setScaleY(geometry_->bitmapScaleY());
    bitmap_->setX(geometry_->imageBox().x);
    bitmap_->setY(geometry_->imageBox().y);
}

void EditHolder::redrawOverlay() {
    if (!overlay_ || !geometry_) return;
    const auto at = geometry_->overlayPosition();
    overlay_->setX(at.x);
    overlay_->setY(at.y);
    overlay_->setWidth(geometry_->imageBox().width);
    overlay_->setHeight(geometry_->imageBox().height);
    if (geometry_->crop()) overlay_->updateCropDisplay(*geometry_->crop());
}

void EditHolder::applyRotation(double stepDegrees) {
    if (!geometry_ || !holderVO()) return;
    geometry_->applyRotation(stepDegrees, placement());
    placeBitmap();
    redrawOverlay();
}

void EditHolder::changeCropOrientation() {
    if (!geometry_ || geometry_->isCropReset()) return;
    geometry_->changeCropOrientation();
    redrawOverlay();
}

// Changes the geometry alone: bitmap and overlay stay on screen as they were until the next draw.
void EditHolder::resetCrop() {
    if (geometry_) geometry_->resetCrop();
}

double EditHolder::holderWidth() const {
    return geometry_ && geometry_->crop() ? geometry_->crop()->width : 0;
}
double EditHolder::holderHeight() const {
    return geometry_ && geometry_->crop() ? geometry_->crop()->height : 0;
}
double EditHolder::displayWidth() const { return geometry_ ? geometry_->imageBox().width : 0; }
double EditHolder::displayHeight() const { return geometry_ ? geometry_->imageBox().height : 0; }
// Converts the overlay's position from the sprite's coordinates to those of its parent. With the
// overlay at 20, a scale of 0.5 and the sprite at 30, the result is 20 * 0.5 + 30 = 40.
double EditHolder::displayX() const {
    const double x = geometry_ ? geometry_->overlayPosition().x : 0;
    return x * view()->scaleX() + view()->x();
}
double EditHolder::displayY() const {
    const double y = geometry_ ? geometry_->overlayPosition().y : 0;
    return y * view()->scaleY() + view()->y();
}

GraphicVO EditHolder::getInternalGraphic() const {
    GraphicVO g;
    if (!geometry_) return g;
    const auto at = geometry_->internalPosition();
    g.x = at.x;
    g.y = at.y;
    g.width = geometry_->internalWidth();
    g.height = geometry_->internalHeight();
    g.rotation = geometry_->rotation();
    return g;
}

void EditHolder::listenToStage() {
    auto* stage = view()->stage();
    if (!stage) return;
    down_ = stage->subscribe(MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e))
            touchDown(dynamic_cast<const platform::DisplayObject*>(e.target()), mouse->stagePoint());
    });
}

void EditHolder::stopListening() {
    down_ = {};
    move_ = {};
    up_ = {};
}

// Presses are ignored without a rectangle, while a drag is running or while the view is hidden. An
// empty corner tells beginDrag() that no handle was hit.
void EditHolder::touchDown(const platform::DisplayObject* /*target*/, const platform::Point& stagePoint) {
    if (!geometry_ || geometry_->isCropReset() || geometry_->dragging() || !view()->visible() || !overlay_) return;
    const auto local = overlay_->globalToLocal(stagePoint);
    auto handle = overlay_->handleAt(local);
    std::optional<std::string> corner;
    if (handle) corner = handle->position();
    if (!geometry_->beginDrag(corner, local, stagePoint)) return;
    auto* stage = view()->stage();
    // beginDrag() has already marked the drag as running, so it must be ended here or later
    // presses would be refused.
    if (!stage) {
        geometry_->endDrag();
        return;
    }
    // Subscribing on the stage rather than the overlay lets the drag go on when the pointer leaves
    // the photo.
    move_ = stage->subscribe(MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
        if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) touchMove(mouse->stagePoint());
    });
    up_ = stage->subscribe(MouseEvent::MOUSE_UP, [this](platform::Event&) { touchUp(); });
}

void EditHolder::touchMove(const platform::Point& stagePoint) {
    if (!geometry_) return;
    // The view's own scale is the photo editor's fit of the sprite.
    double sx = 1, sy = 1;
    // Multiplies the scales of the view and all its ancestors, as the pointer is in stage units. A
    // view at 0.5 inside a parent at 2 gives 1. A zero on any level leaves the rectangle
    // unchanged.
    for (const platform::DisplayObject* at = view().get(); at; at = at->parent()) {
        sx *= at->scaleX();
        sy *= at->scaleY();
    }
    if (sx == 0 || sy == 0) return;
    const double handle = overlay_ ? overlay_->style.pointSize : 2;
    if (geometry_->dragTo(stagePoint, sx, sy, handle)) redrawOverlay();
}

// Leaves down_ subscribed so that the next press can start another drag.
void EditHolder::touchUp() {
    if (geometry_) geometry_->endDrag();
    move_ = {};
    up_ = {};
}

// Resetting the overlay pointer makes a later show() build a new one. The base class is cleaned up
// last, after this class has let go of its children in the view.
void EditHolder::cleanUp() {
    if (overlay_) {
        overlay_->cleanUp();
        if (overlay_->parent()) overlay_->parent()->removeChild(overlay_.get());
    }
    overlay_.reset();
    removeBitmap();
    stopListening();
    geometry_.reset();
    FilterHolder::cleanUp();
}

}  // namespace mobile::module::product::view::controls
