/*
 * Builds a calendar's pages and grid settings, from a calendar model in initBlank or from stored
 * XML in restoreFromXML, and writes them back in getDataXML. Each month grid reads its settings
 * through one shared handle that points back to this object, so a changed setting or text shows at
 * the grid's next read. Lengths are held at the current scale; originalScale_ is the factor that
 * turns them back into stored lengths, and rescale keeps the two in step. The start date must be
 * set before initBlank, because the months are counted from it. The design position is derived
 * from the grid's place on the page once the settings are known.
 */
#include "project_designer/views/containers/CalendarDataVO.h"

#include <pugixml.hpp>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "project_designer/utils/Logger.h"
#include "project_designer/utils/SizeCalculator.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundConstant.h"

namespace project_designer::views::containers {

using utils::XMLUtil;

// The grid settings handed to the month grids: reads the calendar while it
// exists, so a grid kept beyond its calendar never reads freed memory.
class CalendarDataVO::SettingsHandle : public model::IGridSettingsVO {
public:
    explicit SettingsHandle(const CalendarDataVO* owner) : owner(owner) {}
    // Not owned. The calendar's destructor sets it to null, so each getter tests it before reading
    // through it.
    const CalendarDataVO* owner;

    bool singleSide() const override { return owner && owner->singleSide(); }
    int startDay() const override { return owner ? owner->startDay() : 0; }
    double gridX() const override { return owner ? owner->gridX() : 0; }
    double gridY() const override { return owner ? owner->gridY() : 0; }
    // Falls back to 1 where the other numbers fall back to 0, because this is a ratio and 1 leaves
    // a size unchanged.
    double outputScale() const override { return owner ? owner->outputScale() : 1; }
    bool gridPersonalizationAllowed() const override { return owner && owner->gridPersonalizationAllowed(); }
    double gridFontSize() const override { return owner ? owner->gridFontSize() : 0; }
    double gridWeekdayFontSize() const override { return owner ? owner->gridWeekdayFontSize() : 0; }
    double gridPersonalizationFontSize() const override {
        return owner ? owner->gridPersonalizationFontSize() : 0;
    }
    double headerFontSize() const override { return owner ? owner->headerFontSize() : 0; }
    int gridRowCount() const override { return owner ? owner->gridRowCount() : 0; }
    bool showGridMiniCalendar() const override { return owner && owner->showGridMiniCalendar(); }
    bool showGridLines() const override { return owner && owner->showGridLines(); }
    std::string getDayText(int day) const override { return owner ? owner->getDayText(day) : ""; }
    std::string getShortDayText(int day) const override { return owner ? owner->getShortDayText(day) : ""; }
    std::string getMonthText(int month) const override { return owner ? owner->getMonthText(month) : ""; }
};

namespace {

int cut(double v) { return XMLUtil::toInt(v); }

// A stored start year outside four digits is refused (0, as when absent):
// the page sequence counts years up from it.
constexpr int kLastYear = 9999;
int yearFrom(double v) {
    const int year = cut(v);
    // Both ends are accepted: 0 and 9999 pass silently, while -1 and 10000 log a warning and
    // become 0.
    if (year >= 0 && year <= kLastYear) return year;
    utils::Logger::warn("Calendar start year out of range; 0 used", "CalendarDataVO");
    return 0;
}

// For example, a grid 254 mm wide is 10 inches, so about 1800 pixels. The result is taken when the
// calendar is built or restored and not on rescale, so outputScale() follows the current grid
// width: 254 / 1800 at first, 508 / 1800 after rescale(2).
double outputWidthOf(double gridWidthMm) {
    return utils::SizeCalculator::mmToPx(180, gridWidthMm);
}

// Positions count from 0, so month 11 needs a list of twelve. A missing list, a negative position
// or one past the end gives an empty text instead of failing.
std::string textAt(const TextList& list, int position) {
    if (!list || position < 0 || static_cast<size_t>(position) >= list->size()) return "";
    return (*list)[static_cast<size_t>(position)];
}

// A missing list becomes the text "null" and an empty one "[]", so listFromJson can tell them
// apart again. The texts must be valid UTF-8, since dump() throws on anything else.
std::string listToJson(const TextList& list) {
    if (!list) return "null";
    return nlohmann::json(*list).dump();
}

// A list from its stored JSON text; "null", a value that is not an array, or a
// text that is not JSON gives no list (the last with a warning).
TextList listFromJson(const utils::XMLElement& translations, const char* name) {
    const utils::XMLElement child = translations.child(name);
    if (!child) return std::nullopt;
    const std::string text = XMLUtil::textOf(child);
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        utils::Logger::warn(std::string("Unreadable calendar translation \"") + name + "\": " + e.what(),
                            "CalendarDataVO");
        return std::nullopt;
    }
    // The text "null" written for a missing list is valid JSON, so it ends here without a warning.
    if (!value.is_array()) return std::nullopt;
    std::vector<std::string> result;
    // An item that is not a string is kept as its JSON text rather than dropped, so later items
    // keep their positions: [1, "Tue"] gives "1" and "Tue", and day 1 is still "Tue".
    for (const auto& item : value) result.push_back(item.is_string() ? item.get<std::string>() : item.dump());
    return result;
}

}  // namespace

