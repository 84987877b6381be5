/*
 * Builds the designer's decoration by inflating named layouts and rendering the views through the
 * shared UIEngine, with colours and line styles looked up through the inflater, which must be set
 * before a graphic is asked for. Low-resolution marks are the one kind of graphic still tracked
 * after it is handed out: lowRes_ maps the graphic's address to its view and its blinking
 * timeline. The calls that hand out, look up or count marks first drop the entries whose graphic
 * has gone.
 */
#include "mobile/module/design/view/AssetsLibraryMobile.h"

#include <algorithm>
#include <cmath>

#include "mobile/ui/view/ViewInflater.h"
#include "platform/tween/Tween.h"
#include "ui/UIEngine.h"
#include "ui/display/DisplayUtils.h"
#include "ui/view/View.h"

namespace mobile::module::design::view {

using project_designer::gui::LineStyle;

AssetsLibraryMobile::AssetsLibraryMobile() = default;

// A mark's graphic may outlive the library, so its timeline is stopped and its view disposed here.
AssetsLibraryMobile::~AssetsLibraryMobile() {
    for (auto& [key, mark] : lowRes_) {
        if (mark.blinking) mark.blinking->kill();
        if (mark.view) mark.view->dispose();
    }
}

::ui::view::ViewPtr AssetsLibraryMobile::make(const std::string& layout) { return inflater_->inflateResource(layout); }

platform::DisplayObjectPtr AssetsLibraryMobile::render(const ::ui::view::ViewPtr& view) {
    return ::ui::UIEngine::sharedEngine().displayFromView(view);
}

platform::DisplayObjectPtr AssetsLibraryMobile::getPreloader() { return render(make("Preloader")); }

uint32_t AssetsLibraryMobile::retailerColour(const std::string& property, uint32_t common) const {
    // The presence of a value decides, not its number: a 0 (black) in the sheet is used, and only
    // a missing value falls back to common.
    auto value = inflater_->getStyleValue("Retailer", property);
    return value ? static_cast<uint32_t>(*value) : common;
}

std::shared_ptr<platform::Sprite> AssetsLibraryMobile::holderGraphic(const std::string& layout, double width,
                                                                    double height) {
    // The field is 64 bits wide so that -1 can mean "not read yet" beside every 32-bit colour.
    // Once read, the colour stays the same for this library even if the sheet changes.
    if (holderBackgroundColor_ < 0) holderBackgroundColor_ = retailerColour("holderBackgroundColor", COMMON_HOLDER_BACKGROUND);
    auto container = std::make_shared<platform::Sprite>();
    auto& g = container->graphics();
    g.beginFill(static_cast<uint32_t>(holderBackgroundColor_));
    g.drawRect(0, 0, std::ceil(width), std::ceil(height));
    g.endFill();
    auto view = make(layout);
    auto icon = render(view);
    const double w = icon->width(), h = icon->height();
    // The icon fits into 90 percent of the holder on both axes and is not enlarged. A 300 x 60
    // icon in a 200 x 100 holder gets min(0.6, 1.5, 1) = 0.6, so it is drawn 180 x 36 at x = 10, y
    // = 32.
    const double s = std::min({0.9 * width / w, 0.9 * height / h, 1.0});
    icon->setScaleX(s);
    icon->setScaleY(s);
    icon->setX((width - s * w) / 2);
    icon->setY((height - s * h) / 2);
    container->addChild(icon);
    view->dispose();
    return container;
}

std::shared_ptr<platform::Sprite> AssetsLibraryMobile::getDragAndDropGraphic(double width, double height) {
    return holderGraphic("DragDropGraphic", width, height);
}

std::shared_ptr<platform::Sprite> AssetsLibraryMobile::getImageFailedToLoadGraphic(double width, double height) {
    return holderGraphic("ImageFailToLoadGraphic", width, height);
}

platform::DisplayObjectPtr AssetsLibraryMobile::getEditPageButton(const std::string&) {
    auto view = make("EditPageButton");
    auto display = render(view);
    view->dispose();
    return display;
}

platform::FilterList AssetsLibraryMobile::getHighlightFilters() { return ::ui::display::DisplayUtils::getDepthFilters(1); }

void AssetsLibraryMobile::drawAutoFitHolderBackground(platform::Sprite& container, double width, double height) {
    auto& g = container.graphics();
    g.beginFill(retailerColour("panelBackground", COMMON_PANEL_BACKGROUND));
    g.drawRect(0, 0, width, height);
    g.endFill();
}

std::shared_ptr<platform::Shape> AssetsLibraryMobile::getSelectionGraphic() {
    auto shape = std::make_shared<platform::Shape>();
    shape->setName("selectionGraphic");
    shape->setFilters(getHighlightFilters());
    return shape;
}

void AssetsLibraryMobile::updateSelectionGraphic(platform::Shape& graphic, double width, double height, double scale) {
    selectionSize_.width = static_cast<int>(width);
    selectionSize_.height = static_cast<int>(height);
    ::ui::display::DisplayUtils::drawBackground(graphic.graphics(), selectionSize_,
                                                inflater_->getStyle("HolderSelectionHighlight"), true, scale);
}

void AssetsLibraryMobile::forgetGoneMarks() {
    // The map's key is a bare address, so the weak pointer is what tells that a graphic has gone.
    // erase returns the next entry; the loop advances by itself only past an entry it keeps.
    for (auto it = lowRes_.begin(); it != lowRes_.end();) {
        if (!it->second.graphic.expired()) {
            ++it;
            continue;
        }
        if (it->second.blinking) it->second.blinking->kill();
        if (it->second.view) it->second.view->dispose();
        it = lowRes_.erase(it);
    }
}

// The pointer leads into lowRes_ and holds only until that entry is erased. A null graphic, or one
// that getLowResGraphic did not make, gives null.
AssetsLibraryMobile::LowResMark* AssetsLibraryMobile::findMark(const platform::DisplayObjectPtr& graphic) {
    forgetGoneMarks();
    auto found = lowRes_.find(graphic.get());
    return found == lowRes_.end() ? nullptr : &found->second;
}

platform::DisplayObjectPtr AssetsLibraryMobile::getLowResGraphic() {
    forgetGoneMarks();
    auto view = make("LowResIcon");
    auto graphic = std::make_shared<platform::Sprite>();
    graphic->setMouseEnabled(false);
    graphic->setMouseChildren(false);
    graphic->addChild(render(view));
    // The blinking holds the graphic weakly: a mark let go of stops with it.
    auto self = std::make_shared<std::weak_ptr<platform::Timeline>>();
    // The timeline repeats by restarting itself at its end. It reaches itself through a weak
    // pointer, because a strong one in its own callback would keep it alive for good.
    auto blinking = platform::Timeline::create({{"paused", true}, {"onComplete", [self] {
                                                    if (auto again = self->lock()) again->restart();
                                                }}});
    *self = blinking;
    blinking->append(platform::Tween::to(std::static_pointer_cast<platform::NumericProperties>(graphic), 0.25,
                                         {{"delay", 1.0}, {"autoAlpha", 0.0}}));
    blinking->append(platform::Tween::to(std::static_pointer_cast<platform::NumericProperties>(graphic), 0.25,
                                         {{"autoAlpha", 1.0}}));
    lowRes_[graphic.get()] = {graphic, view, blinking};
    // The timeline was created paused, so it starts only now that both tweens are in place.
    blinking->restart();
    return graphic;
}

void AssetsLibraryMobile::updateLowResGraphic(int level, const platform::DisplayObjectPtr& graphic) {
    auto* mark = findMark(graphic);
    if (!mark) return;
    // Only level 1 is told apart: 2, 3 and any other number take "level2".
    mark->view->setState(level == 1 ? "" : "level2");
    render(mark->view);
    mark->blinking->restart();
}

void AssetsLibraryMobile::cleanUpLowResGraphic(const platform::DisplayObjectPtr& graphic) {
    auto* mark = findMark(graphic);
    if (!mark) return;
    mark->blinking->kill();
    mark->view->dispose();
    // mark points into the entry erased here, so it must not be used below this line.
    lowRes_.erase(graphic.get());
    // The blinking may have been stopped in mid-fade or while hidden, so the graphic is put back
    // to fully shown.
    graphic->setAlpha(1);
    graphic->setVisible(true);
}

LineStyle AssetsLibraryMobile::lineStyle(const std::string& block) const {
    LineStyle style;
    inflater_->applyStyle(
        [&style](const std::string& name, double value) {
            // Fractions are dropped, 2.9 becoming 2. Names not listed here are ignored, and a
            // property the block lacks leaves the value LineStyle starts with.
            const auto v = static_cast<int32_t>(value);
            if (name == "thickness") style.thickness = v;
            else if (name == "dashSize") style.dashSize = v;
            else if (name == "color") style.color = v;
            else if (name == "secondColor") style.secondColor = v;
        },
        block);
    return style;
}

LineStyle AssetsLibraryMobile::getHighlightLineStyle() { return lineStyle("HolderHighlight"); }
LineStyle AssetsLibraryMobile::getStyleCardGuideLines() { return lineStyle("CardGuideLines"); }

size_t AssetsLibraryMobile::lowResGraphicCount() {
    forgetGoneMarks();
    return lowRes_.size();
}

const platform::TimelinePtr* AssetsLibraryMobile::blinkingOf(const platform::DisplayObjectPtr& graphic) {
    auto* mark = findMark(graphic);
    return mark ? &mark->blinking : nullptr;
}

}  // namespace mobile::module::design::view
