/*
 * Draws a month grid from child holders that are kept between draws, and folds the date cells'
 * separate reports into one. draw() sets the view's frame, paints lines and background, fills the
 * holder lists as needed and puts the title on top; only then does it start the date cells, whose
 * listeners lead to cellReported(). The counter toReport_ and the flag error_ carry the outcome
 * from one report to the next. draw() and drawsDateCell() read gridVO_ unchecked, so
 * setElementVO() must come first.
 */
#include "project_designer/views/containers/holders/calendar/MonthlyGridHolder.h"

#include <algorithm>
#include <stdexcept>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace project_designer::views::containers::holders::calendar {

using display::AbstractSprite;
using events::DesignerErrorEvent;
using events::UtilEvent;

MonthlyGridHolder::MonthlyGridHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view)
    : FactoryInjectable(std::move(cf), std::move(view)) {}

// The listeners capture this, and dateCellHolders() lets a cell outlive the grid, so they are
// cleaned up here.
MonthlyGridHolder::~MonthlyGridHolder() { cellListeners_.cleanup(); }

std::string MonthlyGridHolder::type() const { return model::ElementType::GRID; }

void MonthlyGridHolder::setElementVO(const model::IElementVOPtr& vo) {
    auto grid = std::dynamic_pointer_cast<MonthlyGridVO>(vo);
    // The cast also gives null for a null vo, so that throws too; the grid set before then stays
    // in place.
    if (!grid) throw std::invalid_argument(ERROR_WRONG_VO);
    gridVO_ = std::move(grid);
}

bool MonthlyGridHolder::drawsDateCell(size_t index) const {
    // With the small calendars switched off the reserved places are ignored and every cell is
    // drawn. With them on and places 0 and 1 reserved, indices 0 and 1 give false and 2 gives
    // true.
    if (!gridVO_->settings()->showGridMiniCalendar()) return true;
    const auto& places = gridVO_->miniGridPlaces();
    return std::find(places.begin(), places.end(), static_cast<int>(index)) == places.end();
}

void MonthlyGridHolder::draw() {
    error_ = false;
    toReport_ = 0;
    // Drops the listeners of an earlier draw that is still waiting, so its late reports are not
    // counted in this one.
    cellListeners_.cleanup();
    const auto& grid = *gridVO_;
    view()->setX(grid.x());
    view()->setY(grid.y());
    view()->setWidth(grid.width());
    view()->setHeight(grid.height());
    drawLinesAndBackground();
    const auto& settings = *grid.settings();
    for (size_t i = 0; i < grid.dayCells().size(); ++i) {
        // The index rises by one from 0, so it equals the list's size just when a holder is
        // lacking; later draws reuse what is there.
        if (i == dayCells_.size())
            dayCells_.push_back(std::make_shared<DayCellHolder>(factory(), std::make_shared<AbstractSprite>(),
                                                                grid.dayCells()[i]));
        if (!dayCells_[i]->view()->parent()) view()->addChild(dayCells_[i]->view());
        dayCells_[i]->draw(settings.getDayText(grid.dayCells()[i]->day));
    }
    std::vector<DateCellHolder*> toDraw;
    for (size_t i = 0; i < grid.dateCells().size(); ++i) {
        if (i == dateCells_.size())
            dateCells_.push_back(std::make_shared<DateCellHolder>(factory(), std::make_shared<AbstractSprite>(),
                                                                  grid.dateCells()[i]));
        auto& cell = dateCells_[i];
        // The holder is made even for an undrawn cell, which keeps dateCells_ and the grid's date
        // cells on the same indices. Its view is taken off if an earlier draw showed it, and it is
        // not counted.
        if (!drawsDateCell(i)) {
            if (cell->view()->parent()) view()->removeChild(cell->view());
            continue;
        }
        if (!cell->view()->parent()) view()->addChild(cell->view());
        ++toReport_;
        cellListeners_.make(*cell, UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { cellReported(false); });
        cellListeners_.make(*cell, DesignerErrorEvent::ERROR, [this](platform::Event&) { cellReported(true); });
        toDraw.push_back(cell.get());
    }
    if (settings.showGridMiniCalendar() && grid.miniGrids()) {
        for (size_t i = 0; i < grid.miniGrids()->size(); ++i) {
            if (i == miniGrids_.size())
                miniGrids_.push_back(std::make_shared<MiniGridHolder>(factory(), std::make_shared<AbstractSprite>(),
                                                                      (*grid.miniGrids())[i]));
            if (!miniGrids_[i]->view()->parent()) view()->addChild(miniGrids_[i]->view());
            miniGrids_[i]->draw();
        }
    }
    drawHeader();
    // With no cell to wait for, cellReported() would not be called, so the draw completes here.
    if (toDraw.empty()) {
        dispatch<UtilEvent>(UtilEvent::DRAW_COMPLETE);
        return;
    }
    // A cell may report from inside its own draw(). All cells are therefore counted first: drawn
    // in the loop above, the first one would take toReport_ from 1 to 0 and complete the grid too
    // early.
    for (auto* cell : toDraw) cell->draw();
}

