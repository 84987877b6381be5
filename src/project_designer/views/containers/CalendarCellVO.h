#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cstdint>
#include <memory>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/views/containers/BasicVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/TextStyleVO.h"

namespace project_designer::views::containers {

// A weekday name cell of a calendar grid.
class DayCellVO : public BasicVO {
public:
    DayCellVO(double width, double height, int day, TextStyleVOPtr style)
        : BasicVO(width, height), day(day), style(std::move(style)) {}

    int day;               // weekday number, 0 Sunday
    TextStyleVOPtr style;  // the grid's weekday style, shared

    std::shared_ptr<DayCellVO> clone(TextStyleVOPtr newStyle) const;
};

using DayCellVOPtr = std::shared_ptr<DayCellVO>;

// One date place of a calendar grid.
class DateCellVO : public BasicVO {
public:
    static constexpr const char* NODE_TAG_ID = "id";

    DateCellVO(double width, double height, int32_t date) : BasicVO(width, height), date(date) {}

    int32_t date;  // day of the month, or -1 for a place without a date
    double paddingTop = 0;
    double paddingRight = 0;
    TextStyleVOPtr style;
    TextStyleVOPtr personalisationStyle;
    uint32_t personalisationBackground = 0xFF0000;
    double personalisationAlpha = 0.5;
    HolderVOPtr holderVO;  // a photo behind the date

    const char* type() const;
    // A date cell yields no XML of its own and reads nothing.
    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const;
    void restoreFromXML(const utils::XMLSource& xml);
    // The box, both insets and the photo holder.
    void rescale(double scale) override;
    std::shared_ptr<DateCellVO> clone(TextStyleVOPtr newStyle, TextStyleVOPtr newPersonalisationStyle) const;
};

using DateCellVOPtr = std::shared_ptr<DateCellVO>;

}  // namespace project_designer::views::containers
