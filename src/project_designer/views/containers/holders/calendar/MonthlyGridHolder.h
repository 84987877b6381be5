#pragma once

#include <memory>
#include <vector>

#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/views/containers/MonthlyGridVO.h"
#include "project_designer/views/containers/holders/IHolders.h"
#include "project_designer/views/containers/holders/calendar/CalendarCellHolders.h"

namespace project_designer::views::containers::holders::calendar {

// The holder of a calendar's month grid ("grid"): the title (month and
// year), the weekday row, the date cells, the grid lines and background and,
// when the calendar asks for them, the small calendars of the previous and
// the next month. The grid value object computes every place; the holder
// places and draws.
//
// The small calendars stand on the date places the grid value object gives
// them (miniGridPlaces: empty places only); exactly those cells stay
// undrawn, every other date is shown.
//
// Each draw reports once, after every drawn date cell has reported:
// "draw_complete", or "error" with ERROR_LOADING_HOLDER when a cell's photo
// failed. Without photos that happens inside draw(). cleanUp() before then
// silences the draw.
class MonthlyGridHolder : public factories::FactoryInjectable, public IBaseHolder {
public:
    static constexpr const char* ERROR_WRONG_VO = "vo needs to be of type MonthlyGridVO";

    MonthlyGridHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view);
    ~MonthlyGridHolder() override;

    const MonthlyGridVOPtr& gridVO() const { return gridVO_; }
    platform::EventDispatcher& eventDispatcher() override { return *this; }
    model::IElementVOPtr vo() const override { return gridVO_; }
    std::shared_ptr<platform::Sprite> view() const override { return FactoryInjectable::view(); }
    std::string type() const override;
    double holderWidth() const override { return gridVO_ ? gridVO_->width() : 0; }
    double holderHeight() const override { return gridVO_ ? gridVO_->height() : 0; }
    double holderX() const override { return gridVO_ ? gridVO_->x() : 0; }
    double holderY() const override { return gridVO_ ? gridVO_->y() : 0; }
    // Throws std::invalid_argument with ERROR_WRONG_VO for another kind.
    void setElementVO(const model::IElementVOPtr& vo) override;
    void draw() override;
    void cleanUp() override;

    const std::shared_ptr<platform::TextField>& header() const { return header_; }
    const std::vector<std::shared_ptr<DayCellHolder>>& dayCellHolders() const { return dayCells_; }
    const std::vector<std::shared_ptr<DateCellHolder>>& dateCellHolders() const { return dateCells_; }
    const std::vector<std::shared_ptr<MiniGridHolder>>& miniGridHolders() const { return miniGrids_; }
    // Whether the date cell at `index` is drawn (not under a small calendar).
    bool drawsDateCell(size_t index) const;

private:
    void drawLinesAndBackground();
    void drawHeader();
    void cellReported(bool failed);

    MonthlyGridVOPtr gridVO_;
    bool error_ = false;
    int toReport_ = 0;
    std::shared_ptr<platform::TextField> header_;
    std::vector<std::shared_ptr<DayCellHolder>> dayCells_;
    std::vector<std::shared_ptr<DateCellHolder>> dateCells_;
    std::vector<std::shared_ptr<MiniGridHolder>> miniGrids_;
    factories::CleanUpSupport cellListeners_;
};

// The holder of the type "grid_year": nothing is drawn and nothing reported.
class YearlyGridHolder : public factories::FactoryInjectable, public IBaseHolder {
public:
    using FactoryInjectable::FactoryInjectable;
    platform::EventDispatcher& eventDispatcher() override { return *this; }
    model::IElementVOPtr vo() const override { return nullptr; }
    std::shared_ptr<platform::Sprite> view() const override { return FactoryInjectable::view(); }
    std::string type() const override { return {}; }
    double holderWidth() const override { return 0; }
    double holderHeight() const override { return 0; }
    double holderX() const override { return 0; }
    double holderY() const override { return 0; }
    void setElementVO(const model::IElementVOPtr&) override {}
    void draw() override {}
    void cleanUp() override { FactoryInjectable::cleanUp(); }
};

}  // namespace project_designer::views::containers::holders::calendar
