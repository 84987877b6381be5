#pragma once

#include <memory>
#include <vector>

#include "project_designer/model/IGridSettingsVO.h"
#include "project_designer/views/containers/CalendarCellVO.h"

namespace project_designer::views::containers {

using GridSettingsPtr = std::shared_ptr<const model::IGridSettingsVO>;

// A small calendar of a neighbouring month, drawn in a date place of a grid.
class MiniGridVO : public BasicVO {
public:
    static constexpr int DATES_ROW_COUNT = 6;

    MiniGridVO(double width, double height, int year, int month, GridSettingsPtr settings);

    int year() const { return year_; }
    int month() const { return month_; }
    const GridSettingsPtr& settings() const { return settings_; }
    const std::vector<DayCellVOPtr>& dayCells() const { return dayCells_; }
    const std::vector<DateCellVOPtr>& dateCells() const { return dateCells_; }
    const TextStyleVOPtr& gridStyle() const { return gridStyle_; }
    double headerY() const { return headerY_; }

    // Lays out the header line, weekday row and 42 date places at scale s.
    void init(double scale);
    // Box, cells, headerY and the size of the grid style.
    void rescale(double scale) override;

private:
    int year_;
    int month_;
    GridSettingsPtr settings_;
    std::vector<DayCellVOPtr> dayCells_;
    std::vector<DateCellVOPtr> dateCells_;
    TextStyleVOPtr gridStyle_ = std::make_shared<TextStyleVO>();
    double headerY_ = 0;
};

using MiniGridVOPtr = std::shared_ptr<MiniGridVO>;

}  // namespace project_designer::views::containers
