#pragma once

#include "project_designer/utils/XMLNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "project_designer/model/IElementVO.h"
#include "project_designer/views/containers/MiniGridVO.h"

namespace project_designer::views::containers {

// The calendar grid of one month page: header, weekday row, the dates in week
// rows and, where the calendar asks for it, small calendars of the previous
// and the next month. It computes where everything goes; the calendar page
// places it and the designer's grid view draws it.
class MonthlyGridVO : public BasicVO, public virtual model::IMovableElementVO {
public:
    static constexpr const char* NODE_GRID_TAG = "grid";

    MonthlyGridVO(double width, double height, int year, int month, GridSettingsPtr settings);

    int year() const { return year_; }
    int month() const { return month_; }
    const GridSettingsPtr& settings() const { return settings_; }

    const TextStyleVOPtr& headerStyle() const { return headerStyle_; }
    const TextStyleVOPtr& weekdayStyle() const { return weekdayStyle_; }
    const TextStyleVOPtr& gridStyle() const { return gridStyle_; }
    // Only when the settings allow personalisation.
    const TextStyleVOPtr& personalisationStyle() const { return personalisationStyle_; }
    uint32_t lineColor() const { return gridStyle_->color; }

    uint32_t backgroundColor = 0;
    double backgroundAlpha = 0.05;

    const std::vector<DayCellVOPtr>& dayCells() const { return dayCells_; }
    const std::vector<DateCellVOPtr>& dateCells() const { return dateCells_; }
    // The previous and the next month's small calendars, when shown.
    const std::optional<std::vector<MiniGridVOPtr>>& miniGrids() const { return miniGrids_; }
    // The date places the small calendars lie on (the view leaves them undrawn).
    const std::vector<int>& miniGridPlaces() const { return miniGridPlaces_; }

    // Lays out cells and small calendars; once, on a new grid.
    void init();
    // The colour of the date, weekday and personalisation texts.
    void updateGridFontColor(uint32_t color);
    // Box, cells and small calendars; font sizes are set afresh from the settings.
    void rescale(double scale) override;

    std::string type() const override;
    // The styles only: the grid stores no geometry.
    utils::XMLNode getDataXML(utils::XMLNode parent, double scale) const override;
    void restoreFromXML(const utils::XMLSource& xml) override;
    // Copies of styles and cells; the small calendars are shared.
    model::IElementVOPtr clone() const override;

private:
    void updateFontSizes();

    int year_;
    int month_;
    GridSettingsPtr settings_;
    TextStyleVOPtr headerStyle_ = std::make_shared<TextStyleVO>();
    TextStyleVOPtr weekdayStyle_ = std::make_shared<TextStyleVO>();
    TextStyleVOPtr gridStyle_ = std::make_shared<TextStyleVO>();
    TextStyleVOPtr personalisationStyle_;
    std::vector<DayCellVOPtr> dayCells_;
    std::vector<DateCellVOPtr> dateCells_;
    std::optional<std::vector<MiniGridVOPtr>> miniGrids_;
    std::vector<int> miniGridPlaces_;
};

using MonthlyGridVOPtr = std::shared_ptr<MonthlyGridVO>;

}  // namespace project_designer::views::containers