// The handle stores this object's address, which stays right because the class can be neither
// copied nor moved.
CalendarDataVO::CalendarDataVO() : settings_(std::make_shared<SettingsHandle>(this)) {}

// This body runs before the members are destroyed, so grids released along with pages_ already see
// the handle's defaults rather than a half-destroyed calendar.
CalendarDataVO::~CalendarDataVO() { settings_->owner = nullptr; }

std::shared_ptr<const model::IGridSettingsVO> CalendarDataVO::gridSettings() const { return settings_; }

// Only stores the values. Pages that exist already keep the months their grids were created with.
void CalendarDataVO::setStartDate(int startYear, int startMonth, int startDay) {
    startYear_ = startYear;
    startMonth_ = startMonth;
    startDay_ = startDay;
}

// Takes over all three lists, replacing the earlier ones even where the new one is missing. No
// page is rebuilt; grids get the new texts when they next ask the handle.
void CalendarDataVO::setLanguage(int languageId, TextList monthTranslations, TextList dayTranslations,
                                 TextList dayShortTranslations) {
    languageId_ = languageId;
    months_ = std::move(monthTranslations);
    days_ = std::move(dayTranslations);
    daysShort_ = std::move(dayShortTranslations);
}

std::string CalendarDataVO::getDayText(int day) const { return textAt(days_, day); }
std::string CalendarDataVO::getShortDayText(int day) const { return textAt(daysShort_, day); }
std::string CalendarDataVO::getMonthText(int month) const { return textAt(months_, month); }

void CalendarDataVO::addPage(const PageVOPtr& page, bool editable, const BackgroundHolderVOPtr& background,
                             double printW, double printH) {
    // The index is the page count before the push, so pages are numbered from 0 in the order they
    // are added.
    page->setIndex(static_cast<int32_t>(pages_.size()));
    page->setEditable(editable);
    page->setBackground(background);
    page->setPrintDimensions(printW, printH);
    page->setDislpayDimensions(printW, printH);
    // Centres the print area on the page. The offset is negative when the print area is larger: a
    // width of 300 with a print width of 306 gives -3. positionGrid subtracts this offset, so it
    // must be set first.
    page->setDisplayX((width_ - printW) / 2);
    page->setDisplayY((height_ - printH) / 2);
    pages_.push_back(page);
}

