/*
 * Adapts the page display to one design area: it places it on the scene, masks it by the area's
 * picture and lays the wrap bands over it. The base init() calls setMask() virtually, so the
 * override here runs in the middle of it, when the main container exists but the edit button does
 * not. The bands follow once the base is complete.
 */
#include "project_designer/views/containers/display/PageCanvasSprite.h"

#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/containers/holders/BitmapDataUtil.h"

namespace project_designer::views::containers::display {

PageCanvasSprite::PageCanvasSprite(ConstructionKey key, layouts::DesignHolderViewDataPtr area)
    : PageSprite(key, area), area_(std::move(area)) {
    // Before the base builds itself, so the edit button starts hidden.
    setEditPageMode(true);
}

void PageCanvasSprite::init() {
    PageSprite::init();
    setX(area_->x());
    setY(area_->y());
    drawWrap();
}

// The side bands run between the top and bottom ones, so no corner is painted twice and the half
// opacity stays even. For an area of 100 x 80 with wraps 10 and 5, the top and bottom bands are
// 100 x 5 at y 0 and 75, the side bands 10 x 70 at x 0 and 90.
void PageCanvasSprite::drawWrap() {
    const double wx = area_->wrapX() > 0 ? area_->wrapX() : 0;
    const double wy = area_->wrapY() > 0 ? area_->wrapY() : 0;
    if (wx <= 0 && wy <= 0) return;
    const double w = area_->width();
    const double h = area_->height();
    wrapDisplay_ = std::make_shared<platform::Shape>();
    auto& g = wrapDisplay_->graphics();
    auto band = [&g](double x, double y, double bw, double bh) {
        g.beginFill(WRAP_COLOR, WRAP_ALPHA);
        g.drawRect(x, y, bw, bh);
        g.endFill();
    };
    if (wy > 0) {
        band(0, 0, w, wy);
        band(0, h - wy, w, wy);
    }
    if (wx > 0) {
        band(0, wy, wx, h - 2 * wy);
        band(w - wx, wy, wx, h - 2 * wy);
    }
    addEffectLayer(wrapDisplay_);
}

void PageCanvasSprite::setMask() {
    const auto& file = area_->graphicFile();
    if (!file || !file->content()) {
        PageSprite::setMask();
        return;
    }
    const double w = area_->width();
    const double h = area_->height();
    // The scaled picture replaces the file's own content, so other users of this file object see
    // it too.
    file->setContent(holders::BitmapDataUtil::scale(file->content(), w, h, false));
    areaOutline_ = std::make_shared<platform::Bitmap>(file->content(), platform::PixelSnapping::Auto, true);
    // One unit in from each edge: at w 100 the outline is 98 wide.
    areaOutline_->setX(1);
    areaOutline_->setY(1);
    areaOutline_->setWidth(w - 2);
    areaOutline_->setHeight(h - 2);
    if (auto library = gui::GraphicHelper::library()) areaOutline_->setFilters(library->getHighlightFilters());
    areaMask_ = std::make_shared<platform::Bitmap>(file->content(), platform::PixelSnapping::Auto, true);
    areaMask_->setWidth(w);
    areaMask_->setHeight(h);
    areaMask_->setCacheAsBitmap(true);
    mainDisplayContainer_->setCacheAsBitmap(true);
    // Both go in at index 0, so the mask ends up lowest, the outline above it and the main
    // container on top.
    platform::Sprite::addChildAt(areaOutline_, 0);
    platform::Sprite::addChildAt(areaMask_, 0);
    mainDisplayContainer_->setMask(areaMask_);
}

}  // namespace project_designer::views::containers::display
