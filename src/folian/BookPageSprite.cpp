/*
 * Adds two things to the ordinary page display: the coloured area of the page behind a cover, and
 * the page's hole. Both are built once during init from the page data, and which of them appear
 * depends on whether that data is a CoverDataVO. Graphics for the area may be handed over before
 * or after it exists, since they are remembered and attached when it is built.
 */
#include "folian/BookPageSprite.h"

#include <cctype>

#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace folian {

using project_designer::views::containers::CoverDataVO;

BookPageSprite::BookPageSprite(ConstructionKey key, project_designer::views::containers::BookPageVOPtr pageData)
    : PageSprite(key, pageData), bookPage_(std::move(pageData)) {}

uint32_t BookPageSprite::colourOf(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && digits[0] == '#') digits = digits.substr(1);
    else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits = digits.substr(2);
    // At most eight hex digits fit the 32-bit result; a longer text gives 0 rather than a
    // truncated value.
    if (digits.empty() || digits.size() > 8) return 0;
    // stoul would stop at a bad character, or throw if it found no digit, so every character is
    // checked first: "#00FF00" gives 65280, "#00FFzz" gives 0.
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

void BookPageSprite::init() {
    // The base runs first because the steps below add to the display it belongs to, such as
    // mainDisplayContainer_.
    PageSprite::init();
    addInsideCoverArea();
    addHole();
}

void BookPageSprite::addInsideCoverArea() {
    auto cover = std::dynamic_pointer_cast<CoverDataVO>(bookPage_);
    if (!cover || !cover->behindPage()) return;
    const auto& behind = cover->behindPage();
    behindPage_ = std::make_shared<platform::Sprite>();
    behindPage_->graphics().beginFill(colourOf(behind->bgColor()));
    behindPage_->graphics().drawRect(0, 0, behind->width(), behind->height());
    behindPage_->graphics().endFill();
    behindPage_->setX(behind->displayX());
    behindPage_->setY(behind->displayY());
    mainDisplayContainer_->addChild(behindPage_);
    if (const auto& library = project_designer::gui::GraphicHelper::library())
        behindPage_->setFilters(library->getHighlightFilters());
    // Picks up graphics that setBehindPageGraphics received before this area existed.
    if (behindPageGraphics_) behindPage_->addChild(behindPageGraphics_);
}

void BookPageSprite::addHole() {
    const auto& hole = bookPage_->holePos();
    if (!hole || !bookPage_->holeVisible()) return;
    if (std::dynamic_pointer_cast<CoverDataVO>(bookPage_)) {
        auto cut = std::make_shared<platform::Shape>();
        cut->graphics().beginFill(0);
        cut->graphics().drawRect(hole->x, hole->y, hole->width, hole->height);
        cut->graphics().endFill();
        cut->setBlendMode(platform::BlendMode::Erase);
        // Erase needs the whole sprite composited as one group; the fill colour of the cut does
        // not matter.
        setBlendMode(platform::BlendMode::Layer);
        // The qualified call goes straight to the Sprite version, past any override in a derived
        // class.
        platform::Sprite::addChild(cut);
        return;
    }
    holeGuide_ = std::make_shared<project_designer::gui::GuideLinesGraphic>();
    project_designer::gui::LineStyle style;
    style.color = 0x999999;
    style.secondColor = 0;
    holeGuide_->drawDashedRect(*hole, style, false);
    holeGuide_->setVisible(!editPageMode());
    platform::Sprite::addChild(holeGuide_);
}

void BookPageSprite::setBehindPageGraphics(const platform::DisplayObjectPtr& graphics) {
    if (graphics == behindPageGraphics_) return;
    if (behindPage_) {
        // The parent test matters because the old graphics may have been moved to another
        // container since; they are then left where they are.
        if (behindPageGraphics_ && behindPageGraphics_->parent() == behindPage_.get())
            behindPage_->removeChild(behindPageGraphics_);
        if (graphics) behindPage_->addChild(graphics);
    }
    behindPageGraphics_ = graphics;
}

void BookPageSprite::onEditModeChanged() {
    if (holeGuide_) holeGuide_->setVisible(!editPageMode());
}

}  // namespace folian
