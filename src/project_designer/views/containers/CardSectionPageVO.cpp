/*
 * Converts a panel's elements between its own coordinates and those of the whole card side.
 * getCorrectionMatrix supplies the transform for both directions: storing applies it to clones of
 * the panel's elements, restoring applies the inverse to freshly parsed ones. It depends on the
 * parent side, the panel's index and its place among the sibling panels, so these must be set
 * before elements are converted.
 */
#include "project_designer/views/containers/CardSectionPageVO.h"

#include "project_designer/utils/RotationUtil.h"
#include "project_designer/utils/TransformationUtil.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/CardPageVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/views/containers/parseIMovableElementXML.h"

namespace project_designer::views::containers {

using utils::TransformationUtil;

CardSectionPageVO::CardSectionPageVO(double width, double height, CardPageVO* parent)
    : PageVO(width, height), parent_(parent) {
    setIsPreviewed(true);
}

bool CardSectionPageVO::isFirstSection() const { return index() == 0; }

bool CardSectionPageVO::isLastSection() const {
    return parent_ && !parent_->sections().empty() &&
           index() == static_cast<int32_t>(parent_->sections().size()) - 1;
}

// displayX and displayY are negative by the margin, so adding them takes off the margin at the
// fold. On a vertical card an end panel of display width 106 with displayX -3 gets a width of 103,
// starting at 0 for the first panel and at 3 for the last.
platform::Rectangle CardSectionPageVO::backgroundArea() const {
    const bool horizontal = parent_ && parent_->card() && parent_->card()->isHorizontal();
    const double w = displayWidth(), h = displayHeight();
    if (isFirstSection()) {
        return horizontal ? platform::Rectangle(0, 0, w, h + displayY())
                          : platform::Rectangle(0, 0, w + displayX(), h);
    }
    if (isLastSection()) {
        return horizontal ? platform::Rectangle(0, -displayY(), w, h + displayY())
                          : platform::Rectangle(-displayX(), 0, w + displayX(), h);
    }
    return PageVO::backgroundArea();
}

std::optional<platform::Matrix> CardSectionPageVO::getCorrectionMatrix(bool isHorizontal,
                                                                       bool isRestoring) const {
    const CardDataVO* card = parent_ ? parent_->card() : nullptr;
    if (index() == 0) {
        const bool oneFold = card && card->folds() && card->folds()->size() == 1;
        const bool turnedPanel = parent_ && (!parent_->isInisde() || (card && card->singleSide()));
        if (isHorizontal && oneFold && turnedPanel) {
            // The panel above a single horizontal fold is printed upside down.
            const double cx = displayWidth() / 2;
            // Centre of the panel without its fold-side margin: display height 106 and displayY -3
            // give 51.5, so the half turn maps the strip from 0 to 103 onto itself.
            const double cy = (displayHeight() + displayY()) / 2;
            platform::Matrix m;
            m.translate(-cx, -cy);
            m.rotate(utils::RotationUtil::PI);
            m.translate(cx, cy);
            if (isRestoring) m.invert();
            return m;
        }
        // The first panel starts where the side starts, so unless it is turned nothing needs
        // shifting.
        return std::nullopt;
    }
    // The shift is the finished size of the panels before this one, plus the margin at the side's
    // start. The last panel leaves that margin out because its own display area begins with one at
    // the fold. With three panels of 100 and margin 3, the second is shifted by 103 and the third
    // by 200.
    double offset = isLastSection() || !parent_ ? 0 : parent_->axisMargin();
    if (parent_) {
        for (const auto& section : parent_->sections()) {
            if (section.get() == this) break;
            offset += isHorizontal ? section->height() : section->width();
        }
    }
    if (isRestoring) offset = -offset;
    return isHorizontal ? platform::Matrix(1, 0, 0, 1, 0, offset)
                        : platform::Matrix(1, 0, 0, 1, offset, 0);
}

ElementList CardSectionPageVO::getCorrectedHolders() const {
    const bool horizontal = parent_ && parent_->card() && parent_->card()->isHorizontal();
    ElementList list;
    if (auto movable = std::dynamic_pointer_cast<BackgroundMovableVO>(background())) list.push_back(movable);
    list.insert(list.end(), holders().begin(), holders().end());
    const auto correction = getCorrectionMatrix(horizontal, false);
    // Without a correction the list holds the panel's own elements, not clones, so a caller must
    // clone before changing them.
    if (!correction) return list;
    for (auto& element : list) {
        model::IElementVOPtr copy = element->clone();
        TransformationUtil::transformElement(*copy, correction);
        element = copy;
    }
    return list;
}

void CardSectionPageVO::restoreFromCorrectedHoldersXML(const std::vector<utils::XMLElement>& holdersList,
                                                       const std::vector<utils::XMLElement>& svgTextsList,
                                                       TemplateVOPtr templateVO) {
    const bool horizontal = parent_ && parent_->card() && parent_->card()->isHorizontal();
    const auto correction = getCorrectionMatrix(horizontal, true);
    ElementList list;
    for (const auto& node : holdersList) {
        model::IElementVOPtr element = parseIMovableElementXML(node);
        if (!element) continue;
        TransformationUtil::transformElement(*element, correction);
        list.push_back(element);
    }
    for (const auto& node : svgTextsList) {
        auto text = std::make_shared<SVGTextVO>();
        text->restoreFromXML(node);
        TransformationUtil::transformElement(*text, correction);
        list.push_back(text);
    }
    updateHolders(list, std::move(templateVO));
    // A stored background shared by several panels was fitted to the whole side, so it is fitted
    // again to this panel. This has to follow updateHolders, which takes in the restored elements.
    if (auto movable = std::dynamic_pointer_cast<BackgroundMovableVO>(background());
        movable && movable->id() != 0) {
        movable->resetFitting();
        movable->fitPage(*this);
    }
}

PageVOPtr CardSectionPageVO::createInstance() const {
    return std::make_shared<CardSectionPageVO>(width_, height_, parent_);
}

}  // namespace project_designer::views::containers
