/*
 * Builds the display for the inside of a cover: a sprite the size of the page behind it, painted
 * in a style colour, with an inflated text layout placed in its middle.
 */
#include "mobile/module/product/view/books/SheetCoverMobile.h"

#include "mobile/ui/view/ViewInflater.h"
#include "ui/UIEngine.h"
#include "ui/view/View.h"

namespace mobile::module::product::view::books {

SheetCoverMobile::SheetCoverMobile(project_designer::factories::ComponentFactoryPtr factory,
                                   std::shared_ptr<::mobile::ui::view::ViewInflater> inflater)
    : SheetCover(std::move(factory)), inflater_(std::move(inflater)) {}

platform::DisplayObjectPtr SheetCoverMobile::getInsideCover(const BookPageVOPtr& behindPage) {
    const double width = behindPage->width();
    const double height = behindPage->height();
    auto inside = std::make_shared<platform::Sprite>();
    // Named, as the designer's own displays are, for what reads the stage
    // from outside (the view report).
    inside->setName(INSIDE_COVER_NAME);
    const auto colour = inflater_->getStyleValue("Retailer", "insideCoverBackground");
    // Without the style value the fill falls back to 0, which is black.
    inside->graphics().beginFill(colour ? static_cast<uint32_t>(*colour) : 0);
    inside->graphics().drawRect(0, 0, width, height);
    inside->graphics().endFill();
    auto view = inflater_->inflateResource("InsideCoverText");
    auto text = ::ui::UIEngine::sharedEngine().displayFromView(view);
    view->dispose();
    // Half of the space left over goes on each side: a page 400 wide with a text 100 wide puts the
    // text at x = 150. A text larger than the page gets a negative offset and sticks out evenly.
    text->setX((width - text->width()) / 2);
    text->setY((height - text->height()) / 2);
    inside->addChild(text);
    return inside;
}

}  // namespace mobile::module::product::view::books
