#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::containers {

class CalendarDataVO;
class MonthlyGridVO;
class CalendarPageVO;
using CalendarPageVOPtr = std::shared_ptr<CalendarPageVO>;

// A grid page of a calendar; in a monthly calendar its first element is always
// its month grid.
class CalendarPageVO : public PageVO {
public:
    // `calendar` may be none only for a page that is about to be cloned into.
    CalendarPageVO(double width, double height, CalendarDataVO* calendar);

    CalendarDataVO* calendar() const { return calendar_; }
    // True when the page element is marked isGridPage="true".
    static bool isCalendarPageXML(const utils::XMLElement& xml);

    // A monthly calendar: creates, lays out and appends the month grid.
    void initGrid(int year, int month);
    // Places the grid at the calendar's grid position on this page.
    void positionGrid();
    // The grid, when the first element is one.
    std::shared_ptr<MonthlyGridVO> grid() const;
    // Photos may be laid out automatically beside the grid.
    bool isLayoutSupported() const;

    // The photo area beside the grid.
    platform::Rectangle viewableArea() const override;
    // Keeps the grid in front of the new elements.
    void updateHolders(const ElementList& newHolders, TemplateVOPtr templateVO = nullptr) override;
    utils::XMLNode toXML(utils::XMLNode parent) const override;
    // The page XML, then the grid's styles from its "grid" child.
    void fromXML(const utils::XMLSource& xml) override;

protected:
    PageVOPtr createInstance() const override;

private:
    CalendarDataVO* calendar_;
};

}  // namespace project_designer::views::containers
