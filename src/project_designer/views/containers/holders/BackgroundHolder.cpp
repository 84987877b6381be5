/*
 * Shows a page's background in the holder's view, either as a fill drawn at once or as a picture
 * that is loaded first. The value and the page data must both be set before draw(), which uses
 * them unchecked. For a picture, draw() starts the load and drawHolder() later receives the
 * graphic, cuts out the pixels the visible page needs and places them as a bitmap, inside an extra
 * sprite if the frame is turned. cleanUpExistingImage() undoes whichever of these forms is
 * showing.
 */
#include "project_designer/views/containers/holders/BackgroundHolder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/BitmapData.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/holders/BitmapDataUtil.h"

namespace project_designer::views::containers::holders {

using utils::RotationUtil;

double BackgroundHolder::holderWidth() const { return pageData_ ? pageData_->displayWidth() : 0; }
double BackgroundHolder::holderHeight() const { return pageData_ ? pageData_->displayHeight() : 0; }

// The cast comes before any assignment, so a value of the wrong type, or null, throws and leaves
// the old background in place. The typed pointer is kept beside the one handed to the base class
// to spare later casts.
void BackgroundHolder::setElementVO(const model::IElementVOPtr& vo) {
    auto background = std::dynamic_pointer_cast<BackgroundHolderVO>(vo);
    if (!background) throw std::invalid_argument(ERROR_NOT_BACKGROUND);
    backgroundVO_ = background;
    LoadHolder::setElementVO(vo);
}

utils::loading::CollectableFilePtr BackgroundHolder::createCollectableFile() {
    return std::make_shared<utils::loading::CollectableFile>(backgroundVO_->url());
}

utils::loading::FileCollectorPtr BackgroundHolder::createFileCollector() {
    return factory()->createClipartFileCollector();
}

void BackgroundHolder::draw() {
    view()->setX(0);
    view()->setY(0);
    view()->setWidth(holderWidth());
    view()->setHeight(holderHeight());
    // Returning here leaves "draw_complete" to drawHolder(), once the picture is there; for a
    // colour it is sent before draw() returns.
    if (!backgroundVO_->isSolidColor()) {
        load();
        return;
    }
    // Removes an old picture or clears the old fill. Without it, repeated draws of a
    // half-transparent colour would pile up and look denser each time.
    cleanUpExistingImage();
    auto& g = view()->graphics();
    g.beginFill(backgroundVO_->color(), backgroundVO_->alpha());
    // The visible page starts at minus the display offset in the view's coordinates: with offsets
    // of 5 and 5 the fill begins at -5, -5.
    g.drawRect(-pageData_->displayX(), -pageData_->displayY(), pageData_->width(), pageData_->height());
    g.endFill();
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

void BackgroundHolder::drawHolder(const platform::DisplayObjectPtr& graphic, bool) {
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(graphic);
    // A null graphic fails the cast as well, so it takes the same error path as a file that is no
    // bitmap.
    if (!bitmap || !bitmap->bitmapData()) {
        dispatchDrawError(events::DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return;
    }
    if (std::dynamic_pointer_cast<BackgroundMovableVO>(backgroundVO_)) showMovable(bitmap->bitmapData());
    else showPlain(bitmap->bitmapData());
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

void BackgroundHolder::showPlain(const platform::BitmapDataPtr& pixels) {
    const double bw = pixels->width(), bh = pixels->height();
    const auto& page = *pageData_;
    // k is picture pixels per page unit. The smaller ratio makes the picture cover the page both
    // ways: 1000 x 600 pixels on a 200 x 100 display page give ratios 5 and 6, so k = 5 and the
    // picture spans 200 x 120. With a visible page of 190 x 90, the centred window is 950 x 450
    // pixels at 25, 75.
    const double k = std::min(bw / page.displayWidth(), bh / page.displayHeight());
    double x0 = (bw - k * page.width()) / 2;
    double y0 = (bh - k * page.height()) / 2;
    platform::Rectangle window(std::trunc(x0), std::trunc(y0), std::ceil(k * page.width()), std::ceil(k * page.height()));
    // The window starts on a whole pixel, slightly before the wanted point, so the bitmap moves
    // back by that fraction: x0 = 25.5 with k = 5 shifts it by -0.1 page units.
    const double x = (std::trunc(x0) - x0) / k - page.displayX();
    const double y = (std::trunc(y0) - y0) / k - page.displayY();
    bmpBg_ = std::make_shared<platform::Bitmap>(BitmapDataUtil::crop(pixels, window), platform::PixelSnapping::Auto, true);
    bmpBg_->setScaleX(1 / k);
    bmpBg_->setScaleY(1 / k);
    bmpBg_->setX(x);
    bmpBg_->setY(y);
    view()->addChild(bmpBg_);
}

void BackgroundHolder::showMovable(const platform::BitmapDataPtr& pixels) {
    const auto& bg = static_cast<const BackgroundMovableVO&>(*backgroundVO_);
    const auto& page = *pageData_;
    const double fx = bg.x(), fy = bg.y(), rho = bg.rotation();
    // From -1 to 1 degree, both included, the frame is drawn straight and its rotation is not
    // used.
    const bool turned = rho > 1 || rho < -1;
    platform::Rectangle r(fx, fy, bg.width(), bg.height());
    if (turned) r = RotationUtil::getBounds(r, rho, platform::Point(fx, fy));
    // Picture pixels per page unit, taken from the size the picture has inside the frame: 1000
    // pixels over an internal width of 200 give 5.
    const double sx = pixels->width() / bg.internalWidth();
    const double sy = pixels->height() / bg.internalHeight();
    // The left and top edges move in to the visible page, the others stay.
    const double right = r.x + r.width, bottom = r.y + r.height;
    r.x = -page.displayX();
    r.y = -page.displayY();
    // Measured from the new left edge, so the right edge stays put unless the page ends first.
    // With r.x = -5 and a right edge at 100 the width is 105, cut to 90 on a page 90 wide.
    r.width = std::min(right - r.x, page.width());
    r.height = std::min(bottom - r.y, page.height());
    std::shared_ptr<platform::Sprite> turning;
    if (turned) {
        // Turns the visible region back into the frame's own upright axes, about the same corner.
        // The bounds of the turned region contain all of it, so no visible corner is missed when
        // the sprite turns the picture again.
        r = RotationUtil::getBounds(r, -rho, platform::Point(fx, fy));
        turning = std::make_shared<platform::Sprite>();
    }
    // ox and oy run from the frame's corner to the region in page units; px and py are the same
    // point in picture pixels. With sx = 5, ox = 10.1 and an internal x of -2, px is 60.5; the
    // window starts at 60 and ox drops by 0.1 to 10.
    double ox = r.x - fx, oy = r.y - fy;
    const double px = sx * (ox - bg.internalX()), py = sy * (oy - bg.internalY());
    ox += (std::trunc(px) - px) / sx;
    oy += (std::trunc(py) - py) / sy;
    platform::Rectangle window(std::trunc(px), std::trunc(py), std::ceil(sx * r.width), std::ceil(sy * r.height));
    // crop() may change the window it is given, so the requested corner is kept to measure how far
    // it moved.
    const platform::Point asked(window.x, window.y);
    auto kept = BitmapDataUtil::crop(pixels, window);
    // A region reaching past the picture's left or top edge (the corners of
    // a turned frame's bounds) is cut at the edge: the picture then starts
    // that much further in, where the frame shows its first pixel.
    ox += (window.x - asked.x) / sx;
    oy += (window.y - asked.y) / sy;
    bmpBg_ = std::make_shared<platform::Bitmap>(kept, platform::PixelSnapping::Auto, true);
    // Shown at the used window's size in page units.
    bmpBg_->setScaleX(window.width / sx / kept->width());
    // When the kept picture has as many rows as the window, this is simply 1 / sy.
    bmpBg_->setScaleY(window.height / sy / kept->height());
    if (turning) {
        // The sprite's origin sits on the frame's corner, so its rotation turns about the point
        // used for the bounds above. The bitmap inside therefore takes offsets from that corner,
        // while an unturned one adds fx and fy itself.
        bmpBg_->setX(ox);
        bmpBg_->setY(oy);
        turning->addChild(bmpBg_);
        turning->setX(fx);
        turning->setY(fy);
        turning->setRotation(rho);
        view()->addChild(turning);
    } else {
        bmpBg_->setX(fx + ox);
        bmpBg_->setY(fy + oy);
        view()->addChild(bmpBg_);
    }
}

void BackgroundHolder::drawErrorGraphic() {
    errorGraphic_ = gui::GraphicHelper::library()->getImageFailedToLoadGraphic(holderWidth(), holderHeight());
    view()->addChild(errorGraphic_);
}

void BackgroundHolder::cleanUpExistingImage() {
    platform::DisplayObjectPtr child;
    if (bmpBg_) {
        if (const auto& data = bmpBg_->bitmapData()) data->dispose();
        // A turned picture hangs in its own sprite, so that sprite is what has to leave the view,
        // taking the bitmap with it.
        if (bmpBg_->parent() == view().get()) child = bmpBg_;
        else if (auto* parent = bmpBg_->parent()) child = parent->shared();
    } else if (errorGraphic_) {
        child = errorGraphic_;
    }
    // The local child pointer still holds the object, so the members can be cleared before it is
    // removed.
    bmpBg_.reset();
    errorGraphic_.reset();
    // With no child to remove, what may be showing is the colour fill, which lives in the view's
    // own graphics.
    if (child && child->parent() == view().get()) view()->removeChild(child);
    else view()->graphics().clear();
}

}  // namespace project_designer::views::containers::holders
