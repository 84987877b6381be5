#pragma once

#include "project_designer/utils/XMLNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/xml/PugiFwd.h"
#include "project_designer/utils/XMLDoc.h"
#include "project_designer/model/IDimensionInfo.h"
#include "project_designer/model/IGridSettingsVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/PageVO.h"

namespace project_designer::views::containers {

using TextList = std::optional<std::vector<std::string>>;

// A calendar document: its pages (front page, design and grid page per month,
// closing and back pages), the grid settings every month grid reads, the start
// date, the language texts and the design position.
class CalendarDataVO : public model::IGridSettingsVO {
public:
    static constexpr const char* MONTHLY_CALENDAR = "M";
    static constexpr const char* YEARLY_CALENDAR = "Y";
    static constexpr int DESIGN_NONE = 0;
    static constexpr int DESIGN_LEFT = 1;
    static constexpr int DESIGN_RIGHT = 2;
    static constexpr int DESIGN_TOP = 3;
    static constexpr int DESIGN_BOTTOM = 4;

    CalendarDataVO();
    ~CalendarDataVO() override;
    CalendarDataVO(const CalendarDataVO&) = delete;
    CalendarDataVO& operator=(const CalendarDataVO&) = delete;

    // Must precede initBlank, which numbers the months from it. Months 0-11.
    void setStartDate(int startYear, int startMonth, int startDay);
    void initBlank(const model::ICalendar& calendar, int numMonths, const std::string& type = MONTHLY_CALENDAR);
    void setLanguage(int languageId, TextList monthTranslations, TextList dayTranslations,
                     TextList dayShortTranslations);
    void rescale(double scale);
    // Throws std::logic_error before the calendar was built or restored.
    utils::XMLNode getDataXML(utils::XMLNode parent) const;
    // With ignorePages only the settings and texts are read.
    void restoreFromXML(const utils::XMLSource& xml, bool ignorePages = false);

    double width() const { return width_; }
    double height() const { return height_; }
    const std::string& calendarType() const { return calendarType_; }
    int startYear() const { return startYear_; }
    int startMonth() const { return startMonth_; }
    bool hasFrontPage() const { return hasFrontPage_; }
    bool hasBackPage() const { return hasBackPage_; }
    double gridWidth() const { return gridWidth_; }
    double gridHeight() const { return gridHeight_; }
    // The grid's width in pixels at 180 dpi; unchanged by rescaling.
    double gridOutputWidth() const { return gridOutputWidth_; }
    int designPosition() const { return designPosition_; }
    const std::vector<PageVOPtr>& pages() const { return pages_; }
    // Puts an edited page in the place of the page at `index` (the design
    // module writes a saved edit back); nothing for an index out of range.
    void replacePage(size_t index, PageVOPtr page) {
        if (index < pages_.size()) pages_[index] = std::move(page);
    }
    double originalScale() const { return originalScale_; }
    int languageId() const { return languageId_; }
    const TextList& monthTexts() const { return months_; }
    const TextList& dayTexts() const { return days_; }
    const TextList& shortDayTexts() const { return daysShort_; }

    // The grid settings.
    bool singleSide() const override { return singleSide_; }
    int startDay() const override { return startDay_; }
    double gridX() const override { return gridX_; }
    double gridY() const override { return gridY_; }
    double outputScale() const override { return gridWidth_ / gridOutputWidth_; }
    bool gridPersonalizationAllowed() const override { return gridPersonalizationAllowed_; }
    double gridFontSize() const override { return gridFontSize_; }
    double gridWeekdayFontSize() const override { return gridWeekdayFontSize_; }
    double gridPersonalizationFontSize() const override { return gridPersonalizationFontSize_; }
    double headerFontSize() const override { return headerFontSize_; }
    int gridRowCount() const override { return gridRowCount_; }
    bool showGridMiniCalendar() const override { return showGridMiniCalendar_; }
    bool showGridLines() const override { return showGridLines_; }
    std::string getDayText(int day) const override;
    std::string getShortDayText(int day) const override;
    std::string getMonthText(int month) const override;

    // The settings as the month grids hold them. The handle reads this
    // calendar while it exists and plain defaults after it is gone.
    std::shared_ptr<const model::IGridSettingsVO> gridSettings() const;

private:
    class SettingsHandle;

    void addPage(const PageVOPtr& page, bool editable, const BackgroundHolderVOPtr& background,
                 double printW, double printH);
    void computeDesignPosition();

    double width_ = 0;
    double height_ = 0;
    std::string calendarType_ = MONTHLY_CALENDAR;
    int startYear_ = 0;
    int startMonth_ = 0;
    int startDay_ = 0;
    bool singleSide_ = false;
    bool hasFrontPage_ = false;
    bool hasBackPage_ = false;
    double gridX_ = 0;
    double gridY_ = 0;
    double gridWidth_ = 0;
    double gridHeight_ = 0;
    double gridOutputWidth_ = 0;
    bool gridPersonalizationAllowed_ = false;
    int gridFontSize_ = 0;
    int gridWeekdayFontSize_ = 0;
    int gridPersonalizationFontSize_ = 0;
    int headerFontSize_ = 0;
    int gridRowCount_ = 0;
    bool showGridMiniCalendar_ = false;
    bool showGridLines_ = false;
    int designPosition_ = DESIGN_NONE;
    std::vector<PageVOPtr> pages_;
    double originalScale_ = 1;
    int languageId_ = 0;
    TextList months_;
    TextList days_;
    TextList daysShort_;
    std::shared_ptr<SettingsHandle> settings_;
};

}  // namespace project_designer::views::containers
