#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "mobile/model/domain/DomainPrintableObject.h"

namespace mobile::model::domain {

// The printable object of a calendar ("M": monthly) with its day grid.
// Sizes not given by the pipeline are NaN.
class Calendar : public DomainPrintableObject, public virtual project_designer::model::ICalendar {
public:
    explicit Calendar(int32_t remoteId = 0) : DomainPrintableObject(remoteId) {}

    std::string calendarType;
    int32_t numPages = 0;

    bool gridPersonalizationAllowed() const override { return gridPersonalizationAllowed_; }
    void setGridPersonalizationAllowed(bool v) { gridPersonalizationAllowed_ = v; }
    bool singleSide() const override { return singleSide_; }
    void setSingleSide(bool v) { singleSide_ = v; }
    bool hasFrontPage() const override { return hasFrontPage_; }
    void setHasFrontPage(bool v) { hasFrontPage_ = v; }
    bool hasBackPage() const override { return hasBackPage_; }
    void setHasBackPage(bool v) { hasBackPage_ = v; }
    double gridX() const override { return gridX_; }
    void setGridX(double v) { gridX_ = v; }
    double gridY() const override { return gridY_; }
    void setGridY(double v) { gridY_ = v; }
    double gridWidth() const override { return gridWidth_; }
    void setGridWidth(double v) { gridWidth_ = v; }
    double gridHeight() const override { return gridHeight_; }
    void setGridHeight(double v) { gridHeight_ = v; }
    double gridFontSize() const override { return gridFontSize_; }
    void setGridFontSize(double v) { gridFontSize_ = v; }
    double gridWeekdayFontSize() const override { return gridWeekdayFontSize_; }
    void setGridWeekdayFontSize(double v) { gridWeekdayFontSize_ = v; }
    double gridPersonalizationFontSize() const override { return gridPersonalizationFontSize_; }
    void setGridPersonalizationFontSize(double v) { gridPersonalizationFontSize_ = v; }
    double headerFontSize() const override { return headerFontSize_; }
    void setHeaderFontSize(double v) { headerFontSize_ = v; }
    int gridRowCount() const override { return gridRowCount_; }
    void setGridRowCount(int32_t v) { gridRowCount_ = v; }
    bool showGridMiniCalendar() const override { return showGridMiniCalendar_; }
    void setShowGridMiniCalendar(bool v) { showGridMiniCalendar_ = v; }
    bool showGridLines() const override { return showGridLines_; }
    void setShowGridLines(bool v) { showGridLines_ = v; }

    BRISOLA_RECORD_TABLE(Calendar)

private:
    bool gridPersonalizationAllowed_ = false;
    bool singleSide_ = false;
    bool hasFrontPage_ = false;
    bool hasBackPage_ = false;
    double gridX_ = NAN;
    double gridY_ = NAN;
    double gridWidth_ = NAN;
    double gridHeight_ = NAN;
    double gridFontSize_ = NAN;
    double gridWeekdayFontSize_ = NAN;
    double gridPersonalizationFontSize_ = NAN;
    double headerFontSize_ = NAN;
    int32_t gridRowCount_ = 0;
    bool showGridMiniCalendar_ = false;
    bool showGridLines_ = false;
};

}  // namespace mobile::model::domain