// Replaces pages and settings but leaves the start date and the language texts alone. A type other
// than monthly gets its settings and no pages, and getDataXML then throws.
void CalendarDataVO::initBlank(const model::ICalendar& calendar, int numMonths, const std::string& type) {
    originalScale_ = 1;
    pages_.clear();
    width_ = calendar.width();
    height_ = calendar.height();
    singleSide_ = calendar.singleSide();
    hasFrontPage_ = calendar.hasFrontPage();
    hasBackPage_ = calendar.hasBackPage();
    gridX_ = calendar.gridX();
    gridY_ = calendar.gridY();
    gridWidth_ = calendar.gridWidth();
    gridHeight_ = calendar.gridHeight();
    gridPersonalizationAllowed_ = calendar.gridPersonalizationAllowed();
    // Font sizes are kept as whole numbers, as their XML attributes are, so any fraction is
    // dropped here and not at the first save.
    gridFontSize_ = cut(calendar.gridFontSize());
    gridWeekdayFontSize_ = cut(calendar.gridWeekdayFontSize());
    gridPersonalizationFontSize_ = cut(calendar.gridPersonalizationFontSize());
    headerFontSize_ = cut(calendar.headerFontSize());
    gridRowCount_ = calendar.gridRowCount();
    showGridMiniCalendar_ = calendar.showGridMiniCalendar();
    showGridLines_ = calendar.showGridLines();
    gridOutputWidth_ = outputWidthOf(gridWidth_);
    // Must be set before the pages are made, because CalendarPageVO::initGrid adds no grid unless
    // the calendar is already monthly.
    calendarType_ = type;

    if (type == MONTHLY_CALENDAR) {
        const double printW = calendar.getPrintWidth();
        const double printH = calendar.getPrintHeight();
        const auto& pageBg = BackgroundConstant::DEFAULT_PAGE_BG();
        const auto& coverBg = BackgroundConstant::DEFAULT_COVER_BG();
        if (hasFrontPage_) addPage(std::make_shared<PageVO>(width_, height_), true, coverBg, printW, printH);
        int month = startMonth_;
        int year = startYear_;
        for (int i = 0; i < numMonths; ++i) {
            // Each month is a design page followed by a grid page, except that without a front
            // page the first month starts with its grid page. Twelve months on a two-sided
            // calendar give 24 pages plus a front page, or 23 without one. On a single-sided
            // calendar the design pages are there but not editable.
            if (!(i == 0 && !hasFrontPage_))
                addPage(std::make_shared<PageVO>(width_, height_), !singleSide_, pageBg, printW, printH);
            auto gridPage = std::make_shared<CalendarPageVO>(width_, height_, this);
            addPage(gridPage, true, pageBg, printW, printH);
            gridPage->initGrid(year, month);
            // Has to come last: it moves the grid that initGrid appended, using the display offset
            // that addPage set.
            gridPage->positionGrid();
            // Months run from 0 to 11. Starting at month 10 of 2024, three months give 10 and 11
            // of 2024, then 0 of 2025.
            if (++month > 11) {
                month = 0;
                ++year;
            }
        }
        // A single-sided calendar has a page that can't be edited after its last grid page, and
        // another after the back page if there is one.
        if (singleSide_) addPage(std::make_shared<PageVO>(width_, height_), false, coverBg, printW, printH);
        if (hasBackPage_) {
            addPage(std::make_shared<PageVO>(width_, height_), true, coverBg, printW, printH);
            if (singleSide_) addPage(std::make_shared<PageVO>(width_, height_), false, coverBg, printW, printH);
        }
    }
    computeDesignPosition();
}

