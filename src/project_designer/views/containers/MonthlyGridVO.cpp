/*
 * Lays out a month as a row of weekday cells above rows of date places, with optional small
 * calendars of the two neighbouring months. Both grid classes work out a CellGeometry from their
 * box and hand it to layCells, which makes the cells. Constructors prepare only settings and
 * styles, so init has to run before there are cells to draw, write or restore. The cells are
 * handed the grid's style pointers, and XML items find their cell by its index.
 */
#include "project_designer/views/containers/MonthlyGridVO.h"

#include <pugixml.hpp>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "project_designer/model/ElementType.h"
#include "project_designer/utils/DateUtil.h"
#include "project_designer/utils/SizeCalculator.h"
#include "project_designer/utils/XMLUtil.h"

namespace project_designer::views::containers {

using utils::DateUtil;
using utils::SizeCalculator;
using utils::XMLUtil;

namespace {

constexpr double OUTPUT_DPI = 180;

// Where the weekday row and the date places of a grid go.
struct CellGeometry {
    double left = 0;
    double weekdayY = 0;
    double cellWidth = 0;
    double weekdayHeight = 0;
    double columnGap = 0;
    double firstRowY = 0;
    double dateHeight = 0;
    double rowGap = 0;
    // Number of date places, blank ones included; it caps what layCells creates.
    int places = 0;
    double paddingTop = 0;
    double paddingRight = 0;
};

// Brings a value into 0 to 6 even when it is negative, where the C++ remainder would be negative
// too: -5 gives 2.
int weekdayOf(int value) { return ((value % 7) + 7) % 7; }

// Weekday cells from startDay on, leading empty places before the month's
// first day, then the dates; dates beyond the last place start again at the
// first place (with fewer rows than the month needs).
void layCells(int year, int month, int startDay, const CellGeometry& g, const TextStyleVOPtr& dayStyle,
              const TextStyleVOPtr& dateStyle, const TextStyleVOPtr& personalisationStyle,
              std::vector<DayCellVOPtr>& dayCells, std::vector<DateCellVOPtr>& dateCells) {
    const int first = DateUtil::getStartDay(year, month);
    const int dayCount = DateUtil::getDayCount(year, month);
    // Counts the blanks before the first of the month. If the month starts on weekday 3 and rows
    // start on weekday 1, two places stay empty; start days 1 and 6 give -5, which becomes 2.
    const int leading = weekdayOf(first - startDay);

    // An index runs along the rows: 9 lands in column 2 of row 1, both counted from 0. A date of
    // -1 marks a place without a date.
    auto place = [&](int index, int32_t date) {
        auto cell = std::make_shared<DateCellVO>(g.cellWidth, g.dateHeight, date);
        cell->setX(g.left + (index % 7) * (g.cellWidth + g.columnGap));
        cell->setY(g.firstRowY + (index / 7) * (g.dateHeight + g.rowGap));
        cell->paddingTop = g.paddingTop;
        cell->paddingRight = g.paddingRight;
        cell->style = dateStyle;
        cell->personalisationStyle = personalisationStyle;
        dateCells.push_back(cell);
    };

    for (int i = 0; i < 7; ++i) {
        auto cell = std::make_shared<DayCellVO>(g.cellWidth, g.weekdayHeight, weekdayOf(startDay + i), dayStyle);
        cell->setX(g.left + i * (g.cellWidth + g.columnGap));
        cell->setY(g.weekdayY);
        dayCells.push_back(cell);
        if (i < leading && static_cast<int>(dateCells.size()) < g.places) {
            place(static_cast<int>(dateCells.size()), -1);
        }
    }
    // Without places there is nothing to fill, and the remainder below would divide by zero.
    if (g.places <= 0) return;
    for (int date = 1; date <= g.places; ++date) {
        // The loop runs over as many values as there are places, so numbers past the month's end
        // become blanks.
        const int32_t value = date <= dayCount ? date : -1;
        if (static_cast<int>(dateCells.size()) < g.places) {
            place(static_cast<int>(dateCells.size()), value);
        } else {
            // The wrapped values land exactly on the leading blanks, so no real date is
            // overwritten. With 35 places, 6 blanks and 31 days, date 29 takes the last place, 30
            // goes to (6 + 30 - 1) % 35 = 0 and 31 to 1; the remaining values write -1 over places
            // that are blank already.
            dateCells[(leading + date - 1) % g.places]->date = value;
        }
    }
}

// Converting a double outside the range of uint32_t is undefined in C++, so NaN and negatives
// become 0 and large values stop at the maximum before the cast. Fractions are cut off.
uint32_t toColor(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    if (value >= 4294967295.0) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(std::trunc(value));
}

}  // namespace

// --- MiniGridVO ------------------------------------------------------------------

MiniGridVO::MiniGridVO(double width, double height, int year, int month, GridSettingsPtr settings)
    : BasicVO(width, height), year_(year), month_(month), settings_(std::move(settings)) {
    if (!settings_) throw std::invalid_argument("A calendar grid needs its calendar's settings");
}

// Clearing first lets init run again without doubling the cells. All distances are multiplied by
// s, so the layout keeps its proportions at any output scale.
void MiniGridVO::init(double s) {
    dayCells_.clear();
    dateCells_.clear();
    headerY_ = settings_->showGridLines() ? 0 : 10 * s;
    const double gap = 12 * s;
    const double weekdayY = 15 * s + headerY_;
    const double left = 10 * s, right = 10 * s, bottom = 5 * s;
    // Seven columns have six gaps between them. At scale 1 a width of 162 leaves 162 - 72 - 20 =
    // 70, so each cell is 10 wide.
    const double usableWidth = width_ - 6 * gap - left - right;
    // The height below weekdayY is shared out as eight cell heights and seven gaps. The weekday
    // row and six date rows use seven heights and six gaps, which leaves one of each free above
    // the bottom margin.
    const double usableHeight = height_ - 7 * gap - weekdayY - bottom;
    const double cellWidth = usableWidth / 7;
    const double cellHeight = usableHeight / 8;
    gridStyle_->size = cellHeight;

    CellGeometry g;
    g.left = left;
    g.weekdayY = weekdayY;
    g.cellWidth = cellWidth;
    g.weekdayHeight = cellHeight;
    g.columnGap = gap;
    g.firstRowY = weekdayY + cellHeight + gap;
    g.dateHeight = cellHeight;
    g.rowGap = gap;
    // At most 6 blanks and 31 days need 37 places, so 42 hold any month without wrapping.
    g.places = 7 * DATES_ROW_COUNT;
    layCells(year_, month_, settings_->startDay(), g, gridStyle_, gridStyle_, nullptr, dayCells_, dateCells_);
}

void MiniGridVO::rescale(double scale) {
    BasicVO::rescale(scale);
    for (auto& cell : dayCells_) cell->rescale(scale);
    for (auto& cell : dateCells_) cell->rescale(scale);
    headerY_ *= scale;
    gridStyle_->size *= scale;
}

// --- MonthlyGridVO ---------------------------------------------------------------

MonthlyGridVO::MonthlyGridVO(double width, double height, int year, int month, GridSettingsPtr settings)
    : BasicVO(width, height), year_(year), month_(month), settings_(std::move(settings)) {
    if (!settings_) throw std::invalid_argument("A calendar grid needs its calendar's settings");
    // The optional style has to exist before updateFontSizes runs, or it would miss its size.
    // Elsewhere a null pointer means that the grid has no personalisation text style.
    if (settings_->gridPersonalizationAllowed()) personalisationStyle_ = std::make_shared<TextStyleVO>();
    updateFontSizes();
}

std::string MonthlyGridVO::type() const { return model::ElementType::GRID; }

// Sizes are worked out from the settings each time and not from the previous size, so repeated
// calls do not add up.
void MonthlyGridVO::updateFontSizes() {
    const double s = settings_->outputScale();
    headerStyle_->size = s * SizeCalculator::pointsToPx(OUTPUT_DPI, settings_->headerFontSize());
    weekdayStyle_->size = s * SizeCalculator::pointsToPx(OUTPUT_DPI, settings_->gridWeekdayFontSize());
    gridStyle_->size = s * SizeCalculator::pointsToPx(OUTPUT_DPI, settings_->gridFontSize());
    // The personalisation size is given in millimetres, not points.
    if (personalisationStyle_) {
        personalisationStyle_->size = s * SizeCalculator::mmToPx(OUTPUT_DPI, settings_->gridPersonalizationFontSize());
    }
}

void MonthlyGridVO::init() {
    dayCells_.clear();
    dateCells_.clear();
    miniGrids_.reset();
    miniGridPlaces_.clear();

    const double s = settings_->outputScale();
    const int rows = settings_->gridRowCount();
    const bool lines = settings_->showGridLines();
    const double columnGap = lines ? s : 5 * s;
    const double rowGap = lines ? 0 : 2 * s;
    const double weekdayY = 10 * s;
    const double usableWidth = width_ - 6 * columnGap;
    // One row gap follows the weekday row and the others lie between date rows, which makes as
    // many gaps as rows. At scale 1 without lines, a height of 622 and 6 rows leave 622 - 12 - 10
    // = 600: 30 for the weekdays and 95 for each date row.
    const double usableHeight = height_ - rows * rowGap - 10 * s;
    const double weekdayHeight = 0.05 * usableHeight;
    const double cellWidth = usableWidth / 7;
    const double dateHeight = (usableHeight - weekdayHeight) / rows;

    CellGeometry g;
    g.weekdayY = weekdayY;
    g.cellWidth = cellWidth;
    g.weekdayHeight = weekdayHeight;
    g.columnGap = columnGap;
    g.firstRowY = weekdayY + weekdayHeight + rowGap;
    g.dateHeight = dateHeight;
    g.rowGap = rowGap;
    g.places = 7 * rows;
    g.paddingTop = 5 * s;
    g.paddingRight = 10 * s;
    layCells(year_, month_, settings_->startDay(), g, weekdayStyle_, gridStyle_, personalisationStyle_, dayCells_,
             dateCells_);

    // From here on a return leaves the small calendars unset, as they were reset at the top.
    if (!settings_->showGridMiniCalendar() || dateCells_.size() < 2) return;
    // The small calendars take the last two date places; where a short grid
    // has wrapped real dates onto them, they take the last two places that
    // hold no date instead, and are left out when there are not two.
    const int count = static_cast<int>(dateCells_.size());
    int placeOfPrevious = count - 2, placeOfNext = count - 1;
    if (dateCells_[placeOfPrevious]->date != -1 || dateCells_[placeOfNext]->date != -1) {
        placeOfPrevious = placeOfNext = -1;
        // Scanning backwards gives the later blank to the next month and the earlier one to the
        // previous month, so they stay in calendar order. In a 35-place grid with 6 leading blanks
        // and 31 days, places 2 to 5 are blank, so the next month takes 5 and the previous 4.
        for (int i = count - 1; i >= 0 && placeOfPrevious < 0; --i) {
            if (dateCells_[i]->date != -1) continue;
            if (placeOfNext < 0) {
                placeOfNext = i;
            } else {
                placeOfPrevious = i;
            }
        }
        if (placeOfPrevious < 0) return;
    }
    // Months count from 0, so month 0 steps back to 11 of the year before and month 11 steps on to
    // 0 of the year after.
    const int previousYear = month_ == 0 ? year_ - 1 : year_;
    const int previousMonth = month_ == 0 ? 11 : month_ - 1;
    const int nextYear = month_ == 11 ? year_ + 1 : year_;
    const int nextMonth = month_ == 11 ? 0 : month_ + 1;
    std::vector<MiniGridVOPtr> minis;
    for (auto [place, y, m] : {std::tuple{placeOfPrevious, previousYear, previousMonth},
                               std::tuple{placeOfNext, nextYear, nextMonth}}) {
        auto mini = std::make_shared<MiniGridVO>(cellWidth, dateHeight, y, m, settings_);
        mini->setX(dateCells_[place]->x());
        mini->setY(dateCells_[place]->y());
        mini->init(s);
        minis.push_back(mini);
        // Stored in the same order as the small calendars, so equal indexes in both lists belong
        // together.
        miniGridPlaces_.push_back(place);
    }
    miniGrids_ = std::move(minis);
}

// The header style is left out and keeps its own colour.
void MonthlyGridVO::updateGridFontColor(uint32_t color) {
    gridStyle_->color = color;
    weekdayStyle_->color = color;
    if (personalisationStyle_) personalisationStyle_->color = color;
}

void MonthlyGridVO::rescale(double scale) {
    BasicVO::rescale(scale);
    for (auto& cell : dayCells_) cell->rescale(scale);
    for (auto& cell : dateCells_) cell->rescale(scale);
    if (miniGrids_) {
        for (auto& mini : *miniGrids_) mini->rescale(scale);
    }
    // The font sizes follow the settings' output scale as it stands at this moment; the scale
    // argument does not enter them.
    updateFontSizes();
}

utils::XMLNode MonthlyGridVO::getDataXML(utils::XMLNode parent, double scale) const {
    utils::XMLNode node = parent.appendChild(NODE_GRID_TAG);
    XMLUtil::createTextNode(node, "grid_text_font", gridStyle_->fontFamily);
    XMLUtil::appendInt(node, "grid_text_color", gridStyle_->color);
    XMLUtil::appendInt(node, "grid_background_color", backgroundColor);
    XMLUtil::appendNumber(node, "grid_background_alpha", backgroundAlpha);
    XMLUtil::appendInt(node, "grid_line_color", lineColor());
    XMLUtil::createTextNode(node, "grid_header_text_font", headerStyle_->fontFamily);
    XMLUtil::appendInt(node, "grid_header_text_color", headerStyle_->color);

    // The list is written only when a cell wrote something into it.
    pugi::xml_document items;
    // The list is built in a document of its own, which must stay alive until the copy below is
    // made.
    const utils::XMLNode list = utils::XMLNode(items).appendChild("grid_items");
    bool any = false;
    for (const auto& cell : dateCells_) {
        // Each cell is asked even after one has written something, because the call itself does
        // the writing.
        if (cell->getDataXML(list, scale)) any = true;
    }
    if (any) node.appendCopy(list.dom());
    return node;
}

// Fills cells that already exist and creates none, so init must have run with the same layout for
// the indexes to match.
void MonthlyGridVO::restoreFromXML(const utils::XMLSource& source) {
    const utils::XMLElement xml = source.element();
    gridStyle_->fontFamily = XMLUtil::readTextNode(xml, "grid_text_font");
    headerStyle_->fontFamily = XMLUtil::readTextNode(xml, "grid_header_text_font");
    gridStyle_->color = toColor(XMLUtil::readNumber(xml, "grid_text_color"));
    headerStyle_->color = toColor(XMLUtil::readNumber(xml, "grid_header_text_color"));
    backgroundColor = toColor(XMLUtil::readNumber(xml, "grid_background_color"));
    backgroundAlpha = XMLUtil::readNumber(xml, "grid_background_alpha", 0.5);
    if (const auto items = XMLUtil::getList(xml, "grid_items")) {
        for (const auto& item : *items) {
            // A missing id reads as -1 and the item is skipped, as is one past the last cell. The
            // test comes before the cast because a negative double cannot be turned into a size_t.
            const double index = XMLUtil::readNumber(item, DateCellVO::NODE_TAG_ID, -1);
            if (index >= 0 && index < static_cast<double>(dateCells_.size())) {
                dateCells_[static_cast<size_t>(index)]->restoreFromXML(item);
            }
        }
    }
}

// The copy does not run init; it gets clones of the present cells, so what they hold is not laid
// out anew.
model::IElementVOPtr MonthlyGridVO::clone() const {
    auto copy = std::make_shared<MonthlyGridVO>(width_, height_, year_, month_, settings_);
    copyProperties(*copy);
    copy->backgroundColor = backgroundColor;
    copy->backgroundAlpha = backgroundAlpha;
    TextStyleVO::copy(headerStyle_.get(), copy->headerStyle_.get());
    TextStyleVO::copy(weekdayStyle_.get(), copy->weekdayStyle_.get());
    TextStyleVO::copy(gridStyle_.get(), copy->gridStyle_.get());
    if (personalisationStyle_) {
        // The constructor decides about this style from the settings as they are now, so the copy
        // may lack one that this grid has.
        if (!copy->personalisationStyle_) copy->personalisationStyle_ = std::make_shared<TextStyleVO>();
        TextStyleVO::copy(personalisationStyle_.get(), copy->personalisationStyle_.get());
    }
    // The cells are cloned onto the copy's own styles, filled just above, so a later colour change
    // in one grid does not reach the cells of the other.
    for (const auto& cell : dayCells_) copy->dayCells_.push_back(cell->clone(copy->weekdayStyle_));
    for (const auto& cell : dateCells_) {
        copy->dateCells_.push_back(cell->clone(copy->gridStyle_, copy->personalisationStyle_));
    }
    copy->miniGrids_ = miniGrids_;
    copy->miniGridPlaces_ = miniGridPlaces_;
    return copy;
}

}  // namespace project_designer::views::containers
