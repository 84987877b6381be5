#pragma once

#include <string>

namespace project_designer::model {

// The calendar settings a month grid reads.
class IGridSettingsVO {
public:
    virtual ~IGridSettingsVO() = default;

    virtual bool singleSide() const = 0;
    // Weekday (0 Sunday to 6) that opens each grid row.
    virtual int startDay() const = 0;
    virtual double gridX() const = 0;
    virtual double gridY() const = 0;
    // Grid width on the page divided by the grid's output width.
    virtual double outputScale() const = 0;
    virtual bool gridPersonalizationAllowed() const = 0;
    virtual double gridFontSize() const = 0;
    virtual double gridWeekdayFontSize() const = 0;
    virtual double gridPersonalizationFontSize() const = 0;
    virtual double headerFontSize() const = 0;
    virtual int gridRowCount() const = 0;
    virtual bool showGridMiniCalendar() const = 0;
    virtual bool showGridLines() const = 0;
    virtual std::string getDayText(int day) const = 0;
    virtual std::string getShortDayText(int day) const = 0;
    virtual std::string getMonthText(int month) const = 0;
};

}  // namespace project_designer::model