// Picks the side of the grid with the largest free strip, by area. On a 200 x 300 page with a 180
// x 140 grid at (10, 150), left and right are 3000 each, top is 30000 and bottom 2000, so the
// design goes on top. Equal strips favour left over right, top over bottom, and the sides over top
// and bottom.
void CalendarDataVO::computeDesignPosition() {
    // There is no design area on a two-sided calendar, nor where the grid takes more than three
    // quarters of the page in both directions; exceeding it in one direction is not enough.
    if (!singleSide_ || (gridWidth_ > 0.75 * width_ && gridHeight_ > 0.75 * height_)) {
        designPosition_ = DESIGN_NONE;
        return;
    }
    const double left = gridX_ * height_;
    const double right = (width_ - gridX_ - gridWidth_) * height_;
    const double top = width_ * gridY_;
    const double bottom = width_ * (height_ - gridY_ - gridHeight_);
    if (std::max(left, right) < std::max(top, bottom))
        designPosition_ = top < bottom ? DESIGN_BOTTOM : DESIGN_TOP;
    else
        designPosition_ = left < right ? DESIGN_RIGHT : DESIGN_LEFT;
}

// Dividing originalScale_ keeps length times originalScale_ constant: after rescale(0.5) a width
// of 300 is 150 and the factor 2, so 300 is still saved. The scale must not be 0. Font sizes stay
// as they are, and the design position needs no new calculation because all the strips grow by the
// same factor.
void CalendarDataVO::rescale(double scale) {
    originalScale_ /= scale;
    width_ *= scale;
    height_ *= scale;
    gridX_ *= scale;
    gridY_ *= scale;
    gridWidth_ *= scale;
    gridHeight_ *= scale;
    for (const auto& page : pages_) page->rescalePage(scale);
}

utils::XMLNode CalendarDataVO::getDataXML(utils::XMLNode parent) const {
    // Checked before anything is appended, so a failed call leaves the parent node as it was.
    if (pages_.empty())
        throw std::logic_error(
            "No pages found, call initBlank() or restoreFromXML() before any XML data can be generated");
    // Lengths are multiplied back to the original scale; font sizes, counts and dates are never
    // scaled and are written unchanged.
    const double s = originalScale_;
    utils::XMLNode module = parent.appendChild("module");
    XMLUtil::setAttribute(module, "calendarType", calendarType_);
    XMLUtil::setNumberAttribute(module, "width", width_ * s);
    XMLUtil::setNumberAttribute(module, "height", height_ * s);
    XMLUtil::setIntAttribute(module, "startYear", startYear_);
    XMLUtil::setIntAttribute(module, "startMonth", startMonth_);
    XMLUtil::setIntAttribute(module, "startDay", startDay_);
    XMLUtil::setBoolAttribute(module, "hasFrontPage", hasFrontPage_);
    XMLUtil::setBoolAttribute(module, "hasBackPage", hasBackPage_);
    XMLUtil::setBoolAttribute(module, "singleSide", singleSide_);
    XMLUtil::setNumberAttribute(module, "gridX", gridX_ * s);
    XMLUtil::setNumberAttribute(module, "gridY", gridY_ * s);
    XMLUtil::setNumberAttribute(module, "gridWidth", gridWidth_ * s);
    XMLUtil::setNumberAttribute(module, "gridHeight", gridHeight_ * s);
    XMLUtil::setIntAttribute(module, "gridRowCount", gridRowCount_);
    XMLUtil::setIntAttribute(module, "gridFontSize", gridFontSize_);
    XMLUtil::setIntAttribute(module, "gridWeekdayFontSize", gridWeekdayFontSize_);
    XMLUtil::setIntAttribute(module, "gridPersonalizationFontSize", gridPersonalizationFontSize_);
    XMLUtil::setIntAttribute(module, "headerFontSize", headerFontSize_);
    XMLUtil::setBoolAttribute(module, "showGridMiniCalendar", showGridMiniCalendar_);
    XMLUtil::setBoolAttribute(module, "showGridLines", showGridLines_);
    XMLUtil::setBoolAttribute(module, "gridPersonalization", gridPersonalizationAllowed_);

    utils::XMLNode translations = module.appendChild("translations");
    XMLUtil::setIntAttribute(translations, "language_id", languageId_);
    XMLUtil::createTextNode(translations, "days", listToJson(days_));
    XMLUtil::createTextNode(translations, "days_short", listToJson(daysShort_));
    XMLUtil::createTextNode(translations, "months", listToJson(months_));

    utils::XMLNode pages = module.appendChild("pages");
    // The order matters: restoreFromXML finds each grid's month by counting the grid pages from
    // the start date.
    for (const auto& page : pages_) page->toXML(pages);
    return module;
}

