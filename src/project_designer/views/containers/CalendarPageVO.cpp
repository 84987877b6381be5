/*
 * Handles a calendar page that carries a month grid as its first element. The grid's size, place
 * and settings come from the calendar, which the page reaches through a plain pointer. initGrid
 * creates the grid, and positionGrid places it once the page's display offset is known. Replacing
 * the page's elements keeps the grid, and loading XML fills in a grid that was created beforehand.
 */
#include "project_designer/views/containers/CalendarPageVO.h"

#include <pugixml.hpp>
#include <algorithm>

#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/MonthlyGridVO.h"
#include "project_designer/views/containers/TextStyleVO.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

// The page does not own the calendar, which must outlive every use of this pointer.
CalendarPageVO::CalendarPageVO(double width, double height, CalendarDataVO* calendar)
    : PageVO(width, height), calendar_(calendar) {}

bool CalendarPageVO::isCalendarPageXML(const utils::XMLElement& xml) {
    return XMLUtil::readProperty(xml, "isGridPage") == "true";
}

// Looks at the first element only, so a grid further back is not found; a first element of another
// type gives null.
std::shared_ptr<MonthlyGridVO> CalendarPageVO::grid() const {
    if (holders().empty()) return nullptr;
    return std::dynamic_pointer_cast<MonthlyGridVO>(holders().front());
}

// Does nothing without a calendar or for one that is not monthly. The grid is appended, so the
// page must still be empty for grid() to find it.
void CalendarPageVO::initGrid(int year, int month) {
    if (!calendar_ || calendar_->calendarType() != CalendarDataVO::MONTHLY_CALENDAR) return;
    auto grid = std::make_shared<MonthlyGridVO>(calendar_->gridWidth(), calendar_->gridHeight(), year,
                                                month, calendar_->gridSettings());
    grid->init();
    appendElement(grid);
}

void CalendarPageVO::positionGrid() {
    if (!calendar_ || holders().empty()) return;
    auto first = std::dynamic_pointer_cast<model::IMovableElementVO>(holders().front());
    if (!first) return;
    // Converts from page coordinates to those of the display area: with gridX 10 and a display
    // offset of -3, the grid's x is 13.
    first->setX(calendar_->gridX() - displayX());
    first->setY(calendar_->gridY() - displayY());
}

bool CalendarPageVO::isLayoutSupported() const {
    return calendar_ && calendar_->designPosition() != CalendarDataVO::DESIGN_NONE;
}

// The result is relative to the display area, hence the subtracted offsets. With the design on the
// right, an offset of -3, a page width of 300 and a grid 180 wide at 10, the area starts at 193
// and is 110 wide.
platform::Rectangle CalendarPageVO::viewableArea() const {
    if (!calendar_) return PageVO::viewableArea();
    const double dx = displayX(), dy = displayY();
    const double gx = calendar_->gridX(), gy = calendar_->gridY();
    const double gw = calendar_->gridWidth(), gh = calendar_->gridHeight();
    switch (calendar_->designPosition()) {
        case CalendarDataVO::DESIGN_LEFT:
            return {-dx, -dy, gx, height_};
        case CalendarDataVO::DESIGN_RIGHT:
            return {-dx + gx + gw, -dy, width_ - gx - gw, height_};
        case CalendarDataVO::DESIGN_TOP: {
            double h = gy;
            // Leaves room above the grid for its header, then uses 90% of the rest: with gridY 100
            // and a header size of 16, h is 80 and the area 72 high.
            if (auto g = grid()) h = gy - (4 + g->headerStyle()->size);
            return {-dx, -dy, width_, 0.9 * h};
        }
        case CalendarDataVO::DESIGN_BOTTOM:
            return {-dx, -dy + gy + gh, width_, height_ - gy - gh};
        // DESIGN_NONE gives an empty area, in line with isLayoutSupported returning false.
        default:
            return {0, 0, 0, 0};
    }
}

void CalendarPageVO::updateHolders(const ElementList& newHolders, TemplateVOPtr templateVO) {
    auto current = grid();
    // With no grid to keep, or with the grid already in the new list, the list is passed on
    // unchanged, so the grid is never inserted twice.
    if (!current || std::find(newHolders.begin(), newHolders.end(), current) != newHolders.end()) {
        PageVO::updateHolders(newHolders, std::move(templateVO));
        return;
    }
    ElementList list = newHolders;
    const bool leadingBackground =
        !list.empty() && std::dynamic_pointer_cast<BackgroundHolderVO>(list.front()) != nullptr;
    // A background at the front stays first and the grid follows it: [background, photo] becomes
    // [background, grid, photo], and [photo] becomes [grid, photo].
    list.insert(list.begin() + (leadingBackground ? 1 : 0), current);
    PageVO::updateHolders(list, std::move(templateVO));
}

utils::XMLNode CalendarPageVO::toXML(utils::XMLNode parent) const {
    const utils::XMLNode node = parent.appendChild("page");
    writePageAttributes(node);
    // This is the mark isCalendarPageXML looks for when the calendar is restored; without it the
    // page would come back as a plain one.
    XMLUtil::setBoolAttribute(node, "isGridPage", true);
    writePageChildren(node);
    if (auto g = grid()) g->getDataXML(node, originalScale());
    return node;
}

void CalendarPageVO::fromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    PageVO::fromXML(xml);
    // Without a grid the stored grid data is skipped, so initGrid has to run before this method.
    if (auto g = grid()) {
        if (const utils::XMLElement gridNode = xml.child(MonthlyGridVO::NODE_GRID_TAG))
            g->restoreFromXML(gridNode);
    }
}

// The new page refers to the same calendar and starts without a grid.
PageVOPtr CalendarPageVO::createInstance() const {
    return std::make_shared<CalendarPageVO>(width_, height_, calendar_);
}

}  // namespace project_designer::views::containers
