#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/text/TextField.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/views/containers/CalendarCellVO.h"
#include "project_designer/views/containers/MiniGridVO.h"

namespace project_designer::views::containers::holders {
class BorderHolder;
}

namespace project_designer::views::containers::holders::calendar {

// A text field for a calendar text: embedded font, sizing itself from the
// left, multi-line, with or without word wrap.
std::shared_ptr<platform::TextField> makeCalendarText(bool wordWrap);

// Scales the field so that one line fills the box's height and centres it in
// the box (the small calendars' texts).
void fitTextIntoBox(platform::TextField& field, const platform::TextFormat& format, const std::string& text,
                    double x, double y, double width, double height);

// A weekday cell of a month grid: the label centred in the cell.
class DayCellHolder : public factories::FactoryInjectable {
public:
    DayCellHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view, DayCellVOPtr vo);
    const DayCellVOPtr& dayCellVO() const { return vo_; }
    const std::shared_ptr<platform::TextField>& label() const { return label_; }
    void draw(const std::string& dayLabel);

private:
    DayCellVOPtr vo_;
    std::shared_ptr<platform::TextField> label_;
};

// A date cell: its number in the top-right corner and, when the cell carries
// a photo, an image holder beneath it. Reports once per draw:
// "draw_complete", or its photo's "error" relayed; an empty cell (date
// below 1) shows nothing and completes at once.
class DateCellHolder : public factories::FactoryInjectable {
public:
    DateCellHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view, DateCellVOPtr vo);
    ~DateCellHolder() override;
    const DateCellVOPtr& dateCellVO() const { return vo_; }
    const std::shared_ptr<platform::TextField>& dateText() const { return dateText_; }
    const std::shared_ptr<BorderHolder>& imageHolder() const { return imageHolder_; }
    void draw();
    void cleanUp() override;

private:
    void removeImageHolder();

    DateCellVOPtr vo_;
    std::shared_ptr<platform::TextField> dateText_;
    std::shared_ptr<BorderHolder> imageHolder_;
    factories::CleanUpSupport relays_;
};

// A small calendar of a neighbouring month: its name, the short day names
// and the dates, each scaled to fill its box.
class MiniGridHolder : public factories::FactoryInjectable {
public:
    MiniGridHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view, MiniGridVOPtr vo);
    const MiniGridVOPtr& miniGridVO() const { return vo_; }
    const std::shared_ptr<platform::TextField>& header() const { return header_; }
    const std::vector<std::shared_ptr<platform::TextField>>& dayTexts() const { return dayTexts_; }
    // One entry per date place; none where the place has no date.
    const std::vector<std::shared_ptr<platform::TextField>>& dateTexts() const { return dateTexts_; }
    void draw();

private:
    MiniGridVOPtr vo_;
    std::shared_ptr<platform::TextField> header_;
    std::vector<std::shared_ptr<platform::TextField>> dayTexts_;
    std::vector<std::shared_ptr<platform::TextField>> dateTexts_;
    bool made_ = false;
};

}  // namespace project_designer::views::containers::holders::calendar
