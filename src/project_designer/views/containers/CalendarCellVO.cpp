/*
 * Copies and scales the cells of a calendar grid, with the caller supplying the text styles for
 * each clone so that cloned cells can share the new grid's styles.
 */
#include "project_designer/views/containers/CalendarCellVO.h"

#include <pugixml.hpp>

#include "project_designer/model/ElementType.h"

namespace project_designer::views::containers {

std::shared_ptr<DayCellVO> DayCellVO::clone(TextStyleVOPtr newStyle) const {
    auto copy = std::make_shared<DayCellVO>(width_, height_, day, std::move(newStyle));
    // Carries over id, depth, position and rotation, which the constructor does not take.
    copyProperties(*copy);
    return copy;
}

const char* DateCellVO::type() const { return model::ElementType::GRID_DATE_CELL; }

utils::XMLNode DateCellVO::getDataXML(utils::XMLNode, double) const { return {}; }

void DateCellVO::restoreFromXML(const utils::XMLSource&) {}

void DateCellVO::rescale(double scale) {
    BasicVO::rescale(scale);
    paddingTop *= scale;
    paddingRight *= scale;
    // The holder is optional, and its own rescale keeps the photo in step with the cell.
    if (holderVO) holderVO->rescale(scale);
}

std::shared_ptr<DateCellVO> DateCellVO::clone(TextStyleVOPtr newStyle, TextStyleVOPtr newPersonalisationStyle) const {
    auto copy = std::make_shared<DateCellVO>(width_, height_, date);
    copyProperties(*copy);
    copy->paddingTop = paddingTop;
    copy->paddingRight = paddingRight;
    copy->style = std::move(newStyle);
    copy->personalisationStyle = std::move(newPersonalisationStyle);
    copy->personalisationBackground = personalisationBackground;
    copy->personalisationAlpha = personalisationAlpha;
    // The photo holder is cloned, not shared: rescaling both cells would otherwise scale one
    // holder twice.
    if (holderVO) copy->holderVO = holderVO->cloneHolder();
    return copy;
}

}  // namespace project_designer::views::containers