void CalendarDataVO::restoreFromXML(const utils::XMLSource& source, bool ignorePages) {
    const utils::XMLElement xml = source.element();
    // Stored lengths are at the original scale, so the factor starts again at 1.
    originalScale_ = 1;
    calendarType_ = XMLUtil::readProperty(xml, "calendarType", MONTHLY_CALENDAR);
    auto number = [&](const char* name) { return XMLUtil::readNumberAttribute(xml, name, 0); };
    // Only the exact text "true" counts; a missing attribute or any other text reads as false.
    auto flag = [&](const char* name) { return XMLUtil::readProperty(xml, name) == "true"; };
    width_ = number("width");
    height_ = number("height");
    startYear_ = yearFrom(number("startYear"));
    startMonth_ = cut(number("startMonth"));
    startDay_ = cut(number("startDay"));
    hasFrontPage_ = flag("hasFrontPage");
    hasBackPage_ = flag("hasBackPage");
    singleSide_ = flag("singleSide");
    gridX_ = number("gridX");
    gridY_ = number("gridY");
    gridWidth_ = number("gridWidth");
    gridHeight_ = number("gridHeight");
    gridRowCount_ = cut(number("gridRowCount"));
    gridFontSize_ = cut(number("gridFontSize"));
    gridWeekdayFontSize_ = cut(number("gridWeekdayFontSize"));
    gridPersonalizationFontSize_ = cut(number("gridPersonalizationFontSize"));
    headerFontSize_ = cut(number("headerFontSize"));
    showGridMiniCalendar_ = flag("showGridMiniCalendar");
    showGridLines_ = flag("showGridLines");
    gridPersonalizationAllowed_ = flag("gridPersonalization");
    gridOutputWidth_ = outputWidthOf(gridWidth_);

    // Without this element the language and texts set earlier stay in force.
    if (const utils::XMLElement translations = xml.child("translations")) {
        languageId_ = XMLUtil::readIntAttribute(translations, "language_id");
        days_ = listFromJson(translations, "days");
        daysShort_ = listFromJson(translations, "days_short");
        months_ = listFromJson(translations, "months");
    }
    // Returning here leaves both the pages and the design position as they were.
    if (ignorePages) return;

    pages_.clear();
    int month = startMonth_;
    int year = startYear_;
    if (auto children = XMLUtil::getList(xml, "pages")) {
        for (const auto& child : *children) {
            PageVOPtr page;
            std::shared_ptr<CalendarPageVO> gridPage;
            if (CalendarPageVO::isCalendarPageXML(child)) {
                gridPage = std::make_shared<CalendarPageVO>(width_, height_, this);
                // The grid must exist before fromXML below, which passes the stored grid data only
                // to a grid already on the page. Only grid pages advance the month; the design
                // pages between them do not.
                gridPage->initGrid(year, month);
                if (++month > 11) {
                    month = 0;
                    ++year;
                }
                page = gridPage;
            } else {
                page = std::make_shared<PageVO>(width_, height_);
            }
            page->setIndex(static_cast<int32_t>(pages_.size()));
            page->fromXML(child);
            // The print size is not read separately: it is taken from the display size, so this
            // has to follow fromXML.
            page->setPrintDimensions(page->displayWidth(), page->displayHeight());
            page->setDisplayX((width_ - page->displayWidth()) / 2);
            page->setDisplayY((height_ - page->displayHeight()) / 2);
            // Runs after the display offset is final, since the grid's position on the page is
            // relative to it.
            if (gridPage) gridPage->positionGrid();
            pages_.push_back(page);
        }
    }
    computeDesignPosition();
}

}  // namespace project_designer::views::containers