void MonthlyGridHolder::cellReported(bool failed) {
    if (toReport_ <= 0) return;
    if (failed) error_ = true;
    // With three cells of which the second fails, the counter goes 3, 2, 1, 0; error_ stays set
    // and the third report sends the error.
    if (--toReport_ > 0) return;
    // Done before dispatching, so that a handler calling draw() again keeps the listeners that
    // draw makes.
    cellListeners_.cleanup();
    if (error_) dispatch<DesignerErrorEvent>(DesignerErrorEvent::ERROR, DesignerErrorEvent::ERROR_TYPE_ERROR_LOADING_HOLDER);
    else dispatch<UtilEvent>(UtilEvent::DRAW_COMPLETE);
}

void MonthlyGridHolder::drawLinesAndBackground() {
    const auto& grid = *gridVO_;
    auto& g = view()->graphics();
    g.clear();
    const bool lines = grid.settings()->showGridLines();
    if (lines) g.lineStyle(0, grid.lineColor(), 1);
    // The background starts at the weekday row: with a height of 300 and a row at 40 it covers 40
    // to 300.
    const double top = grid.dayCells().empty() ? 0 : grid.dayCells().front()->y();
    g.beginFill(grid.backgroundColor, grid.backgroundAlpha);
    g.drawRect(0, top, grid.width(), grid.height() - top);
    g.endFill();
    g.lineStyle(0, grid.lineColor(), 1);
    const auto& cells = grid.dateCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& c = *cells[i];
        // Seven cells make a row, so cells 0, 7, 14 and so on each start one stroke across the
        // grid. Without grid lines each cell gets a stroke of its own width along its top instead.
        if (lines && i % 7 == 0) {
            g.moveTo(c.x(), c.y());
            g.lineTo(c.x() + grid.width(), c.y());
        } else if (!lines) {
            g.moveTo(c.x(), c.y());
            g.lineTo(c.x() + c.width(), c.y());
        }
    }
    if (!lines) return;
    // Six right edges part seven columns; the minimum guards a grid with fewer cells.
    for (size_t i = 0; i < std::min<size_t>(6, cells.size()); ++i) {
        const auto& c = *cells[i];
        g.moveTo(c.x() + c.width(), c.y());
        g.lineTo(c.x() + c.width(), grid.height());
    }
}

void MonthlyGridHolder::drawHeader() {
    const auto& grid = *gridVO_;
    const auto& settings = *grid.settings();
    if (!header_) header_ = makeCalendarText(true);
    view()->addChild(header_);  // above the cells
    header_->setWidth(grid.width());
    header_->setDefaultTextFormat(grid.headerStyle()->toTextFortmat());
    header_->setText(settings.getMonthText(grid.month()) + " " + std::to_string(grid.year()));
    // Read only after width, format and text are set, because the wrapped field sizes itself from
    // them. On a double-sided calendar with scale 10, title height 20 and gridY 10, y is (50 - 20
    // - 10) / 2 = 10.
    double y = settings.singleSide() ? -header_->height()
                                     : (5 * settings.outputScale() - header_->height() - settings.gridY()) / 2;
    // Limits how far the title rises above the grid: a single-sided title 30 high with gridY 20
    // moves from -30 to -20.
    if (y < -settings.gridY()) y = -settings.gridY();
    header_->setY(y);
}

void MonthlyGridHolder::cleanUp() {
    if (toReport_ > 0) {
        cellListeners_.cleanup();
        toReport_ = 0;
    }
    for (auto& cell : dateCells_) cell->cleanUp();
    FactoryInjectable::cleanUp();
}

}  // namespace project_designer::views::containers::holders::calendar
