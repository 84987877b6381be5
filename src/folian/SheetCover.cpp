/*
 * Dresses a cover sheet with drawn graphics in place of fold shading. initFoldFX() lays spine
 * strips on the stiff cover pages, then drawInside() reads the behind-cover page's data to choose
 * where the inside graphic goes: on that page itself, on a page of the stuck sheet, or nowhere.
 * The special pages are found by their data and not by slot, so the same code serves a front and a
 * back cover. The sheet must be drawn, and any stuck sheet attached, before initFoldFX() runs.
 */
#include "folian/SheetCover.h"

#include "folian/BookPageSprite.h"
#include "project_designer/gui/GuideLinesGraphic.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace folian {

using project_designer::views::components::PagePtr;
using project_designer::views::containers::CoverDataVO;
using project_designer::views::containers::PageVO;

namespace {
constexpr double SPINE_WIDTH = 50;
}

std::shared_ptr<platform::Shape> SheetCover::spine(bool even, double sheetWidth, double height) {
    static const std::vector<uint32_t> frontColours{0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF};
    static const std::vector<double> frontAlphas{0.4, 0.1, 0, 0.3, 0.15, 0};
    // Ratios run from 0 to 255 across the strip. The last stop, 90, has alpha 0, so the shading
    // fades out about 18 units into the 50 and the rest stays clear.
    static const std::vector<double> frontRatios{0, 40, 60, 70, 80, 90};
    std::vector<uint32_t> colours = frontColours;
    std::vector<double> alphas = frontAlphas;
    std::vector<double> ratios = frontRatios;
    if (!even) {
        // The back cover's strip is the mirror image of the front's.
        colours.assign(frontColours.rbegin(), frontColours.rend());
        alphas.assign(frontAlphas.rbegin(), frontAlphas.rend());
        ratios.clear();
        // Walking backwards while subtracting from 255 keeps the ratios ascending, as a gradient
        // needs: 90, 80 ... 0 become 165, 175 ... 255, in step with the reversed colours and
        // alphas.
        for (auto r = frontRatios.rbegin(); r != frontRatios.rend(); ++r) ratios.push_back(255 - *r);
    }
    auto shape = std::make_shared<platform::Shape>();
    platform::Matrix box;
    box.createGradientBox(SPINE_WIDTH, height, 0, 0, 0);
    shape->graphics().beginGradientFill(platform::GradientType::Linear, colours, alphas, ratios, box);
    shape->graphics().drawRect(0, 0, SPINE_WIDTH, height);
    shape->graphics().endFill();
    // On a back cover the strip ends flush with the right edge: a sheet 400 wide puts it at x =
    // 350.
    shape->setX(even ? 0 : sheetWidth - SPINE_WIDTH);
    return shape;
}

void SheetCover::initFoldFX(double /*alpha*/) {
    for (size_t slot = 0; slot < 2; ++slot) {
        const auto& data = pagesData_[slot];
        if (data->isCover() && data->stiff())
            pages_[slot]->pageContainer()->addEffectLayer(spine(slot == 0, pageWidth(), pageHeight()));
    }
    drawInside();
}

void SheetCover::drawInside() {
    const PagePtr behind = behindCoverPage();
    if (!behind) return;
    auto data = std::dynamic_pointer_cast<CoverDataVO>(behind->pageData());
    // A plain cover has neither a stuck page nor a hole. A hole without a stuck page, or a stuck
    // page with another hole type, matches neither case and gets no inside.
    const bool plain = !data->stickPageVO() && !data->holePos();
    const bool window = data->stickPageVO() && data->holeType() == CoverDataVO::HOLE_TYPE_WINDOW;
    if (!plain && !window) return;
    const auto& inner = data->behindPage();
    auto inside = getInsideCover(inner);
    auto line = std::make_shared<project_designer::gui::GuideLinesGraphic>();
    project_designer::gui::LineStyle white;
    white.color = 0xFFFFFF;
    const bool left = data->position() == PageVO::LEFT;
    // The dashed line marks the spine edge, which is the right edge of a left-hand page and x = 0
    // of a right-hand one.
    line->drawDashedLine(left ? inner->width() : 0, 0, inner->height(), false, white);
    // getInsideCover() can be overridden to return a display that holds no children; the line is
    // then left out.
    if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(inside)) container->addChild(line);
    if (window) {
        if (!stickPage()) return;
        // The stuck sheet's face is on the same side as the behind-cover page: its back (odd) page
        // when that lies left, its front (even) page when right.
        auto face = left ? stickPage()->pageOdd() : stickPage()->pageEven();
        // A lay-flat book's first and last pages are designed: the inside of
        // its cover never covers them (nor their edit buttons).
        const auto faceData = left ? stickPage()->pageDataOdd() : stickPage()->pageDataEven();
        if (faceData && faceData->editable()) return;
        if (auto display = std::dynamic_pointer_cast<BookPageSprite>(face)) display->addEffectLayer(inside);
        return;
    }
    if (auto display = std::dynamic_pointer_cast<BookPageSprite>(behind->pageContainer()))
        display->setBehindPageGraphics(inside);
}

platform::DisplayObjectPtr SheetCover::getInsideCover(const BookPageVOPtr& behindPage) {
    auto inside = std::make_shared<platform::Sprite>();
    inside->graphics().beginFill(0x000000, 1);
    inside->graphics().drawRect(0, 0, behindPage->width(), behindPage->height());
    inside->graphics().endFill();
    return inside;
}

PagePtr SheetCover::coverPage() const {
    // The front slot is tested first, so it wins if both pages qualify. Data that is not a
    // BookPageVO is passed over.
    for (const auto& page : pages_)
        if (auto data = std::dynamic_pointer_cast<project_designer::views::containers::BookPageVO>(page->pageData());
            data && data->isCover())
            return page;
    return nullptr;
}

PagePtr SheetCover::behindCoverPage() const {
    for (const auto& page : pages_)
        if (auto data = std::dynamic_pointer_cast<project_designer::views::containers::BookPageVO>(page->pageData());
            data && data->isBehindCover())
            return page;
    return nullptr;
}

void SheetCover::updateBackground(const project_designer::views::containers::BackgroundHolderVOPtr& bg) {
    // Either page may be absent, and the other still gets the background.
    if (auto cover = coverPage()) cover->updateBackground(bg);
    if (auto behind = behindCoverPage()) behind->updateBackground(bg);
}

}  // namespace folian
